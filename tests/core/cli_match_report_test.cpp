/*
 * Runs the match-report command of ovalbook-cli on a small saved database and checks its exit
 * status, output and error text. Each test builds its own Fixture, whose constructor saves the
 * file before a command reads it. Text is compared with a fixed literal, HTML with a page rendered
 * in this process from the same records. The other tests cover writing to a file and refused
 * arguments, which exit with 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "matches/match_details.h"
#include "report/match_report.h"
#include "report/report_renderer.h"
#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::CliRun;
using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::readFileBytes;
using testing::runCli;

// Match 1 is live, match 2 deleted; the Wanderers A beat the Rovers A 22 to 7 without scorecards.
struct Fixture {
  DatabaseBuilder b;
  std::string path;

  Fixture() {
    int wanderers = b.club("Wanderers");
    int rovers = b.club("Rovers");
    int home = b.team("Wanderers A", wanderers);
    int away = b.team("Rovers A", rovers);
    int ground = b.ground("Oval");
    b.header().setAllowedClub(rovers);
    b.match(MatchSpec{.homeTeam = home,
                      .awayTeam = away,
                      .date = "05/03/2006",
                      .ground = ground,
                      .result = 1,
                      .homePoints = 22,
                      .awayPoints = 7,
                      .round = "R1"});
    b.match(MatchSpec{.homeTeam = home, .awayTeam = away});
    // Overwriting slot 2 keeps the record count at 2, so --match 2 meets a deleted record and
    // --match 3 the first number past the end. It has to come before save(), which writes the file
    // the command reads.
    b.db().writeRecord(2, MatchRecord::freedRecord());
    path = b.save();
  }

  // The page "HTML Save" writes for match 1, made in this process.
  std::string page() {
    EditContext context;
    context.currentMatch = 1;
    MatchDetails match(b.db(), context, {1, 7, 2026});
    ReportDocument report;
    // Must be the day the tests pass as --today, because the page prints it after "Last updated".
    report.setToday("01/07/2026");
    writeMatchReport(b.db(), match.reportData(), report);
    return renderReport(report, OutputMode::Html);
  }
};

// Labels fill 18 columns: "Wanderers A" (11) takes 7 spaces before 22, "Rovers A" (8) takes 10
// before 7.
const std::string kText =
    "Wanderers A Vs Rovers A\r\n"
    "Played At Oval, 05-Mar-2006, \r\n"
    "\r\n"
    "Wanderers A Win\r\n"
    "\r\n"
    "Round             R1\r\n"
    "\r\n"
    "Wanderers A       22\r\n"
    "\r\n"
    "Rovers A          7\r\n"
    "\r\n"
    "Team -\r\n"
    "                  \r\n"
    "\r\n";

TEST(CliMatchReport, TextIsEveryViewerLineEndedWithCrLf) {
  Fixture f;
  CliRun run = runCli("match-report " + f.path + " --match 1");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kText);
  // Without --format the output is text, and the path may also stand after the options.
  EXPECT_EQ(runCli("match-report --format text --match 1 " + f.path).out, kText);
}

TEST(CliMatchReport, HtmlIsThePageHtmlSaveWrites) {
  Fixture f;
  CliRun run = runCli("match-report " + f.path + " --match 1 --format html --today 01/07/2026");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, f.page());
  EXPECT_NE(run.out.find("Last updated 01-Jul-2026.\r\n"), std::string::npos);
}

TEST(CliMatchReport, OutputFileIsReplacedWhole) {
  Fixture f;
  std::string out = f.b.folder().file("report.htm");
  {
    std::ofstream old(out);
    // Any x left behind after the page would break the byte comparison below.
    old << std::string(100000, 'x');
  }
  CliRun run =
      runCli("match-report " + f.path + " --match 1 --format html --today 01/07/2026 -o " + out);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(readFileBytes(out), f.page());
  // Nothing is left beside it.
  int files = 0;
  // Folders are not counted, so the builder's working folder does not matter here.
  for (const auto& entry : std::filesystem::directory_iterator(f.b.folder().path()))
    files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2);  // the database and the report

  CliRun missingFolder =
      runCli("match-report " + f.path + " --match 1 -o " + f.b.folder().file("no/such.txt"));
  EXPECT_EQ(missingFolder.status, 1);
  EXPECT_TRUE(missingFolder.err.starts_with("ovalbook-cli: ")) << missingFolder.err;
}

TEST(CliMatchReport, AnythingButALiveMatchIsAUsageError) {
  Fixture f;
  // 31/02/2026 has the right form but is no real day, and 2026-07-01 is a real day in the wrong
  // form, so --today is tested on both counts.
  const std::string cases[] = {
      "--match 2",  // deleted
      "--match 3",  // beyond the count
      "--match 0",
      "--match -1",
      "--match one",
      "",  // no match
      "--match 1 --format csv",
      "--match 1 --today 31/02/2026",
      "--match 1 --today 2026-07-01",
      "--match 1 --colour red",
  };
  for (const std::string& args : cases) {
    SCOPED_TRACE(args);
    CliRun run = runCli("match-report " + f.path + " " + args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("ovalbook-cli: ")) << run.err;
  }
  EXPECT_EQ(runCli("match-report " + f.b.folder().file("missing.obd") + " --match 1").status, 1);
}

}  // namespace
}  // namespace ovalbook
