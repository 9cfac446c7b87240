// ovalbook-cli's command line as a script or a hurried user writes it: values that are no use,
// names that look like options, and record text bound for a terminal.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::CliRun;
using testing::runCli;
using testing::TempFolder;

const std::string kDemo = std::string(OVALBOOK_SOURCE_DIR) + "/examples/demo.obd";

bool contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// A usage error: status 1, nothing on standard output, and on standard error one line that
// says what is wrong, followed at most by where to read the usage.
void expectUsageError(const CliRun& run, const std::string& said) {
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  const std::vector<std::string> lines = linesOf(run.err);
  ASSERT_GE(lines.size(), 1u) << run.err;
  EXPECT_TRUE(lines[0].starts_with("ovalbook-cli: ")) << run.err;
  EXPECT_TRUE(contains(lines[0], said)) << run.err;
  EXPECT_LE(lines.size(), 2u) << run.err;
  if (lines.size() == 2) {
    EXPECT_TRUE(lines[1].starts_with("Try 'ovalbook-cli ")) << run.err;
  }
}

TEST(CliCommandLine, ValuesThatAreNoUseAreUsageErrors) {
  TempFolder f;
  std::filesystem::create_directory(f.file("site"));
  const std::string report = "report " + kDemo + " --type 11 ";
  const std::string site = "site " + kDemo + " " + f.file("site") + " --prefix dmo ";
  const std::string missing = f.file("missing.htm");
  struct Case {
    std::string args;
    std::string said;
  };
  const Case cases[] = {
      // Days the date boxes let through that the calendar does not have.
      {report + "--from 31/02/2024", "--from takes a real date DD/MM/YYYY, not \"31/02/2024\""},
      {report + "--from 29/02/2023", "--from takes a real date"},
      {report + "--to 31/04/2024", "--to takes a real date"},
      {report + "--today 29/02/2023", "--today takes a real date"},
      {site + "--from 31/02/2024", "--from takes a real date"},
      {site + "--to 29/02/2023", "--to takes a real date"},
      {site + "--today 31/02/2024", "--today takes a real date"},
      {report + "--qualify abc", "--qualify takes a number of kick attempts from 0 to 32767"},
      {report + "--qualify -5", "--qualify takes a number"},
      {report + "--qualify 40000", "--qualify takes a number"},
      {report + "--format html --header-file " + missing,
       "--header-file " + missing + ": No such file or directory"},
      {report + "--format html --header-file " + f.path().string(), "not an ordinary file"},
      {"match-report " + kDemo + " --match 1 --header-file " + missing, "--header-file"},
      {site + "--pages ''", "--pages takes players, matches"},
      {site + "--pages ,", "--pages takes players, matches"},
      {"--help extra", "--help takes nothing after it, not \"extra\""},
      {"--version --bogus", "--version takes nothing after it"},
      {"frobnicate", "unknown command \"frobnicate\""},
      {"match-report " + kDemo + " --match one", "--match takes a match's record number"},
      {"match-report " + kDemo, "match-report needs --match N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    expectUsageError(runCli(c.args), c.said);
  }
  EXPECT_TRUE(std::filesystem::is_empty(f.file("site")));
  // An unknown command points to the usage rather than printing it all.
  EXPECT_EQ(runCli("frobnicate").err,
            "ovalbook-cli: unknown command \"frobnicate\"\nTry 'ovalbook-cli --help'.\n");
  // What the window's date box refuses still stops with the window's own message.
  CliRun refused = runCli(report + "--from 01/13/2001");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "Incorrect Date Format\n");
  // And a real day, a count and a header file that can be read are taken.
  std::filesystem::copy_file(kDemo, f.file("header.htm"));
  for (const std::string& good : {report + "--from 29/02/2024 --to 28/02/2025 --qualify 0",
                                  report + "--format html --header-file " + f.file("header.htm"),
                                  "match-report " + kDemo + " --match 1 --today 29/02/2024"}) {
    SCOPED_TRACE(good);
    EXPECT_EQ(runCli(good).status, 0) << runCli(good).err;
  }
}

// A word in a file name's place that begins with "-" is refused, so no file named "--force" or
// "-x" appears; written ./-x or after "--", it is the name of a file like any other.
TEST(CliCommandLine, NamesThatLookLikeOptionsAreRefusedUnlessWrittenAsNames) {
  TempFolder f;
  const std::string folder = f.path().string();
  std::filesystem::copy_file(kDemo, f.file("club.obd"));
  std::filesystem::create_directory(f.file("site"));
  struct Case {
    std::string args;
    std::string said;
  };
  const Case refusedCases[] = {
      {"copy club.obd --force",
       "copy has no option \"--force\"; for a file of that name write "
       "./--force or put -- before it"},
      {"copy -x club.obd", "copy has no option \"-x\""},
      {"new -x", "new has no option \"-x\""},
      {"new --code league -", "new has no option \"-\""},
      {"demo -x --players 20", "demo has no option \"-x\""},
      {"info --force", "info has no option \"--force\""},
      {"report club.obd --type 5 -o --format", "-o \"--format\": a name that begins with \"-\""},
      {"report club.obd --type 5 -o -x", "for a file of that name write ./-x"},
      {"match-report club.obd --match 1 -o -x", "-o \"-x\""},
      {"site club.obd site --prefix -x", "--prefix takes up to 3 characters and may not begin"},
  };
  for (const Case& c : refusedCases) {
    SCOPED_TRACE(c.args);
    expectUsageError(runCli(c.args, "", folder), c.said);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.path()), {}), 2);
  EXPECT_TRUE(std::filesystem::is_empty(f.file("site")));

  const std::string takenCases[] = {
      "copy club.obd ./-a.obd",
      "copy club.obd -- -b.obd",
      "copy -- -b.obd -c.obd",
      "info -- -c.obd",
      "new -- --force",
      "report --type 5 -o ./-d.txt -- -c.obd",
      "match-report --match 1 -o ./-e.txt -- -c.obd",
  };
  for (const std::string& args : takenCases) {
    SCOPED_TRACE(args);
    CliRun run = runCli(args, "", folder);
    EXPECT_EQ(run.status, 0) << run.err;
  }
  for (const char* made : {"-a.obd", "-b.obd", "-c.obd", "--force", "-d.txt", "-e.txt"})
    EXPECT_TRUE(std::filesystem::exists(f.path() / made)) << made;
  EXPECT_EQ(runCli("site --prefix dmo --pages ladder -- -c.obd site", "", folder).status, 0);
  EXPECT_FALSE(std::filesystem::is_empty(f.file("site")));
}

// Record text with the bytes a terminal obeys: an escape sequence that retitles the window, one
// that colours the text, a bell, a carriage return that writes over the line, a delete, and the
// UTF-8 form of a C1 control. A tab and the stored letters (a single-byte e acute) are kept.
const std::string kHostile = "\x1b]0;owned\x07\x1b[31mRed\rX\x7f\xc2\x9b\tAndr\xe9";
const std::string kShown = "\\x1b]0;owned\\x07\\x1b[31mRed\\x0dX\\x7f\\xc2\\x9b\tAndr\xe9";

// Each command answers --help on standard output with its usage, and makes no file of that name.
TEST(CliCommandLine, EveryCommandAnswersHelp) {
  TempFolder f;
  for (const std::string command :
       {"new", "copy", "info", "demo", "report", "match-report", "site", "convert"}) {
    SCOPED_TRACE(command);
    const CliRun run = runCli(command + " --help", "", f.path().string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("usage: ovalbook-cli " + command + " ")) << run.out;
    EXPECT_FALSE(std::filesystem::exists(f.file("--help")));
  }
}

TEST(CliCommandLine, ControlBytesReachATerminalOnlyAsVisibleEscapes) {
  if (!testing::pseudoTerminalsAvailable()) GTEST_SKIP() << "no pseudo-terminal to be had here";
  testing::DatabaseBuilder b;
  b.header().setDatabaseTitle(kHostile);
  b.club("Wanderers");
  b.team("Wanderers A", 1);
  b.player(testing::PlayerSpec{.reportName = kHostile.substr(0, 20), .lastName = kHostile});
  const std::string path = b.save();

  CliRun info = testing::runCliOnTerminal("info " + path);
  EXPECT_EQ(info.status, 0) << info.err;
  EXPECT_TRUE(info.out.starts_with("Title: " + kShown + "\nVersion: 2.3\n")) << info.out;
  EXPECT_FALSE(contains(info.out, "\x1b"));

  CliRun report = testing::runCliOnTerminal("report " + path + " --type 0 --player 1");
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_FALSE(contains(report.out, "\x1b")) << report.out;
  EXPECT_FALSE(contains(report.out, "\x07")) << report.out;
  // The report's own line ends stay line ends.
  EXPECT_TRUE(report.out.starts_with("\\x1b]0;owned\\x07")) << report.out;
  EXPECT_TRUE(contains(report.out, "\r\n Current Club  Wanderers\r\n")) << report.out;

  // To a file or a pipe the bytes are exactly the report's.
  CliRun piped = runCli("info " + path);
  EXPECT_TRUE(piped.out.starts_with("Title: " + kHostile + "\n")) << piped.out;
  CliRun pipedReport = runCli("report " + path + " --type 0 --player 1");
  const std::string saved = b.folder().file("record.txt");
  EXPECT_EQ(runCli("report " + path + " --type 0 --player 1 -o " + saved).status, 0);
  EXPECT_EQ(pipedReport.out, testing::readFileBytes(saved));
  EXPECT_TRUE(contains(pipedReport.out, "\x1b[31m"));

  // A message quoting a file name shows it the same way, wherever it goes.
  CliRun missing = runCli("info '" + b.folder().file("\x1b[2Jgone.obd") + "'");
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(contains(missing.err, "\\x1b[2Jgone.obd")) << missing.err;
  EXPECT_FALSE(contains(missing.err, "\x1b"));
}

}  // namespace
}  // namespace ovalbook
