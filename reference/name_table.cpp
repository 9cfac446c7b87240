/*
 * Loads the names of one kind into memory on construction, so that later lookups by number need no
 * database read. The names are a snapshot: records changed afterwards do not show up in it.
 */
#include "reference/name_table.h"

#include "reference/lookups.h"

namespace ovalbook {

namespace {

template <typename Record, typename NameOf>
void addNames(const Database& db, std::vector<std::string>& names, NameOf nameOf) {
  for (const Record& record : db.readAll<Record>()) names.push_back(nameOf(record));
}

template <typename Record>
void addFullNames(const Database& db, std::vector<std::string>& names) {
  addNames<Record>(db, names, [](const Record& r) { return trimRight(r.name()); });
}

template <typename Record>
void addShortNames(const Database& db, std::vector<std::string>& names) {
  addNames<Record>(db, names, [](const Record& r) { return abbreviationOrName(r); });
}

}  // namespace

NameTable::NameTable(const Database& db, int kind) {
  // The empty string takes index 0, so record n sits at index n.
  names_.emplace_back();
  switch (kind) {
    case kClubName:
      addFullNames<ClubRecord>(db, names_);
      break;
    case kClubShortName:
      addShortNames<ClubRecord>(db, names_);
      break;
    case kGradeName:
      addFullNames<GradeRecord>(db, names_);
      break;
    case kGradeShortName:
      addShortNames<GradeRecord>(db, names_);
      break;
    case kGroundName:
      addFullNames<GroundRecord>(db, names_);
      break;
    case kGroundShortName:
      addShortNames<GroundRecord>(db, names_);
      break;
    case kTeamName:
      addFullNames<TeamRecord>(db, names_);
      break;
    case kPlayerName:
      addNames<PlayerRecord>(db, names_,
                             [](const PlayerRecord& r) { return trimRight(r.reportName()); });
      break;
    default:
      break;
  }
  // Must be added last, since name() takes the final slot as the answer for numbers past the
  // table. For an unknown kind it directly follows the empty slot, so every number from 1 up gives
  // "####".
  names_.emplace_back("####");
}

const std::string& NameTable::name(int n) const {
  if (n < 1) return names_.front();
  // With 3 records there are 5 slots: 3 is still a record, while 4 and above give the last slot.
  if (static_cast<std::size_t>(n) >= names_.size() - 1) return names_.back();
  return names_[static_cast<std::size_t>(n)];
}

}  // namespace ovalbook
