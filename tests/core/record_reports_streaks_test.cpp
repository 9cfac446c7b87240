// The debut order, the players' scoring streaks and the teams' streaks and form: the answers a
// club statistician works out by hand from a few matches, and each report in every format on
// the demonstration databases.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/json_renderer.h"
#include "report/report_renderer.h"
#include "report/text_layout.h"
#include "stats/report_request.h"
#include "stats/statistics_form.h"
#include "stats/statistics_run.h"
#include "store/database_file.h"
#include "store/formatting.h"
#include "store/message.h"
#include "tests/core/career_report_support.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::rankedRequest;
using Rows = std::vector<std::string>;

// A cell as the data outputs give it: a date as yyyy-mm-dd, a text whole, nothing as "".
std::string cellValue(const ReportCell& cell, TextEncoding encoding) {
  if (cell.kind == CellKind::Empty) return "";
  std::string value = jsonValue(cell, encoding);
  if (cell.kind == CellKind::Text || cell.kind == CellKind::Date)
    value = value.substr(1, value.size() - 2);
  return value;
}

// Each row of the report's table, its cells joined by "|", then the record it stands for.
Rows tableRows(const ReportDocument& report) {
  Rows rows;
  for (const ReportDocument::Part& part : report.parts()) {
    if (part.kind != ReportDocument::PartKind::Row) continue;
    std::string row;
    for (const ReportCell& cell : report.cells(part))
      row += cellValue(cell, report.textEncoding()) + "|";
    if (part.records.player > 0) row += "player " + std::to_string(part.records.player);
    if (part.records.team > 0) row += "team " + std::to_string(part.records.team);
    rows.push_back(row);
  }
  return rows;
}

// The cells of a CSV file, row by row: a cell in quotes may hold a comma or a quote.
std::vector<std::vector<std::string>> csvCells(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted && c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
      cell += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == ',') {
      row.push_back(cell);
      cell.clear();
    } else if (!quoted && c == '\r') {
      if (!row.empty()) rows.push_back(row);
      row.clear();
      ++i;  // the line feed after it
    } else {
      cell += c;
    }
  }
  return rows;
}

Rows runRows(const Database& db, const ReportRequest& request) {
  ReportDocument report;
  Result<void> run = runStatistics(db, request, report);
  EXPECT_TRUE(run.ok()) << run.failure().text;
  return tableRows(report);
}

// Points 4 a try, 2 a conversion, 3 a penalty goal, 1 a drop goal.
//   clubs 1 Wanderers, 2 Rovers, 3 Saints
//   teams 1 Wanderers A, 2 Rovers A, 3 Saints A (club 3), 4 Saints B (club 3, never plays)
//   grades 1 Premier, 2 Reserve
//   players 1 Smith, 2 Jones, 6 White (Wanderers); 3 Brown, 4 Green (Rovers); 5 "#Old" (freed)
// In match order (date, then record number):
//   M2 01/04 Premier Rovers A v Wanderers A, drawn
//      home: Green -, Brown try; away: Smith try, Jones -, #Old -
//   M3 01/04 Premier Wanderers A v Saints A, no result (0): home Smith conversion, Jones -
//   M5 08/04 Reserve Saints A v Wanderers A, away win: away Smith -, Jones try
//   M1 15/04 Premier Wanderers A v Rovers A, home win
//      home: Smith try, Jones try, White -; away: Brown try, Green -
//   M4 22/04 Premier Wanderers A v Saints A, no result chosen (-1): home Smith drop goal, Jones -
//   M6 29/04 Reserve Rovers A v Wanderers A, home win: home Brown penalty goal, Green -;
//      away Smith -
class StreakReports : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::setPoints(b.header(), 4, 2, 3, 1);
    b.club("Wanderers");
    b.club("Rovers");
    b.club("Saints");
    b.team("Wanderers A", 1);
    b.team("Rovers A", 2);
    b.team("Saints A", 3);
    b.team("Saints B", 3);
    b.grade("Premier");
    b.grade("Reserve");
    b.player("Smith", 1);
    b.player("Jones", 1);
    b.player("Brown", 2);
    b.player("Green", 2);
    b.player("#Old", 1);
    b.player("White", 1);
    const ScorecardRow none{}, try1{.tries = 1}, conversion{.conversions = 1},
        penalty{.penaltyGoals = 1}, drop{.dropGoals = 1};
    auto row = [](int player, ScorecardRow scores) {
      scores.player = player;
      return scores;
    };
    b.match({.homeTeam = 1,
             .awayTeam = 2,
             .date = "15/04/2006",
             .grade = 1,
             .result = 1,
             .home = {row(1, try1), row(2, try1), row(6, none)},
             .away = {row(3, try1), row(4, none)}});
    b.match({.homeTeam = 2,
             .awayTeam = 1,
             .date = "01/04/2006",
             .grade = 1,
             .result = 3,
             .home = {row(4, none), row(3, try1)},
             .away = {row(1, try1), row(2, none), row(5, none)}});
    b.match({.homeTeam = 1,
             .awayTeam = 3,
             .date = "01/04/2006",
             .grade = 1,
             .result = 0,
             .home = {row(1, conversion), row(2, none)}});
    b.match({.homeTeam = 1,
             .awayTeam = 3,
             .date = "22/04/2006",
             .grade = 1,
             .result = -1,
             .home = {row(1, drop), row(2, none)}});
    b.match({.homeTeam = 3,
             .awayTeam = 1,
             .date = "08/04/2006",
             .grade = 2,
             .result = 2,
             .away = {row(1, none), row(2, try1)}});
    b.match({.homeTeam = 2,
             .awayTeam = 1,
             .date = "29/04/2006",
             .grade = 2,
             .result = 1,
             .home = {row(3, penalty), row(4, none)},
             .away = {row(1, none)}});
  }

  DatabaseBuilder b;
};

struct FilterCase {
  const char* name;
  int club = 0;
  int team = 0;
  int vs = 0;
  int grade = 0;
  int length = 20;
  Rows rows;
};

ReportRequest filtered(ReportType type, const FilterCase& c) {
  ReportRequest r = rankedRequest(type);
  r.clubFilter = c.club;
  r.teamFilter = c.team;
  r.opposingClubFilter = c.vs;
  r.gradeFilter = c.grade;
  r.reportLength = c.length;
  return r;
}

TEST_F(StreakReports, DebutOrderNumbersPlayersByTheirFirstAppearance) {
  const FilterCase cases[] = {
      // M2 comes before M1, though M1 is the earlier record; within M2 the home card's rows
      // first, each card in row order; the freed player is not numbered.
      {"every club",
       0,
       0,
       0,
       0,
       20,
       {"1|Green|2006-04-01|Wanderers A|3|player 4", "2|Brown|2006-04-01|Wanderers A|3|player 3",
        "3|Smith|2006-04-01|Rovers A|6|player 1", "4|Jones|2006-04-01|Rovers A|5|player 2",
        "5|White|2006-04-15|Rovers A|1|player 6"}},
      {"the club's heritage list",
       1,
       0,
       0,
       0,
       20,
       {"1|Smith|2006-04-01|Rovers A|6|player 1", "2|Jones|2006-04-01|Rovers A|5|player 2",
        "3|White|2006-04-15|Rovers A|1|player 6"}},
      // In the reserve grade Smith first played at Saints, Jones's only match.
      {"one grade",
       0,
       0,
       0,
       2,
       20,
       {"1|Smith|2006-04-08|Saints A|2|player 1", "2|Jones|2006-04-08|Saints A|1|player 2",
        "3|Brown|2006-04-29|Wanderers A|1|player 3", "4|Green|2006-04-29|Wanderers A|1|player 4"}},
      {"the report length",
       0,
       0,
       0,
       0,
       2,
       {"1|Green|2006-04-01|Wanderers A|3|player 4", "2|Brown|2006-04-01|Wanderers A|3|player 3"}},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(runRows(b.db(), filtered(ReportType::DebutOrder, c)), c.rows);
  }
}

TEST_F(StreakReports, ScoringStreaksAreTheLongestRunsAndTheEarliestOfEqualOnes) {
  const FilterCase cases[] = {
      // Smith scores in M2 and M3, not in M5, then in M1 and M4: two runs of 2, the first
      // kept; his tries come singly, the first in M2. Jones's try run of 2 puts him above Smith;
      // players who never scored come last, in record order.
      {"every club",
       0,
       0,
       0,
       0,
       20,
       {"1|Brown|3|3|2006-04-01|2006-04-29|2|2006-04-01|2006-04-15|player 3",
        "2|Jones|5|2|2006-04-08|2006-04-15|2|2006-04-08|2006-04-15|player 2",
        "3|Smith|6|2|2006-04-01|2006-04-01|1|2006-04-01|2006-04-01|player 1",
        "4|Green|3|0|||0|||player 4", "5|White|1|0|||0|||player 6"}},
      {"one club",
       2,
       0,
       0,
       0,
       20,
       {"1|Brown|3|3|2006-04-01|2006-04-29|2|2006-04-01|2006-04-15|player 3",
        "2|Green|3|0|||0|||player 4"}},
      // Without M5 Smith's runs join up: M2, M3, M1 and M4.
      {"one grade",
       0,
       0,
       0,
       1,
       20,
       {"1|Smith|4|4|2006-04-01|2006-04-22|1|2006-04-01|2006-04-01|player 1",
        "2|Brown|2|2|2006-04-01|2006-04-15|2|2006-04-01|2006-04-15|player 3",
        "3|Jones|4|1|2006-04-15|2006-04-15|1|2006-04-15|2006-04-15|player 2",
        "4|Green|2|0|||0|||player 4", "5|White|1|0|||0|||player 6"}},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(runRows(b.db(), filtered(ReportType::ScoringStreaks, c)), c.rows);
  }
}

TEST_F(StreakReports, TeamStreaksSkipMatchesWithoutAResult) {
  const FilterCase cases[] = {
      // Wanderers A: D, (no result), W, W, (none chosen), L. Saints A has one result, a defeat;
      // Saints B never played.
      {"every team",
       0,
       0,
       0,
       0,
       20,
       {"1|Wanderers A|6|2|3|1|L1|DWWL|team 1", "2|Rovers A|3|1|1|1|W1|DLW|team 2",
        "3|Saints A|3|0|0|1|L1|L|team 3"}},
      {"one club", 1, 0, 0, 0, 20, {"1|Wanderers A|6|2|3|1|L1|DWWL|team 1"}},
      {"one team", 0, 2, 0, 0, 20, {"1|Rovers A|3|1|1|1|W1|DLW|team 2"}},
      // Against Saints only: Wanderers A's M3, M5 and M4; Saints A never met a Saints side.
      {"against one club", 0, 0, 3, 0, 20, {"1|Wanderers A|3|1|1|0|W1|W|team 1"}},
      // Saints A's premier matches have no result at all: no form to show.
      {"one grade",
       0,
       0,
       0,
       1,
       20,
       {"1|Wanderers A|4|1|2|0|W1|DW|team 1", "2|Rovers A|2|0|1|1|L1|DL|team 2",
        "3|Saints A|2|0|0|0|||team 3"}},
      {"the report length", 0, 0, 0, 0, 1, {"1|Wanderers A|6|2|3|1|L1|DWWL|team 1"}},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(runRows(b.db(), filtered(ReportType::TeamStreaks, c)), c.rows);
  }
}

// Seven results: the form is the last five, oldest first, and the longest runs may lie
// anywhere before them.
TEST(TeamStreaks, LastFiveAreTheLatestResultsOldestFirst) {
  DatabaseBuilder b;
  b.club("Wanderers");
  b.club("Rovers");
  b.team("Wanderers A", 1);
  b.team("Rovers A", 2);
  b.player("Smith", 1);
  // Wanderers A at home: W W L D W W L; Rovers A the other way round.
  const int results[] = {1, 1, 2, 3, 1, 1, 2};
  for (int i = 0; i < 7; ++i)
    b.match({.homeTeam = 1,
             .awayTeam = 2,
             .date = "0" + std::to_string(i + 1) + "/05/2006",
             .result = results[i]});
  EXPECT_EQ(runRows(b.db(), rankedRequest(ReportType::TeamStreaks)),
            (Rows{"1|Wanderers A|7|2|3|1|L1|LDWWL|team 1", "2|Rovers A|7|1|2|2|W1|WDLLW|team 2"}));
}

// Each report on both demonstration databases, in the viewer's lines, the CSV file, the page
// and the JSON object: the files name the columns whole, each row's cells fall in the columns
// the heading names, and the data keys them by those names.
TEST(StreakReportOutputs, DemoDatabasesInEveryFormat) {
  struct Expected {
    ReportType type;
    std::vector<std::string> columns;
    const char* record;
  };
  const Expected reports[] = {
      {ReportType::DebutOrder, {"No", "Player", "Debut", "Opponent", "Matches"}, "player"},
      {ReportType::ScoringStreaks,
       {"#", "Player", "Matches", "Scoring Run", "From", "To", "Try Run", "Try From", "Try To"},
       "player"},
      {ReportType::TeamStreaks,
       {"#", "Team", "P", "Won Run", "Unbeaten Run", "Losing Run", "Current", "Last 5"},
       "team"},
  };
  for (const char* demo : {"demo.obd", "demo-league.obd"}) {
    Database db;
    ASSERT_TRUE(isDone(
        openDatabaseFileReadOnly(db, std::string(OVALBOOK_SOURCE_DIR) + "/examples/" + demo)));
    for (const Expected& expected : reports) {
      SCOPED_TRACE(std::string(demo) + " type " + std::to_string(positionOf(expected.type)));
      StatisticsForm form(db);
      ASSERT_TRUE(form.chooseReportType(expected.type));
      ReportRequest request = form.request();
      request.today = "30/06/2025";
      ReportDocument report;
      ASSERT_TRUE(runStatistics(db, request, report).ok());
      const TextEncoding encoding = report.textEncoding();

      // The CSV file: the heading's names, then each row's cells as the viewer shows them.
      std::vector<std::vector<std::string>> expectedCsv{expected.columns};
      std::size_t rows = 0;
      for (const ReportDocument::Part& part : report.parts()) {
        if (part.kind != ReportDocument::PartKind::Row) continue;
        ++rows;
        std::vector<std::string> cells;
        for (const ReportCell& cell : report.cells(part)) {
          const std::string shown = cell.fit == CellFit::Cut
                                        ? cutToColumns(cell.shownText(), cell.width, encoding)
                                        : cell.shownText();
          cells.push_back(trim(shown));
        }
        expectedCsv.push_back(cells);
      }
      EXPECT_GT(rows, 2u);
      std::string csv = renderReport(report, OutputMode::Csv);
      if (encoding == TextEncoding::Utf8) csv.erase(0, 3);  // the byte-order mark
      EXPECT_EQ(csvCells(csv), expectedCsv);

      const std::vector<std::string> lines = renderViewerLines(report);
      EXPECT_EQ(lines.size(), rows + 4) << "title, filters, a blank line, heading, then the rows";

      const std::string html = renderReport(report, OutputMode::Html);
      // The page's heading cells are bold, a blank inside a name kept from breaking.
      const std::string nbsp = encoding == TextEncoding::Utf8 ? "\xC2\xA0" : "\xA0";
      for (std::string name : expected.columns) {
        for (std::size_t at = name.find(' '); at != std::string::npos; at = name.find(' ', at))
          name.replace(at, 1, nbsp);
        EXPECT_NE(html.find("<td><b>" + name + "</b></td>"), std::string::npos) << name;
      }

      const std::string json = renderReport(report, OutputMode::Json);
      std::string columns;
      for (const std::string& name : expected.columns)
        columns += (columns.empty() ? "" : ", ") + jsonString(name);
      EXPECT_NE(json.find("\"columns\": [" + columns + "]"), std::string::npos) << json;
      auto occurrences = [&](const std::string& key) {
        std::size_t n = 0;
        for (std::size_t at = json.find(key); at != std::string::npos; at = json.find(key, at + 1))
          ++n;
        return n;
      };
      EXPECT_EQ(occurrences(jsonString(expected.columns[1]) + ": "), rows);
      EXPECT_EQ(occurrences(jsonString(expected.record) + ": "), rows);
    }
  }
}

}  // namespace
}  // namespace ovalbook
