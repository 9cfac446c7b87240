#include "report/report_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matches/match_report_data.h"
#include "report/match_report.h"
#include "report/report_renderer.h"
#include "stats/statistics_form.h"
#include "stats/statistics_run.h"
#include "store/database_file.h"
#include "store/formatting.h"
#include "store/records.h"
#include "tests/support/database_builder.h"
#include "tests/support/ranked_line.h"

namespace ovalbook {
namespace {

using Kind = CopyRow::Kind;
using testing::rankedLine;
using testing::TempFolder;

CopyRow text(std::vector<std::string> cells = {}) {
  return {Kind::Text, std::move(cells)};
}
CopyRow heading(std::vector<std::string> cells) {
  return {Kind::Heading, std::move(cells)};
}
CopyRow cells(std::vector<std::string> cells) {
  return {Kind::Cells, std::move(cells)};
}

// A small ranked report whose names put every rule of the two table forms to work.
ReportDocument scorers() {
  ReportDocument report;
  report.writeTitle("Top Points Scorers", "A Grade");
  report.writeHeading(rankedLine("Name", "Tries", "Pts"));
  report.writeLine(rankedLine("\xD3 Briain", "2", "10"));  // stored single-byte text, "Ó Briain"
  report.writeLine(rankedLine("O\"Neil <Jr>", "1", "5"));
  report.writeLine(rankedLine("Tab\tName", "3", ""));  // no points: an empty cell
  report.writeLine(rankedLine("=1+2", "0", "0"));
  report.writeLine("");
  report.writeSectionHeading("Totals");
  report.endPage();
  return report;
}

TEST(ReportCopy, RowsAreTheViewerLinesCutAtTheCsvColumns) {
  const ReportDocument report = scorers();
  const std::vector<CopyRow> rows = copyRows(report);
  EXPECT_EQ(rows, (std::vector<CopyRow>{
                      text({"Top Points Scorers"}), text({"A Grade"}), text(),
                      heading({"Name", "Tries", "Pts"}), cells({"\xD3 Briain", "2", "10"}),
                      cells({"O\"Neil <Jr>", "1", "5"}), cells({"Tab\tName", "3", ""}),
                      cells({"=1+2", "0", "0"}), text(), text({"Totals"}), text()}));
  EXPECT_EQ(rows.size(), renderViewerLines(report).size());

  EXPECT_EQ(tabSeparatedText(rows),
            "Top Points Scorers\r\nA Grade\r\n\r\n"
            "Name\tTries\tPts\r\n"
            "\xD3 Briain\t2\t10\r\n"
            "\"O\"\"Neil <Jr>\"\t1\t5\r\n"  // a quote would start a quoted cell: quoted itself
            "\"Tab\tName\"\t3\t\r\n"        // a tab inside a cell does not part it
            "'=1+2\t0\t0\r\n"               // a name, not a formula
            "\r\nTotals\r\n\r\n");
  EXPECT_EQ(htmlTable(rows),
            "<table>\r\n"
            "<tr><td>Top Points Scorers</td></tr>\r\n<tr><td>A Grade</td></tr>\r\n"
            "<tr><td></td></tr>\r\n"
            "<tr><th>Name</th><th>Tries</th><th>Pts</th></tr>\r\n"
            "<tr><td>\xD3 Briain</td><td>2</td><td>10</td></tr>\r\n"
            "<tr><td>O&quot;Neil &lt;Jr&gt;</td><td>1</td><td>5</td></tr>\r\n"
            "<tr><td>Tab\tName</td><td>3</td><td></td></tr>\r\n"
            "<tr><td>=1+2</td><td>0</td><td>0</td></tr>\r\n"
            "<tr><td></td></tr>\r\n<tr><td>Totals</td></tr>\r\n<tr><td></td></tr>\r\n"
            "</table>\r\n");
}

// Columns only the files set cut the lines the viewer shows; lines only a file shows, and
// blank lines only the viewer shows, follow the viewer.
TEST(ReportCopy, ColumnsSetForTheFilesAloneStillCutTheLines) {
  ReportDocument record;
  record.writeTitle("J Smith", "");
  record.beginLabelValueTable(kInHtml | kInCsv);
  record.setColumnStarts({2, 15}, kInHtml | kInCsv);
  record.writeLine(" Matches      12");
  record.writeLine("", kInViewer);
  record.writeLine(" Points       40");
  record.writeLine("only in the file", kInCsv);
  record.endLabelValueTable(kInHtml);

  ReportDocument match;  // a match report's lines are cut only on its page
  match.writeTitle("Wanderers A Vs Rovers A", "");
  match.beginTable("", kInHtml);
  match.setColumnStarts({1, 19}, kInHtml);
  match.writeLine("Referee           J Bloggs");
  match.writeLine("Team -");
  match.endTable(kInHtml);

  EXPECT_EQ(copyRows(record),
            (std::vector<CopyRow>{text({"J Smith"}), text(), cells({"Matches", "12"}), text(),
                                  cells({"Points", "40"})}));
  EXPECT_EQ(copyRows(match),
            (std::vector<CopyRow>{text({"Wanderers A Vs Rovers A"}), text(),
                                  cells({"Referee", "J Bloggs"}), cells({"Team -", ""})}));
}

// The rows of a CSV file, each without the comma that ends its last cell, quotes undone.
std::vector<std::vector<std::string>> csvRows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows(1);
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(trim(cell));
      cell.clear();
    } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
      rows.emplace_back();
      ++i;
    } else {
      cell += c;
    }
  }
  rows.pop_back();  // after the last row's line end
  return rows;
}

bool allEmpty(const std::vector<std::string>& cells) {
  for (const std::string& cell : cells)
    if (!cell.empty()) return false;
  return true;
}

// Every report of the demo database: one row for each line the viewer shows, a line outside the
// table copied whole, and the table's rows cell for cell those of the report's CSV file.
TEST(ReportCopy, EveryDemoReportCopiesAsItsViewerLinesAndItsCsvCells) {
  const std::string path = std::string(OVALBOOK_SOURCE_DIR) + "/examples/demo.obd";
  Database db;
  ASSERT_TRUE(isDone(openDatabaseFileReadOnly(db, path)));
  auto checkLines = [](const ReportDocument& report, const std::vector<CopyRow>& rows) {
    const std::vector<std::string> lines = renderViewerLines(report);
    ASSERT_EQ(rows.size(), lines.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].kind != Kind::Text) continue;
      const std::string whole = trim(lines[i]);
      EXPECT_EQ(rows[i].cells,
                whole.empty() ? std::vector<std::string>{} : std::vector<std::string>{whole})
          << "line " << i;
    }
  };

  std::vector<int> types;
  for (int type = 0; type < positionOf(ReportType::WebPages); ++type) types.push_back(type);
  for (ReportType type :
       {ReportType::WinLossRecord, ReportType::SeasonBySeason, ReportType::Milestones,
        ReportType::DebutOrder, ReportType::ScoringStreaks, ReportType::TeamStreaks,
        ReportType::Discipline, ReportType::StartsAndReplacements})
    types.push_back(positionOf(type));
  for (int type : types) {
    SCOPED_TRACE("type " + std::to_string(type));
    StatisticsForm form(db);
    ASSERT_TRUE(form.chooseReportType(*reportTypeAt(type)));
    form.chooseByRecordNumber(ComboId::Subject, 1);
    form.chooseByRecordNumber(ComboId::Grade, 1);
    ReportRequest request = form.request();
    request.today = "30/06/2025";
    ReportDocument report;
    if (!runStatistics(db, request, report)) continue;
    const std::vector<CopyRow> rows = copyRows(report);
    checkLines(report, rows);

    std::vector<std::vector<std::string>> table;
    for (const CopyRow& row : rows)
      if (row.kind != Kind::Text && !allEmpty(row.cells)) table.push_back(row.cells);
    std::vector<std::vector<std::string>> csv;
    for (std::vector<std::string>& row : csvRows(renderReport(report, OutputMode::Csv)))
      if (!allEmpty(row)) csv.push_back(std::move(row));
    EXPECT_EQ(table, csv);
    EXPECT_FALSE(table.empty());
  }
  for (int match = 1; match <= db.recordCount(TableKind::Matches); ++match) {
    if (db.readRecord<MatchRecord>(match).isFreed()) continue;
    SCOPED_TRACE("match " + std::to_string(match));
    ReportDocument report;
    writeMatchReport(db, storedMatchReportData(db, match), report);
    checkLines(report, copyRows(report));
  }
}

}  // namespace
}  // namespace ovalbook
