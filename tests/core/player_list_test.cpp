/*
 * Builds small databases, drives the player tree over them, and checks the tree as indented text
 * and the stored records read back. The list and the player editor share an EditContext, whose
 * currentPlayer names the record being edited, 0 standing for a new player. An edit runs select,
 * edit, the editor's savePlayer, then playerEditorClosed with whether it saved. A deletion runs
 * select, pressDelete for the question, then confirmDelete with the answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matches/edit_context.h"
#include "matches/player_editor.h"
#include "matches/player_list.h"
#include "reference/lookups.h"
#include "store/formatting.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::PlayerSpec;

constexpr CalendarDate kToday{15, 6, 2026};

// "key text [x]" for a node, children indented below it: the tree as a reader sees it.
void describe(const PlayerTreeNode& node, const std::string& indent, std::vector<std::string>& out) {
  // trimRight drops trailing blanks, so expected lines need no padding. The " +" comes after the
  // tick: a node both ticked and expanded would end in "[x] +".
  out.push_back(indent + node.key + " " + trimRight(node.text) + (node.ticked ? " [x]" : "") +
                (node.expanded ? " +" : ""));
  for (const PlayerTreeNode& child : node.children) describe(child, indent + "  ", out);
}
std::vector<std::string> describe(const PlayerList& list) {
  std::vector<std::string> out;
  for (const PlayerTreeNode& node : list.nodes()) describe(node, "", out);
  return out;
}

// Record numbers follow the order of adding and make up the node keys: P1 is player 1, C2 is club
// 2. A record added in the middle of SetUp would shift the keys and numbers the tests use; players
// a test adds itself start at 8.
class PlayerListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    b.club("Wanderers");  // 1
    b.club("Rovers");     // 2
    // A name of "#" marks a freed slot, so club 3 gets no node while Eagles still counts as club
    // 4.
    b.club("#");          // 3
    b.club("Eagles");     // 4
    b.player(PlayerSpec{.reportName = "J Smith", .lastName = "Smith", .firstName = "John"});  // 1
    b.player(PlayerSpec{.reportName = "Z Adams", .lastName = "adams", .firstName = "Zed",
                        .active = 0});                                                     // 2
    // Three ways to end up without a club node: club 0, club 9 beyond the four stored, and, in
    // player 7, the freed club 3. All three players are listed at the top level.
    b.player(PlayerSpec{.reportName = "Nobody", .club = 0});                               // 3
    b.player(PlayerSpec{.reportName = "Far Away", .club = 9});                             // 4
    // The freed player slot: it has no node, and the next new player is stored in it.
    b.player("#", 2);                                                                      // 5
    b.player(PlayerSpec{.reportName = "R Brown", .lastName = "Brown", .firstName = "Ron",
                        .club = 2});                                                       // 6
    b.player(PlayerSpec{.reportName = "Lost", .club = 3});                                 // 7
  }
  DatabaseBuilder b;
  EditContext context;
};

// Four players listed as "Abbott, David" (three of them under one club): each shows his club
// and date of birth, while a name listed once shows nothing more.
TEST_F(PlayerListTest, AlikeNamesShowClubAndDateOfBirth) {
  auto abbott = [&](int club, const std::string& born) {
    b.player(PlayerSpec{.reportName = "D Abbott", .lastName = "Abbott", .firstName = "David",
                        .club = club, .dateOfBirth = born});
  };
  abbott(1, "04/07/1990");  // 8
  abbott(1, "");            // 9
  abbott(2, "11/02/1985");  // 10
  abbott(0, "01/01/2000");  // 11
  PlayerList list(b.db(), context);
  struct Case {
    std::string key;
    bool alike;
    std::string detail;
  };
  // Club and date are joined only when both are there: P9 has no date, P11 no club. P1 has a
  // detail too, so it is alike, not an empty detail, that tells whether to show it.
  const Case cases[] = {
      {"P8", true, "Wanderers, 04/07/1990"}, {"P9", true, "Wanderers"},
      {"P10", true, "Rovers, 11/02/1985"},   {"P11", true, "01/01/2000"},
      {"P1", false, "Wanderers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const PlayerTreeNode* node = list.find(c.key);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->alike, c.alike);
    EXPECT_EQ(node->detail, c.detail);
  }
  // Deleting all but one leaves him plain again.
  for (const char* key : {"P8", "P9", "P10"}) {
    list.select(key);
    list.pressDelete();
    ASSERT_TRUE(list.confirmDelete(Answer::Yes).ok());
  }
  // P11 itself was not touched: his mark has to be worked out again when the others of the same
  // name go.
  EXPECT_FALSE(list.find("P11")->alike);
}

TEST_F(PlayerListTest, FilterShowsMatchingPlayersUnderTheirOpenedClubs) {
  b.player(PlayerSpec{.reportName = "R Smythe", .lastName = "Smythe", .firstName = "Rob",
                      .club = 2, .dateOfBirth = "18/05/1999"});  // 8
  struct Case {
    std::string filter;
    std::vector<std::string> shown;
  };
  // Matching ignores case and accepts part of a name, club or date of birth: "sm" finds Smith and
  // Smythe, "rovers" brings in both players of that club. Clubs with a match are shown expanded,
  // even Rovers, which is closed in the unfiltered tree; the others are dropped.
  const Case cases[] = {
      {"SMITH", {"C1 Wanderers +", "  P1 Smith, John [x]"}},
      {"sm", {"C1 Wanderers +", "  P1 Smith, John [x]", "C2 Rovers +", "  P8 Smythe, Rob [x]"}},
      {"rovers", {"C2 Rovers +", "  P6 Brown, Ron [x]", "  P8 Smythe, Rob [x]"}},
      {"05/1999", {"C2 Rovers +", "  P8 Smythe, Rob [x]"}},
      {"nobody", {"P3 Nobody"}},
      {"nothing like it", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    PlayerList list(b.db(), context);
    list.setFilter(c.filter);
    std::vector<std::string> shown;
    for (const PlayerTreeNode& node : list.shownNodes()) describe(node, "", shown);
    EXPECT_EQ(shown, c.shown);
    list.setFilter("  ");
    EXPECT_EQ(list.shownNodes().size(), list.nodes().size()) << "an empty filter shows all";
  }
}

TEST_F(PlayerListTest, OpeningBuildsTheClubTree) {
  PlayerList list(b.db(), context);
  // Clubs and top-level players keep record order, while players inside a club are sorted by name
  // without regard to case, so "adams" precedes "Smith". Top-level players are expected without
  // [x], although P3 is built with the same default active state as the ticked P1.
  EXPECT_EQ(describe(list), (std::vector<std::string>{
                                "C1 Wanderers +",
                                "  P2 adams, Zed",
                                "  P1 Smith, John [x]",
                                "C2 Rovers",
                                "  P6 Brown, Ron [x]",
                                "C4 Eagles",
                                "P3 Nobody",
                                "P4 Far Away",
                                "P7 Lost",
                            }));
  EXPECT_EQ(list.selectedKey(), "");
  EXPECT_TRUE(list.isOpen());
}

TEST_F(PlayerListTest, TheAllowedClubIsExpandedOrElseTheFirst) {
  struct Case {
    int allowedClub;
    std::vector<bool> expanded;  // C1, C2, C4
  };
  // 0 names no club, so the first is expanded. Club 3 is freed and has no node: nothing is
  // expanded, and the first club does not step in for it.
  const Case cases[] = {{0, {true, false, false}}, {2, {false, true, false}},
                        {4, {false, false, true}}, {3, {false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allowedClub);
    b.header().setAllowedClub(c.allowedClub);
    PlayerList list(b.db(), context);
    std::vector<bool> expanded;
    for (const char* key : {"C1", "C2", "C4"}) expanded.push_back(list.find(key)->expanded);
    EXPECT_EQ(expanded, c.expanded);
  }
}

TEST(DeletePlayer, FreesTheSlotAndEmptiesHisScorecardRows) {
  DatabaseBuilder b;
  b.club("Wanderers");
  b.team("Wanderers A", 1);
  b.team("Rovers A", 1);
  for (int i = 1; i <= 6; ++i)
    b.player(PlayerSpec{.reportName = "P" + std::to_string(i), .lastName = "L", .histTries = i});
  const ScorecardRow scored{5, 2, 1, 0, 1, 3};
  const ScorecardRow other{4, 1, 0, 0, 0, 0};
  // A side without rows gets no scorecard, so these three matches store four cards: match 1 home
  // and away, match 2 home, match 3 away.
  b.match({.home = {other, scored}, .away = {ScorecardRow{6, 0, 0, 0, 0, 0}}});
  b.match({.home = {scored}});
  b.match({.away = {other, other, scored}});

  deletePlayer(b.db(), 5);
  EXPECT_TRUE(b.db().databaseModified);
  PlayerRecord freed = b.db().readRecord<PlayerRecord>(5);
  EXPECT_EQ(trimRight(freed.reportName()), "#");
  EXPECT_EQ(freed.histTries(), 5) << "the other fields keep their values";
  // The count stays at 6: the slot is only marked free, so the other players keep their numbers
  // and the scorecard rows still point at the right ones.
  EXPECT_EQ(b.db().recordCount(TableKind::Players), 6);

  // Only the player number is cleared; the row keeps its scores and its place.
  ScorecardRow emptied = scored;
  emptied.player = 0;
  std::vector<std::vector<ScorecardRow>> rows;
  for (const ScorecardRecord& card : b.db().readAll<ScorecardRecord>())
    rows.push_back({card.row(1), card.row(2), card.row(3)});
  const ScorecardRow none{};
  EXPECT_EQ(rows, (std::vector<std::vector<ScorecardRow>>{
                      {other, emptied, none},
                      {ScorecardRow{6, 0, 0, 0, 0, 0}, none, none},
                      {emptied, none, none},
                      {other, other, emptied},
                  }));

  EditContext context;
  PlayerEditor editor(b.db(), context, true, kToday);
  editor.setText(PlayerBox::ReportName, "Newcomer");
  editor.setText(PlayerBox::LastName, "New");
  editor.chooseClub(0);
  ASSERT_TRUE(editor.savePlayer().ok());
  EXPECT_EQ(context.currentPlayer, 5) << "the freed slot is given to the next new player";
}

TEST_F(PlayerListTest, DeleteAsksAndRemovesTheNode) {
  const Message noPlayer = plainMessage("You need to select a player to delete");
  PlayerList list(b.db(), context);
  EXPECT_EQ(list.pressDelete(), noPlayer) << "nothing selected";
  ASSERT_TRUE(list.select("C1"));
  EXPECT_EQ(list.pressDelete(), noPlayer) << "a club node";

  ASSERT_TRUE(list.select("P1"));
  const Message question{"Do you really want to delete this player?", MessageIcon::Question,
                         MessageButtons::YesNo, {}};
  EXPECT_EQ(list.pressDelete(), question);
  // Answering No writes nothing and keeps the selection: the next pressDelete asks again without a
  // new select.
  list.confirmDelete(Answer::No);
  EXPECT_NE(list.find("P1"), nullptr);
  EXPECT_FALSE(b.db().databaseModified);

  EXPECT_EQ(list.pressDelete(), question);
  list.confirmDelete(Answer::Yes);
  EXPECT_EQ(list.find("P1"), nullptr);
  EXPECT_EQ(list.selectedKey(), "");
  EXPECT_EQ(trimRight(b.db().readRecord<PlayerRecord>(1).reportName()), "#");
  EXPECT_TRUE(b.db().databaseModified);
}

TEST_F(PlayerListTest, EditOpensTheEditorForPlayersOnly) {
  PlayerList list(b.db(), context);
  PlayerListStep step = list.edit();
  EXPECT_EQ(step.message, plainMessage("You need to select a player to edit")) << "nothing selected";
  EXPECT_FALSE(step.showPlayerEditor);

  list.select("C2");
  step = list.edit();
  EXPECT_EQ(step.message, std::nullopt) << "a club node does nothing";
  EXPECT_FALSE(step.showPlayerEditor);

  list.select("P1");
  step = list.edit();
  EXPECT_EQ(step.message, std::nullopt);
  EXPECT_TRUE(step.showPlayerEditor);
  EXPECT_EQ(context.currentPlayer, 1);
}

TEST_F(PlayerListTest, SavedEditMovesTheNodeToItsNewClub) {
  PlayerList list(b.db(), context);
  list.select("P1");
  ASSERT_TRUE(list.edit().showPlayerEditor);
  PlayerEditor editor(b.db(), context, true, kToday);
  ASSERT_TRUE(editor.chooseClub(1));  // Rovers, after Eagles in the sorted list
  editor.setText(PlayerBox::FirstName, "Jack");
  ASSERT_TRUE(editor.savePlayer().ok());
  // The editor has already stored the record; this call makes the tree follow it. P1 leaves
  // Wanderers and lands after Brown under Rovers, which stays closed although it now holds the
  // selected player.
  list.playerEditorClosed(editor.saved());
  EXPECT_EQ(describe(list), (std::vector<std::string>{
                                "C1 Wanderers +",
                                "  P2 adams, Zed",
                                "C2 Rovers",
                                "  P6 Brown, Ron [x]",
                                "  P1 Smith, Jack [x]",
                                "C4 Eagles",
                                "P3 Nobody",
                                "P4 Far Away",
                                "P7 Lost",
                            }));
  EXPECT_EQ(list.selectedKey(), "P1");
}

TEST_F(PlayerListTest, NewPlayerIsAddedUnderHisClubWhenSaved) {
  PlayerList list(b.db(), context);
  // A number other than 0 shows that newPlayer resets the context, so the editor does not open
  // player 6.
  context.currentPlayer = 6;
  list.newPlayer();
  EXPECT_EQ(context.currentPlayer, 0);
  {
    PlayerEditor cancelled(b.db(), context, true, kToday);
    cancelled.cancel();
    list.playerEditorClosed(cancelled.saved());
  }
  EXPECT_EQ(describe(list).size(), 9u);

  list.newPlayer();
  PlayerEditor editor(b.db(), context, true, kToday);
  editor.setText(PlayerBox::ReportName, "A Able");
  editor.setText(PlayerBox::LastName, "Able");
  editor.setText(PlayerBox::FirstName, "Al");
  // A position in the sorted choice, not a club number: Eagles 0, Rovers 1, Wanderers 2. The freed
  // club 3 is not offered, or "#" would push the others up by one.
  editor.chooseClub(2);  // Wanderers
  ASSERT_TRUE(editor.savePlayer().ok());
  ASSERT_EQ(context.currentPlayer, 5) << "the freed slot";
  list.playerEditorClosed(true);
  const PlayerTreeNode* wanderers = list.find("C1");
  ASSERT_EQ(wanderers->children.size(), 3u);
  // "Able" sorts ahead of "adams", and the new player starts ticked without the test asking for
  // it.
  EXPECT_EQ(wanderers->children[0].key, "P5");
  EXPECT_EQ(trimRight(wanderers->children[0].text), "Able, Al");
  EXPECT_TRUE(wanderers->children[0].ticked);
}

TEST_F(PlayerListTest, TickingStoresTheActiveStateAtOnce) {
  PlayerList list(b.db(), context);
  list.tick("P1", false);
  EXPECT_EQ(b.db().readRecord<PlayerRecord>(1).active(), 0);
  EXPECT_FALSE(list.find("P1")->ticked);
  EXPECT_TRUE(b.db().databaseModified) << "so leaving the program offers to save";

  list.tick("P3", false);
  EXPECT_EQ(b.db().readRecord<PlayerRecord>(3).active(), 0) << "top-level players too";
  list.tick("P2", true);
  EXPECT_EQ(b.db().readRecord<PlayerRecord>(2).active(), 1);

  list.tick("C2", true);
  EXPECT_FALSE(list.find("C2")->ticked) << "club nodes ignore their box";
}

TEST_F(PlayerListTest, CloseRetiresPlayerEntriesOfTheDictionary) {
  // "J Smith" is the report name of player 1, so this entry stays. "Nobody Here" only begins like
  // the name of player 3 and is retired: its kind code turns to blanks, but it keeps its slot. The
  // "Clu" entry stays though no such club exists, since closing the player list retires "Pla"
  // entries alone.
  b.dictionaryEntry("Pla", "Smithy", "J Smith");
  b.dictionaryEntry("Pla", "Ghost", "Nobody Here");
  b.dictionaryEntry("Clu", "W", "No Such Club");
  PlayerList list(b.db(), context);
  list.close();
  EXPECT_FALSE(list.isOpen());
  std::string codes;
  for (const DictionaryRecord& e : b.db().readAll<DictionaryRecord>()) codes += e.kindCode() + "|";
  EXPECT_EQ(codes, "Pla|   |Clu|");
}

}  // namespace
}  // namespace ovalbook
