/*
 * Builds demonstration databases and checks that the made-up data hangs together. Demo makes one
 * in a temporary folder straight through buildDemoDatabase, and the tests read its records back;
 * one test instead runs the command line program and compares its file with the bundled example.
 * sidePointsOf works out a side's score from its scorecard, to be set against the result stored in
 * the match.
 */
#include "matches/demo_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "reference/lookups.h"
#include "store/database_file.h"
#include "store/formatting.h"
#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::TempFolder;

// The folder is declared before the database because members are built in that order and destroyed
// in reverse: db needs the folder's path, and the folder must outlive it. The header values go in
// before the generator runs.
struct Demo {
  TempFolder folder;
  Database db{folder.path() / "work"};
  explicit Demo(const DemoOptions& options) {
    db.header = HeaderRecord::newDatabaseValues(options.leagueMode, kProgramVersion);
    buildDemoDatabase(db, options);
  }
};

// Adds up a side's score from its rows, skipping those without a player. Each row is rounded
// before it is added, and halves go to the even number, so two rows worth 0.5 would give 0 and not
// 1.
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
    EXPECT_EQ(db.header.separateGoals(), !league);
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
          // Scorecard numbers start at 1 and 0 means none, hence the index less one into the cards
          // read in record order.
          points[side] = sidePointsOf(db, cards[static_cast<std::size_t>(m.scorecard(slot) - 1)]);
        } else {
          EXPECT_EQ(m.scorecard(slot), 0) << "only the allowed club is recorded player by player";
        }
      }
      if (m.result() == 0) continue;  // washed out
      ++withResult;
      // The result is 1 for a home win, 2 for an away win and 3 for a draw, so 20 to 12 must be
      // stored as 1.
      int expected = points[0] > points[1] ? 1 : points[0] < points[1] ? 2 : 3;
      EXPECT_EQ(m.result(), expected) << m.datePlayed();
    }
    // Guards against a pass that proves little: if most of the 120 matches were washed out, few
    // results would have been compared.
    EXPECT_GT(withResult, 100);
  }
}

TEST(DemoDatabase, TheBundledExamplesAreWhatTheGeneratorMakes) {
  const struct {
    const char* file;
    const char* options;
  } examples[] = {
      {"demo.obd", "--encoding windows-1252"},
      {"demo-league.obd", "--code league"},
  };
  for (const auto& example : examples) {
    SCOPED_TRACE(example.file);
    TempFolder folder;
    testing::CliRun run =
        testing::runCli("demo " + folder.file(example.file) + " " + example.options);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(
        testing::readFileBytes(folder.file(example.file)),
        testing::readFileBytes(std::string(OVALBOOK_SOURCE_DIR) + "/examples/" + example.file))
        << "regenerate it with: ovalbook-cli demo examples/" << example.file << " "
        << example.options;
  }
}

// The UTF-8 demo spells people and a club in other alphabets, each within its field's bytes;
// the Windows-1252 one keeps to its code page.
TEST(DemoDatabase, TheUtf8DemoHasNamesInOtherAlphabetsThatFitTheirFields) {
  Demo utf8({.leagueMode = true, .encoding = TextEncoding::Utf8});
  EXPECT_EQ(utf8.db.header.textEncoding(), TextEncoding::Utf8);
  std::vector<std::string> names;
  for (const PlayerRecord& p : utf8.db.readAll<PlayerRecord>())
    names.push_back(trimRight(p.firstName()) + " " + trimRight(p.lastName()) + " / " +
                    trimRight(p.reportName()));
  // The Georgian report name is six letters of three bytes each in UTF-8, 18 bytes in all, so it
  // just fills the limit checked below.
  for (const char* wanted :
       {"Tāne Ngāta / T Ngāta", "Zoë Müller / Z Müller", "Seán Ó Briain / S Ó Briain",
        "ნიკა ხაბაზი / ხაბაზი", "太郎 山田 / 山田 太郎"})
    EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
  // Every report name fits the player window's report name box of 18 bytes.
  for (const PlayerRecord& p : utf8.db.readAll<PlayerRecord>())
    EXPECT_LE(trimRight(p.reportName()).size(), 18u) << p.reportName();
  EXPECT_EQ(trimRight(utf8.db.readRecord<ClubRecord>(2).name()), "Kōwhai");

  Demo codePage({.leagueMode = true, .encoding = TextEncoding::Windows1252});
  // The check is stricter than the code page, asking for plain ASCII. The cast matters where char
  // is signed: byte 0xE4 would be negative there and pass as less than 0x80.
  for (const PlayerRecord& p : codePage.db.readAll<PlayerRecord>())
    for (char c : p.reportName()) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << p.reportName();
}

}  // namespace
}  // namespace ovalbook
