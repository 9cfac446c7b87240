/*
 * Checks the heading line that describes a report's filters, built from record numbers, a look-up
 * that turns them into names, and two yyyymmdd dates. A fixed map stands in for the database, so
 * no file is needed. The pieces come in a set order: grade, team or club, opponent, ground, dates.
 */
#include "stats/filter_heading.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "reference/lookups.h"

namespace ovalbook {
namespace {

// Names by kind and record number, as the database's look-up gives them.
NameSource namesFrom(std::map<std::pair<int, int>, std::string> names) {
  // The map is moved into the returned function, which therefore owns its names and can outlive
  // this call. An unknown number gives "####" instead of failing.
  return [names = std::move(names)](int kind, int n) {
    auto found = names.find({kind, n});
    return found == names.end() ? std::string("####") : found->second;
  };
}

const NameSource kNames = namesFrom({{{kGradeName, 1}, "A Grade"},
                                     {{kClubName, 1}, "Wanderers"},
                                     {{kClubName, 2}, "Rovers"},
                                     {{kGroundName, 3}, "Oval"},
                                     {{kTeamName, 4}, "Wanderers A"}});

TEST(filterHeading, JoinsThePiecesOfTheChosenFilters) {
  struct HeadCase {
    HeadingFilters filters;
    std::string first, last, expected;
  };
  // Filters left out mean no restriction, and only the grade then still gets a piece, ".all
  // grades.". The full case lists grade, team, club, opposing club and ground in that order. Dates
  // are printed as given, even when the first is later than the last.
  const HeadCase cases[] = {
      {{}, "", "", ".all grades."},
      {{.grade = 1}, "", "", "A Grade"},
      {{.club = 1}, "", "", ".all grades., Wanderers"},
      {{.team = 4, .club = 1}, "", "", ".all grades., Wanderers A"},  // a team wins over its club
      {{.opposingClub = 2}, "", "", ".all grades. Vs Rovers"},
      {{.ground = 3}, "", "", ".all grades. at Oval"},
      {{1, 4, 1, 2, 3},
       "20060401",
       "20060930",
       "A Grade, Wanderers A Vs Rovers at Oval 01-Apr-2006 to 30-Sep-2006"},
      {{}, "21000101", "18000101", ".all grades. 01-Jan-2100 to 01-Jan-1800"},
      {{}, "20060401", "", ".all grades."},  // one date missing: no range
  };
  for (const HeadCase& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(filterHeading(kNames, c.filters, c.first, c.last), c.expected);
  }
}

TEST(filterHeading, EachNameIsCutToFortyCharactersAndTrimmed) {
  const NameSource names =
      namesFrom({{{kClubName, 1}, std::string(38, 'W')}, {{kClubName, 2}, std::string(45, 'R')}});
  // 38 characters and two blanks of padding fill the first 40; the rest is cut off.
  EXPECT_EQ(filterHeading(names, {.club = 1, .opposingClub = 2}, "", ""),
            ".all grades., " + std::string(38, 'W') + " Vs " + std::string(40, 'R'));
}

// With false the team is dropped from the filters, so club 1, hidden behind team 4 until then,
// supplies the name.
TEST(filterHeading, TheRequestGivesItsFiltersAndLeavesTheTeamOutWhenAsked) {
  ReportRequest r;
  r.gradeFilter = 1;
  r.teamFilter = 4;
  r.clubFilter = 1;
  EXPECT_EQ(filterHeading(kNames, headingFilters(r, true), "", ""), "A Grade, Wanderers A");
  EXPECT_EQ(filterHeading(kNames, headingFilters(r, false), "", ""), "A Grade, Wanderers");
}

}  // namespace
}  // namespace ovalbook
