/*
 * Builds the text that tells which filters a report ran under. Names come through a NameSource, so
 * the same code serves the database and a run's tables; chosenName turns a record number into the
 * list's entry text, and filterHeading joins the pieces.
 */
#include "stats/filter_heading.h"

#include <string_view>

#include "reference/lookups.h"
#include "stats/run_tables.h"
#include "store/formatting.h"

namespace ovalbook {

namespace {

int kindOf(FilterList list) {
  switch (list) {
    case FilterList::Club:
    case FilterList::OpposingClub:
      return kClubName;
    case FilterList::Team:
      return kTeamName;
    case FilterList::Ground:
      return kGroundName;
    case FilterList::Grade:
      return kGradeName;
  }
  return kClubName;
}

// "yyyymmdd" back to "dd/mm/yyyy".
std::string keyToDate(const std::string& key) {
  // The bounds test matters because substr throws when it starts past the end; a key of "1998"
  // gives "//1998".
  auto piece = [&](std::size_t from, std::size_t length) {
    return from < key.size() ? key.substr(from, length) : std::string();
  };
  return piece(6, 2) + "/" + piece(4, 2) + "/" + piece(0, 4);
}

}  // namespace

// The returned function holds a reference, so the database must outlive it.
NameSource namesOf(const Database& db) {
  return [&db](int kind, int n) { return entityName(db, kind, n); };
}

NameSource namesOf(const RunTables& tables) {
  return [&tables](int kind, int n) { return tables.entityName(kind, n); };
}

std::string chosenName(const NameSource& names, FilterList list, int recordNumber) {
  const std::string entry = filterEntry(list, names(kindOf(list), recordNumber), recordNumber);
  // At least 40 characters stand before the number, so a blank name comes out empty rather than as
  // a number.
  return trimRight(std::string_view(entry).substr(0, 40));
}

std::string filterHeading(const NameSource& names, const HeadingFilters& f,
                          const std::string& firstKey, const std::string& lastKey) {
  std::string head = f.grade > 0 ? chosenName(names, FilterList::Grade, f.grade) : ".all grades.";
  // A team hides the club: with team 4 and club 2 only the team is named.
  if (f.team > 0)
    head += ", " + chosenName(names, FilterList::Team, f.team);
  else if (f.club > 0)
    head += ", " + chosenName(names, FilterList::Club, f.club);
  if (f.opposingClub > 0)
    head += " Vs " + chosenName(names, FilterList::OpposingClub, f.opposingClub);
  if (f.ground > 0) head += " at " + chosenName(names, FilterList::Ground, f.ground);
  if (!firstKey.empty() && !lastKey.empty())
    head += " " + formatLongDate(keyToDate(firstKey)) + " to " + formatLongDate(keyToDate(lastKey));
  return head;
}

HeadingFilters headingFilters(const ReportRequest& r, bool withTeam) {
  // A team of 0 makes filterHeading fall back to the club.
  return {r.gradeFilter, withTeam ? r.teamFilter : 0, r.clubFilter, r.opposingClubFilter,
          r.groundFilter};
}

}  // namespace ovalbook
