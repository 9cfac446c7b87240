// The rugby code kept with the database (header byte 1241) and the question asked before the
// open database switches code.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "matches/rugby_code_switch.h"
#include "store/database_file.h"
#include "store/header_record.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::PlayerSpec;
using testing::TempFolder;
using Bytes = std::vector<char>;

// Opened in binary so the bytes come back exactly as stored, with no line ending translated. A
// path that cannot be opened gives an empty vector rather than an error, so callers assert that
// the write succeeded before comparing.
Bytes fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only 1 and 2 count as a recorded code; 0 and 7 both read back as no value, so a stray byte is
// never taken for a choice.
TEST(RugbyCode, TheHeaderRecordsItInByte1241Only) {
  struct Case {
    int stored;
    std::optional<bool> league;
  };
  // 0 is every file written before the code was kept; a value no writer uses records nothing.
  for (const Case& c :
       {Case{0, std::nullopt}, Case{1, true}, Case{2, false}, Case{7, std::nullopt}}) {
    SCOPED_TRACE(c.stored);
    HeaderRecord h;
    h.setByteAt(HeaderRecord::kRugbyCodeOffset, c.stored);
    EXPECT_EQ(h.recordedLeagueMode(), c.league);
    // The argument is a fallback for when nothing is recorded and cannot override the byte: with 2
    // stored, leagueModeOr(true) is still false, while with 0 stored it is true.
    EXPECT_EQ(h.leagueModeOr(true), c.league.value_or(true));
    EXPECT_EQ(h.leagueModeOr(false), c.league.value_or(false));
  }
  // Recording touches that byte and no other: 1240 belongs to the text encoding.
  HeaderRecord h = HeaderRecord::newDatabaseValues(false, kProgramVersion);
  // Both neighbours get non-zero values, so a write that spilled over to either side would show
  // when the whole records are compared below.
  h.setByteAt(1240, 0x55);
  h.setByteAt(1242, 0x66);
  for (bool league : {true, false}) {
    // Each pass starts from a fresh copy of h, so the second recording is not made on top of the
    // first.
    HeaderRecord recorded = h;
    recorded.recordLeagueMode(league);
    EXPECT_EQ(recorded.recordedLeagueMode(), league);
    HeaderRecord expected = h;
    expected.setByteAt(HeaderRecord::kRugbyCodeOffset, league ? 1 : 2);
    EXPECT_TRUE(recorded == expected);
  }
  // A new database records the code it was made under.
  EXPECT_EQ(HeaderRecord::newDatabaseValues(true, kProgramVersion).recordedLeagueMode(), true);
  EXPECT_EQ(HeaderRecord::newDatabaseValues(false, kProgramVersion).recordedLeagueMode(), false);
}

// Opening and saving must not fill in a missing code: a file with 0 in the byte is written back
// with 0, although the program could have assumed a code for it.
TEST(RugbyCode, AFileKeepsItsCodeAndAnOlderFileSavesByteForByte) {
  struct Case {
    int stored;
    std::optional<bool> league;
  };
  for (const Case& c : {Case{0, std::nullopt}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.stored);
    DatabaseBuilder b;
    b.club("Wanderers");
    b.player(PlayerSpec{.reportName = "J Smith", .position = 8});
    // The reserved bytes around it hold what another writer may have put there.
    b.header().setByteAt(1240, 0x01);
    b.header().setByteAt(HeaderRecord::kRugbyCodeOffset, c.stored);
    b.header().setByteAt(1651, 0x7F);
    const std::string original = b.save();

    TempFolder folder;
    Database db(folder.path() / "work");
    ASSERT_TRUE(isDone(openDatabaseFile(db, original)));
    EXPECT_EQ(db.header.recordedLeagueMode(), c.league);
    ASSERT_TRUE(isDone(writeDatabaseFile(db, folder.file("again.obd"))));
    EXPECT_EQ(fileBytes(folder.file("again.obd")), fileBytes(original));

    // Recording the other code changes that one byte of the file.
    db.header.recordLeagueMode(!c.league.value_or(false));
    ASSERT_TRUE(isDone(writeDatabaseFile(db, folder.file("switched.obd"))));
    Bytes expected = fileBytes(original);
    // A file with no recorded code is treated as union here, so 0 and 2 both become 1, while 1
    // becomes 2. The header offset indexes the file's bytes directly because the header stands at
    // the start of the file.
    expected[HeaderRecord::kRugbyCodeOffset] = c.league.value_or(false) ? 2 : 1;
    EXPECT_EQ(fileBytes(folder.file("switched.obd")), expected);
  }
}

// Neither a player at position 0 nor a deleted one has a position to change, so a database holding
// only these is switched without asking, in either direction.
TEST(RugbyCode, NoQuestionWhenNoPlayersPositionChanges) {
  DatabaseBuilder b;
  b.club("Wanderers");
  EXPECT_EQ(rugbyCodeSwitchQuestion(b.db(), true), std::nullopt) << "no players";
  b.player(PlayerSpec{.reportName = "No Position", .position = 0});
  b.player(PlayerSpec{.reportName = "#", .position = 8});  // a deleted player
  EXPECT_EQ(rugbyCodeSwitchQuestion(b.db(), true), std::nullopt);
  EXPECT_EQ(rugbyCodeSwitchQuestion(b.db(), false), std::nullopt);
}

// The count covers each player whose position changes, while the bracketed list names each
// position once, in numerical order. Positions 8, 0, 8, 2 therefore give 3 players but two
// changes, 2 before 8. At most three changes are listed; a fourth is replaced by "...".
TEST(RugbyCode, TheQuestionCountsThePlayersAndSaysHowTheirPositionsChange) {
  struct Case {
    bool toLeague;
    std::vector<int> positions;
    // Continues the word "position" in the expected text, which is why the plural cases begin with
    // "s" and the single-player case with a space.
    std::string changes;
  };
  const Case cases[] = {
      {true, {8}, " of 1 player (Fly Half becomes Second Row)"},
      {true, {8, 0, 8, 2}, "s of 3 players (Hooker becomes Winger, Fly Half becomes Second Row)"},
      {true,
       {10, 11},
       "s of 2 players (Winger has no Rugby League name, Fullback has no Rugby "
       "League name)"},
      {false,
       {10, 1},
       "s of 2 players (Fullback becomes Loosehead Prop, position 10 becomes "
       "Winger)"},
      {false,
       {4, 3, 2, 1},
       "s of 4 players (Fullback becomes Loosehead Prop, Winger becomes "
       "Hooker, Centre becomes Tighthead Prop, ...)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.changes);
    // The builder gets the opposite of the target code, so each case is a real switch from one
    // code to the other.
    DatabaseBuilder b(!c.toLeague);
    b.club("Wanderers");
    for (int position : c.positions)
      b.player(PlayerSpec{.reportName = "P" + std::to_string(position), .position = position});
    const std::string to = c.toLeague ? "Rugby League" : "Rugby Union";
    const std::string from = c.toLeague ? "Rugby Union" : "Rugby League";
    Message expected{"Switching this database to " + to + " changes the position" + c.changes +
                         ", as each keeps its place in the list of positions.\n\nSwitch to " + to +
                         "?",
                     MessageIcon::Question,
                     MessageButtons::YesNo,
                     {}};
    expected.labels = {{Answer::Yes, "Switch to " + to}, {Answer::No, "Keep " + from}};
    // No is the default, so accepting the question without choosing keeps the present code.
    expected.defaultAnswer = Answer::No;
    const std::optional<Message> asked = rugbyCodeSwitchQuestion(b.db(), c.toLeague);
    ASSERT_TRUE(asked);
    // The text is compared on its own first so that a wording mismatch is easy to read; the full
    // comparison then covers the icon, buttons, labels and default answer.
    EXPECT_EQ(asked->text, expected.text);
    EXPECT_EQ(*asked, expected);
  }
}

}  // namespace
}  // namespace ovalbook
