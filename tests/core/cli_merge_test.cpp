/*
 * Tests the two commands that join records: merge, which brings one database into another, and
 * duplicates, which lists likely double players and joins a pair. Both change the database they
 * are given, so the tests compare its bytes before and after to show that a dry run or a refused
 * merge leaves it untouched. Each real merge is then run a second time to show that nothing is
 * left to join.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::CliRun;
using testing::DatabaseBuilder;
using testing::PlayerSpec;
using testing::readFileBytes;
using testing::runCli;

const std::string kExamples = std::string(OVALBOOK_SOURCE_DIR) + "/examples/";

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(CliMerge, PreviewsThenWritesOnlyWhatCanBeMerged) {
  DatabaseBuilder into;
  into.club("Riverside");
  const std::string intoPath = into.save("into.obd");
  DatabaseBuilder from;
  // Differs from "Riverside" in case and by a trailing space, yet has to count as the same club.
  // That leaves Northbridge as the one new club, and a total of 2 after the merge rather than 3.
  from.club("riverside ");
  from.club("Northbridge");
  const std::string fromPath = from.save("from.obd");
  const std::string before = readFileBytes(intoPath);

  const CliRun dry = runCli("merge " + intoPath + " " + fromPath + " --dry-run");
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_TRUE(contains(dry.out, "New: 1 club, 0 grades, 0 grounds, 0 teams, 0 players, 0 matches"));
  EXPECT_TRUE(contains(dry.out, "Matched: 1 club,"));
  EXPECT_TRUE(contains(dry.out, "Nothing was written (--dry-run)."));
  EXPECT_EQ(readFileBytes(intoPath), before);

  const CliRun merged = runCli("merge " + intoPath + " " + fromPath);
  EXPECT_EQ(merged.status, 0) << merged.err;
  EXPECT_TRUE(contains(runCli("info " + intoPath).out, "Clubs: 2\n"));
  // Both clubs of from.obd now have a match, so repeating the merge adds nothing.
  EXPECT_TRUE(contains(runCli("merge " + intoPath + " " + fromPath).out, "Nothing to merge"));

  // Names a Windows-1252 database cannot hold stop the whole merge, and nothing is written.
  const std::string demo = into.folder().file("demo.obd");
  // The merge target is a copy, because merge writes to its first file and the example belongs to
  // the source tree.
  std::filesystem::copy_file(kExamples + "demo.obd", demo);
  const std::string demoBefore = readFileBytes(demo);
  const CliRun refused = runCli("merge " + demo + " " + kExamples + "demo-league.obd");
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(contains(refused.out, "Conflicts (nothing is merged until each is settled):"));
  EXPECT_TRUE(contains(refused.err, "nothing was merged"));
  EXPECT_EQ(readFileBytes(demo), demoBefore);
}

TEST(CliMerge, DuplicatesListsAndMergesAPair) {
  DatabaseBuilder b;
  b.club("Riverside");
  b.player(PlayerSpec{.reportName = "I McDonald", .lastName = "McDonald", .firstName = "Ian"});
  // Only the second player has historical tries, so the preview's "0 + 4 = 4" shows the dropped
  // player's figures being added to the kept one's.
  b.player(PlayerSpec{
      .reportName = "I Macdonald", .lastName = "Macdonald", .firstName = "Ian", .histTries = 4});
  const std::string path = b.save();

  const CliRun list = runCli("duplicates " + path);
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out,
            "1,2  same name in another spelling\n"
            "    1  I McDonald: McDonald, Ian, Riverside\n"
            "    2  I Macdonald: Macdonald, Ian, Riverside\n");

  const std::string before = readFileBytes(path);
  const CliRun dry = runCli("duplicates " + path + " --merge 1,2 --dry-run");
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_TRUE(contains(dry.out, "Historical figures: tries 0 + 4 = 4\n"));
  EXPECT_EQ(readFileBytes(path), before);

  // The pair is KEEP,DROP: player 1 stays and player 2 goes. Asking for the same pair again is
  // well formed but can no longer be done, hence status 2 and not the 1 of a usage error.
  EXPECT_EQ(runCli("duplicates " + path + " --merge 1,2").status, 0);
  EXPECT_EQ(runCli("duplicates " + path).out, "No likely duplicate players found.\n");
  EXPECT_EQ(runCli("duplicates " + path + " --merge 1,2").status, 2);
}

TEST(CliMerge, BadArgumentsAreUsageErrors) {
  // A valid database without records, so the cases fail on their arguments and not on the file.
  DatabaseBuilder b;
  const std::string path = b.save();
  const struct {
    std::string args;
    std::string message;
  } cases[] = {
      {"merge " + path, "usage: ovalbook-cli merge INTO.obd FROM.obd [--dry-run]"},
      {"merge " + path + " " + path, "a database cannot be merged into itself"},
      {"duplicates " + path + " --merge 1", "--merge takes two player numbers"},
      {"duplicates " + path + " --dry-run", "--dry-run goes with --merge KEEP,DROP"},
      {"duplicates " + path + " --bogus", "--bogus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.err, c.message)) << run.err;
  }
}

}  // namespace
}  // namespace ovalbook
