// The reports about teams: best game scores and margins, the match result list, the results of
// each team against each opponent and the competition table, with their filters and the cases
// a club statistician would check by hand.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "report/report_renderer.h"
#include "stats/report_request.h"
#include "stats/statistics_run.h"
#include "store/message.h"
#include "tests/core/career_report_support.h"
#include "tests/support/database_builder.h"
#include "tests/support/html_page.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::fileOutput;
using testing::rankedRequest;
using testing::viewerLines;
using Lines = std::vector<std::string>;

// Points 4 a try, 2 a conversion, 3 a penalty goal, 1 a drop goal; a win 2, a draw 1, a defeat
// 0, no result 1; players are recorded for Wanderers only.
//   clubs 1 Wanderers "WAN", 2 Rovers (no abbreviation), 3 Saints "STS"
//   teams 1 Wanderers A, 2 Rovers A, 3 Saints A, 4 Wanderers B (club 1), 5 "#" (freed),
//         6 Saints B (never plays)
//   grades 1 Premier "PREM", 2 Reserve; grounds 1 Oval, 2 Park; players 1 Smith, 2 Jones
// M1 01/04 R1 Premier Oval  Wanderers A 20 v Rovers A 0, home win: Smith 5 tries, no away
//    card, away points typed as 0, home bonus 150 hundredths
// M2 08/04 R2 Premier Park  Saints A 6 (typed) v Wanderers A, away win: Jones 2 tries 1 conv
//    (10) and a row with a penalty goal but no player (3 more in the table only)
// M3 15/04 R3 Premier Oval  Rovers A 8 v Saints A 8 (typed), drawn
// M4 22/04 R4 Premier Park  Wanderers B (no card) v Rovers A 3 (typed), result never chosen
// M5 29/04    Reserve Oval  Wanderers A v Wanderers B, no result, no points
// M6 06/05    Reserve Park  Saints A v Saints A, home win, no points
class TeamReports : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::setPoints(b.header(), 4, 2, 3, 1);
    const int competitionPoints[] = {2, 1, 0, 1};
    for (int i = 0; i < 4; ++i) b.header().setCompetitionPoints(i, competitionPoints[i]);
    b.header().setAllowedClub(1);
    b.club("Wanderers", "WAN");
    b.club("Rovers");
    b.club("Saints", "STS");
    b.team("Wanderers A", 1);
    b.team("Rovers A", 2);
    b.team("Saints A", 3);
    b.team("Wanderers B", 1);
    b.team("#", 1);
    b.team("Saints B", 3);
    b.grade("Premier", "PREM");
    b.grade("Reserve");
    b.ground("Oval");
    b.ground("Park");
    b.player("Smith", 1);
    b.player("Jones", 1);
    b.match({.homeTeam = 1,
             .awayTeam = 2,
             .date = "01/04/2006",
             .grade = 1,
             .ground = 1,
             .result = 1,
             .home = {{1, 5, 0, 0, 0, 0}},
             .homeBonus = 150,
             .round = "R1"});
    b.match({.homeTeam = 3,
             .awayTeam = 1,
             .date = "08/04/2006",
             .grade = 1,
             .ground = 2,
             .result = 2,
             .away = {{2, 2, 1, 0, 0, 1}, {0, 0, 0, 1, 0, 0}},
             .homePoints = 6,
             .round = "R2"});
    b.match({.homeTeam = 2,
             .awayTeam = 3,
             .date = "15/04/2006",
             .grade = 1,
             .ground = 1,
             .result = 3,
             .homePoints = 8,
             .awayPoints = 8,
             .round = "R3"});
    b.match({.homeTeam = 4,
             .awayTeam = 2,
             .date = "22/04/2006",
             .grade = 1,
             .ground = 2,
             .result = -1,
             .awayPoints = 3,
             .round = "R4"});
    b.match(
        {.homeTeam = 1, .awayTeam = 4, .date = "29/04/2006", .grade = 2, .ground = 1, .result = 0});
    b.match(
        {.homeTeam = 3, .awayTeam = 3, .date = "06/05/2006", .grade = 2, .ground = 2, .result = 1});
  }

  // The report's lines after its title, subtitle, blank line and heading.
  Lines body(const ReportRequest& r) {
    Lines lines = viewerLines(b.db(), r);
    EXPECT_GE(lines.size(), 4u);
    return Lines(lines.begin() + std::min<std::ptrdiff_t>(4, std::ssize(lines)), lines.end());
  }

  DatabaseBuilder b;
};

const std::string kScoreHeading =
    "#    Team               Club    Date        Opposition           Ground                    ";

TEST_F(TeamReports, GameScoresAndMarginsWholeReports) {
  const std::string subtitle = ".all grades. 01-Apr-2006 to 06-May-2006";
  EXPECT_EQ(
      viewerLines(b.db(), rankedRequest(ReportType::TopGameScores)),
      (Lines{"Highest Game Points", subtitle, "", kScoreHeading + "Pnts",
             // 13: the row without a player counts, as its scorecard shows it; a draw lists both
             // sides.
             "1    Wanderers A        WAN     01-Apr-2006 Rovers A             Oval                "
             "      20",
             "2    Wanderers A        WAN     08-Apr-2006 Saints A             Park                "
             "      13",
             "3    Rovers A           Rovers  15-Apr-2006 Saints A             Oval                "
             "      8",
             "4    Saints A           STS     15-Apr-2006 Rovers A             Oval                "
             "      8",
             "5    Saints A           STS     08-Apr-2006 Wanderers A          Park                "
             "      6",
             "6    Rovers A           Rovers  22-Apr-2006 Wanderers B          Park                "
             "      3"}));
  // The 20 to 0 win with no away card is in both, for either side; a draw is in neither.
  EXPECT_EQ(viewerLines(b.db(), rankedRequest(ReportType::GreatestWinningMargin)),
            (Lines{"Greatest Winning Margin", subtitle, "", kScoreHeading + "Marg.",
                   "1    Wanderers A        WAN     01-Apr-2006 Rovers A             Oval          "
                   "            20",
                   "2    Wanderers A        WAN     08-Apr-2006 Saints A             Park          "
                   "            7",
                   "3    Rovers A           Rovers  22-Apr-2006 Wanderers B          Park          "
                   "            3"}));
  EXPECT_EQ(viewerLines(b.db(), rankedRequest(ReportType::GreatestLosingMargin)),
            (Lines{"Greatest Losing Margin", subtitle, "", kScoreHeading + "Marg.",
                   "1    Rovers A           Rovers  01-Apr-2006 Wanderers A          Oval          "
                   "            20",
                   "2    Saints A           STS     08-Apr-2006 Wanderers A          Park          "
                   "            7",
                   "3    Wanderers B        WAN     22-Apr-2006 Rovers A             Park          "
                   "            3"}));
}

// A club chosen: its wins in one report, its defeats in the other. A team chosen with
// ".all clubs.": every decided match of that team in both, whichever side won.
TEST_F(TeamReports, MarginFilters) {
  struct Case {
    const char* name;
    ReportType type;
    int club;
    int team;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"club wins",
       ReportType::GreatestWinningMargin,
       1,
       0,
       {"1    Wanderers A        WAN     01-Apr-2006 Rovers A             Oval                     "
        " 20",
        "2    Wanderers A        WAN     08-Apr-2006 Saints A             Park                     "
        " 7"}},
      {"club defeats",
       ReportType::GreatestLosingMargin,
       1,
       0,
       {"1    Wanderers B        WAN     22-Apr-2006 Rovers A             Park                     "
        " 3"}},
      {"team winning",
       ReportType::GreatestWinningMargin,
       0,
       2,
       {"1    Wanderers A        WAN     01-Apr-2006 Rovers A             Oval                     "
        " 20",
        "2    Rovers A           Rovers  22-Apr-2006 Wanderers B          Park                     "
        " 3"}},
      {"team losing",
       ReportType::GreatestLosingMargin,
       0,
       2,
       {"1    Rovers A           Rovers  01-Apr-2006 Wanderers A          Oval                     "
        " 20",
        "2    Wanderers B        WAN     22-Apr-2006 Rovers A             Park                     "
        " 3"}},
  };
  for (const Case& c : cases) {
    ReportRequest r = rankedRequest(c.type);
    r.clubFilter = c.club;
    r.teamFilter = c.team;
    EXPECT_EQ(body(r), c.expected) << c.name;
  }
}

TEST_F(TeamReports, MatchResultListInDateOrder) {
  // Entered out of date order: listed by date all the same.
  b.match({.homeTeam = 2,
           .awayTeam = 1,
           .date = "01/03/2006",
           .grade = 1,
           .ground = 1,
           .result = 2,
           .round = "R0"});
  EXPECT_EQ(
      viewerLines(b.db(), rankedRequest(ReportType::MatchResults)),
      (Lines{
          "Match Result List", ".all grades.", "",
          "Teams                              Round Date        Grade   Ground                   "
          "Winner",
          "Rovers A v Wanderers A             R0    01-Mar-2006 PREM    Oval                     "
          "Wanderers A",
          "Wanderers A v Rovers A             R1    01-Apr-2006 PREM    Oval                     "
          "Wanderers A",
          "Saints A v Wanderers A             R2    08-Apr-2006 PREM    Park                     "
          "Wanderers A",
          "Rovers A v Saints A                R3    15-Apr-2006 PREM    Oval                     "
          "match drawn",
          "Wanderers B v Rovers A             R4    22-Apr-2006 PREM    Park                     ",
          "Wanderers A v Wanderers B                29-Apr-2006 Reserve Oval                     "
          "no result",
          "Saints A v Saints A                      06-May-2006 Reserve Park                     "
          "Saints A"}));
  ReportRequest r = rankedRequest(ReportType::MatchResults);
  r.opposingClubFilter = 3;
  r.groundFilter = 1;
  EXPECT_EQ(body(r), Lines{"Rovers A v Saints A                R3    15-Apr-2006 PREM    Oval      "
                           "               match drawn"});
}

TEST_F(TeamReports, TeamSummaryAgainstEachOpponent) {
  // No line for Saints A against itself, for Rovers A v Wanderers B (no result chosen), for
  // the freed team or for Saints B, who never played.
  EXPECT_EQ(viewerLines(b.db(), rankedRequest(ReportType::MatchSummary)),
            (Lines{"Match Results", "All Grades", "",
                   "Team                 Opposition            P    W    D    L    NR   Win%",
                   "Wanderers A          Rovers A              1    1    -    -    -    100.0",
                   "Wanderers A          Saints A              1    1    -    -    -    100.0",
                   "Wanderers A          Wanderers B           1    -    -    -    1    0.00 ",
                   "Rovers A             Wanderers A           1    -    -    1    -    0.00 ",
                   "Rovers A             Saints A              1    -    1    -    -    0.00 ",
                   "Saints A             Wanderers A           1    -    -    1    -    0.00 ",
                   "Saints A             Rovers A              1    -    1    -    -    0.00 ",
                   "Wanderers B          Wanderers A           1    -    -    -    1    0.00 "}));
  ReportRequest r = rankedRequest(ReportType::MatchSummary);
  r.clubFilter = 1;
  r.opposingClubFilter = 3;
  r.gradeFilter = 1;
  EXPECT_EQ(viewerLines(b.db(), r),
            (Lines{"Match Results", "Premier", "",
                   "Team                 Opposition            P    W    D    L    NR   Win%",
                   "Wanderers A          Saints A              1    1    -    -    -    100.0"}));
}

TEST_F(TeamReports, CompetitionTable) {
  ReportRequest r = rankedRequest(ReportType::CompetitionTable);
  r.gradeFilter = 1;
  // Wanderers A: 2 wins and 1.5 bonus; For counts the row without a player (20 + 13).
  // Saints A and Rovers A level on 1: the better difference first. Rovers A played 3, one
  // without a result. A team that never played is listed with 0.
  EXPECT_EQ(viewerLines(b.db(), r),
            (Lines{"Competition Points", "Premier", "",
                   "Team                  P    W    D    L    NR   For   Agst  Bonus Total",
                   "Wanderers A           2    2    -    -    -    33    6     1.5   5.5",
                   "Saints A              2    -    1    1    -    14    21    -     1",
                   "Rovers A              3    -    1    1    -    11    28    -     1",
                   "Saints B              -    -    -    -    -    -     -     -     0",
                   "Wanderers B           1    -    -    -    -    -     3     -     0"}));
  r.reportLength = 2;
  EXPECT_EQ(viewerLines(b.db(), r).size(), 6u);
}

TEST_F(TeamReports, CompetitionTableNeedsAGrade) {
  ReportDocument report;
  const Result<void> run =
      runStatistics(b.db(), rankedRequest(ReportType::CompetitionTable), report);
  ASSERT_FALSE(run.ok());
  EXPECT_EQ(run.failure(), criticalMessage("Select a Grade first"));
  EXPECT_TRUE(report.empty());
}

TEST_F(TeamReports, CompetitionTableAsCsv) {
  ReportRequest r = rankedRequest(ReportType::CompetitionTable);
  r.gradeFilter = 2;
  EXPECT_EQ(fileOutput(b.db(), r, OutputMode::Csv),
            "Team,P,W,D,L,NR,For,Agst,Bonus,Total,\r\n"
            "Saints A,1,1,-,-,-,-,-,-,2,\r\n"
            "Wanderers A,1,-,-,-,1,-,-,-,1,\r\n"
            "Wanderers B,1,-,-,-,1,-,-,-,1,\r\n"
            "Rovers A,-,-,-,-,-,-,-,-,0,\r\n"
            "Saints B,-,-,-,-,-,-,-,-,0,\r\n");
}

TEST_F(TeamReports, LosingMarginAsHtml) {
  ReportRequest r = rankedRequest(ReportType::GreatestLosingMargin);
  r.clubFilter = 1;
  EXPECT_EQ(fileOutput(b.db(), r, OutputMode::Html),
            testing::defaultPageOpeningText("Greatest Losing Margin",
                                            ".all grades., Wanderers 01-Apr-2006 to 06-May-2006") +
                "<table style=\"font-size: x-small\" border=0 cellpadding=3 cellspacing=1>\r\n"
                "   <tr bgcolor=\"#FFCC01\">\r\n"
                "      <td><b>#</b></td>\r\n"
                "      <td><b>Team</b></td>\r\n"
                "      <td><b>Club</b></td>\r\n"
                "      <td><b>Date</b></td>\r\n"
                "      <td><b>Opposition</b></td>\r\n"
                "      <td><b>Ground</b></td>\r\n"
                "      <td><b>Marg.</b></td>\r\n"
                "   </tr>\r\n"
                "   <tr bgcolor=\"#E0E0E0\">\r\n"
                "     <td>1</td>\r\n"
                "     <td>Wanderers B</td>\r\n"
                "     <td>WAN</td>\r\n"
                "     <td>22-Apr-2006</td>\r\n"
                "     <td>Rovers A</td>\r\n"
                "     <td>Park</td>\r\n"
                "     <td>3</td>\r\n"
                "   </tr>\r\n" +
                testing::defaultPageEndText("15-Jun-2010"));
}

// A club, grade or ground deleted while matches and players still name it: the list editor
// leaves "#" and zero bytes everywhere else, abbreviation included. Every report prints "#"
// there, and no zero byte reaches the viewer, a CSV or an HTML file.
TEST_F(TeamReports, FreedClubGradeAndGroundPrintAsHash) {
  b.player("Green", 3);
  b.match({.homeTeam = 3,
           .awayTeam = 1,
           .date = "13/05/2006",
           .grade = 1,
           .ground = 1,
           .result = 1,
           .home = {{3, 1, 0, 0, 0, 0}},
           .away = {{1, 1, 0, 0, 0, 0}}});
  auto freed = [](auto record) {
    record.setName("#");
    return record;
  };
  b.db().writeRecord(3, freed(ClubRecord{}));
  b.db().writeRecord(1, freed(GradeRecord{}));
  b.db().writeRecord(1, freed(GroundRecord{}));

  for (int position = positionOf(ReportType::MostPoints);
       position <= positionOf(ReportType::CompetitionTable); ++position) {
    SCOPED_TRACE("report type " + std::to_string(position));
    const ReportType type = *reportTypeAt(position);
    ReportRequest r = rankedRequest(type);
    if (reportTypeInfo(type).needsGrade()) r.gradeFilter = 2;
    for (const std::string& line : viewerLines(b.db(), r))
      EXPECT_EQ(line.find('\0'), std::string::npos) << line;
    EXPECT_EQ(fileOutput(b.db(), r, OutputMode::Csv).find('\0'), std::string::npos);
    EXPECT_EQ(fileOutput(b.db(), r, OutputMode::Html).find('\0'), std::string::npos);
  }
  const Lines results = body(rankedRequest(ReportType::MatchResults));
  EXPECT_EQ(results.back(),
            "Saints A v Wanderers A                   13-May-2006 #       #     "
            "                   Saints A");
}

}  // namespace
}  // namespace ovalbook
