/*
 * Holds the check command to its exit status and to the text on each stream. Problems found are a
 * result, so they go to standard output with status 1. Bad arguments give the same status but
 * leave standard output empty and explain themselves on standard error, so the streams, not the
 * status, tell the two apart.
 */
#include <gtest/gtest.h>

#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"
#include "tests/support/faulty_database.h"

namespace ovalbook {
namespace {

using testing::CliRun;
using testing::runCli;

const std::string kExamples = std::string(OVALBOOK_SOURCE_DIR) + "/examples/";

TEST(CliCheck, PrintsEveryProblemOneLineEachAndExitsOne) {
  testing::DatabaseBuilder b;
  testing::buildFaultyDatabase(b);
  const CliRun run = runCli("check " + b.save());
  EXPECT_EQ(run.status, 1);
  std::string expected;
  // The expected text comes from the support code, so a fault added to buildFaultyDatabase needs
  // its line in this list too, in the order check prints it.
  for (const std::string& line : testing::faultyDatabaseProblems()) expected += line + "\n";
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.err, "");
}

TEST(CliCheck, ACleanDatabaseSaysSoAndExitsZero) {
  for (const char* name : {"demo.obd", "demo-league.obd"}) {
    SCOPED_TRACE(name);
    const CliRun run = runCli("check " + kExamples + name);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "No problems found.\n");
  }
}

TEST(CliCheck, BadArgumentsAreUsageErrorsOnStandardError) {
  struct Case {
    std::string args;
    std::string err;
  };
  const Case cases[] = {
      {"check", "ovalbook-cli: usage: ovalbook-cli check DB.obd\n"},
      {"check a.obd b.obd", "ovalbook-cli: usage: ovalbook-cli check DB.obd\n"},
      {"check --bogus", ""},
      {"check /no/such/file.obd", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // An empty err leaves the wording open: some message must still appear.
    if (!c.err.empty()) {
      EXPECT_EQ(run.err, c.err);
    }
    EXPECT_NE(run.err, "");
  }
  const CliRun help = runCli("check --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, "usage: ovalbook-cli check DB.obd\n");
  EXPECT_NE(runCli("--help").out.find("ovalbook-cli check DB.obd\n"), std::string::npos);
}

}  // namespace
}  // namespace ovalbook
