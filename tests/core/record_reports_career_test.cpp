// The career record reports: each player's wins and losses, one player's seasons and the
// milestones players are nearing. Expected figures are worked out by hand from small fixtures.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "report/report_renderer.h"
#include "stats/season_by_season_report.h"
#include "stats/statistics_run.h"
#include "store/database_file.h"
#include "store/formatting.h"
#include "tests/core/career_report_support.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::PlayerSpec;
using testing::rankedRequest;
using testing::setPoints;
using testing::viewerLines;
using Cells = std::vector<std::string>;
using Lines = std::vector<std::string>;

constexpr int kWanderersA = 1;
constexpr int kRoversA = 2;

void addClubs(DatabaseBuilder& b) {
  b.club("Wanderers");
  b.club("Rovers");
  b.team("Wanderers A", 1);
  b.team("Rovers A", 2);
}

ScorecardRow plays(int player, int tries = 0, int conversions = 0, int penaltyGoals = 0,
                   int dropGoals = 0) {
  return {player, tries, conversions, penaltyGoals, dropGoals, 0};
}

ReportDocument run(const Database& db, const ReportRequest& request) {
  ReportDocument report;
  const Result<void> done = runStatistics(db, request, report);
  EXPECT_TRUE(done.ok()) << done.failure().text;
  return report;
}

// The CSV file's rows, each cell trimmed, without the comma that ends every row.
std::vector<Cells> csvCells(const ReportDocument& report) {
  std::vector<Cells> rows;
  std::string csv = renderReport(report, OutputMode::Csv);
  if (csv.starts_with("\xEF\xBB\xBF")) csv.erase(0, 3);  // a UTF-8 file's byte-order mark
  std::istringstream in(csv);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Cells cells;
    std::istringstream cellsIn(line);
    std::string cell;
    while (std::getline(cellsIn, cell, ',')) cells.push_back(trim(cell));
    rows.push_back(cells);
  }
  return rows;
}

// Smith of Wanderers on both sides of the ledger over six matches against Rovers:
//   1 01/04 home, home win    2 08/04 away, home win     3 15/04 home, drawn
//   4 22/04 away, no result   5 29/04 away, none chosen  6 06/05 away, away win
// Brown plays for Rovers in all six; Green and White in match 2 (a win), Grey in match 4.
struct LedgerFixture {
  LedgerFixture() {
    setPoints(b.header(), 4, 2, 3, 1);
    addClubs(b);
    smith = b.player("Smith", 1);
    brown = b.player("Brown", 2);
    green = b.player("Green", 2);
    white = b.player("White", 2);
    grey = b.player("Grey", 2);
    auto match = [&](const char* date, bool smithAtHome, int result,
                     std::vector<ScorecardRow> rovers) {
      std::vector<ScorecardRow> wanderers = {plays(smith)};
      b.match(MatchSpec{.homeTeam = smithAtHome ? kWanderersA : kRoversA,
                        .awayTeam = smithAtHome ? kRoversA : kWanderersA,
                        .date = date,
                        .result = result,
                        .home = smithAtHome ? wanderers : rovers,
                        .away = smithAtHome ? rovers : wanderers});
    };
    match("01/04/2006", true, 1, {plays(brown)});
    match("08/04/2006", false, 1, {plays(brown), plays(green), plays(white)});
    match("15/04/2006", true, 3, {plays(brown)});
    match("22/04/2006", false, 0, {plays(brown), plays(grey)});
    match("29/04/2006", false, -1, {plays(brown)});
    match("06/05/2006", false, 2, {plays(brown)});
  }
  DatabaseBuilder b;
  int smith, brown, green, white, grey;
};

const Cells kWinLossHeading = {"#",      "Player", "P",      "W",      "D",      "L",
                               "NR",     "Win%",   "Home P", "Home W", "Home D", "Home L",
                               "Away P", "Away W", "Away D", "Away L"};

TEST(WinLossRecord, CountsEachAppearanceBySideAndOutcome) {
  struct Case {
    const char* name;
    int length;
    int club;
    std::vector<Cells> rows;  // after the heading
  };
  const Cells smith = {"Smith", "6", "2", "1", "1", "2", "33.3", "2",
                       "1",     "1", "0", "4", "1", "0", "1"};
  const Cells green = {"Green", "1", "1", "0", "0", "0", "100.0", "1",
                       "1",     "0", "0", "0", "0", "0", "0"};
  const Cells white = {"White", "1", "1", "0", "0", "0", "100.0", "1",
                       "1",     "0", "0", "0", "0", "0", "0"};
  const Cells brown = {"Brown", "6", "1", "1", "2", "2", "16.7", "4",
                       "1",     "0", "1", "2", "0", "1", "1"};
  const Cells grey = {"Grey", "1", "0", "0", "0", "1", "0.0", "1",
                      "0",    "0", "0", "0", "0", "0", "0"};
  auto place = [](const char* rank, Cells cells) {
    cells.insert(cells.begin(), rank);
    return cells;
  };
  const std::vector<Case> cases = {
      // Most wins, then fewest defeats, then record order; a player without a win is listed.
      {"everyone",
       20,
       0,
       {place("1", smith), place("2", green), place("3", white), place("4", brown),
        place("5", grey)}},
      {"the first three places", 3, 0, {place("1", smith), place("2", green), place("3", white)}},
      // Rovers' rows and players alone.
      {"one club",
       20,
       2,
       {place("1", green), place("2", white), place("3", brown), place("4", grey)}},
  };
  LedgerFixture f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportRequest r = rankedRequest(ReportType::WinLossRecord);
    r.reportLength = c.length;
    r.clubFilter = c.club;
    std::vector<Cells> expected = {kWinLossHeading};
    expected.insert(expected.end(), c.rows.begin(), c.rows.end());
    EXPECT_EQ(csvCells(run(f.b.db(), r)), expected);
  }
}

TEST(WinLossRecord, LinesUpUnderItsHeadingAndKeysTheDataByColumnName) {
  LedgerFixture f;
  const ReportRequest r = rankedRequest(ReportType::WinLossRecord);
  const ReportDocument report = run(f.b.db(), r);
  const Lines lines = renderViewerLines(report);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "Win/Loss Record");
  EXPECT_EQ(lines[1], ".all grades. 01-Apr-2006 to 06-May-2006");
  EXPECT_EQ(lines[3],
            "#    Player             P     W    D    L    NR   Win%  Home P Home W Home D Home L "
            "Away P Away W Away D Away L");
  EXPECT_EQ(lines[4],
            "1    Smith              6     2    1    1    2    33.3  2      1      1      0      "
            "4      1      0      1");
  const std::string json = renderReport(report, OutputMode::Json);
  EXPECT_NE(json.find("\"type\": 25,"), std::string::npos);
  EXPECT_NE(json.find("{\"#\": 1, \"Player\": \"Smith\", \"P\": 6, \"W\": 2, \"D\": 1, \"L\": 1, "
                      "\"NR\": 2, \"Win%\": 33.3, \"Home P\": 2, \"Home W\": 1, \"Home D\": 1, "
                      "\"Home L\": 0, \"Away P\": 4, \"Away W\": 1, \"Away D\": 0, \"Away L\": 1, "
                      "\"player\": 1}"),
            std::string::npos)
      << json;
}

// John Smith's matches, entered out of date order, in five seasons' worth of dates; points 4 a
// try, 2 a conversion, 3 a penalty goal and half a point a drop goal, so that each row's points
// rounded (halves to even) add up to less than the points of his counts:
//   10/03/2005 home win     1 conversion, 1 penalty, 1 drop goal   5.5 -> 6
//   20/08/2005 home win     1 try (home) and 1 drop goal (away)    4 + 0.5 -> 4 + 0
//   15/02/2006 away, drawn  2 tries, 1 conversion                  10
//   20/03/2006 away, no result  1 drop goal                        0.5 -> 0
//   01/09/2006 home defeat  1 try, 1 drop goal                     4.5 -> 4
// and one match on 01/07/2006 he missed. History: 10 matches, 3 tries, 2 conversions,
// 1 penalty and 1 drop goal, 19.5 points -> 20.
struct SeasonsFixture {
  SeasonsFixture() {
    setPoints(b.header(), 4, 2, 3, 0.5f);
    addClubs(b);
    smith = b.player(PlayerSpec{.reportName = "J Smith",
                                .lastName = "Smith",
                                .firstName = "John",
                                .histMatches = 10,
                                .histTries = 3,
                                .histConversions = 2,
                                .histPenalties = 1,
                                .histFieldGoals = 1});
    const int brown = b.player("Brown", 2);
    auto home = [&](const char* date, int result, std::vector<ScorecardRow> rows,
                    std::vector<ScorecardRow> away = {}) {
      b.match(MatchSpec{.homeTeam = kWanderersA,
                        .awayTeam = kRoversA,
                        .date = date,
                        .result = result,
                        .home = rows,
                        .away = away.empty() ? std::vector{plays(brown)} : away});
    };
    auto away = [&](const char* date, int result, ScorecardRow row) {
      b.match(MatchSpec{.homeTeam = kRoversA,
                        .awayTeam = kWanderersA,
                        .date = date,
                        .result = result,
                        .home = {plays(brown)},
                        .away = {row}});
    };
    home("01/09/2006", 2, {plays(smith, 1, 0, 0, 1)});
    home("10/03/2005", 1, {plays(smith, 0, 1, 1, 1)});
    // On both cards: his first row, the home side's, says how the match went for him.
    home("20/08/2005", 1, {plays(smith, 1)}, {plays(brown), plays(smith, 0, 0, 0, 1)});
    away("15/02/2006", 3, plays(smith, 2, 1));
    away("20/03/2006", 0, plays(smith, 0, 0, 0, 1));
    away("01/07/2006", 1, plays(brown));
  }
  DatabaseBuilder b;
  int smith;
};

TEST(SeasonBySeason, OneLineASeasonInDateOrderWithHistoryAndTotal) {
  struct Case {
    const char* name;
    bool separateGoals;
    bool twoYearSeasons;
    bool history;
    std::vector<Cells> rows;  // heading included
  };
  const std::vector<Case> cases = {
      {"one-year seasons, goals apart",
       true,
       false,
       false,
       {{"Season", "P", "Tries", "Conversions", "Penalty Goals", "Drop Goals", "Points", "W", "D",
         "L", "NR"},
        {"2005", "2", "1", "1", "1", "2", "10", "2", "0", "0", "0"},
        {"2006", "3", "3", "1", "0", "2", "14", "0", "1", "1", "1"},
        {"Total", "5", "4", "2", "1", "4", "24", "2", "1", "1", "1"}}},
      {"two-year seasons, goals combined, history first",
       false,
       true,
       true,
       {{"Season", "P", "Tries", "Goals", "Drop Goals", "Points", "W", "D", "L", "NR"},
        {"History", "10", "3", "2", "1", "20", "", "", "", ""},
        {"2004/05", "1", "0", "1", "1", "6", "1", "0", "0", "0"},
        {"2005/06", "3", "3", "1", "2", "14", "1", "1", "0", "1"},
        {"2006/07", "1", "1", "0", "1", "4", "0", "0", "1", "0"},
        {"Total", "15", "7", "4", "5", "44", "2", "1", "1", "1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeasonsFixture f;
    f.b.header().setSeparateGoals(c.separateGoals);
    f.b.header().setTwoYearSeasons(c.twoYearSeasons);
    ReportRequest r = rankedRequest(ReportType::SeasonBySeason);
    r.reportPlayer = f.smith;
    r.includeHistory = c.history;
    EXPECT_EQ(csvCells(run(f.b.db(), r)), c.rows);
  }
}

TEST(SeasonBySeason, TitledAsHisCompleteRecordAndRefusedWithoutAPlayer) {
  SeasonsFixture f;
  ReportRequest r = rankedRequest(ReportType::SeasonBySeason);
  r.reportPlayer = f.smith;
  const ReportDocument report = run(f.b.db(), r);
  EXPECT_EQ(
      renderViewerLines(report),
      (Lines{"John Smith", ".all grades. 10-Mar-2005 to 01-Sep-2006 ", "",
             "Season   P    Tries Conversions Penalty Goals Drop Goals Points  W   D   L   NR",
             "2005     2    1     1           1             2          10      2   0   0   0",
             "2006     3    3     1           0             2          14      0   1   1   1",
             "Total    5    4     2           1             4          24      2   1   1   1"}));
  EXPECT_NE(renderReport(report, OutputMode::Json)
                .find("{\"Season\": \"Total\", \"P\": 5, \"Tries\": 4, \"Conversions\": 2, "
                      "\"Penalty Goals\": 1, \"Drop Goals\": 4, \"Points\": 24, \"W\": 2, "
                      "\"D\": 1, \"L\": 1, \"NR\": 1, \"player\": 1}"),
            std::string::npos);

  r.reportPlayer = 0;
  ReportDocument none;
  const Result<void> refused = runStatistics(f.b.db(), r, none);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.failure().text, "Please select a player");
}

// Points 4 a try, 2 a conversion, 3 a penalty goal. Three matches entered out of date order:
//   record 1 on 15/04/2006: Veteran 1 try, Nearly, Rookie 1 try 1 conversion, Retired
//   record 2 on 01/04/2006: Veteran, Nearly 1 try, Rookie
//   record 3 on 08/04/2006: Nearly, Rookie 1 penalty goal
// History: Veteran 100 matches and 24 tries, Nearly 48 matches, Waiting 49 matches and no
// match since; Retired is not active.
struct MilestonesFixture {
  MilestonesFixture() {
    setPoints(b.header(), 4, 2, 3, 1);
    addClubs(b);
    const int veteran =
        b.player(PlayerSpec{.reportName = "Veteran", .histMatches = 100, .histTries = 24});
    const int nearly = b.player(PlayerSpec{.reportName = "Nearly", .histMatches = 48});
    const int rookie = b.player("Rookie");
    const int retired = b.player(PlayerSpec{.reportName = "Retired", .active = 0});
    b.player(PlayerSpec{.reportName = "Waiting", .histMatches = 49});
    auto match = [&](const char* date, std::vector<ScorecardRow> rows) {
      b.match(MatchSpec{
          .homeTeam = kWanderersA, .awayTeam = kRoversA, .date = date, .result = 1, .home = rows});
    };
    match("15/04/2006", {plays(veteran, 1), plays(nearly), plays(rookie, 1, 1), plays(retired)});
    match("01/04/2006", {plays(veteran), plays(nearly, 1), plays(rookie)});
    match("08/04/2006", {plays(nearly), plays(rookie, 0, 0, 1)});
  }
  DatabaseBuilder b;
};

TEST(Milestones, NearestToTheNextFiftyMatchesFirst) {
  const Cells heading = {
      "#",     "Player",     "Matches",     "Reached", "Reached On",  "Next Matches", "To Go",
      "Tries", "Next Tries", "Tries To Go", "Points",  "Next Points", "Points To Go"};
  struct Case {
    const char* name;
    bool history;
    std::vector<Cells> rows;  // after the heading
  };
  const std::vector<Case> cases = {
      // Veteran's history had reached 100 before his first match; Nearly's 50th came in his
      // second match by date, on 08/04 (by record number it would be the one of 01/04).
      {"with history",
       true,
       {{"1", "Waiting", "49", "", "", "50", "1", "0", "25", "25", "0", "100", "100"},
        {"2", "Rookie", "3", "", "", "50", "47", "1", "25", "24", "9", "100", "91"},
        {"3", "Veteran", "102", "100", "", "150", "48", "25", "50", "25", "100", "200", "100"},
        {"4", "Nearly", "51", "50", "08-Apr-2006", "100", "49", "1", "25", "24", "4", "100",
         "96"}}},
      // Equal matches to go: the fewer points to go first.
      {"without history",
       false,
       {{"1", "Rookie", "3", "", "", "50", "47", "1", "25", "24", "9", "100", "91"},
        {"2", "Nearly", "3", "", "", "50", "47", "1", "25", "24", "4", "100", "96"},
        {"3", "Veteran", "2", "", "", "50", "48", "1", "25", "24", "4", "100", "96"}}},
  };
  MilestonesFixture f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportRequest r = rankedRequest(ReportType::Milestones);
    r.includeHistory = c.history;
    std::vector<Cells> expected = {heading};
    expected.insert(expected.end(), c.rows.begin(), c.rows.end());
    EXPECT_EQ(csvCells(run(f.b.db(), r)), expected);
  }
}

TEST(Milestones, LinesUpUnderItsHeadingWithDatesAsData) {
  MilestonesFixture f;
  ReportRequest r = rankedRequest(ReportType::Milestones);
  r.includeHistory = true;
  r.reportLength = 4;
  const ReportDocument report = run(f.b.db(), r);
  const Lines lines = renderViewerLines(report);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], ".all grades. 01-Apr-2006 to 15-Apr-2006");
  EXPECT_EQ(lines[3],
            "#    Player             Matches Reached Reached On  Next Matches To Go Tries Next "
            "Tries Tries To Go Points  Next Points Points To Go");
  EXPECT_EQ(lines[6],
            "3    Veteran            102     100                 150          48    25    50     "
            "    25          100     200         100");
  EXPECT_EQ(lines[7],
            "4    Nearly             51      50      08-Apr-2006 100          49    1     25     "
            "    24          4       100         96");
  const std::string json = renderReport(report, OutputMode::Json);
  EXPECT_NE(json.find("\"Reached\": 50, \"Reached On\": \"2006-04-08\""), std::string::npos);
  EXPECT_NE(json.find("\"Reached\": 100, \"Reached On\": null"), std::string::npos);
}

// Each type on both demo databases, in every format: something to show, and the same table in
// the CSV file's heading row as in the JSON's columns.
TEST(CareerRecordReports, RunOnTheDemoDatabasesInEveryFormat) {
  for (const char* file : {"/examples/demo.obd", "/examples/demo-league.obd"}) {
    Database db;
    ASSERT_TRUE(isDone(openDatabaseFileReadOnly(db, std::string(OVALBOOK_SOURCE_DIR) + file)));
    for (const ReportType type :
         {ReportType::WinLossRecord, ReportType::SeasonBySeason, ReportType::Milestones}) {
      SCOPED_TRACE(std::string(file) + " type " + std::to_string(positionOf(type)));
      ReportRequest r = rankedRequest(type);
      r.reportPlayer = 1;
      r.includeHistory = true;
      const ReportDocument report = run(db, r);
      const std::vector<Cells> csv = csvCells(report);
      ASSERT_GE(csv.size(), 2u);
      const std::string json = renderReport(report, OutputMode::Json);
      std::string columns = "\"columns\": [";
      for (std::size_t i = 0; i < csv[0].size(); ++i)
        columns += (i > 0 ? ", \"" : "\"") + csv[0][i] + "\"";
      EXPECT_NE(json.find(columns + "]"), std::string::npos) << json.substr(0, 400);
      EXPECT_NE(json.find("\"rows\": [\n    {"), std::string::npos);
      EXPECT_GE(renderViewerLines(report).size(), 5u);
      EXPECT_NE(renderReport(report, OutputMode::Html).find("<td>"), std::string::npos);
    }
  }
}

// The site writes every player's seasons from one walk: each must be the report the window runs
// for him alone.
TEST(SeasonBySeason, EveryPlayerAtOnceIsEachPlayerAlone) {
  for (const char* file : {"/examples/demo.obd", "/examples/demo-league.obd"}) {
    SCOPED_TRACE(file);
    Database db;
    ASSERT_TRUE(isDone(openDatabaseFileReadOnly(db, std::string(OVALBOOK_SOURCE_DIR) + file)));
    ReportRequest r = rankedRequest(ReportType::SeasonBySeason);
    r.includeHistory = true;
    std::vector<int> players;
    for (int p = db.recordCount(TableKind::Players); p >= 1; --p) players.push_back(p);
    int written = 0;
    writeSeasonBySeasonReports(db, r, players, [&](int player, const ReportDocument& report) {
      ReportRequest alone = r;
      alone.reportPlayer = player;
      EXPECT_TRUE(report == run(db, alone)) << "player " << player;
      ++written;
    });
    EXPECT_EQ(written, static_cast<int>(players.size()));
  }
}

}  // namespace
}  // namespace ovalbook
