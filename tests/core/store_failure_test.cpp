// Every window command that writes to the working store, run on a store whose disk is full:
// the command returns the failure as a message and leaves the window and the table counts as
// they were, instead of letting an exception unwind through the window system.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "matches/edit_context.h"
#include "matches/match_details.h"
#include "matches/match_list.h"
#include "matches/player_editor.h"
#include "matches/player_list.h"
#include "matches/scorecard_editor.h"
#include "reference/list_editor.h"
#include "store/message.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;

// Two clubs with a team and a player each, and one match with a home scorecard.
struct Fixture {
  DatabaseBuilder b;
  int wanderers = b.club("Wanderers");
  int rovers = b.club("Rovers");
  int wanderersA = b.team("Wanderers A", wanderers);
  int roversA = b.team("Rovers A", rovers);
  int smith = b.player("Smith", wanderers);
  int brown = b.player("Brown", rovers);
  int oval = b.ground("Oval");
  int match = b.match(
      MatchSpec{.homeTeam = wanderersA, .awayTeam = roversA, .home = {{smith, 1, 0, 0, 0, 0}}});
  EditContext context;

  Database& db() { return b.db(); }

  // From here on every write fails as on a full disk: each working file becomes the system's
  // always-full device (reads from it give zero bytes).
  void fillTheDisk() {
    for (const TableInfo& table : kTables) {
      const std::filesystem::path file = db().filePath(table.kind);
      std::filesystem::remove(file);
      std::filesystem::create_symlink("/dev/full", file);
    }
  }

  std::vector<std::int32_t> counts() {
    std::vector<std::int32_t> all;
    for (const TableInfo& table : kTables) all.push_back(db().recordCount(table.kind));
    return all;
  }
};

struct Case {
  const char* command;
  // Opens the window's model and makes the user's changes, then fills the disk, runs the
  // command and checks that the window is as it was. The message is returned.
  std::function<std::optional<Message>(Fixture&)> run;
};

void chooseTeams(MatchDetails& m, const Fixture& f) {
  ASSERT_TRUE(m.chooseTeam(Side::Home, m.teams(Side::Home).indexOfRecord(f.wanderersA)));
  ASSERT_TRUE(m.chooseTeam(Side::Away, m.teams(Side::Away).indexOfRecord(f.roversA)));
}

const Case kCases[] = {
    {"match details OK on a new match",
     [](Fixture& f) {
       f.context.currentMatch = 0;
       MatchDetails m(f.db(), f.context, CalendarDate{15, 6, 2026});
       chooseTeams(m, f);
       f.fillTheDisk();
       std::optional<Message> message = m.saveMatch().failureIfAny();
       EXPECT_EQ(f.context.currentMatch, 0);
       EXPECT_TRUE(m.changed());
       return message;
     }},
    {"match details Details on a side without a scorecard",
     [](Fixture& f) {
       f.context.currentMatch = 0;
       MatchDetails m(f.db(), f.context, CalendarDate{15, 6, 2026});
       chooseTeams(m, f);
       f.fillTheDisk();
       std::optional<Message> message = m.pressDetails(Side::Away).failureIfAny();
       EXPECT_EQ(f.context.matchScorecards[3], 0);
       return message;
     }},
    {"scorecard OK",
     [](Fixture& f) {
       f.context.currentMatch = f.match;
       MatchDetails m(f.db(), f.context, CalendarDate{15, 6, 2026});
       EXPECT_TRUE(m.pressDetails(Side::Home).ok());
       ScorecardEditor card(f.db(), f.context, m.teamEntryForSlot(f.context.scorecardSlot));
       card.setBoxText(1, ScoreColumn::Tries, "3");
       f.fillTheDisk();
       std::optional<Message> message = card.saveScorecard().failureIfAny();
       EXPECT_TRUE(card.changed());
       return message;
     }},
    {"player editor OK on a new player",
     [](Fixture& f) {
       f.context.currentPlayer = 0;
       PlayerEditor editor(f.db(), f.context, true, CalendarDate{15, 6, 2026});
       editor.setText(PlayerBox::ReportName, "J Green");
       editor.setText(PlayerBox::LastName, "Green");
       EXPECT_TRUE(editor.chooseClub(1));
       f.fillTheDisk();
       std::optional<Message> message = editor.savePlayer().failureIfAny();
       EXPECT_TRUE(editor.isOpen());
       EXPECT_TRUE(editor.changed());
       EXPECT_EQ(f.context.currentPlayer, 0);
       return message;
     }},
    {"player list Delete",
     [](Fixture& f) {
       PlayerList list(f.db(), f.context);
       EXPECT_TRUE(list.select("P1"));
       EXPECT_TRUE(list.pressDelete().has_value());
       f.fillTheDisk();
       std::optional<Message> message = list.confirmDelete(Answer::Yes).failureIfAny();
       EXPECT_NE(list.find("P1"), nullptr);
       return message;
     }},
    {"player list active box",
     [](Fixture& f) {
       PlayerList list(f.db(), f.context);
       f.fillTheDisk();
       std::optional<Message> message = list.tick("P1", false).failureIfAny();
       EXPECT_TRUE(list.find("P1")->ticked);
       return message;
     }},
    {"match list Delete",
     [](Fixture& f) {
       MatchList list(f.db(), f.context);
       list.selectRows({0});
       f.fillTheDisk();
       std::optional<Message> message = list.answerDelete(Answer::Yes).failureIfAny();
       EXPECT_EQ(list.rows().size(), 1u);
       EXPECT_EQ(list.selection(), std::vector<int>{0});
       return message;
     }},
    {"list editor Delete",
     [](Fixture& f) {
       ListEditor editor(f.db(), ListKind::Grounds);
       EXPECT_TRUE(editor.select(0));
       EXPECT_TRUE(editor.pressDelete().has_value());
       f.fillTheDisk();
       std::optional<Message> message = editor.confirmDelete(Answer::Yes).failureIfAny();
       EXPECT_EQ(editor.entries().size(), 1u);
       return message;
     }},
    {"list editor Close",
     [](Fixture& f) {
       ListEditor editor(f.db(), ListKind::Clubs);
       f.fillTheDisk();
       std::optional<Message> message = editor.close().failureIfAny();
       EXPECT_TRUE(editor.isOpen());
       EXPECT_EQ(editor.entries().size(), 2u);
       return message;
     }},
};

TEST(StoreFailure, EveryWriteCommandReturnsTheFailureAndChangesNothing) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.command);
    Fixture f;
    const auto countsBefore = f.counts();
    std::optional<Message> message = c.run(f);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->icon, MessageIcon::Critical);
    EXPECT_NE(message->text.find("No space left on device"), std::string::npos) << message->text;
    EXPECT_EQ(f.counts(), countsBefore);
  }
}

}  // namespace
}  // namespace ovalbook
