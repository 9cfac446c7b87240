// Runs made where the user may stop them: the statistics window's reports, charts and web site.

#include "stats/run_control.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "report/report_renderer.h"
#include "site/staged_site.h"
#include "stats/chart_data.h"
#include "stats/match_report_run.h"
#include "stats/run_tables.h"
#include "stats/scan_context.h"
#include "stats/statistics_run.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

namespace fs = std::filesystem;
using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::PlayerSpec;
using testing::TempFolder;

// Keys are paths relative to the folder, so trees in two different places can be compared. A
// directory is entered as "/", which makes a leftover empty one show up as a difference, and the
// map's ordering removes any dependence on the order of iteration.
std::map<std::string, std::string> folderContents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[fs::relative(entry.path(), folder).string()] = entry.is_directory() ? "/" : bytes.str();
  }
  return files;
}

class RunControlTest : public ::testing::Test {
 protected:
  // The scores agree with the points set in the first line: Smith's 2 and 1 give 2 x 4 + 1 x 2 =
  // 10 for the home side, and Jones's 1 gives 4 for the away side. The three matches differ only
  // in their date.
  RunControlTest() {
    for (int k = 0; k < 4; ++k) b.header().setScorePoints(k, std::array{4, 2, 2, 1}[k]);
    // The prefix begins the names of the generated pages, which is why the site test looks for
    // rcxhome.htm and rcxplayers.htm.
    b.header().setHtmlFilePrefix("rcx");
    const int club = b.club("Harbour");
    const int other = b.club("River");
    b.grade("Seniors");
    const int home = b.team("Harbour A", club);
    const int away = b.team("River A", other);
    const int smith = b.player(PlayerSpec{.reportName = "Smith", .club = club});
    const int jones = b.player(PlayerSpec{.reportName = "Jones", .club = other});
    for (const char* date : {"01/04/2006", "08/04/2006", "15/04/2006"}) {
      b.match(MatchSpec{.homeTeam = home,
                        .awayTeam = away,
                        .date = date,
                        .grade = 1,
                        .result = 1,
                        .home = {{smith, 2, 1, 0, 0, 2}},
                        .away = {{jones, 1, 0, 0, 0, 0}},
                        .homePoints = 10,
                        .awayPoints = 4});
    }
  }

  // The date limits are written year first and are wide enough to take in all the matches. The
  // fixed value of today keeps two runs that are compared from differing by the day they were
  // made.
  ReportRequest request(ReportType type) const {
    ReportRequest r;
    r.reportType = type;
    r.reportLength = 20;
    r.reportPlayer = 1;
    r.today = "10/05/2006";
    r.dateFrom = "18000101";
    r.dateTo = "21000101";
    return r;
  }

  // The destination carries a trailing slash, and the finished run hands back the folder in that
  // same form.
  SiteRequest site(const fs::path& folder) const {
    SiteRequest s;
    s.pages = SitePages{true, true, true, true, true, true, true, false};
    s.report = request(ReportType::WebPages);
    s.chartLengthText = "20";
    s.destination = folder.string() + "/";
    return s;
  }

  // A read of the match table fails as a full or vanished disk makes it fail.
  void breakMatchTable() {
    const std::string path = b.db().store().filePath(TableKind::Matches);
    // The file has to go before the folder can take its name, since create_directory does not
    // replace a regular file.
    fs::remove(path);
    fs::create_directory(path);
  }

  // GoogleTest builds a new fixture for each test, so a test may damage these tables without
  // affecting the next one.
  DatabaseBuilder b;
};

// Shared by the completed and the cancelled run tests, so a type added here is checked for both
// outcomes.
constexpr ReportType kFamilies[] = {ReportType::MostTries, ReportType::CompleteSummary,
                                    ReportType::TopGameScores, ReportType::MatchResults,
                                    ReportType::IndividualCompleteStats};

// The overload without a control supplies the expected output, and the same request is then run
// with a control that is never cancelled.
TEST_F(RunControlTest, AGoingRunWritesWhatTheUninterruptedRunWrites) {
  for (ReportType type : kFamilies) {
    ReportDocument plain;
    ASSERT_TRUE(runStatistics(b.db(), request(type), plain).ok());
    RunControl control;
    ReportDocument controlled;
    const Result<RunEnd> run = runStatistics(b.db(), request(type), controlled, control);
    ASSERT_TRUE(run.ok()) << static_cast<int>(type);
    EXPECT_EQ(run.value(), RunEnd::Completed);
    EXPECT_EQ(renderReport(controlled, OutputMode::Viewer),
              renderReport(plain, OutputMode::Viewer));
    // Two empty reports would also render alike, so this makes sure the comparison had something
    // to compare.
    EXPECT_FALSE(controlled.parts().empty());
  }
}

// A cancel is a normal outcome and not a failure: the result is ok, and its value says Cancelled
// for a report or is an empty optional for a chart.
TEST_F(RunControlTest, ACancelledRunEndsCancelledWithNothingWritten) {
  for (ReportType type : kFamilies) {
    RunControl control;
    control.requestCancel();
    ReportDocument report;
    const Result<RunEnd> run = runStatistics(b.db(), request(type), report, control);
    ASSERT_TRUE(run.ok()) << static_cast<int>(type);
    EXPECT_EQ(run.value(), RunEnd::Cancelled);
    EXPECT_TRUE(report.parts().empty());
  }
  // One request stops both charts, so the first run to see the cancel does not use it up.
  RunControl control;
  control.requestCancel();
  const auto bars =
      barChartData(b.db(), request(ReportType::IndividualCompleteStats), "20", control);
  ASSERT_TRUE(bars.ok());
  EXPECT_FALSE(bars.value().has_value());
  const auto pie = pieChartData(b.db(), request(ReportType::IndividualCompleteStats), control);
  ASSERT_TRUE(pie.ok());
  EXPECT_FALSE(pie.value().has_value());
}

// A cancel is seen at the next point of the scan, whether or not the percent moved on.
TEST_F(RunControlTest, TheScanStopsAtItsNextProgressPoint) {
  const RunTables tables(b.db(), true);
  const ReportRequest r = request(ReportType::MostTries);
  RunControl control;
  const ScanContext context(r, tables, {}, ScanOptions::ranked(), &control);
  context.reportProgress(40);
  EXPECT_EQ(control.progress(), 40);
  control.requestCancel();
  // The percent is the same 40 as before, so a check made only when the figure changes would miss
  // the cancel. The scan leaves by exception, whereas runStatistics returns RunEnd::Cancelled to
  // its caller.
  EXPECT_THROW(context.reportProgress(40), RunCancelled);
}

// The same damaged table is met by a report, a chart and the web site, and each must open its
// message with its own words. The control is never cancelled, so the failures cannot be mistaken
// for a stop.
TEST_F(RunControlTest, AnUnreadableWorkingFileIsTheMessageOfEachCommand) {
  breakMatchTable();
  RunControl control;
  ReportDocument report;
  const Result<RunEnd> run = runStatistics(b.db(), request(ReportType::MostTries), report, control);
  ASSERT_FALSE(run.ok());
  EXPECT_EQ(run.failure().icon, MessageIcon::Critical);
  EXPECT_TRUE(run.failure().text.starts_with("The report could not be made: "))
      << run.failure().text;

  const auto bars =
      barChartData(b.db(), request(ReportType::IndividualCompleteStats), "20", control);
  ASSERT_FALSE(bars.ok());
  EXPECT_TRUE(bars.failure().text.starts_with("The chart could not be drawn: "));

  TempFolder out;
  const auto pages = generateStagedSite(b.db(), site(out.path()), control);
  ASSERT_FALSE(pages.ok());
  EXPECT_TRUE(pages.failure().text.starts_with("The web pages could not be made: "));
  // Nothing may remain in the destination after the failure, not even the folder the pages were
  // being staged in.
  EXPECT_TRUE(fs::is_empty(out.path()));
}

TEST_F(RunControlTest, AMatchReportThatCannotReadTheStoreSaysSo) {
  // The match is read while the store is still whole, so the later failure can only come from
  // making the document.
  const MatchReportData match = storedMatchReportData(b.db(), 1);
  // Without a stored scorecard the report might have no card to read, and breaking that table
  // would then prove nothing.
  ASSERT_GT(match.sides[0].scorecard, 0);
  const Result<ReportDocument> made = matchReportDocument(b.db(), match, "10/05/2006");
  ASSERT_TRUE(made.ok());
  EXPECT_FALSE(made.value().parts().empty());
  const std::string cards = b.db().store().filePath(TableKind::Scorecards);
  fs::remove(cards);
  fs::create_directory(cards);
  const Result<ReportDocument> failed = matchReportDocument(b.db(), match, "10/05/2006");
  ASSERT_FALSE(failed.ok());
  EXPECT_TRUE(failed.failure().text.starts_with("The match report could not be made: "))
      << failed.failure().text;
}

// The staged site is the site the generation writes, moved in whole; a cancelled or failed one
// leaves the destination as it was, whatever it had written by then.
TEST_F(RunControlTest, TheSiteGoesIntoItsFolderWholeOrNotAtAll) {
  TempFolder direct;
  ASSERT_TRUE(generateSite(b.db(), site(direct.path())).ok());
  // Generated directly into an empty folder, this is the yardstick for the staged site at the end
  // of the test.
  const auto expected = folderContents(direct.path());

  TempFolder out;
  const fs::path folder = out.path();
  // What a killed generation left, and a page of an earlier site.
  fs::create_directory(folder / ".ovalbook-site-999999999-AbCdEf");
  std::ofstream(folder / "rcxhome.htm") << "the old home page";
  std::ofstream(folder / "notes.txt") << "the club's own file";
  // The leftover staging folder is absent from this map on purpose: even the run cancelled before
  // it starts must clear it away, while both files stay untouched.
  const auto before = std::map<std::string, std::string>{{"notes.txt", "the club's own file"},
                                                         {"rcxhome.htm", "the old home page"}};

  struct Case {
    const char* what;
    bool cancelFirst;
    bool cancelMidway;
    bool folderInAPagePlace;
  };
  const Case cases[] = {{"cancelled before it starts", true, false, false},
                        {"cancelled at its first progress point", false, true, false},
                        {"a folder where a page goes", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.folderInAPagePlace) fs::create_directory(folder / "rcxplayers.htm");
    // As the user's Cancel would mid-run: asked for as the run reports its first progress.
    RunControl* self = nullptr;
    // The callback has to reach the control it is being passed to, which does not exist yet, so it
    // goes through a pointer that is set before the run begins. Reports of 0 percent are ignored,
    // so the cancel comes once some progress has been made.
    RunControl control([&](int percent) {
      if (c.cancelMidway && percent > 0) self->requestCancel();
    });
    self = &control;
    if (c.cancelFirst) control.requestCancel();
    const auto run = generateStagedSite(b.db(), site(folder), control);
    if (c.folderInAPagePlace) {
      ASSERT_FALSE(run.ok());
      const std::string& text = run.failure().text;
      // The message must give the place in the user's own folder where the page could not go, and
      // not the temporary staging path.
      EXPECT_NE(text.find(folder.string() + "/rcxplayers.htm"), std::string::npos) << text;
      EXPECT_EQ(text.find(".ovalbook-site-"), std::string::npos) << text;
      // The obstacle is the test's own, so it is removed before the folder is compared with its
      // earlier state.
      fs::remove(folder / "rcxplayers.htm");
    } else {
      ASSERT_TRUE(run.ok());
      EXPECT_FALSE(run.value().has_value());
    }
    // All three cases end here, and each leaves the folder ready for the next one and for the full
    // run below.
    EXPECT_EQ(folderContents(folder), before);
  }

  RunControl control;
  const auto run = generateStagedSite(b.db(), site(folder), control);
  ASSERT_TRUE(run.ok() && run.value().has_value());
  EXPECT_EQ(run.value()->folder, folder.string() + "/");
  auto after = folderContents(folder);
  // Taking the club's file out of the map leaves only what the generation wrote, which must equal
  // the direct site. That also shows that the old home page text is gone and no staging folder
  // remains.
  EXPECT_EQ(after.extract("notes.txt").mapped(), "the club's own file");
  EXPECT_EQ(after, expected);
}

}  // namespace
}  // namespace ovalbook
