#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "matches/match_details.h"
#include "matches/match_list.h"
#include "matches/player_list.h"
#include "matches/scorecard_editor.h"
#include "reference/list_editor.h"
#include "store/database_file.h"
#include "store/recovery_journal.h"
#include "store/settings_form.h"
#include "store/undo_step.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::PlayerSpec;
using testing::TempFolder;

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Everything undo must give back: every working file byte for byte (its length included) and
// the header, but for where the sections start, which each save lays out anew.
std::string workingImage(const Database& db) {
  HeaderRecord header = db.header;
  for (const TableInfo& info : kTables) header.setStart(info.kind, 0);
  std::string image(header.bytes().begin(), header.bytes().end());
  for (const TableInfo& info : kTables) {
    const std::vector<std::uint8_t> bytes = db.store().readFile(info.kind);
    image += "|" + std::to_string(bytes.size()) + ":" + std::string(bytes.begin(), bytes.end());
  }
  return image;
}

// Two clubs' teams, a player of each who have played one match together, and a spare club.
struct Club {
  DatabaseBuilder b;
  EditContext context;
  int smith, jones;
  Club() {
    b.club("Riverside");
    b.club("Eastwood");
    b.club("Harbour");
    b.team("Riverside A", 1);
    b.team("Eastwood A", 2);
    smith = b.player(PlayerSpec{.reportName = "J Smith", .lastName = "Smith", .firstName = "John"});
    jones = b.player(
        PlayerSpec{.reportName = "P Jones", .lastName = "Jones", .firstName = "Pat", .club = 2});
    b.match(MatchSpec{.date = "12/03/2027",
                      .result = 1,
                      .home = {{smith, 2, 1, 0, 0, 0}},
                      .away = {{jones, 1, 0, 0, 0, 0}}});
    b.match(MatchSpec{.date = "19/03/2027", .home = {{smith, 1, 0, 0, 0, 0}}});
  }
  Database& db() { return b.db(); }
  UndoHistory& history() { return *b.db().undoHistory(); }
};

void addClub(Database& db, const std::string& name) {
  ListEditor editor(db, ListKind::Clubs);
  ASSERT_EQ(editor.addNew(), ListEditor::Dialog::EnterName);
  editor.nameEntry().setName(name);
  editor.nameEntry().ok();
  ASSERT_TRUE(editor.dialogClosed().ok());
  ASSERT_TRUE(editor.close().ok());
}

void deleteClub(Database& db, const std::string& name) {
  ListEditor editor(db, ListKind::Clubs);
  for (std::size_t i = 0; i < editor.entries().size(); ++i)
    if (editor.entries()[i].starts_with(name)) editor.select(static_cast<int>(i));
  ASSERT_TRUE(editor.pressDelete().has_value());
  ASSERT_TRUE(editor.confirmDelete(Answer::Yes).ok());
}

void newMatchWithScorecard(Database& db, EditContext& context) {
  context.currentMatch = 0;
  MatchDetails match(db, context, {1, 5, 2027});
  ASSERT_TRUE(match.chooseTeam(Side::Home, match.teams(Side::Home).indexOfRecord(1)));
  ASSERT_TRUE(match.chooseTeam(Side::Away, match.teams(Side::Away).indexOfRecord(2)));
  ASSERT_TRUE(match.pressDetails(Side::Home).ok());
  {
    ScorecardEditor card(db, context, match.teamEntryForSlot(1));
    card.openPlayerList(1);
    ASSERT_TRUE(card.choosePlayer(1, card.line(1).player.indexOfRecord(1)));
    card.setBoxText(1, ScoreColumn::Tries, "3");
    ASSERT_TRUE(card.saveScorecard().ok());
  }
  ASSERT_TRUE(match.saveMatch().ok());
}

// Every command that changes the database is one step, named for what it did: undone, the
// working files, the header and the saved file are exactly what they were; redone, exactly what
// the command made of them.
TEST(UndoHistory, EveryCommandIsOneStepUndoneAndRedoneExactly) {
  struct Case {
    const char* name;
    std::function<void(Club&)> command;
  };
  const Case cases[] = {
      {"Delete Match 12/03/2027 Riverside A v Eastwood A",
       [](Club& c) { deleteMatches(c.db(), {1}); }},
      {"Delete 2 Matches",
       [](Club& c) {
         MatchList list(c.db(), c.context);
         list.selectRows({0, 1});
         ASSERT_TRUE(list.answerDelete(Answer::Yes).ok());
       }},
      {"Delete All Matches", [](Club& c) { deleteAllMatches(c.db()); }},
      {"Delete Player Smith, John", [](Club& c) { deletePlayer(c.db(), c.smith); }},
      {"Make Inactive Smith, John", [](Club& c) { setPlayerActive(c.db(), c.smith, false); }},
      {"Settings",
       [](Club& c) {
         SettingsForm form = loadSettingsForm(c.db(), false);
         form.title = "Renamed";
         applySettingsForm(form, c.db());
       }},
      {"Add Club Wanderers", [](Club& c) { addClub(c.db(), "Wanderers"); }},
      {"Delete Club Harbour", [](Club& c) { deleteClub(c.db(), "Harbour"); }},
      {"New Match 01/05/2027 Riverside A v Eastwood A",
       [](Club& c) { newMatchWithScorecard(c.db(), c.context); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Club club;
    const std::string before = fileBytes(club.b.save("before.obd"));
    const std::string workingBefore = workingImage(club.db());
    club.db().databaseModified = false;
    c.command(club);
    ASSERT_EQ(club.history().undoName(), c.name);
    EXPECT_EQ(club.history().undoCount(), 1u) << "one step, however many records it wrote";
    const std::string after = fileBytes(club.b.save("after.obd"));
    const std::string workingAfter = workingImage(club.db());
    ASSERT_NE(after, before);

    club.db().databaseModified = false;
    ASSERT_TRUE(club.history().undo().ok());
    EXPECT_TRUE(club.db().databaseModified);
    EXPECT_EQ(club.history().redoName(), c.name);
    EXPECT_FALSE(club.history().canUndo());
    EXPECT_TRUE(workingImage(club.db()) == workingBefore);
    EXPECT_TRUE(fileBytes(club.b.save("undone.obd")) == before);

    ASSERT_TRUE(club.history().redo().ok());
    EXPECT_TRUE(workingImage(club.db()) == workingAfter);
    EXPECT_TRUE(fileBytes(club.b.save("redone.obd")) == after);
    EXPECT_EQ(club.history().undoName(), c.name);
  }
}

TEST(UndoHistory, StepsNestAndAStepThatChangesNothingIsDropped) {
  Club club;
  {
    UndoStep outer(club.db(), "Outer");
    {
      const UndoStep inner(club.db(), "Inner");
      setPlayerActive(club.db(), club.smith, false);
    }
    EXPECT_FALSE(club.history().canUndo()) << "nothing to undo while a step is open";
    setPlayerActive(club.db(), club.jones, false);
    outer.rename("Both Inactive");
  }
  EXPECT_EQ(club.history().undoCount(), 1u);
  EXPECT_EQ(club.history().undoName(), "Both Inactive");
  {
    const UndoStep nothing(club.db(), "Nothing");
    // Writing a record as it already is changes nothing.
    club.db().writeRecord(1, club.db().readRecord<PlayerRecord>(1));
  }
  EXPECT_EQ(club.history().undoCount(), 1u);
  ASSERT_TRUE(club.history().undo().ok());
  EXPECT_EQ(club.db().readRecord<PlayerRecord>(club.smith).active(), 1);
  EXPECT_EQ(club.db().readRecord<PlayerRecord>(club.jones).active(), 1);
}

TEST(UndoHistory, ANewStepClearsWhatCouldBeRedone) {
  Club club;
  setPlayerActive(club.db(), club.smith, false);
  setPlayerActive(club.db(), club.jones, false);
  ASSERT_TRUE(club.history().undo().ok());
  EXPECT_EQ(club.history().redoName(), "Make Inactive Jones, Pat");
  deleteMatches(club.db(), {2});
  EXPECT_FALSE(club.history().canRedo());
  EXPECT_EQ(club.history().undoName(), "Delete Match 19/03/2027 Riverside A v Eastwood A");
  ASSERT_TRUE(club.history().undo().ok());
  EXPECT_EQ(club.history().undoName(), "Make Inactive Smith, John");
  EXPECT_EQ(club.db().readRecord<PlayerRecord>(club.jones).active(), 1);
}

// Undo puts back the header bytes its step changed, and only those: what was set since by
// something that is no step (a save lays out the sections anew) stays.
TEST(UndoHistory, OnlyTheHeaderBytesOfTheStepGoBack) {
  Club club;
  {
    const UndoStep step(club.db(), "Title");
    club.db().header.setDatabaseTitle("Renamed");
  }
  club.db().header.setHtmlFilePrefix("abc");
  ASSERT_TRUE(club.history().undo().ok());
  EXPECT_EQ(club.db().header.databaseTitle().substr(0, 7), "no titl");
  EXPECT_EQ(club.db().header.htmlFilePrefix(), "abc");
  ASSERT_TRUE(club.history().redo().ok());
  EXPECT_EQ(club.db().header.databaseTitle().substr(0, 7), "Renamed");
}

// A record written past the end of its file is taken back by cutting the file back, unless
// something else has lengthened it since.
TEST(UndoHistory, ARecordPastTheEndIsTakenBackByCuttingTheFile) {
  Club club;
  const std::uint64_t clubs = club.db().store().fileSize(TableKind::Clubs);
  addClub(club.db(), "Wanderers");
  ASSERT_GT(club.db().store().fileSize(TableKind::Clubs), clubs);
  ASSERT_TRUE(club.history().undo().ok());
  EXPECT_EQ(club.db().store().fileSize(TableKind::Clubs), clubs);
  EXPECT_EQ(club.db().recordCount(TableKind::Clubs), 3);
}

// The last steps are kept, the oldest dropped; a database opened in its place, New or a discard
// forgets them all.
TEST(UndoHistory, KeepsTheLastStepsAndForgetsThemForAnotherDatabase) {
  Club club;
  for (std::size_t i = 0; i < UndoHistory::kMaxSteps + 5; ++i)
    setPlayerActive(club.db(), club.smith, i % 2 == 1);
  EXPECT_EQ(club.history().undoCount(), UndoHistory::kMaxSteps);
  const std::string saved = club.b.save();
  EXPECT_TRUE(std::filesystem::exists(club.history().filePath()));
  ASSERT_TRUE(isDone(openDatabaseFile(club.db(), saved)));
  EXPECT_FALSE(club.history().canUndo());
  EXPECT_FALSE(std::filesystem::exists(club.history().filePath()));

  setPlayerActive(club.db(), club.smith, false);
  club.db().discardAll();
  EXPECT_FALSE(club.history().canUndo());
  EXPECT_FALSE(std::filesystem::exists(club.history().filePath()));
}

// The player list tidies the name dictionary as it closes: what it retires goes with the step
// before it, and comes back when that step is undone. A write made outside any step also joins
// the last step, so that undoing that step cannot overwrite it.
TEST(UndoHistory, TidyingAndWritesOutsideAStepJoinTheLastStep) {
  Club club;
  const int entry = club.b.dictionaryEntry("Pla", "Paddy", "P Jones");
  const std::string working = workingImage(club.db());
  {
    PlayerList list(club.db(), club.context);
    ASSERT_TRUE(list.select("P2"));
    ASSERT_TRUE(list.pressDelete());
    ASSERT_TRUE(list.confirmDelete(Answer::Yes).ok());
    ASSERT_TRUE(list.close().ok());
  }
  ASSERT_EQ(club.db().readRecord<DictionaryRecord>(entry).kindCode(), "   ");
  EXPECT_EQ(club.history().undoCount(), 1u);
  ASSERT_TRUE(club.history().undo().ok());
  EXPECT_TRUE(workingImage(club.db()) == working);
  ASSERT_TRUE(club.history().redo().ok());

  PlayerRecord smith = club.db().readRecord<PlayerRecord>(club.smith);
  smith.setRating(7);
  club.db().writeRecord(club.smith, smith);
  EXPECT_EQ(club.history().undoCount(), 1u);
  ASSERT_TRUE(club.history().undo().ok());
  EXPECT_EQ(club.db().readRecord<PlayerRecord>(club.smith).rating(), 1);
  EXPECT_EQ(trimRight(club.db().readRecord<PlayerRecord>(club.jones).reportName()), "P Jones");
}

// A step that replaces whole tables (as an import would) is undone whole.
TEST(UndoHistory, ReplacedTablesAreUndoneWhole) {
  Club club;
  const std::string working = workingImage(club.db());
  {
    const UndoStep step(club.db(), "Replace");
    setPlayerActive(club.db(), club.smith, false);
    std::vector<std::vector<std::uint8_t>> images(kTables.size());
    images[static_cast<std::size_t>(TableKind::Clubs)] = std::vector<std::uint8_t>(300, 'x');
    club.db().store().replaceAll(images);
    club.db().setRecordCount(TableKind::Clubs, 1);
  }
  ASSERT_TRUE(club.history().undo().ok());
  EXPECT_TRUE(workingImage(club.db()) == working);
}

// The history lives beside the working files: a run that did not close leaves it, and the
// start that recovers the working files can still undo and redo its steps. A step cut short as
// the run was killed is left out.
TEST(UndoHistory, ARecoveredDatabaseCanStillUndoItsSteps) {
  Club club;
  const std::string file = club.b.save("club.obd");
  TempFolder home;
  const std::filesystem::path work = home.path() / "work";
  auto saveBytes = [&](Database& db, const char* name) {
    const std::string path = (home.path() / name).string();
    EXPECT_TRUE(isDone(writeDatabaseFile(db, path)));
    return fileBytes(path);
  };
  std::string before, working, afterSteps;
  {
    Database killed(work);
    ASSERT_TRUE(isDone(openDatabaseFile(killed, file)));
    before = saveBytes(killed, "before.obd");
    working = workingImage(killed);
    deleteMatches(killed, {1});
    setPlayerActive(killed, club.smith, false);
    ASSERT_TRUE(killed.undoHistory()->undo().ok());
    afterSteps = workingImage(killed);
    RecoveryJournal(work).record(killed);
  }  // as a killed run leaves them: the working files, the journal and the history stay
  {
    // The start of a step being appended as the run was killed.
    std::ofstream torn(work / UndoHistory::kFileName, std::ios::binary | std::ios::app);
    torn.write("\x40\0\0\0garbage", 11);
  }

  Database db(work);
  const std::optional<RecoveryJournal::Pending> pending = RecoveryJournal(work).pending();
  ASSERT_TRUE(pending);
  static_cast<void>(RecoveryJournal::restore(db, *pending));
  EXPECT_TRUE(workingImage(db) == afterSteps);
  ASSERT_EQ(db.undoHistory()->undoName(), "Delete Match 12/03/2027 Riverside A v Eastwood A");
  ASSERT_EQ(db.undoHistory()->redoName(), "Make Inactive Smith, John");
  ASSERT_TRUE(db.undoHistory()->undo().ok());
  EXPECT_TRUE(workingImage(db) == working);
  EXPECT_TRUE(saveBytes(db, "undone.obd") == before);

  // The history read back is written anew, without the torn end, at the next change.
  ASSERT_TRUE(db.undoHistory()->redo().ok());
  db.undoHistory()->restore();
  EXPECT_EQ(db.undoHistory()->undoCount(), 1u);
  EXPECT_EQ(db.undoHistory()->redoCount(), 1u);
}

}  // namespace
}  // namespace ovalbook
