// The statistics run as a whole: the match reports, the sides the match scan looks at, the
// messages that stop a run, the top list's ranking rule and whole HTML and CSV outputs.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "report/report_renderer.h"
#include "stats/match_scan.h"
#include "stats/report_request.h"
#include "stats/run_tables.h"
#include "stats/scan_context.h"
#include "stats/statistics_run.h"
#include "stats/top_list.h"
#include "tests/core/career_report_support.h"
#include "tests/support/database_builder.h"
#include "tests/support/html_page.h"

namespace ovalbook {
namespace {

using testing::buildClubFixture;
using testing::DatabaseBuilder;
using testing::fileOutput;
using testing::rankedRequest;
using testing::viewerLines;
using Lines = std::vector<std::string>;

// The grade and period of the request as the report prints them; with a club chosen its name comes
// between the two, as in the third case below.
const std::string kSubtitle = ".all grades. 01-Apr-2006 to 15-Apr-2006";
const std::string kMatchHeading =
    "#    Name               Club    Date        Opposition           Ground                    ";

// Ranked per scorecard row: a player appears once per match; equal scores keep match, side and
// row order; no club column, the entry starts with the side's club.
TEST(MatchReports, OneCandidatePerScorecardRow) {
  struct Case {
    const char* name;
    ReportType type;
    int clubFilter;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"most tries in a match",
       ReportType::MostTriesInMatch,
       0,
       {"Most Tries in a Match", kSubtitle, "", kMatchHeading + "Tries",
        "1    Smith              WAN     01-Apr-2006 Rovers A             Oval                     "
        " 2",
        "2    Brown              Rovers  15-Apr-2006 Wanderers B          Oval                     "
        " 2",
        "3    Jones              WAN     01-Apr-2006 Rovers A             Oval                     "
        " 1",
        "4    Brown              Rovers  01-Apr-2006 Wanderers A          Oval                     "
        " 1",
        "5    Smith              WAN     08-Apr-2006 Saints A             Park                     "
        " 1",
        "6    Jones              WAN     15-Apr-2006 Rovers A             Oval                     "
        " 1"}},
      {"most points in a match",
       ReportType::MostPointsInMatch,
       0,
       {"Most Points in a Match", kSubtitle, "", kMatchHeading + "Pts",
        "1    Smith              WAN     01-Apr-2006 Rovers A             Oval                     "
        " 17",
        "2    Brown              Rovers  15-Apr-2006 Wanderers B          Oval                     "
        " 11",
        "3    Green              STS     08-Apr-2006 Wanderers A          Park                     "
        " 10",
        "4    Brown              Rovers  01-Apr-2006 Wanderers A          Oval                     "
        " 6",
        "5    Jones              WAN     01-Apr-2006 Rovers A             Oval                     "
        " 5",
        "6    Smith              WAN     08-Apr-2006 Saints A             Park                     "
        " 4",
        "7    Jones              WAN     15-Apr-2006 Rovers A             Oval                     "
        " 4"}},
      {"club chosen: its own sides only",
       ReportType::MostTriesInMatch,
       1,
       {"Most Tries in a Match", ".all grades., Wanderers 01-Apr-2006 to 15-Apr-2006", "",
        kMatchHeading + "Tries",
        "1    Smith              WAN     01-Apr-2006 Rovers A             Oval                     "
        " 2",
        "2    Jones              WAN     01-Apr-2006 Rovers A             Oval                     "
        " 1",
        "3    Smith              WAN     08-Apr-2006 Saints A             Park                     "
        " 1",
        "4    Jones              WAN     15-Apr-2006 Rovers A             Oval                     "
        " 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DatabaseBuilder b;
    buildClubFixture(b);
    ReportRequest r = rankedRequest(c.type);
    r.clubFilter = c.clubFilter;
    EXPECT_EQ(viewerLines(b.db(), r), c.expected);
  }
}

// Entry and points; the points only count in the team game scores and margins.
using SidePoints = std::vector<std::pair<int, std::int64_t>>;
using ScanResult = std::vector<std::pair<int, SidePoints>>;  // match, sides looked at

// Runs the match scan by itself and copies what it kept into plain pairs that can be compared. A
// match that is used but has no side left stays in the result with an empty list, while a match
// not used is missing altogether. Entry 1 is the home side and 3 the away side.
ScanResult scanSides(const Database& db, const ReportRequest& r) {
  const RunTables tables(db, true);
  const ScanContext context(r, tables);
  ScanResult result;
  for (const ScannedMatch& m : scanMatches(context).matches) {
    SidePoints sides;
    for (const ScannedSide& s : m.lookedAt) sides.emplace_back(s.entry, s.points);
    result.emplace_back(m.match, sides);
  }
  return result;
}

// Clubs 1 and 2; teams 1 and 3 of club 1, team 2 of club 2, team 4 of no club. A try is 2.5,
// so a one-try row rounds to 2 and a three-try row to 8.
//   match 1: team 1 v team 2, rows of 1 and 1 try v a row of 3 tries
//   match 2: team 1 v team 3 (one club), 1 try each side
//   match 3: team 1 v team 2, 1 try v no scorecard but 7 points typed in
//   match 4: team 4 v team 2, 1 try each side
void buildSides(DatabaseBuilder& b) {
  // Halves round to the even number, row by row: 2.5 gives 2 and 7.5 gives 8. The two one-try rows
  // of match 1 therefore add up to 2 + 2 = 4, not 5.
  testing::setPoints(b.header(), 2.5f, 2, 3, 1);
  b.club("Wanderers", "WAN");
  b.club("Rovers", "ROV");
  b.team("Wanderers A", 1);
  b.team("Rovers A", 2);
  b.team("Wanderers B", 1);
  b.team("Strays", 0);
  b.player("Smith", 1);
  b.player("Brown", 2);
  b.match({.homeTeam = 1,
           .awayTeam = 2,
           .home = {{1, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}},
           .away = {{2, 3, 0, 0, 0, 0}}});
  b.match(
      {.homeTeam = 1, .awayTeam = 3, .home = {{1, 1, 0, 0, 0, 0}}, .away = {{2, 1, 0, 0, 0, 0}}});
  // The typed-in 7 stands without a scorecard, so a result of 7 can only come from the match
  // record, and a 0 from the missing rows.
  b.match({.homeTeam = 1, .awayTeam = 2, .home = {{1, 1, 0, 0, 0, 0}}, .awayPoints = 7});
  b.match(
      {.homeTeam = 4, .awayTeam = 2, .home = {{1, 1, 0, 0, 0, 0}}, .away = {{2, 1, 0, 0, 0, 0}}});
}

TEST(MatchScan, SidesLookedAtAndTheirPoints) {
  struct Case {
    const char* name;
    ReportType type;
    // 0 means no filter for club, vs and team; as allowedClub it means that every club is allowed.
    int club, vs, team, allowedClub;
    ScanResult expected;
  };
  // Player reports leave the points at 0 and skip a side without a scorecard, hence match 3 with
  // its home side only. Game scores with club 1 allowed add up the rows of that club and take the
  // typed-in points for the other: Rovers get 7 in match 3, but 0 in match 1, where nothing was
  // typed in despite three tries. With every club allowed the same two sides give 0 and 8, and the
  // 7 is ignored.
  const std::vector<Case> cases = {
      {"no filter: a side whose clubs read 0 meets the 0 filters and is left out",
       ReportType::MostTriesInMatch,
       0,
       0,
       0,
       0,
       {{1, {{1, 0}, {3, 0}}}, {2, {{1, 0}, {3, 0}}}, {3, {{1, 0}}}, {4, {}}}},
      {"club: a match between two of its teams is left out on both sides",
       ReportType::MostTriesInMatch,
       1,
       0,
       0,
       0,
       {{1, {{1, 0}}}, {2, {}}, {3, {{1, 0}}}, {4, {}}}},
      {"vs club: the sides playing against it; a match it is not in is not used",
       ReportType::MostPointsInMatch,
       0,
       2,
       0,
       0,
       {{1, {{1, 0}}}, {3, {{1, 0}}}, {4, {{1, 0}}}}},
      {"team: only its side of its matches",
       ReportType::MostTriesInMatch,
       2,
       0,
       2,
       0,
       {{1, {{3, 0}}}, {3, {}}, {4, {{3, 0}}}}},
      {"game scores: typed-in points of a side outside the allowed club",
       ReportType::TopGameScores,
       0,
       0,
       0,
       1,
       {{1, {{1, 4}, {3, 0}}}, {2, {{1, 2}, {3, 2}}}, {3, {{1, 2}, {3, 7}}}, {4, {}}}},
      {"game scores, every club allowed: a side without a scorecard has no rows",
       ReportType::TopGameScores,
       0,
       0,
       0,
       0,
       {{1, {{1, 4}, {3, 8}}}, {2, {{1, 2}, {3, 2}}}, {3, {{1, 2}, {3, 0}}}, {4, {}}}},
      {"margins: no side left out by the filters",
       ReportType::GreatestWinningMargin,
       1,
       0,
       0,
       0,
       {{1, {{1, 4}, {3, 8}}},
        {2, {{1, 2}, {3, 2}}},
        {3, {{1, 2}, {3, 0}}},
        {4, {{1, 2}, {3, 2}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DatabaseBuilder b;
    buildSides(b);
    // The allowed club is kept in the database header, unlike the other filters, which travel in
    // the request.
    b.header().setAllowedClub(c.allowedClub);
    ReportRequest r = rankedRequest(c.type);
    r.clubFilter = c.club;
    r.opposingClubFilter = c.vs;
    r.teamFilter = c.team;
    EXPECT_EQ(scanSides(b.db(), r), c.expected);
  }
}

TEST(StatisticsRun, SetupCheckAddsTheFirstEightPointsRoundingAsItGoes) {
  using Points = std::array<float, 9>;
  struct Case {
    Points points;
    bool stops;
  };
  // The sum is rounded to a whole number after each step, halves to even. Eight times 0.5 never
  // leaves 0, since 0 + 0.5 rounds back to 0, so the run stops although the plain sum is 4. 0.5
  // and then 1 give 0 and then 1, and the run goes on; 1.5 gives 2; 2 and -2 cancel out and stop
  // it.
  const std::vector<Case> cases = {
      {{0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      {{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0}, true},
      {{1.5f, 0, 0, 0, 0, 0, 0, 0, 0}, false},
      {{0.5f, 1, 0, 0, 0, 0, 0, 0, 0}, false},
      {{0, 0, 0, 0, 0, 3, 0, 0, 0}, false},
      {{2, -2, 0, 0, 0, 0, 0, 0, 0}, true},
      {{0, 0, 0, 0, 0, 0, 0, 0, 5}, true},  // the ninth type is not looked at
  };
  for (ReportType type : {ReportType::MostPoints, ReportType::BestPointsAverage}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("type " + std::to_string(positionOf(type)) + ", first " +
                   std::to_string(c.points[0]));
      DatabaseBuilder b;
      buildClubFixture(b);
      for (int k = 0; k < 9; ++k) b.header().setScorePoints(k, c.points[k]);
      ReportDocument report;
      const std::optional<Message> stop =
          runStatistics(b.db(), rankedRequest(type), report).failureIfAny();
      if (c.stops) {
        EXPECT_EQ(stop,
                  criticalMessage("No Setup - Please setup the Point System in the SETUP form"));
        EXPECT_TRUE(report.empty());
      } else {
        EXPECT_FALSE(stop.has_value());
        EXPECT_FALSE(report.empty());
      }
    }
  }
}

// The viewer's re-run for a save does not ask again: with no points every player scores 0.
TEST(StatisticsRun, SetupIsNotCheckedWhenSaving) {
  DatabaseBuilder b;
  buildClubFixture(b);
  testing::setPoints(b.header(), 0, 0, 0, 0);
  // Just the heading line: a score of 0 does not enter the top list, so there are no rows. The run
  // succeeds where a viewer run would stop with the setup message.
  EXPECT_EQ(fileOutput(b.db(), rankedRequest(ReportType::MostPoints), OutputMode::Csv),
            "#,Name,Club,Mts,Tries,Conv.,Pen.,FGoals,Avg,Points,\r\n");
}

TEST(StatisticsRun, StopsWithoutWriting) {
  DatabaseBuilder b;
  buildClubFixture(b);
  ReportDocument report;
  // The request names no player, which this report cannot do without. The refusal comes before
  // anything is written, so the same document can serve the next run.
  EXPECT_EQ(runStatistics(b.db(), rankedRequest(ReportType::IndividualCompleteStats), report)
                .failureIfAny(),
            criticalMessage("Select a player first"));
  EXPECT_TRUE(report.empty());

  // Web pages are not generated: no message, nothing written, not even a page end.
  EXPECT_TRUE(runStatistics(b.db(), rankedRequest(ReportType::WebPages), report).ok());
  EXPECT_TRUE(report.empty());
  EXPECT_EQ(fileOutput(b.db(), rankedRequest(ReportType::WebPages), OutputMode::Html), "");
}

TEST(StatisticsRun, ProgressRunsUpAndEndsAtZero) {
  DatabaseBuilder b;
  buildClubFixture(b);
  for (ReportType type :
       {ReportType::MostTries, ReportType::MostTriesInMatch, ReportType::MostTriesInSeason}) {
    SCOPED_TRACE(positionOf(type));
    std::vector<int> seen;
    ReportDocument report;
    static_cast<void>(
        runStatistics(b.db(), rankedRequest(type), report, [&](int p) { seen.push_back(p); }));
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.back(), 0);
    EXPECT_EQ(seen[seen.size() - 2], 100);
  }
}

TEST(StatisticsRun, CsvCutsEachLineAtTheHeadingsColumns) {
  DatabaseBuilder b;
  buildClubFixture(b);
  // The heading has five columns, so each line has five values, each followed by a comma. The
  // totals agree with the match table above: Smith 2 + 1, Brown 1 + 2, Jones 1 + 1, whose third
  // match brought no try.
  EXPECT_EQ(fileOutput(b.db(), rankedRequest(ReportType::MostTries), OutputMode::Csv),
            "#,Name,Club,Mts,Tries,\r\n"
            "1,Smith,WAN,2,3,\r\n"
            "2,Brown,Rovers,2,3,\r\n"
            "3,Jones,WAN,3,2,\r\n");
}

TEST(StatisticsRun, HtmlIsAWholePageWithItsFoot) {
  DatabaseBuilder b;
  buildClubFixture(b);
  // Only the table is spelled out here; the text around it comes from the shared page helpers.
  // Jones is the only player with a drop goal, hence the single row.
  EXPECT_EQ(
      fileOutput(b.db(), rankedRequest(ReportType::MostDropGoals), OutputMode::Html),
      testing::defaultPageOpeningText("Top Drop Goals", ".all grades. 01-Apr-2006 to 15-Apr-2006") +
          "<table style=\"font-size: x-small\" border=0 cellpadding=3 cellspacing=1>\r\n"
          "   <tr bgcolor=\"#FFCC01\">\r\n"
          "      <td><b>#</b></td>\r\n"
          "      <td><b>Name</b></td>\r\n"
          "      <td><b>Club</b></td>\r\n"
          "      <td><b>Mts</b></td>\r\n"
          "      <td><b>DG</b></td>\r\n"
          "   </tr>\r\n"
          "   <tr bgcolor=\"#E0E0E0\">\r\n"
          "     <td>1</td>\r\n"
          "     <td>Jones</td>\r\n"
          "     <td>WAN</td>\r\n"
          "     <td>3</td>\r\n"
          "     <td>1</td>\r\n"
          "   </tr>\r\n" +
          testing::defaultPageEndText("15-Jun-2010"));
}

// A place's entry: one cell naming it.
ReportRow entry(std::string_view name) {
  return ReportRow{}.add(textCell(name));
}

std::vector<std::pair<int, float>> ranking(const TopList& list) {
  std::vector<std::pair<int, float>> out;
  for (const TopListSlot& s : list.slots()) out.emplace_back(s.subject, s.score);
  return out;
}

// Entry by rank alone, as a table ordered on points and then difference uses it: equal scores
// go by the tie score, equal both by arrival; 0 and below only through enter().
TEST(TopList, RankingRule) {
  TopList list(3);
  list.offerCandidate(0, 9, entry("zero"));
  EXPECT_TRUE(list.slots().empty());
  list.enter(4, 1, entry("a"), 10);
  list.enter(4, 2, entry("b"), 12);
  list.enter(4, 3, entry("c"), 10);
  list.enter(0, 4, entry("d"));
  EXPECT_EQ(ranking(list), (std::vector<std::pair<int, float>>{{2, 4}, {1, 4}, {3, 4}}));
  EXPECT_FALSE(list.wouldEnter(4, 10));
  EXPECT_TRUE(list.wouldEnter(4, 11));
  list.offerCandidate(5, 5, entry("e"));
  EXPECT_EQ(ranking(list), (std::vector<std::pair<int, float>>{{5, 5}, {2, 4}, {1, 4}}));

  TopList none(0);
  none.offerCandidate(7, 1, entry("x"));
  EXPECT_TRUE(none.slots().empty());
}

// The list against the rule it states, applied one candidate at a time to an ordered list: on
// random offers with many ties, for short and long lists, read now and then along the way.
TEST(TopList, KeepsWhatPlacingEachCandidateInTurnKeeps) {
  std::mt19937 random(7);
  for (int length : {0, 1, 2, 5, 40}) {
    SCOPED_TRACE(length);
    TopList list(length);
    std::vector<TopListSlot> expected;  // best first
    for (int offer = 1; offer <= 300; ++offer) {
      const float score = static_cast<float>(static_cast<int>(random() % 9) - 2);
      const float tie = static_cast<float>(random() % 3);
      auto ahead = [&](const TopListSlot& place) {
        return score > place.score || (score == place.score && tie > place.tieScore);
      };
      const TopListSlot empty;
      if (static_cast<int>(expected.size()) < length
              ? ahead(empty)
              : !expected.empty() && ahead(expected.back())) {
        auto at = std::find_if(expected.begin(), expected.end(), ahead);
        expected.insert(at, TopListSlot{score, offer, {}, tie});
        if (static_cast<int>(expected.size()) > length) expected.pop_back();
      }
      list.enter(score, offer, entry(std::to_string(offer)), tie);
      if (offer % 37 == 0 || offer == 300) {
        ASSERT_EQ(list.slots().size(), expected.size()) << "after offer " << offer;
        for (std::size_t i = 0; i < expected.size(); ++i)
          ASSERT_EQ(list.slots()[i].subject, expected[i].subject) << "place " << i + 1;
      }
    }
  }
}

// The run reads scorecard rows in place; they must read as the record reads them.
TEST(RunTables, ScorecardRowsReadAsTheRecordReadsThem) {
  DatabaseBuilder b;
  b.club("Wanderers");
  b.team("Wanderers A", 1);
  b.team("Wanderers B", 1);
  b.player("Smith");
  std::vector<ScorecardRow> rows;
  // Negative values, zeros and values too large for a byte are mixed, so that a wrong width, sign
  // or offset would show.
  for (int j = 1; j <= 30; ++j) rows.push_back({j, j + 1, -j, 300 * j, j % 3, 1000 + j});
  b.match({.home = rows});
  const RunTables tables(b.db(), true);
  const ScorecardRecord stored = b.db().readRecord<ScorecardRecord>(1);
  for (int j = 1; j <= 30; ++j) EXPECT_EQ(tables.scorecard(1).row(j), stored.row(j)) << j;
  // The match has a home side only, so there is one card; a number past it reads as a blank row
  // instead of failing.
  EXPECT_EQ(tables.scorecard(2).row(1), ScorecardRow{});  // beyond the scorecard count
  EXPECT_EQ(RunTables(b.db(), false).scorecard(1).row(1), ScorecardRow{});
}

}  // namespace
}  // namespace ovalbook
