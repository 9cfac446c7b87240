/*
 * Turns the names of clubs, grades, grounds and teams in imported rows into record numbers.
 * resolve() looks each name up and, when it is missing, either plans a new record through create()
 * and createNamed() or puts an error on the row. The look-ups and counts start from the database
 * and grow with each planned record, so later rows find what earlier ones added. What was created,
 * or would have to be, is also gathered as text, each entry once.
 */
#include "exchange/csv_references.h"

#include <algorithm>

#include "exchange/csv_cell_reader.h"
#include "store/header_record.h"
#include "store/records.h"

namespace ovalbook {

namespace {

TableKind tableOf(ReferenceKind kind) {
  switch (kind) {
    case ReferenceKind::Club:
      return TableKind::Clubs;
    case ReferenceKind::Grade:
      return TableKind::Grades;
    case ReferenceKind::Ground:
      return TableKind::Grounds;
    case ReferenceKind::Team:
      return TableKind::Teams;
  }
  return TableKind::Clubs;
}

// An empty answer from closest() means there is nothing to suggest, and the question is left out.
std::string missingText(ReferenceKind kind, const std::string& name, const NameLookup& lookup) {
  std::string text = "no " + referenceWord(kind) + " named " + inQuotes(name);
  const std::string meant = lookup.closest(name);
  if (!meant.empty()) text += " \xE2\x80\x94 did you mean " + inQuotes(meant) + "?";
  return text;
}

}  // namespace

// createNamed() forms the plural by adding an "s", so a word for a further kind has to allow that.
std::string referenceWord(ReferenceKind kind) {
  switch (kind) {
    case ReferenceKind::Club:
      return "club";
    case ReferenceKind::Grade:
      return "grade";
    case ReferenceKind::Ground:
      return "ground";
    case ReferenceKind::Team:
      return "team";
  }
  return {};
}

// Look-ups and counts are taken from the same database state; from then on createNamed() moves
// both forward together.
ReferencePlanner::ReferencePlanner(const Database& db, bool createMissing)
    : createMissing_(createMissing),
      clubs_(clubNames(db)),
      grades_(gradeNames(db)),
      grounds_(groundNames(db)),
      teams_(teamNames(db)),
      clubCount_(db.recordCount(TableKind::Clubs)),
      gradeCount_(db.recordCount(TableKind::Grades)),
      groundCount_(db.recordCount(TableKind::Grounds)),
      teamCount_(db.recordCount(TableKind::Teams)) {}

NameLookup& ReferencePlanner::lookupOf(ReferenceKind kind) {
  // The const overload returns a member of this object, which is not const here, so the const can
  // be cast away. The choice by kind is thus written once.
  return const_cast<NameLookup&>(std::as_const(*this).lookupOf(kind));
}

const NameLookup& ReferencePlanner::lookupOf(ReferenceKind kind) const {
  switch (kind) {
    case ReferenceKind::Club:
      return clubs_;
    case ReferenceKind::Grade:
      return grades_;
    case ReferenceKind::Ground:
      return grounds_;
    case ReferenceKind::Team:
      return teams_;
  }
  return clubs_;
}

std::int32_t ReferencePlanner::countOf(ReferenceKind kind) const {
  switch (kind) {
    case ReferenceKind::Club:
      return clubCount_;
    case ReferenceKind::Grade:
      return gradeCount_;
    case ReferenceKind::Ground:
      return groundCount_;
    case ReferenceKind::Team:
      return teamCount_;
  }
  return 0;
}

// Gives 0 when there is no such name, which the callers take as missing.
int ReferencePlanner::find(ReferenceKind kind, std::string_view utf8Name) const {
  return lookupOf(kind).find(utf8Name);
}

void ReferencePlanner::list(const std::string& text) {
  // Keeps the order of first mention. The search is linear, so its cost grows with the number of
  // distinct entries.
  if (std::find(toCreate_.begin(), toCreate_.end(), text) == toCreate_.end())
    toCreate_.push_back(text);
}

std::vector<int> ReferencePlanner::resolve(const std::vector<Need>& needs, CellReader& row) {
  // Noted before the loop, so an error added for one need does not stop the later ones from being
  // created or listed. A row that was already faulty creates and lists nothing.
  const bool otherwiseFine = row.ok();
  std::vector<int> numbers;
  for (const Need& need : needs) {
    // An empty name gives 0 without an error here; the caller reports it, as the player import
    // does for an empty club. Each need adds one number, in order, so results can be taken by
    // index.
    int number = need.utf8Name.empty() ? 0 : find(need.kind, need.utf8Name);
    if (number == 0 && !need.utf8Name.empty()) {
      if (otherwiseFine && createMissing_) {
        number = create(need, row);
      } else {
        row.error(missingText(need.kind, need.utf8Name, lookupOf(need.kind)));
        if (otherwiseFine) {
          std::string text = referenceWord(need.kind) + " " + inQuotes(need.utf8Name);
          if (need.kind == ReferenceKind::Team) {
            // A missing club is listed ahead of its team: team "Colts" of an unknown club
            // "Harbour" gives the club's entry first, then the team's.
            if (find(ReferenceKind::Club, need.clubUtf8Name) == 0)
              list("club " + inQuotes(need.clubUtf8Name));
            text += " of club " + inQuotes(need.clubUtf8Name);
          }
          list(text);
        }
      }
    }
    numbers.push_back(number);
  }
  return numbers;
}

int ReferencePlanner::create(const Need& need, CellReader& row) {
  int club = 0;
  if (need.kind == ReferenceKind::Team) {
    club = find(ReferenceKind::Club, need.clubUtf8Name);
    // A team record holds its club's number, so the club has to exist first. With 12 clubs and 30
    // teams on hand, a new team of a new club makes club 13, then team 31 pointing to 13. If the
    // club cannot be added, its error is already on the row and the team is not tried.
    if (club == 0)
      club = createNamed(ReferenceKind::Club, need.clubUtf8Name, need.clubStoredName, 0, "", row);
    if (club == 0) return 0;
  }
  return createNamed(need.kind, need.utf8Name, need.storedName, club, need.clubUtf8Name, row);
}

int ReferencePlanner::createNamed(ReferenceKind kind, const std::string& utf8Name,
                                  const std::string& storedName, int club,
                                  const std::string& clubUtf8Name, CellReader& row) {
  // A reference to the member, so that the increment below lasts for the next record of this kind.
  std::int32_t& count = kind == ReferenceKind::Club     ? clubCount_
                        : kind == ReferenceKind::Grade  ? gradeCount_
                        : kind == ReferenceKind::Ground ? groundCount_
                                                        : teamCount_;
  const std::int64_t most = HeaderRecord::maxCount(tableOf(kind));
  // Checked before counting up, so a refused record uses no number.
  if (count >= most) {
    row.error("the " + referenceWord(kind) + " " + inQuotes(utf8Name) +
              " cannot be added: the database holds at most " + std::to_string(most) + " " +
              referenceWord(kind) + "s");
    return 0;
  }
  // New numbers follow on from the existing records: after 12 comes 13. As the count goes up
  // first, 0 stays free to mean failure.
  const int number = ++count;
  switch (kind) {
    case ReferenceKind::Club: {
      ClubRecord r;
      r.setName(storedName);
      r.setAbbreviation("");
      r.setClubUrl("");
      r.setLogoUrl("");
      records_.add(TableKind::Clubs, number, r.span());
      list("club " + inQuotes(utf8Name));
      break;
    }
    case ReferenceKind::Grade:
    // Both kinds are built as a GradeRecord; only tableOf(kind) decides which table the record
    // goes to.
    case ReferenceKind::Ground: {
      GradeRecord r;
      r.setName(storedName);
      r.setAbbreviation("");
      records_.add(tableOf(kind), number, r.span());
      list(referenceWord(kind) + " " + inQuotes(utf8Name));
      break;
    }
    case ReferenceKind::Team: {
      TeamRecord r;
      r.setName(storedName);
      r.setClub(club);
      records_.add(TableKind::Teams, number, r.span());
      list("team " + inQuotes(utf8Name) + " of club " + inQuotes(clubUtf8Name));
      break;
    }
  }
  // Without this the next row with the same name would not find it and would plan a second record.
  lookupOf(kind).add(utf8Name, number);
  return number;
}

}  // namespace ovalbook
