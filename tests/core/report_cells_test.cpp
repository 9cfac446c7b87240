// Rows of typed cells: how a cell takes its column in the text layout (bytes of a Windows-1252
// report, characters of a UTF-8 one), and what a UTF-8 database's reports look like in each
// format: aligned text, CSV with a byte-order mark, pages that say so, accents folded in the
// alphabetical summary, JSON whole and always UTF-8.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "matches/match_report_data.h"
#include "report/json_renderer.h"
#include "report/match_report.h"
#include "report/report_renderer.h"
#include "report/text_layout.h"
#include "store/outside_text.h"
#include "tests/core/career_report_support.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::fileOutput;
using testing::rankedRequest;
using testing::viewerLines;

constexpr TextEncoding kCp1252 = TextEncoding::Windows1252;
constexpr TextEncoding kUtf8 = TextEncoding::Utf8;

TEST(CellLayout, EachFitGivesTheColumnsOfTheTextLine) {
  struct Case {
    const char* what;
    ReportCell cell;
    TextEncoding encoding;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a count with its sign blank", integerCell(12, 6, CellFit::Column), kCp1252, " 12   "},
      {"zero shows a dash", integerCell(0, 6, CellFit::Column), kCp1252, " -    "},
      {"too wide is cut", integerCell(1234, 3, CellFit::Column, NumberForm::Trimmed), kCp1252,
       "123"},
      {"a place", integerCell(7, 5, CellFit::Place, NumberForm::Trimmed), kCp1252, "7    "},
      {"a place past 9999 keeps a blank",
       integerCell(12345, 5, CellFit::Place, NumberForm::Trimmed), kCp1252, "12345 "},
      {"a figure", floatCell(7.0f, NumberForm::Figure), kCp1252, " 7.00"},
      {"a figure cut, not rounded", floatCell(2.349f, NumberForm::Figure, 6, CellFit::Column),
       kCp1252, " 2.34 "},
      {"whole points", doubleCell(42, NumberForm::WholePoints), kCp1252, " 42"},
      {"a date", dateCell("13/03/2027"), kCp1252, "13-Mar-2027"},
      {"blanks around", spaced(textCell("x"), 1, 2), kCp1252, " x  "},
      {"an empty cell", emptyCell(4), kCp1252, "    "},
      {"a single-byte name cut by bytes", textCell("\xD3 Briain", 4, CellFit::Cut), kCp1252,
       "\xD3 Br"},
      {"accents count one column", textCell("Zo\xC3\xAB M\xC3\xBCller", 12, CellFit::Cut), kUtf8,
       "Zo\xC3\xAB M\xC3\xBCller  "},
      {"cut by characters", textCell("T\xC4\x81ne Ng\xC4\x81ta", 4, CellFit::Column), kUtf8,
       "T\xC4\x81ne"},
      {"a wide character counts two", textCell("\xE5\xB1\xB1\xE7\x94\xB0", 4, CellFit::Cut), kUtf8,
       "\xE5\xB1\xB1\xE7\x94\xB0"},
      {"never half a wide character", textCell("\xE5\xB1\xB1\xE7\x94\xB0", 3, CellFit::Cut), kUtf8,
       "\xE5\xB1\xB1 "},
      {"bytes that are no UTF-8 count one each", textCell("\xD3x", 3, CellFit::Cut), kUtf8,
       "\xD3x "},
  };
  for (const Case& c : cases) {
    std::string line;
    appendCellText(line, c.cell, c.encoding);
    EXPECT_EQ(line, c.expected) << c.what;
  }
}

// A file takes a row's cells where it always took a line's: at the heading's columns, so a sign
// in front of its column, a number wider than its column and a name that fills its column all
// land in the cells they landed in when the report wrote lines.
TEST(CellLayout, FilesCutARowAsTheLineItLaysOutTo) {
  const std::vector<ReportRow> rows = {
      ReportRow{}.add(textCell("Smith", 10, CellFit::Cut)).add(integerCell(-3, 4, CellFit::Column)),
      ReportRow{}.add(textCell("Featherstonehaugh", 10, CellFit::Cut)).add(integerCell(12345)),
      ReportRow{}.add(emptyCell(10)).add(floatCell(2.5f, NumberForm::Figure)),
      ReportRow{}
          .add(textCell("O'Neil, \"Jr\"", 10, CellFit::Cut))
          .add(integerCell(0, 4, CellFit::Column)),
  };
  for (TextEncoding encoding : {kCp1252, kUtf8}) {
    ReportDocument byRows, byLines;
    for (ReportDocument* report : {&byRows, &byLines}) {
      report->setTextEncoding(encoding);
      report->writeTitle("T", "");
      report->writeHeading("Name      Pts");
    }
    for (const ReportRow& row : rows) {
      byRows.writeRow(row);
      byLines.writeLine(rowText(row.cells, encoding));
    }
    for (OutputMode mode : {OutputMode::Viewer, OutputMode::Csv, OutputMode::Html})
      EXPECT_EQ(renderReport(byRows, mode), renderReport(byLines, mode))
          << static_cast<int>(mode) << " " << static_cast<int>(encoding);
  }
}

TEST(CellLayout, FilesCutUtf8LinesAtCharacterColumns) {
  ReportDocument report;
  report.setTextEncoding(kUtf8);
  report.writeHeading("Name      Pts");
  // The name takes nine columns and the count's sign blank the tenth, as in the reports.
  report.writeRow(
      ReportRow{}
          .add(textCell("\xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E", 9, CellFit::Cut))
          .add(integerCell(12)));
  report.writeRow(ReportRow{}.add(textCell("Ng\xC4\x81ta", 9, CellFit::Cut)).add(integerCell(3)));
  EXPECT_EQ(renderReport(report, OutputMode::Csv),
            "\xEF\xBB\xBFName,Pts,\r\n"
            "\xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E,12,\r\n"
            "Ng\xC4\x81ta,3,\r\n");
}

// A UTF-8 club whose names need more than Windows-1252 holds. Every player scores one try in
// the one match, so the tries report lists them all with the same figures.
struct Utf8Club {
  // Longer than the name column: cut at 18 columns in the middle of its wide characters.
  static constexpr const char* kLong =
      "Yamada Taro \xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E";
  DatabaseBuilder b{false, kUtf8};
  std::vector<std::string> names = {
      "T\xC4\x81ne Ng\xC4\x81ta",
      "Zo\xC3\xAB M\xC3\xBCller",
      "\xC3\x93 Briain",
      "\xE1\x83\x9C. \xE1\x83\xAE\xE1\x83\x90\xE1\x83\x91\xE1\x83\x90\xE1\x83\x96\xE1\x83\x98",
      "\xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E",
      kLong,
      "Smith"};
  Utf8Club() {
    testing::setPoints(b.header(), 4, 2, 3, 1);
    b.club("K\xC5\x8Dwhai", "K\xC5\x8DW");
    b.club("Rovers", "ROV");
    b.team("K\xC5\x8Dwhai A", 1);
    b.team("Rovers A", 2);
    b.ground("Oval");
    std::vector<ScorecardRow> rows;
    for (const std::string& name : names) rows.push_back({b.player(name, 1), 1, 0, 0, 0, 0});
    b.match({.homeTeam = 1,
             .awayTeam = 2,
             .date = "01/04/2006",
             .ground = 1,
             .result = 1,
             .home = rows,
             .away = {}});
  }
};

TEST(Utf8Reports, TextColumnsLineUpAndEveryFileSaysUtf8) {
  Utf8Club club;
  const ReportRequest request = rankedRequest(ReportType::MostTries);
  const std::vector<std::string> lines = viewerLines(club.b.db(), request);
  ASSERT_EQ(lines.size(), 4 + club.names.size());
  for (std::size_t i = 4; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    SCOPED_TRACE(line);
    EXPECT_TRUE(isWellFormedUtf8(line));
    const std::size_t clubAt = line.find("K\xC5\x8DW");
    ASSERT_NE(clubAt, std::string::npos);
    EXPECT_EQ(textColumns(line.substr(0, clubAt), kUtf8), 24) << "the Club column starts at 25";
    EXPECT_EQ(textColumns(line, kUtf8), textColumns(lines[4], kUtf8));
  }

  const std::string csv = fileOutput(club.b.db(), request, OutputMode::Csv);
  EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF#,Name,Club,Mts,Tries,\r\n"));
  EXPECT_TRUE(isWellFormedUtf8(csv));
  for (const std::string& name : club.names)
    EXPECT_NE(csv.find(std::string(leadingColumns(name, 18, kUtf8)) + ",K\xC5\x8DW,"),
              std::string::npos)
        << name;
  const std::string page = fileOutput(club.b.db(), request, OutputMode::Html);
  EXPECT_NE(page.find("charset=utf-8"), std::string::npos);
  EXPECT_EQ(page.find("windows-1252"), std::string::npos);
  const std::string json = fileOutput(club.b.db(), request, OutputMode::Json);
  EXPECT_NE(json.find(std::string("\"Name\": \"") + Utf8Club::kLong + "\""), std::string::npos)
      << "JSON carries the name whole";
}

TEST(Utf8Reports, MatchReportCountsCharacters) {
  Utf8Club club;
  ReportDocument report;
  writeMatchReport(club.b.db(), storedMatchReportData(club.b.db(), 1), report);
  int scorers = 0;
  for (const std::string& line : renderViewerLines(report)) {
    if (line.ends_with(" 1") && line.starts_with("                  ")) {
      ++scorers;
      EXPECT_EQ(textColumns(line, kUtf8), 38) << line;
    }
    EXPECT_LE(textColumns(line, kUtf8), 65) << line;
  }
  EXPECT_EQ(scorers, 7);
}

// The alphabetical summary files a UTF-8 name by its letters with the accents off, as it does a
// Windows-1252 one: "Ābel" with the A's, "Ólafsson" with the O's.
TEST(Utf8Reports, SummaryFoldsAccentsOverEveryLatinLetter) {
  for (TextEncoding encoding : {kCp1252, kUtf8}) {
    SCOPED_TRACE(static_cast<int>(encoding));
    const bool utf8 = encoding == kUtf8;
    DatabaseBuilder b(false, encoding);
    testing::setPoints(b.header(), 4, 2, 3, 1);
    b.club("Wanderers", "WAN");
    b.team("Wanderers A", 1);
    b.team("Rovers A", 1);
    const std::vector<std::string> lastNames = {utf8 ? "\xC3\x93lafsson" : "\xD3lafsson",
                                                "Baker",
                                                utf8 ? "\xC4\x80"
                                                       "bel"
                                                     : "\xC0"
                                                       "bel",
                                                utf8 ? "M\xC3\xBCller" : "M\xFCller",
                                                "Mason",
                                                "Zed"};
    std::vector<ScorecardRow> rows;
    for (const std::string& name : lastNames)
      rows.push_back({b.player({.reportName = name, .lastName = name}), 1, 0, 0, 0, 0});
    b.match({.home = rows});
    std::vector<std::string> order;
    for (const std::string& line : viewerLines(b.db(), rankedRequest(ReportType::CompleteSummary)))
      for (const std::string& name : lastNames)
        if (line.find(name) != std::string::npos) order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{lastNames[2], lastNames[1], lastNames[4],
                                               lastNames[3], lastNames[0], lastNames[5]}));
  }
}

// A Windows-1252 database keeps its bytes in the text and CSV files; JSON is UTF-8 all the same.
TEST(JsonReport, HoldsTheTableAsDataInUtf8) {
  DatabaseBuilder b;
  testing::setPoints(b.header(), 4, 2, 3, 1);
  b.club("Wanderers", "WAN");
  b.team("Wanderers A", 1);
  b.team("Rovers A", 1);
  b.ground("Oval");
  const int briain = b.player(testing::PlayerSpec{
      .reportName = "S \xD3 Briain-Fitzgerald", .club = 1, .dateOfBirth = "02/03/1990"});
  const int smith = b.player(testing::PlayerSpec{.reportName = "Smith", .club = 0});
  b.match({.date = "01/04/2006",
           .ground = 1,
           .result = 1,
           .home = {{briain, 2, 1, 0, 0, 1}, {smith, 1, 0, 0, 0, 0}}});

  const std::string csv = fileOutput(b.db(), rankedRequest(ReportType::MostTries), OutputMode::Csv);
  EXPECT_TRUE(csv.starts_with("#,Name,")) << "no byte-order mark";
  EXPECT_NE(csv.find("S \xD3 Briain-Fitzger,"), std::string::npos) << "cut to 18, single-byte";

  EXPECT_EQ(fileOutput(b.db(), rankedRequest(ReportType::MostTries), OutputMode::Json),
            "{\n"
            "  \"type\": 5,\n"
            "  \"title\": \"Top Try Scorers\",\n"
            "  \"subtitle\": \".all grades. 01-Apr-2006 to 01-Apr-2006\",\n"
            "  \"columns\": [\"#\", \"Name\", \"Club\", \"Mts\", \"Tries\"],\n"
            "  \"rows\": [\n"
            "    {\"#\": 1, \"Name\": \"S \xC3\x93 Briain-Fitzgerald\", \"Club\": \"WAN\", "
            "\"Mts\": 1, \"Tries\": 2, \"player\": 1},\n"
            "    {\"#\": 2, \"Name\": \"Smith\", \"Club\": null, \"Mts\": 1, \"Tries\": 1, "
            "\"player\": 2}\n"
            "  ]\n"
            "}\n");

  ReportRequest young = rankedRequest(ReportType::YoungestPlayers);
  const std::string youngest = fileOutput(b.db(), young, OutputMode::Json);
  EXPECT_NE(youngest.find("\"DOB\": \"1990-03-02\", \"Age\": \"20y 3m\""), std::string::npos)
      << youngest;

  ReportDocument figures;
  figures.writeHeading("Name Avg Zero");
  figures.writeRow(ReportRow{}
                       .add(textCell("  \"Q\\\" \x01 "))
                       .add(floatCell(0.5f, NumberForm::Figure))
                       .add(integerCell(0, 6, CellFit::Column)));
  std::ostringstream out;
  renderJson(figures, out);
  EXPECT_NE(out.str().find("{\"Name\": \"\\\"Q\\\\\\\" \\u0001\", \"Avg\": 0.50, \"Zero\": 0}"),
            std::string::npos)
      << out.str();
}

// The header file is read by its own encoding and written in the page's: on a Windows-1252 page
// a character the code page lacks becomes a character reference, never "?".
TEST(PageEncoding, HeaderFileIsWrittenInThePageEncoding) {
  testing::TempFolder folder;
  struct Case {
    TextEncoding page;
    std::string header;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {kCp1252, "<p>K\xC5\x8Dwhai \xC3\xA9 \xE1\x83\x9C</p>\r\n",
       "<p>K&#333;whai \xE9 &#4316;</p>"},
      {kCp1252, "<p>Caf\xE9</p>\r\n", "<p>Caf\xE9</p>"},
      {kUtf8, "<p>Caf\xE9</p>\r\n", "<p>Caf\xC3\xA9</p>"},
      {kUtf8, "\xEF\xBB\xBF<p>K\xC5\x8Dwhai</p>\r\n", "<p>K\xC5\x8Dwhai</p>"},
  };
  for (const Case& c : cases) {
    const std::string path = folder.file("header.htm");
    std::ofstream(path, std::ios::binary) << c.header;
    ReportDocument report;
    report.setTextEncoding(c.page);
    report.setHeaderFile(path);
    report.writeTitle("Title", "");
    report.endPage();
    const std::string page = renderReport(report, OutputMode::Html);
    EXPECT_NE(page.find("<center>\r\n" + c.expected + "\r\n"), std::string::npos) << page;
    EXPECT_NE(page.find(c.page == kUtf8 ? "charset=utf-8" : "charset=windows-1252"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace ovalbook
