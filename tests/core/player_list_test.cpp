/*
 * Drives the player list as its window would: build a database, open a PlayerList on it, send
 * selections, filters, ticks and answers, then compare the tree and the stored records. Deleting
 * takes two calls, pressDelete for the question and confirmDelete for the answer, and acts on the
 * node selected before. Editing runs through a shared EditContext: the list puts the player's
 * number there, a PlayerEditor works on it, and playerEditorClosed tells the list whether
 * something was saved. The builder numbers records from 1 in order of creation, and keys such as
 * P1 and C2 carry those numbers, so the order of builder calls matters.
 */
#include "matches/player_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "matches/edit_context.h"
#include "matches/player_editor.h"
#include "reference/lookups.h"
#include "store/formatting.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::PlayerSpec;

// Day, month, year. Handed to the editors as the current date, so the results do not depend on the
// day the tests run.
constexpr CalendarDate kToday{15, 6, 2026};

// "key text [x]" for a node, children indented below it: the tree as a reader sees it.
void describe(const PlayerTreeNode& node, const std::string& indent,
              std::vector<std::string>& out) {
  // A trailing " +" marks an expanded node. Trailing blanks of the text are cut, so the expected
  // strings need no padding.
  out.push_back(indent + node.key + " " + trimRight(node.text) + (node.ticked ? " [x]" : "") +
                (node.expanded ? " +" : ""));
  // Children are written whether or not the node is expanded: a collapsed club lacks the " +" but
  // its players still follow it.
  for (const PlayerTreeNode& child : node.children) describe(child, indent + "  ", out);
}
// Covers the unfiltered tree. The filter tests pass the nodes of shownNodes() to the other
// overload instead.
std::vector<std::string> describe(const PlayerList& list) {
  std::vector<std::string> out;
  for (const PlayerTreeNode& node : list.nodes()) describe(node, "", out);
  return out;
}

class PlayerListTest : public ::testing::Test {
 protected:
  // The numbers at the line ends are the record numbers that the tests rely on. "#" is the name of
  // a freed slot, so club 3 and player 5 must not show up. Players 3, 4 and 7 have no usable club,
  // each for another reason: club 0, a number beyond the table, and a freed club. A new record
  // here shifts the numbers that the tests add after it.
  void SetUp() override {
    b.club("Wanderers");                                                                      // 1
    b.club("Rovers");                                                                         // 2
    b.club("#");                                                                              // 3
    b.club("Eagles");                                                                         // 4
    b.player(PlayerSpec{.reportName = "J Smith", .lastName = "Smith", .firstName = "John"});  // 1
    b.player(PlayerSpec{
        .reportName = "Z Adams", .lastName = "adams", .firstName = "Zed", .active = 0});  // 2
    b.player(PlayerSpec{.reportName = "Nobody", .club = 0});                              // 3
    b.player(PlayerSpec{.reportName = "Far Away", .club = 9});                            // 4
    b.player("#", 2);                                                                     // 5
    b.player(PlayerSpec{
        .reportName = "R Brown", .lastName = "Brown", .firstName = "Ron", .club = 2});  // 6
    b.player(PlayerSpec{.reportName = "Lost", .club = 3});                              // 7
  }
  DatabaseBuilder b;
  EditContext context;
};

// Four players listed as "Abbott, David" (three of them under one club): each shows his club
// and date of birth, while a name listed once shows nothing more.
TEST_F(PlayerListTest, AlikeNamesShowClubAndDateOfBirth) {
  // Only club and date vary, so the four listed names are identical. The fixture ends at player 7,
  // hence the numbers from 8 on.
  auto abbott = [&](int club, const std::string& born) {
    b.player(PlayerSpec{.reportName = "D Abbott",
                        .lastName = "Abbott",
                        .firstName = "David",
                        .club = club,
                        .dateOfBirth = born});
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
  // A missing part drops out together with its comma: P9 has no date and P11 no club. P1 shows
  // that the detail is filled in for a name listed once too; it is the alike flag that tells the
  // two cases apart.
  const Case cases[] = {
      {"P8", true, "Wanderers, 04-Jul-1990"},
      {"P9", true, "Wanderers"},
      {"P10", true, "Rovers, 11-Feb-1985"},
      {"P11", true, "01-Jan-2000"},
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
    // confirmDelete works on the selected player, so each round selects, asks and answers in that
    // order. The namesakes go from four to one, and the flag of the last one has to be worked out
    // anew although his own record did not change.
    list.select(key);
    list.pressDelete();
    ASSERT_TRUE(list.confirmDelete(Answer::Yes).ok());
  }
  EXPECT_FALSE(list.find("P11")->alike);
}

TEST_F(PlayerListTest, FilterShowsMatchingPlayersUnderTheirOpenedClubs) {
  b.player(PlayerSpec{.reportName = "R Smythe",
                      .lastName = "Smythe",
                      .firstName = "Rob",
                      .club = 2,
                      .dateOfBirth = "18/05/1999"});  // 8
  struct Case {
    std::string filter;
    std::vector<std::string> shown;
  };
  // The typed text may match a name, a club or a date of birth. "rovers" matches the club and so
  // keeps both its players, while "05/1999" is found inside 18/05/1999. A club with a match is
  // shown opened, even Rovers, which is collapsed in the full tree; a player without a club stands
  // at the top level.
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
    // Blanks alone count as no filter. The sizes compare top-level nodes, clubs and clubless
    // players together.
    list.setFilter("  ");
    EXPECT_EQ(list.shownNodes().size(), list.nodes().size()) << "an empty filter shows all";
  }
}

// The filter folds case and accents by the database's own encoding; the typed text comes in
// that encoding too, as the window stores it.
TEST(PlayerListSearch, FindsNamesWithoutRegardToCaseOrAccentsInEitherEncoding) {
  struct Case {
    TextEncoding encoding;
    std::string filter;
    std::vector<std::string> shown;
  };
  // The same name in two encodings: the accented letters take two bytes each in UTF-8 and one byte
  // in Windows-1252. A hex escape takes in every hex digit after it, so the letter that follows
  // one must not be a to f.
  const std::string muller = "M\xC3\xBCller, Zo\xC3\xAB";
  const std::string mullerCodePage = "M\xFCller, Zo\xEB";
  // Upper-case accented letters must fold too: "zo\xCB" has to find the stored "Zo\xEB". "kowhai"
  // matches the club, so both players stay, in name order, which puts player 2 before player 1.
  const Case cases[] = {
      {TextEncoding::Utf8, "ngata", {"C1 K\xC5\x8Dwhai +", "  P1 Ng\xC4\x81ta, T\xC4\x81ne [x]"}},
      {TextEncoding::Utf8,
       "NG\xC4\x80TA",
       {"C1 K\xC5\x8Dwhai +", "  P1 Ng\xC4\x81ta, T\xC4\x81ne [x]"}},
      {TextEncoding::Utf8, "muller", {"C1 K\xC5\x8Dwhai +", "  P2 " + muller + " [x]"}},
      {TextEncoding::Utf8,
       "kowhai",
       {"C1 K\xC5\x8Dwhai +", "  P2 " + muller + " [x]", "  P1 Ng\xC4\x81ta, T\xC4\x81ne [x]"}},
      {TextEncoding::Windows1252, "muller", {"C1 Koln +", "  P2 " + mullerCodePage + " [x]"}},
      {TextEncoding::Windows1252, "zo\xCB", {"C1 Koln +", "  P2 " + mullerCodePage + " [x]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    const bool utf8 = c.encoding == TextEncoding::Utf8;
    // The encoding belongs to the whole database, so every case builds its own and stores the
    // names as bytes of that encoding.
    DatabaseBuilder b(false, c.encoding);
    // Windows-1252 has no vowels with a macron, so that database gets plain spellings for this
    // club and for the first player.
    const int club = b.club(utf8 ? "K\xC5\x8Dwhai" : "Koln");
    b.player(PlayerSpec{.reportName = "T Ngata",
                        .lastName = utf8 ? "Ng\xC4\x81ta" : "Ngata",
                        .firstName = utf8 ? "T\xC4\x81ne" : "Tane",
                        .club = club});
    b.player(PlayerSpec{.reportName = "Z Muller",
                        .lastName = utf8 ? "M\xC3\xBCller" : "M\xFCller",
                        .firstName = utf8 ? "Zo\xC3\xAB" : "Zo\xEB",
                        .club = club});
    EditContext context;
    PlayerList list(b.db(), context);
    list.setFilter(c.filter);
    std::vector<std::string> shown;
    for (const PlayerTreeNode& node : list.shownNodes()) describe(node, "", shown);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(PlayerListTest, OpeningBuildsTheClubTree) {
  PlayerList list(b.db(), context);
  // Clubs come in record order, their players by name without regard to case: by plain byte values
  // "adams" would sort after "Smith". Players without a usable club follow at the top level in
  // record order, and they open without a tick although they are built with the same active
  // default as Smith.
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
  // Opening selects nothing, so delete and edit have no player to work on until select is called.
  EXPECT_EQ(list.selectedKey(), "");
  EXPECT_TRUE(list.isOpen());
}

TEST_F(PlayerListTest, TheAllowedClubIsExpandedOrElseTheFirst) {
  struct Case {
    int allowedClub;
    std::vector<bool> expanded;  // C1, C2, C4
  };
  // Only 0 falls back to the first club. Club 3 is a freed slot without a node, so choosing it
  // leaves every club collapsed.
  const Case cases[] = {{0, {true, false, false}},
                        {2, {false, true, false}},
                        {4, {false, false, true}},
                        {3, {false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allowedClub);
    // Set before the list is built, because the expanded state is read from a newly opened list.
    b.header().setAllowedClub(c.allowedClub);
    PlayerList list(b.db(), context);
    std::vector<bool> expanded;
    for (const char* key : {"C1", "C2", "C4"}) expanded.push_back(list.find(key)->expanded);
    EXPECT_EQ(expanded, c.expanded);
  }
}

TEST(DeletePlayer, FreesTheSlotAndTakesHisRowsAway) {
  DatabaseBuilder b;
  b.club("Wanderers");
  b.team("Wanderers A", 1);
  b.team("Rovers A", 1);
  for (int i = 1; i <= 6; ++i)
    b.player(PlayerSpec{.reportName = "P" + std::to_string(i), .lastName = "L", .histTries = i});
  // The first number of a row is the player, the other five are his figures. Player 5 is the one
  // deleted below; player 4's rows must survive.
  const ScorecardRow scored{5, 2, 1, 0, 1, 3};
  const ScorecardRow other{4, 1, 0, 0, 0, 0};
  // A side without rows gets no scorecard, so these three matches make four cards: two for the
  // first, one for each of the others.
  b.match({.home = {other, scored}, .away = {ScorecardRow{6, 0, 0, 0, 0, 0}}});
  b.match({.home = {scored}});
  b.match({.away = {other, other, scored}});

  deletePlayer(b.db(), 5);
  EXPECT_TRUE(b.db().databaseModified);
  // Deleting only renames the record to "#" and keeps it in place. The count stays 6 and the other
  // players keep their numbers, which the scorecards refer to.
  PlayerRecord freed = b.db().readRecord<PlayerRecord>(5);
  EXPECT_EQ(trimRight(freed.reportName()), "#");
  EXPECT_EQ(freed.histTries(), 5) << "the other fields keep their values";
  EXPECT_EQ(b.db().recordCount(TableKind::Players), 6);

  // No figures are left behind without a name: his rows are empty rows.
  std::vector<std::vector<ScorecardRow>> rows;
  for (const ScorecardRecord& card : b.db().readAll<ScorecardRecord>())
    rows.push_back({card.row(1), card.row(2), card.row(3)});
  const ScorecardRow none{};
  EXPECT_EQ(rows, (std::vector<std::vector<ScorecardRow>>{
                      {other, none, none},
                      {ScorecardRow{6, 0, 0, 0, 0, 0}, none, none},
                      {none, none, none},
                      {other, other, none},
                  }));

  EditContext context;
  PlayerEditor editor(b.db(), context, true, kToday);
  editor.setText(PlayerBox::ReportName, "Newcomer");
  editor.setText(PlayerBox::LastName, "New");
  // The argument is a position in the editor's club list, not a club number.
  editor.chooseClub(0);
  ASSERT_TRUE(editor.savePlayer().ok());
  // This reuse is why the rows had to be emptied: a row still naming player 5 would now credit the
  // newcomer with the old player's figures.
  EXPECT_EQ(context.currentPlayer, 5) << "the freed slot is given to the next new player";
}

// Smith (player 1) plays in matches 1 and 2, captains match 2 and is named in a deleted match
// and on a row past "Players per team"; match 3 does not name him. A try is 4, a goal 2.
class PlayerWithMatchesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeaderRecord& h = b.header();
    // Makes row 20, filled further down, a hidden row.
    h.setPlayersPerTeam(13);
    const float points[] = {4, 2, 2, 1};
    for (int i = 0; i < 4; ++i) h.setScorePoints(i, points[i]);
    // Smith's 2 tries and Jones's 1 give 12, Brown's try gives 4. Without Smith it is 4-4, so the
    // stored result has to change from 1 to 3.
    first = b.match({.homeTeam = wanderersA,
                     .awayTeam = roversA,
                     .date = "12/03/2027",
                     .result = 1,  // the scores' own result: a home win, 12-4
                     .home = {{smith, 2, 0, 0, 0, 0}, {jones, 1, 0, 0, 0, 0}},
                     .away = {{brown, 1, 0, 0, 0, 0}}});
    // Smith's line holds no figures, so the score stays 4-8 without him, yet the match still
    // counts as one he played in.
    second = b.match({.homeTeam = wanderersA,
                      .awayTeam = roversA,
                      .date = "19/03/2027",
                      .result = 0,  // "No result", the user's choice
                      .home = {{jones, 1, 0, 0, 0, 0}, {smith, 0, 0, 0, 0, 0}},
                      .away = {{brown, 2, 0, 0, 0, 0}},
                      .homeCaptain = smith,
                      .manOfMatch = smith});
    untouched = b.match({.homeTeam = wanderersA,
                         .awayTeam = roversA,
                         .date = "26/03/2027",
                         .result = 2,
                         .home = {{jones, 0, 1, 0, 0, 0}},
                         .away = {{brown, 1, 0, 0, 0, 0}}});
    const int deleted =
        b.match({.homeTeam = wanderersA, .awayTeam = roversA, .home = {{smith, 5, 0, 0, 0, 0}}});
    // Read before the next line overwrites the match: the freed record no longer leads to its
    // scorecard, whose rows still name Smith.
    deletedCard = b.db().readRecord<MatchRecord>(deleted).scorecard(1);
    b.db().writeRecord(deleted, MatchRecord::freedRecord());
    // A hidden row of match 3's away card names him (left over from a larger squad size).
    const std::int32_t awayCard = b.db().readRecord<MatchRecord>(untouched).scorecard(3);
    // The record is a copy, so the changed row reaches the database only with writeRecord.
    ScorecardRecord card = b.db().readRecord<ScorecardRecord>(awayCard);
    card.setRow(20, {smith, 1, 0, 0, 0, 0});
    b.db().writeRecord(awayCard, card);
    hiddenRowCard = awayCard;
    // Cleared last, so that a true value seen in a test comes from the code under test and not
    // from this setup.
    b.db().databaseModified = false;
  }

  // Members are initialised in the order they are declared, before SetUp runs. The builder must
  // come first, then clubs, then the teams and players that use their numbers. Smith is made first
  // of the players, hence "P1" in the tests.
  DatabaseBuilder b;
  int wanderers = b.club("Wanderers");
  int rovers = b.club("Rovers");
  int wanderersA = b.team("Wanderers A", wanderers);
  int roversA = b.team("Rovers A", rovers);
  int smith = b.player(PlayerSpec{
      .reportName = "J Smith", .lastName = "Smith", .firstName = "John", .club = wanderers});
  int jones = b.player(PlayerSpec{.reportName = "B Jones", .lastName = "Jones", .club = wanderers});
  int brown = b.player(PlayerSpec{.reportName = "T Brown", .lastName = "Brown", .club = rovers});
  int first = 0, second = 0, untouched = 0;
  std::int32_t deletedCard = 0, hiddenRowCard = 0;
  EditContext context;

  std::vector<MatchRecord> matches() { return b.db().readAll<MatchRecord>(); }
  std::vector<ScorecardRecord> cards() { return b.db().readAll<ScorecardRecord>(); }
};

TEST_F(PlayerWithMatchesTest, ThePlanCountsHisMatchesAndTheirScoresWithoutHim) {
  const PlayerRemoval plan = planPlayerRemoval(b.db(), smith);
  EXPECT_EQ(plan.name, "Smith, John");
  EXPECT_EQ(plan.club, "Wanderers");
  ASSERT_EQ(plan.matches.size(), 2u);
  // The two pairs are the score before and after the removal, and the last two numbers the result
  // before and after.
  EXPECT_EQ(plan.matches[0],
            (PlayerMatch{first, "12/03/2027 Wanderers A v Rovers A", {12, 4}, {4, 4}, 1, 3}));
  EXPECT_EQ(plan.matches[1],
            (PlayerMatch{second, "19/03/2027 Wanderers A v Rovers A", {4, 8}, {4, 8}, 0, 0}));
  const std::int32_t firstHome = b.db().readRecord<MatchRecord>(first).scorecard(1);
  const std::int32_t secondHome = b.db().readRecord<MatchRecord>(second).scorecard(1);
  // More cards than matches: the hidden row and the deleted match do not count as games he played,
  // but their cards are listed so that the deletion clears them as well.
  EXPECT_EQ(plan.scorecards, (std::vector<int>{firstHome, secondHome, hiddenRowCard, deletedCard}));
  EXPECT_FALSE(b.db().databaseModified) << "planning writes nothing";

  // With the Rovers as the "Allow Players for" club, the Wanderers' score is the one typed.
  b.header().setAllowedClub(rovers);
  // No points were typed in for the home side, so it reads 0, not the 4 that Jones's try would
  // give. The Rovers' 4 still comes from their scorecard.
  EXPECT_EQ(planPlayerRemoval(b.db(), smith).matches[0].scoreAfter,
            (std::array<long long, 2>{0, 4}));
}

TEST_F(PlayerWithMatchesTest, TheQuestionNamesHimAndOffersMakeInactiveFirst) {
  PlayerList list(b.db(), context);
  ASSERT_TRUE(list.select("P1"));
  Message question{
      "Do you really want to delete this player?\n\nSmith, John (Wanderers) has played in 2 "
      "matches.\n\nMake Inactive keeps him and every record of his matches, and leaves him out "
      "of the lists of active players. Delete and Remove from 2 Matches takes his lines out of "
      "those scorecards: the matches' scores then count only the players left.",
      MessageIcon::Question,
      MessageButtons::YesNoCancel,
      {}};
  // The standard answers stay and only their captions change, so for a player with matches
  // Answer::No means Make Inactive.
  question.labels = {{Answer::No, "Make Inactive"},
                     {Answer::Yes, "Delete and Remove from 2 Matches"}};
  question.defaultAnswer = Answer::No;
  EXPECT_EQ(list.pressDelete(), question);

  // Taken after the question was asked, so the comparisons at the end cover both the cancelled and
  // the Make Inactive answer.
  const std::vector<MatchRecord> matchesBefore = matches();
  const std::vector<ScorecardRecord> cardsBefore = cards();
  // Cancel, and the close box, change nothing.
  ASSERT_TRUE(list.confirmDelete(Answer::Cancel).ok());
  EXPECT_FALSE(b.db().databaseModified);
  EXPECT_TRUE(list.find("P1")->ticked);

  // Make Inactive keeps every record.
  list.pressDelete();
  const Result<PlayerDeleteOutcome> inactive = list.confirmDelete(Answer::No);
  ASSERT_TRUE(inactive.ok());
  EXPECT_EQ(inactive->notice, std::nullopt);
  EXPECT_EQ(b.db().readRecord<PlayerRecord>(smith).active(), 0);
  EXPECT_EQ(trimRight(b.db().readRecord<PlayerRecord>(smith).reportName()), "J Smith");
  EXPECT_FALSE(list.find("P1")->ticked);
  EXPECT_EQ(matches(), matchesBefore);
  EXPECT_EQ(cards(), cardsBefore);
}

TEST_F(PlayerWithMatchesTest, DeleteAndRemoveTakesHimOutAndSaysWhichMatchesChange) {
  PlayerList list(b.db(), context);
  ASSERT_TRUE(list.select("P1"));
  list.pressDelete();
  const std::vector<MatchRecord> matchesBefore = matches();
  const Result<PlayerDeleteOutcome> removed = list.confirmDelete(Answer::Yes);
  ASSERT_TRUE(removed.ok());
  // The first match names a new result because its score went from 12-4 to 4-4. The second keeps
  // both its score and the result chosen by the user, so no result is mentioned.
  EXPECT_EQ(removed->notice,
            (Message{"Smith, John has been deleted and taken out of 2 matches:\n"
                     "12/03/2027 Wanderers A v Rovers A: 12-4, now 4-4, result now Match Drawn\n"
                     "19/03/2027 Wanderers A v Rovers A: 4-8, score unchanged",
                     MessageIcon::Information,
                     MessageButtons::Ok,
                     {}}));
  EXPECT_EQ(list.find("P1"), nullptr);
  EXPECT_TRUE(b.db().databaseModified);
  EXPECT_EQ(trimRight(b.db().readRecord<PlayerRecord>(smith).reportName()), "#");

  // No row anywhere names him, hidden rows and deleted matches' cards included.
  for (const ScorecardRecord& card : cards())
    for (int j = 1; j < ScorecardRecord::kRows; ++j) EXPECT_NE(card.row(j).player, smith) << j;
  const MatchRecord firstAfter = b.db().readRecord<MatchRecord>(first);
  const MatchRecord secondAfter = b.db().readRecord<MatchRecord>(second);
  // His row is emptied where it stands and the rows below do not move up: Jones stays in row 2.
  const ScorecardRecord firstHome = b.db().readRecord<ScorecardRecord>(firstAfter.scorecard(1));
  EXPECT_EQ(firstHome.row(1), ScorecardRow{});
  EXPECT_EQ(firstHome.row(2), (ScorecardRow{jones, 1, 0, 0, 0, 0}))
      << "the others keep their lines";
  EXPECT_EQ(firstAfter.result(), 3);
  EXPECT_EQ(secondAfter.result(), 0);
  // Cleared like the rows, since the freed number can go to a new player, who would otherwise
  // appear as captain and man of the match.
  EXPECT_EQ(secondAfter.homeCaptain(), 0);
  EXPECT_EQ(secondAfter.manOfMatch(), 0);
  // Records count from 1 and the vector from 0. The hidden row was on this match's card, so the
  // match record itself must not change.
  EXPECT_EQ(b.db().readRecord<MatchRecord>(untouched),
            matchesBefore[static_cast<std::size_t>(untouched - 1)]);
}

TEST_F(PlayerWithMatchesTest, ALongListOfMatchesGoesIntoTheDetails) {
  for (int i = 0; i < 11; ++i)
    b.match({.homeTeam = wanderersA,
             .awayTeam = roversA,
             .date = "02/04/2027",
             .home = {{smith, 0, 0, 0, 0, 0}}});
  PlayerList list(b.db(), context);
  ASSERT_TRUE(list.select("P1"));
  // The 11 added matches and the 2 of the fixture make 13. Asking also has to come before the
  // answer given below.
  ASSERT_EQ(list.pressDelete()->labelOf(Answer::Yes), "Delete and Remove from 13 Matches");
  const Result<PlayerDeleteOutcome> removed = list.confirmDelete(Answer::Yes);
  ASSERT_TRUE(removed.ok() && removed->notice);
  const Message& notice = *removed->notice;
  // Ten matches are listed in the text and the other 3 are counted, while the details hold a line
  // break for each of the 13.
  EXPECT_TRUE(notice.text.ends_with("\n... and 3 more (Show Details lists them all)"))
      << notice.text;
  EXPECT_EQ(std::count(notice.details.begin(), notice.details.end(), '\n'), 13);
}

TEST_F(PlayerListTest, DeleteAsksAndRemovesTheNode) {
  const Message noPlayer = plainMessage("You need to select a player to delete");
  PlayerList list(b.db(), context);
  EXPECT_EQ(list.pressDelete(), noPlayer) << "nothing selected";
  ASSERT_TRUE(list.select("C1"));
  EXPECT_EQ(list.pressDelete(), noPlayer) << "a club node";

  // A player without matches: Yes or No, and No is what Enter answers.
  ASSERT_TRUE(list.select("P1"));
  Message question{
      "Do you really want to delete this player?\n\nSmith, John (Wanderers) has "
      "not played in any match.",
      MessageIcon::Question,
      MessageButtons::YesNo,
      {}};
  // Enter must not delete, so the default is moved to No.
  question.defaultAnswer = Answer::No;
  EXPECT_EQ(list.pressDelete(), question);
  // With no matches, No simply keeps the player as he is, unlike the three-button question, where
  // the same answer makes him inactive.
  static_cast<void>(list.confirmDelete(Answer::No));
  EXPECT_NE(list.find("P1"), nullptr);
  EXPECT_EQ(b.db().readRecord<PlayerRecord>(1).active(), 1) << "not made inactive either";
  EXPECT_FALSE(b.db().databaseModified);

  // The selection survives a No, so the same question comes up again without another select.
  EXPECT_EQ(list.pressDelete(), question);
  const Result<PlayerDeleteOutcome> deleted = list.confirmDelete(Answer::Yes);
  ASSERT_TRUE(deleted.ok());
  EXPECT_EQ(deleted->notice, std::nullopt);
  EXPECT_EQ(list.find("P1"), nullptr);
  // The selected node is gone, so the selection is cleared with it.
  EXPECT_EQ(list.selectedKey(), "");
  EXPECT_EQ(trimRight(b.db().readRecord<PlayerRecord>(1).reportName()), "#");
  EXPECT_TRUE(b.db().databaseModified);

  // A player of no club, or of a club beyond the table, is named alone.
  ASSERT_TRUE(list.select("P3"));
  EXPECT_EQ(list.pressDelete()->text,
            "Do you really want to delete this player?\n\nNobody has not played in any match.");
  ASSERT_TRUE(list.select("P4"));
  EXPECT_EQ(list.pressDelete()->text,
            "Do you really want to delete this player?\n\nFar Away has not played in any match.");
}

TEST_F(PlayerListTest, EditOpensTheEditorForPlayersOnly) {
  PlayerList list(b.db(), context);
  PlayerListStep step = list.edit();
  EXPECT_EQ(step.message, plainMessage("You need to select a player to edit"))
      << "nothing selected";
  EXPECT_FALSE(step.showPlayerEditor);

  list.select("C2");
  step = list.edit();
  // Unlike delete, which asks for a player when a club is selected, edit stays silent.
  EXPECT_EQ(step.message, std::nullopt) << "a club node does nothing";
  EXPECT_FALSE(step.showPlayerEditor);

  list.select("P1");
  step = list.edit();
  EXPECT_EQ(step.message, std::nullopt);
  EXPECT_TRUE(step.showPlayerEditor);
  // This number is how the editor learns whom to open.
  EXPECT_EQ(context.currentPlayer, 1);
}

TEST_F(PlayerListTest, SavedEditMovesTheNodeToItsNewClub) {
  PlayerList list(b.db(), context);
  list.select("P1");
  ASSERT_TRUE(list.edit().showPlayerEditor);
  PlayerEditor editor(b.db(), context, true, kToday);
  // Positions follow the sorted club names without the freed slot: Eagles 0, Rovers 1, Wanderers
  // 2.
  ASSERT_TRUE(editor.chooseClub(1));  // Rovers, after Eagles in the sorted list
  editor.setText(PlayerBox::FirstName, "Jack");
  ASSERT_TRUE(editor.savePlayer().ok());
  // The editor writes to the database only; this call makes the list take over the new name and
  // club. The node moves to its sorted place under Rovers, the club stays collapsed and the
  // selection stays on the player.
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
  // A leftover number, to show that newPlayer resets it to 0. Otherwise the editor would work on
  // player 6.
  context.currentPlayer = 6;
  list.newPlayer();
  EXPECT_EQ(context.currentPlayer, 0);
  {
    PlayerEditor cancelled(b.db(), context, true, kToday);
    cancelled.cancel();
    // saved() is false after a cancel, so the tree must keep the nine lines it opened with.
    list.playerEditorClosed(cancelled.saved());
  }
  EXPECT_EQ(describe(list).size(), 9u);

  list.newPlayer();
  PlayerEditor editor(b.db(), context, true, kToday);
  editor.setText(PlayerBox::ReportName, "A Able");
  editor.setText(PlayerBox::LastName, "Able");
  editor.setText(PlayerBox::FirstName, "Al");
  editor.chooseClub(2);  // Wanderers
  ASSERT_TRUE(editor.savePlayer().ok());
  ASSERT_EQ(context.currentPlayer, 5) << "the freed slot";
  list.playerEditorClosed(true);
  // Looked up after the editor has closed, to see the updated tree. "Able" sorts before "adams"
  // and "Smith", so the new node comes first.
  const PlayerTreeNode* wanderers = list.find("C1");
  ASSERT_EQ(wanderers->children.size(), 3u);
  EXPECT_EQ(wanderers->children[0].key, "P5");
  EXPECT_EQ(trimRight(wanderers->children[0].text), "Able, Al");
  EXPECT_TRUE(wanderers->children[0].ticked);
}

TEST_F(PlayerListTest, TickingStoresTheActiveStateAtOnce) {
  PlayerList list(b.db(), context);
  // Writes straight to the player's record, with no separate save step in the list.
  static_cast<void>(list.tick("P1", false));
  EXPECT_EQ(b.db().readRecord<PlayerRecord>(1).active(), 0);
  EXPECT_FALSE(list.find("P1")->ticked);
  EXPECT_TRUE(b.db().databaseModified) << "so leaving the program offers to save";

  static_cast<void>(list.tick("P3", false));
  EXPECT_EQ(b.db().readRecord<PlayerRecord>(3).active(), 0) << "top-level players too";
  static_cast<void>(list.tick("P2", true));
  EXPECT_EQ(b.db().readRecord<PlayerRecord>(2).active(), 1);

  // A club has no active state to store, so the call leaves its node unticked.
  static_cast<void>(list.tick("C2", true));
  EXPECT_FALSE(list.find("C2")->ticked) << "club nodes ignore their box";
}

TEST_F(PlayerListTest, CloseRetiresPlayerEntriesOfTheDictionary) {
  b.dictionaryEntry("Pla", "Smithy", "J Smith");
  b.dictionaryEntry("Pla", "Ghost", "Nobody Here");
  b.dictionaryEntry("Clu", "W", "No Such Club");
  PlayerList list(b.db(), context);
  // Closing looks up the player entries by report name. "J Smith" exists and stays; "Nobody Here"
  // does not, so that entry's kind is blanked while the record keeps its place. The club entry
  // also points nowhere but is left alone, being of another kind.
  static_cast<void>(list.close());
  EXPECT_FALSE(list.isOpen());
  std::string codes;
  for (const DictionaryRecord& e : b.db().readAll<DictionaryRecord>()) codes += e.kindCode() + "|";
  EXPECT_EQ(codes, "Pla|   |Clu|");
}

}  // namespace
}  // namespace ovalbook
