// The season reports: one candidate per player and season, the matches walked in date order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/report_request.h"
#include "tests/core/career_report_support.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::PlayerSpec;
using testing::rankedRequest;
using testing::viewerLines;
using Lines = std::vector<std::string>;

// Two seasons entered out of date order (2006, 2005, 2005, 2006), all on Wanderers A's
// scorecards; Guest's record belongs to Rovers. Points 4, 2, 3, 1.
//   2005: Smith 2 matches 2 tries 2 conv; Jones 1 match 3 tries 1 pen; Guest 1 match 1 try
//   2006: Smith 2 matches 3 tries 1 conv; Jones 1 match 1 try 1 conv 1 pen
void buildSeasons(DatabaseBuilder& b) {
  // A try scores 4, a conversion 2, a penalty goal 3 and a field goal 1. The expected points rest
  // on these: Jones in 2005 has 3 tries and 1 penalty goal, so 3 * 4 + 3 = 15.
  testing::setPoints(b.header(), 4, 2, 3, 1);
  // Wanderers get a short name and Rovers none, so the Club column shows WAN for the one and the
  // full name for the other.
  b.club("Wanderers", "WAN");
  b.club("Rovers");
  b.team("Wanderers A", 1);
  b.team("Rovers A", 2);
  // Fifty historical tries would put Smith at the head of a tries table that counted history.
  b.player(PlayerSpec{.reportName = "Smith", .histMatches = 9, .histTries = 50});
  b.player(PlayerSpec{.reportName = "Jones", .rating = 2});
  b.player("Guest", 2);
  // A row starts with the player's number, then tries, conversions and penalty goals. The two 2006
  // matches lie on either side of the 2005 ones in record order, so Smith's 2006 total needs the
  // first and the last: 2 + 1 tries and 1 + 0 conversions.
  b.match({.date = "10/05/2006", .home = {{1, 2, 1, 0, 0, 0}}});
  b.match({.date = "15/04/2005", .home = {{1, 1, 0, 0, 0, 0}, {2, 3, 0, 1, 0, 0}}});
  b.match({.date = "20/05/2005", .home = {{1, 1, 2, 0, 0, 0}, {3, 1, 0, 0, 0, 0}}});
  b.match({.date = "12/06/2006", .home = {{1, 1, 0, 0, 0, 0}, {2, 1, 1, 1, 0, 0}}});
}

// These are the dates of the earliest and latest matches counted, although the earliest was
// entered second.
const std::string kSubtitle = ".all grades. 15-Apr-2005 to 12-Jun-2006";

// The expected lines are the viewer's whole output: title, subtitle, blank line, headings and
// ranked rows, so a change in spacing fails a case too.
struct SeasonCase {
  const char* name;
  ReportType type;
  bool separateGoals;
  bool twoYearSeasons;
  Lines expected;
};

// Equal scores rank by season, then player; each season is closed once.
TEST(SeasonReports, EachSeasonClosesOnceOverMatchesEnteredOutOfOrder) {
  // Tied rows still get places of their own: Jones in 2005 and Smith in 2006 both have 3 tries,
  // and the earlier season comes first. Guest kicked no goals and is absent from the goals tables.
  // Combined, Jones's conversion and penalty goal of 2006 make 1 + 1 = 2.
  const std::vector<SeasonCase> cases = {
      {"tries; history has no part in a season",
       ReportType::MostTriesInSeason,
       true,
       false,
       {"Most Tries in a Season", kSubtitle, "",
        "#    Name               Club    Season   Mts Tries",
        "1    Jones              WAN     2005     1   3",
        "2    Smith              WAN     2006     2   3",
        "3    Smith              WAN     2005     2   2",
        "4    Guest              Rovers  2005     1   1",
        "5    Jones              WAN     2006     1   1"}},
      {"goals apart",
       ReportType::MostGoalsInSeason,
       true,
       false,
       {"Most Goals in a Season", kSubtitle, "",
        "#    Name               Club    Season   Mts Conv. Pen. Total",
        "1    Smith              WAN     2005     2   2     -    2",
        "2    Jones              WAN     2006     1   1     1    2",
        "3    Jones              WAN     2005     1   -     1    1",
        "4    Smith              WAN     2006     2   1     -    1"}},
      {"goals combined",
       ReportType::MostGoalsInSeason,
       false,
       false,
       {"Most Goals in a Season", kSubtitle, "",
        "#    Name               Club    Season   Mts Goals",
        "1    Smith              WAN     2005     2   2",
        "2    Jones              WAN     2006     1   2",
        "3    Jones              WAN     2005     1   1",
        "4    Smith              WAN     2006     2   1"}},
      {"points over July-to-June seasons",
       ReportType::MostPointsInSeason,
       true,
       true,
       {"Most Points in a Season", kSubtitle, "",
        "#    Name               Club    Season   Mts Tries Conv. Pen. FGoals Avg   Points",
        "1    Jones              WAN     2004/05  1   3     -     1    -      15.00 15",
        "2    Smith              WAN     2005/06  2   3     1     -    -      7.00  14",
        "3    Smith              WAN     2004/05  2   2     2     -    -      6.00  12",
        "4    Jones              WAN     2005/06  1   1     1     1    -      9.00  9",
        "5    Guest              Rovers  2004/05  1   1     -     -    -      4.00  4"}},
  };
  for (const SeasonCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh database for each case keeps one case's header settings out of the next.
    DatabaseBuilder b;
    buildSeasons(b);
    b.header().setSeparateGoals(c.separateGoals);
    b.header().setTwoYearSeasons(c.twoYearSeasons);
    ReportRequest r = rankedRequest(c.type);
    // History is asked for, so a count without it comes from the report type and not from the
    // request.
    r.includeHistory = true;
    EXPECT_EQ(viewerLines(b.db(), r), c.expected);
  }
}

// A season report counts the rows of the chosen club's sides whatever the player's own club;
// the career report also asks his record to belong to that club.
TEST(SeasonReports, ClubFilterDoesNotAskThePlayersOwnClub) {
  DatabaseBuilder b;
  buildSeasons(b);
  ReportRequest r = rankedRequest(ReportType::MostTriesInSeason);
  r.clubFilter = 1;
  const Lines season = viewerLines(b.db(), r);
  EXPECT_EQ(season[1], ".all grades., Wanderers 15-Apr-2005 to 12-Jun-2006");
  // Four lines stand before the rows, so index 7 is the fourth row: Guest, a Rovers player on a
  // Wanderers scorecard.
  EXPECT_EQ(season[7], "4    Guest              Rovers  2005     1   1");

  // Only the report type changes. Guest now drops out, and Smith's tries run over both seasons: 2
  // + 1 + 1 + 1 = 5.
  r.reportType = ReportType::MostTries;
  const Lines career = viewerLines(b.db(), r);
  EXPECT_EQ(
      Lines(career.begin() + 4, career.end()),
      (Lines{"1    Smith              WAN     4   5", "2    Jones              WAN     2   4"}));
}

// The rating leaves Jones alone, and the first date cuts off his 3 tries of 15 April 2005. The
// subtitle still begins at 20 May 2005, a match he did not play in, so its dates follow the
// matches walked and not the rows listed.
TEST(SeasonReports, RatingAndDateFilters) {
  DatabaseBuilder b;
  buildSeasons(b);
  ReportRequest r = rankedRequest(ReportType::MostTriesInSeason);
  r.ratingFilter = 2;
  r.dateFrom = "20050501";
  r.dateTo = "20061231";
  EXPECT_EQ(viewerLines(b.db(), r),
            (Lines{"Most Tries in a Season", ".all grades. 20-May-2005 to 12-Jun-2006", "",
                   "#    Name               Club    Season   Mts Tries",
                   "1    Jones              WAN     2006     1   1"}));
}

}  // namespace
}  // namespace ovalbook
