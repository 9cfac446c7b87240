/*
 * Builds example databases from a fixed seed, in league and union mode, and works out the result
 * of each played match again from the points of both sides. A recorded side's points come from its
 * scorecard rows through sidePointsOf, the other side's from the match record. A second test runs
 * the demo command and compares its file byte for byte with the bundled example, so a change in
 * what the generator writes means making that example again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "matches/demo_database.h"
#include "reference/lookups.h"
#include "store/database_file.h"
#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::TempFolder;

// The folder is declared before the database because members are built in that order and the
// database needs its path; they are destroyed in reverse, so the database goes first.
struct Demo {
  TempFolder folder;
  Database db{folder.path() / "work"};
  explicit Demo(const DemoOptions& options) {
    db.header = HeaderRecord::newDatabaseValues(options.leagueMode, kProgramVersion);
    buildDemoDatabase(db, options);
  }
};

// Adds up tries, conversions, penalty goals and drop goals at the header's points, skipping rows
// without a player. Each row is rounded before it is added: with tries at 4 and conversions at 2,
// a row of two tries and one conversion adds 10.
int sidePointsOf(const Database& db, const ScorecardRecord& card) {
  int total = 0;
  for (int j = 1; j <= db.header.playersPerTeam(); ++j) {
    ScorecardRow r = card.row(j);
    if (r.player < 1) continue;
    float p = static_cast<float>(r.tries) * db.header.scorePoints(0) +
              static_cast<float>(r.conversions) * db.header.scorePoints(1) +
              static_cast<float>(r.penaltyGoals) * db.header.scorePoints(2) +
              static_cast<float>(r.dropGoals) * db.header.scorePoints(3);
    total += static_cast<int>(std::nearbyint(p));
  }
  return total;
}

TEST(DemoDatabase, ResultsAgreeWithTheScoresOfBothSides) {
  for (bool league : {false, true}) {
    SCOPED_TRACE(league ? "league" : "union");
    Demo demo({.leagueMode = league, .seed = 3, .matches = 120, .players = 48});
    const Database& db = demo.db;
    EXPECT_EQ(db.recordCount(TableKind::Matches), 120);
    EXPECT_EQ(db.recordCount(TableKind::Players), 48);
    EXPECT_EQ(db.header.separateGoals(), league ? 0 : -1);
    int allowed = db.header.allowedClub();
    auto cards = db.readAll<ScorecardRecord>();
    int withResult = 0;
    for (const MatchRecord& m : db.readAll<MatchRecord>()) {
      int points[2] = {m.homePoints(), m.awayPoints()};
      int teams[2] = {m.homeTeam(), m.awayTeam()};
      for (int side = 0; side < 2; ++side) {
        int slot = side == 0 ? MatchRecord::kHomeSlot : MatchRecord::kAwaySlot;
        bool recorded = clubOfTeam(db, teams[side]) == allowed;
        if (recorded && m.scorecard(slot) > 0) {
          EXPECT_EQ(points[side], 0) << "a recorded side's score comes from its scorecard";
          // Scorecard numbers start at 1, so card 1 is cards[0].
          points[side] = sidePointsOf(db, cards[static_cast<std::size_t>(m.scorecard(slot) - 1)]);
        } else {
          EXPECT_EQ(m.scorecard(slot), 0) << "only the allowed club is recorded player by player";
        }
      }
      if (m.result() == 0) continue;  // washed out
      ++withResult;
      // Results are coded 1 for a home win, 2 for an away win and 3 for a draw.
      int expected = points[0] > points[1] ? 1 : points[0] < points[1] ? 2 : 3;
      EXPECT_EQ(m.result(), expected) << m.datePlayed();
    }
    // Washed-out matches skip the check above, so this makes sure that enough of the 120 were
    // really compared.
    EXPECT_GT(withResult, 100);
  }
}

TEST(DemoDatabase, TheBundledExampleIsWhatTheGeneratorMakes) {
  TempFolder folder;
  testing::CliRun run = testing::runCli("demo " + folder.file("demo.obd"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(testing::readFileBytes(folder.file("demo.obd")),
            testing::readFileBytes(std::string(OVALBOOK_SOURCE_DIR) + "/examples/demo.obd"))
      << "regenerate examples/demo.obd with: ovalbook-cli demo examples/demo.obd";
}

}  // namespace
}  // namespace ovalbook
