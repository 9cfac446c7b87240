/*
 * Checks what checkDatabase reports for databases filled by a DatabaseBuilder and for the two demo
 * files. The returned problems are reduced by texts to their messages, so comparing the lists
 * checks wording and order together. One test uses a ready-made faulty database, the next applies
 * one change at a time to the same small match, and the last opens files read-only and expects an
 * empty list.
 */
#include "matches/database_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "store/database_file.h"
#include "tests/support/database_builder.h"
#include "tests/support/faulty_database.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;

std::vector<std::string> texts(const std::vector<CheckProblem>& problems) {
  std::vector<std::string> lines;
  for (const CheckProblem& p : problems) lines.push_back(p.text);
  return lines;
}

TEST(DatabaseCheck, FindsEachFaultOnceWithTheRecordItConcerns) {
  DatabaseBuilder b;
  testing::buildFaultyDatabase(b);
  const std::vector<CheckProblem> problems = checkDatabase(b.db());
  EXPECT_EQ(texts(problems), testing::faultyDatabaseProblems());

  std::set<CheckProblemKind> kinds;
  // insert reports false for a kind already in the set, so a second problem of the same kind fails
  // here and shows its text.
  for (const CheckProblem& p : problems) EXPECT_TRUE(kinds.insert(p.kind).second) << p.text;
  EXPECT_EQ(kinds.size(), 10u);
  // Stops the test on a wrong count, because the lines below index up to problems[9].
  ASSERT_EQ(problems.size(), 10u);
  EXPECT_EQ(problems[0].record, CheckRecordKind::Team);
  EXPECT_EQ(problems[0].recordNumber, 3);
  EXPECT_EQ(problems[1].record, CheckRecordKind::Match);
  EXPECT_EQ(problems[1].recordNumber, 2);
  EXPECT_EQ(problems[9].record, CheckRecordKind::Player);
  EXPECT_EQ(problems[9].recordNumber, 1);
}

// Each case adds one fault (or one thing that is none) to a clean match of two live teams.
struct ReferenceCase {
  const char* name;
  std::function<void(DatabaseBuilder&, MatchSpec&)> fault;
  // The messages in the order reported; an empty list means the change is no fault.
  std::vector<std::string> expected;
};

TEST(DatabaseCheck, NamesEveryReferenceThatLeadsNowhere) {
  // The label of the match in the messages. The missing away team case spells out its own, because
  // the away name is then blank.
  const std::string head = "Match 1 (01/04/2027 Riverside A v Eastwood A): ";
  const ReferenceCase cases[] = {
      {"freed ground",
       [](DatabaseBuilder& b, MatchSpec& m) { m.ground = b.ground("#"); },
       {head + "ground 1 is freed"}},
      {"missing captain",
       [](DatabaseBuilder&, MatchSpec& m) { m.homeCaptain = 40; },
       {head + "home captain 40 does not exist"}},
      {"freed man of the match",
       [](DatabaseBuilder& b, MatchSpec& m) { m.manOfMatch = b.player("#"); },
       {head + "man of the match 2 is freed"}},
      {"missing away team",
       [](DatabaseBuilder&, MatchSpec& m) { m.awayTeam = 0; },
       {"Match 1 (01/04/2027 Riverside A v ): away team 0 does not exist"}},
      {"freed player in an empty row",
       [](DatabaseBuilder& b, MatchSpec& m) { m.away = {ScorecardRow{.player = b.player("#")}}; },
       {head + "away scorecard row 1: player 2 is freed"}},
      {"scores of a player past the table",
       [](DatabaseBuilder&, MatchSpec& m) { m.away = {ScorecardRow{.player = 99, .tries = 1}}; },
       {head + "away scorecard row 1 has scores but no player (player 99 does not exist)"}},
      {"player of a missing club",
       [](DatabaseBuilder& b, MatchSpec&) { b.player("Lost", 9); },
       {"Player 2 (Lost): club 9 does not exist"}},
      {"team without a club",
       [](DatabaseBuilder& b, MatchSpec&) { b.team("Loose", 0); },
       {"Team 3 (Loose): club 0 does not exist"}},
      {"rows past the players per team are not read",
       [](DatabaseBuilder& b, MatchSpec& m) {
         // With one player per team, the 3 tries without a player in the second row go unreported.
         b.header().setPlayersPerTeam(1);
         m.away = {ScorecardRow{}, ScorecardRow{.tries = 3}};
       },
       {}},
      {"league conversions follow no tries",
       [](DatabaseBuilder& b, MatchSpec& m) {
         b.header().recordLeagueMode(true);
         m.away = {ScorecardRow{.player = 1, .conversions = 3}};
         m.result = 2;
       },
       {}},
      {"no result is no contradiction",
       [](DatabaseBuilder&, MatchSpec& m) {
         m.home = {ScorecardRow{.player = 1, .tries = 1}};
         m.result = 0;
       },
       {}},
      {"typed points of a side recorded elsewhere decide the result",
       [](DatabaseBuilder& b, MatchSpec& m) {
         // The home team belongs to club 1, so the away side is the one recorded elsewhere. Its
         // typed 3 points stand against the 5 of the single home try, which agrees with result 1;
         // the 20 points of the old card would put the away side ahead.
         b.header().setAllowedClub(1);
         // A card left from before the setting, which the window no longer reads.
         m.away = {ScorecardRow{.player = b.player("Brown", 2), .tries = 4}};
         m.homePoints = 0;
         m.awayPoints = 3;
         m.home = {ScorecardRow{.player = 1, .tries = 1}};
         m.result = 1;
       },
       {head + "away scorecard makes 20 points, 3 entered"}},
  };
  for (const ReferenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    DatabaseBuilder b;
    b.team("Riverside A", b.club("Riverside"));
    b.team("Eastwood A", b.club("Eastwood"));
    b.player("Smith", 1);
    MatchSpec m{.date = "01/04/2027"};
    // Runs once the clubs, teams and player exist, so a record it adds takes the next number
    // (player 2, team 3), and before the match is added, so its edits to m reach the database.
    c.fault(b, m);
    b.match(m);
    EXPECT_EQ(texts(checkDatabase(b.db())), c.expected);
  }
}

TEST(DatabaseCheck, TheDemoDatabasesHaveNoProblem) {
  for (const char* name : {"demo.obd", "demo-league.obd"}) {
    SCOPED_TRACE(name);
    Database db;
    ASSERT_TRUE(
        openDatabaseFileReadOnly(db, std::string(OVALBOOK_SOURCE_DIR) + "/examples/" + name).ok());
    EXPECT_EQ(texts(checkDatabase(db)), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace ovalbook
