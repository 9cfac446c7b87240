/*
 * Drives the scorecard editor for one side of a match from opening to closing and compares what it
 * shows with what reaches the database. A test usually fills a small database, points an edit
 * context at a side, opens an editor, then picks players and types into boxes as a user would.
 * Rows and header settings are put in place before the editor is opened, because opening fills the
 * lines from the stored record. Edits stay in the editor until saveScorecard accepts them, so many
 * tests read the record back to prove that a refusal wrote nothing. The list building and the
 * search for a doubled player are also called directly, without an editor.
 */
#include "matches/scorecard_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reference/lookups.h"
#include "store/formatting.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::PlayerSpec;

// A list entry carries the visible name, a run of spaces and then the record number. The caption
// test expects just "Wanderers A" from this text, so the padding and number must be cut off again.
const std::string kTeamEntry = "Wanderers A" + std::string(50, ' ') + " 1";

// The Wanderers (club 1) against the Rovers (club 2), with active, inactive and freed players.
struct Fixture {
  // Must stay the first member: the initializers below run in declaration order and call it to
  // create their records.
  DatabaseBuilder b;
  int wanderers = b.club("Wanderers");
  int rovers = b.club("Rovers");
  int wanderersA = b.team("Wanderers A", wanderers);
  int roversA = b.team("Rovers A", rovers);
  int smith = b.player(PlayerSpec{
      .reportName = "Smith", .lastName = "Smith", .firstName = "John", .club = wanderers});
  int jones = b.player(PlayerSpec{.reportName = "Jones", .club = wanderers, .active = 0});
  int brown = b.player("Brown", rovers);
  // A player named "#" stands for a freed slot: the lists leave him out, and figures stored under
  // his number show as "(no player)".
  int freed = b.player("#", wanderers);
  int adams = b.player("Adams", wanderers);
  // The editor writes back into this context (the new scorecard's number, the reset current
  // player), so tests can read those results here, and the fixture has to outlive its editors.
  EditContext context;

  Fixture() {
    context.scorecardSlot = 1;
    context.scoringClub = wanderers;
    context.opposingClub = rovers;
  }
  Database& db() { return b.db(); }
  ScorecardEditor open() { return ScorecardEditor(db(), context, kTeamEntry); }
  // A match whose home side has a scorecard with these rows; the context points at it.
  void homeCard(const std::vector<ScorecardRow>& rows) {
    // Call this before open(). An editor that is already open has filled its lines from whatever
    // record the slot named then.
    int match = b.match(MatchSpec{.homeTeam = wanderersA, .awayTeam = roversA, .home = rows});
    context.matchScorecards[1] = db().readRecord<MatchRecord>(match).scorecard(1);
  }
};

// Chooses the player for a line as the user does: open the line's list, pick the entry.
void pick(ScorecardEditor& s, int line, const std::string& entry) {
  // The list has to be opened first: until then a line holds at most its own player's entry, so
  // other names could not be found. The entry must match in full, number included, and the player
  // must pass the current filter. A failed ASSERT here leaves this helper but not the test that
  // called it.
  s.openPlayerList(line);
  const std::vector<std::string>& entries = s.line(line).player.entries;
  auto it = std::find(entries.begin(), entries.end(), entry);
  ASSERT_NE(it, entries.end()) << entry;
  ASSERT_TRUE(s.choosePlayer(line, static_cast<int>(it - entries.begin())));
}

TEST(ScorecardOpen, ASideWithoutAScorecardGetsABlankOneAtOnce) {
  Fixture f;
  f.homeCard({{f.smith, 1, 0, 0, 0, 0}});
  f.context.scorecardSlot = 3;
  ScorecardEditor s = f.open();
  // The home card took record 1, so the blank one for slot 3 is appended as record 2.
  EXPECT_EQ(s.scorecardNumber(), 2);
  EXPECT_EQ(f.context.matchScorecards[3], 2);
  EXPECT_EQ(f.db().recordCount(TableKind::Scorecards), 2);
  EXPECT_EQ(f.db().readRecord<ScorecardRecord>(2), ScorecardRecord());
  // Adding the blank record on opening does not mark the database as modified, so a user who
  // merely looks has nothing to save.
  EXPECT_FALSE(f.db().databaseModified);
  // Opened again (the window was cancelled), the same record is used.
  EXPECT_EQ(openScorecard(f.db(), f.context), 2);
  EXPECT_EQ(f.db().recordCount(TableKind::Scorecards), 2);
}

TEST(ScorecardOpen, LinesShowTheirPlayersOrNoPlayerAndLinesPastTheSideAreHidden) {
  Fixture f;
  f.b.header().setPlayersPerTeam(13);
  // Line 2 holds figures without a player (a try typed with no player chosen, or a player
  // deleted before deleting took his rows away). Line 3 names a freed slot, line 4 a number
  // beyond the table, line 6 nobody and no figures.
  f.homeCard({{f.smith, 2, 3, 1, 1, 4},
              {0, 5, 5, 5, 5, 5},
              {f.freed, 1, 0, 0, 0, 0},
              {99, 0, 0, 0, 0, 2},
              {f.jones, -1, 0, 0, 0, 0},
              {0, 0, 0, 0, 0, 0},
              {f.freed, 0, 0, 0, 0, 0}});
  ScorecardEditor s = f.open();
  EXPECT_EQ(s.caption(), "Wanderers A");
  EXPECT_EQ(s.linesUsed(), 13);
  // Before its list is opened, a line offers a single entry, that of its own player, which is also
  // the chosen one.
  EXPECT_EQ(s.line(1).player.entries, std::vector<std::string>{playerEntry(f.db(), f.smith)});
  EXPECT_EQ(s.line(1).player.chosen, 0);
  // Tries, Con, Pen, Att, DG.
  EXPECT_EQ(s.line(1).boxes, (std::array<std::string, 5>{"2", "3", "1", "4", "1"}));
  const std::array<std::string, 5> shown[] = {
      {"5", "5", "5", "5", "5"}, {"1", "0", "0", "0", "0"}, {"0", "0", "0", "2", "0"}};
  for (int j : {2, 3, 4}) {
    SCOPED_TRACE(j);
    EXPECT_EQ(s.line(j).player.entries, std::vector<std::string>{"(no player)"});
    EXPECT_TRUE(s.line(j).showsNoPlayer());
    EXPECT_EQ(s.line(j).boxes, shown[j - 2]);
  }
  EXPECT_EQ(s.line(5).box(ScoreColumn::Tries), "-1");
  // With every figure zero there is nothing to keep, so a line without a player and one naming a
  // freed slot both come up wholly empty, without noughts in the boxes.
  for (int j : {6, 7}) {
    EXPECT_TRUE(s.line(j).player.entries.empty()) << j;
    EXPECT_EQ(s.line(j).boxes, (std::array<std::string, 5>{})) << j;
  }
  for (int j = 1; j <= ScorecardEditor::kLines; ++j) EXPECT_EQ(s.line(j).visible, j <= 13) << j;
  // Filling the lines, including those turned into "(no player)", must not count as an edit, or
  // closing at once would raise the question about unsaved changes.
  EXPECT_FALSE(s.changed());
}

TEST(ScorecardOpen, GoalsModeHidesPenaltiesAndRenamesConversions) {
  Fixture f;
  EXPECT_FALSE(f.open().goalsCombined());
  EXPECT_EQ(f.open().conversionHeading(), "Con");
  EXPECT_EQ(f.open().conversionLegend(), "Con=Conversions");
  EXPECT_TRUE(f.open().penaltyShown());
  // Zero means that conversions and penalties are counted together as goals. The conversion column
  // then takes the goals and the penalty column disappears.
  f.b.header().setSeparateGoals(0);
  ScorecardEditor s = f.open();
  EXPECT_TRUE(s.goalsCombined());
  EXPECT_EQ(s.conversionHeading(), " G");
  EXPECT_EQ(s.conversionLegend(), "G=Goals");
  EXPECT_FALSE(s.penaltyShown());
}

// Active offers the club's active players, All adds its inactive ones such as Jones, and Global
// adds other clubs' players such as Brown. The blank entry comes first, then the names in
// alphabetical order.
TEST(ScorecardPlayers, EachFilterOffersItsPlayers) {
  struct Case {
    PlayerFilter filter;
    std::string current;
    std::vector<std::string> expected;  // report names; "" the blank entry
  } cases[] = {
      {PlayerFilter::Active, "", {"", "Adams", "Smith"}},
      {PlayerFilter::All, "", {"", "Adams", "Jones", "Smith"}},
      {PlayerFilter::Global, "", {"", "Adams", "Brown", "Jones", "Smith"}},
      // The line's own player stays offered (once), whatever the filter.
      {PlayerFilter::Active, "Brown", {"", "Adams", "Brown", "Smith"}},
      {PlayerFilter::Global, "Smith", {"", "Adams", "Brown", "Jones", "Smith"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.filter));
    Fixture f;
    const int current = c.current.empty() ? 0 : findPlayer(f.db(), c.current);
    const std::string currentEntry = current == 0 ? "" : playerEntry(f.db(), current);
    std::vector<std::string> expected;
    std::vector<int> records;
    for (const std::string& name : c.expected) {
      records.push_back(name.empty() ? 0 : findPlayer(f.db(), name));
      expected.push_back(name.empty() ? "" : playerEntry(f.db(), records.back()));
    }
    // The two lists run in parallel: records[i] is the record number behind entries[i], with 0 for
    // the blank entry. An order or length that differs between them would store the wrong player.
    const PickList choices = playerChoices(f.db(), current, currentEntry, c.filter, f.wanderers);
    EXPECT_EQ(choices.entries, expected);
    EXPECT_EQ(choices.records, records);
  }
}

TEST(ScorecardPlayers, OpeningAListKeepsTheLinesChoice) {
  Fixture f;
  f.homeCard({{f.smith, 1, 0, 0, 0, 0}});
  ScorecardEditor s = f.open();
  s.openPlayerList(1);
  EXPECT_EQ(s.line(1).player.chosenText(), playerEntry(f.db(), f.smith));
  s.openPlayerList(2);
  EXPECT_EQ(s.line(2).player.chosen, 0);
  EXPECT_EQ(s.line(2).player.chosenText(), "");
  s.chooseFilter(PlayerFilter::Global);
  s.openPlayerList(2);
  // The blank entry plus Adams, Brown, Jones and Smith makes five. The list is opened again after
  // the filter changes so that it is rebuilt with the new choice.
  EXPECT_EQ(s.line(2).player.entries.size(), 5u);
  EXPECT_FALSE(s.changed());
}

TEST(ScorecardPlayers, NewPlayerIsOfferedAfterTheEditorSaved) {
  Fixture f;
  f.context.currentPlayer = 4;
  ScorecardEditor s = f.open();
  s.pressNewPlayer();
  // The number 4 left from earlier work is cleared, so the player editor starts on a new player
  // and not on an existing one.
  EXPECT_EQ(f.context.currentPlayer, 0);
  int added = f.b.player("Zed", f.wanderers);  // what the player editor writes
  s.playerEditorClosed();
  // No list is opened here: closing the player editor must itself refresh the lines. The new
  // player is offered but not chosen, so the line stays on its blank entry.
  const std::vector<std::string>& entries = s.line(1).player.entries;
  EXPECT_NE(std::find(entries.begin(), entries.end(), playerEntry(f.db(), added)), entries.end());
  EXPECT_EQ(s.line(1).player.chosen, 0);
}

TEST(ScorecardTwice, TheReportedLineFollowsThePairFoundLast) {
  struct Case {
    std::vector<int> linesOfOnePlayer;
    int expected;
  } cases[] = {
      {{3, 7}, 3}, {{2, 5, 8}, 5}, {{1, 17}, 1}, {{4}, 0}, {{}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::vector<std::string> entries(17, "");
    entries[9] = "Other" + std::string(50, ' ') + " 9";
    entries[11] = "   ";  // blank entries never pair
    entries[12] = "   ";
    for (int line : c.linesOfOnePlayer) entries[static_cast<std::size_t>(line - 1)] = "Smith 1";
    EXPECT_EQ(findListedTwice(entries), c.expected);
  }
}

TEST(ScorecardSave, APlayerOnTwoLinesIsRefusedAndNothingIsWritten) {
  Fixture f;
  f.homeCard({{f.adams, 1, 0, 0, 0, 0}});
  ScorecardEditor s = f.open();
  const ScorecardRecord before = f.db().readRecord<ScorecardRecord>(s.scorecardNumber());
  pick(s, 3, playerEntry(f.db(), f.smith));
  pick(s, 7, playerEntry(f.db(), f.smith));
  EXPECT_EQ(s.saveScorecard(), (Message{"Player 3 is listed twice - Data not saved",
                                        MessageIcon::Critical,
                                        MessageButtons::Ok,
                                        {}}));
  EXPECT_EQ(f.db().readRecord<ScorecardRecord>(s.scorecardNumber()), before);
  EXPECT_FALSE(f.db().databaseModified);
  EXPECT_TRUE(s.changed());
  // A refusal leaves the doubled choice on screen, so the user can correct it without picking
  // everything again.
  EXPECT_EQ(s.line(7).player.chosenText(), playerEntry(f.db(), f.smith));
}

TEST(ScorecardSave, LinesAreStoredAsRoundedNumbersAndRowsPastTheSideAsZeros) {
  Fixture f;
  f.b.header().setPlayersPerTeam(13);
  // Rows 14 and 20 hold numbers from earlier work; line 2's player was deleted.
  std::vector<ScorecardRow> rows(20);
  // Nines in every field make sure that each expected figure of row 1 comes from the text typed
  // below and not from the old record.
  rows[0] = {f.smith, 9, 9, 9, 9, 9};
  rows[1] = {0, 4, 4, 4, 4, 4};
  rows[13] = {f.brown, 1, 1, 1, 1, 1};
  rows[19] = {f.brown, 1, 1, 1, 1, 1};
  f.homeCard(rows);
  ScorecardEditor s = f.open();
  ASSERT_TRUE(s.line(2).showsNoPlayer());
  s.setBoxText(1, ScoreColumn::Tries, "2.5");  // halves go to the even number
  // Text is read as far as it forms a number, so "3abc" gives 3, and an empty box gives 0.
  s.setBoxText(1, ScoreColumn::Conversions, "3abc");
  s.setBoxText(1, ScoreColumn::PenaltyGoals, "");
  s.setBoxText(1, ScoreColumn::KickAttempts, "3.5");
  s.setBoxText(1, ScoreColumn::DropGoals, "-1");
  s.chooseFilter(PlayerFilter::All);  // Jones is not active
  pick(s, 13, playerEntry(f.db(), f.jones));
  s.setBoxText(13, ScoreColumn::Tries, "1");
  s.setBoxText(12, ScoreColumn::Tries, "0");  // a nought is no score
  ASSERT_TRUE(s.changed());

  EXPECT_TRUE(s.saveScorecard().ok());
  EXPECT_FALSE(s.changed());
  EXPECT_TRUE(f.db().databaseModified);
  // Rows not set here are zeros, so comparing the whole record also proves that rows 14 and 20,
  // past a side of 13, were wiped. Row 1 reads 2 tries (from 2.5), 3 conversions, 0 penalties, -1
  // drop goals and 4 attempts (from 3.5).
  ScorecardRecord expected;
  expected.setRow(1, {f.smith, 2, 3, 0, -1, 4});
  expected.setRow(2, {0, 4, 4, 4, 4, 4});  // "(no player)" is kept as it was
  expected.setRow(13, {f.jones, 1, 0, 0, 0, 0});
  EXPECT_EQ(f.db().readRecord<ScorecardRecord>(s.scorecardNumber()), expected);
}

// The try typed on a line with no player chosen was saved, counted by every report and never
// shown again. Now OK refuses it, naming the line and sending the focus there.
TEST(ScorecardSave, FiguresOnALineWithoutAPlayerAreRefusedNamingTheLine) {
  struct Case {
    const char* name;
    int line;
    ScoreColumn column;
    std::string text;
  } cases[] = {
      {"a try", 5, ScoreColumn::Tries, "1"},
      {"a drop goal, the list never opened", 13, ScoreColumn::DropGoals, "2"},
      {"kick attempts only", 2, ScoreColumn::KickAttempts, "3"},
      {"a negative count", 9, ScoreColumn::Conversions, "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.b.header().setPlayersPerTeam(13);
    f.homeCard({{f.smith, 1, 0, 0, 0, 0}});
    ScorecardEditor s = f.open();
    const ScorecardRecord before = f.db().readRecord<ScorecardRecord>(s.scorecardNumber());
    s.setBoxText(c.line, c.column, c.text);
    EXPECT_EQ(s.saveScorecard(),
              criticalMessage("Line " + std::to_string(c.line) +
                              " has scores but no player - choose the player or clear the line"
                              " - Data not saved"));
    // The missing column means that the line as a whole is at fault, since the player is what is
    // lacking. A count that does not fit names its box as well.
    EXPECT_EQ(s.refusalFocus(), (ScorecardEditor::Focus{c.line, std::nullopt}));
    EXPECT_EQ(f.db().readRecord<ScorecardRecord>(s.scorecardNumber()), before);
    EXPECT_FALSE(f.db().databaseModified);
    EXPECT_EQ(s.line(c.line).box(c.column), c.text) << "the line stays as typed";

    // Choosing the blank entry clears the line; OK then saves.
    s.openPlayerList(c.line);
    // Entry 0 is the blank one. Choosing it drops the figures too, which is what lets the
    // following save pass.
    ASSERT_TRUE(s.choosePlayer(c.line, 0));
    EXPECT_EQ(s.line(c.line).boxes, (std::array<std::string, 5>{}));
    EXPECT_TRUE(s.saveScorecard().ok());
    // A successful save resets the focus, so an earlier refusal cannot send the user back to a
    // line that is already right.
    EXPECT_EQ(s.refusalFocus(), ScorecardEditor::Focus{});
  }
}

TEST(ScorecardSave, ANoPlayerLineCanBeGivenItsPlayerOrRemoved) {
  Fixture f;
  // In the order tries, conversions, penalties, drop goals.
  const float points[] = {4, 2, 2, 1};
  for (int i = 0; i < 4; ++i) f.b.header().setScorePoints(i, points[i]);
  // Lines 2 and 4 hold figures without a player; line 3 names the freed slot that the next new
  // player will be given.
  f.homeCard(
      {{f.smith, 1, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {f.freed, 0, 2, 0, 0, 0}, {0, 0, 0, 0, 1, 0}});
  ScorecardEditor s = f.open();
  EXPECT_EQ(s.totalText(), "13");  // every line counts, "(no player)" ones too

  // The list of a "(no player)" line keeps offering it, under the blank entry.
  s.openPlayerList(2);
  ASSERT_GE(s.line(2).player.entries.size(), 3u);
  // Blank and "(no player)" are different choices: the first clears the line's figures, the second
  // keeps them without an owner.
  EXPECT_EQ(s.line(2).player.entries[0], "");
  EXPECT_EQ(s.line(2).player.entries[1], "(no player)");
  EXPECT_EQ(s.line(2).player.chosen, 1);
  pick(s, 2, playerEntry(f.db(), f.adams));
  EXPECT_EQ(s.line(2).box(ScoreColumn::Tries), "1") << "the figures stay with the line";
  s.openPlayerList(3);
  ASSERT_TRUE(s.choosePlayer(3, 0));  // removed
  // "(no player)" on two lines is no player listed twice; line 4 is saved as it is.
  ASSERT_TRUE(s.line(4).showsNoPlayer());
  EXPECT_TRUE(s.saveScorecard().ok());

  ScorecardRecord expected;
  // Row 3 is missing on purpose: removing the line must leave zeros there, neither its two
  // conversions nor the freed slot's number.
  expected.setRow(1, {f.smith, 1, 0, 0, 0, 0});
  expected.setRow(2, {f.adams, 1, 0, 0, 0, 0});
  expected.setRow(4, {0, 0, 0, 0, 1, 0});
  EXPECT_EQ(f.db().readRecord<ScorecardRecord>(s.scorecardNumber()), expected);

  ScorecardRecord twice;
  twice.setRow(1, {0, 1, 0, 0, 0, 0});
  twice.setRow(2, {f.freed, 1, 0, 0, 0, 0});
  // Written straight to the record, past the editor, so a new editor has to be opened to load
  // these rows.
  f.db().writeRecord(s.scorecardNumber(), twice);
  ScorecardEditor reopened = f.open();
  EXPECT_TRUE(reopened.saveScorecard().ok());
  ScorecardRecord stored;  // the freed slot's number is not kept for the next player
  stored.setRow(1, {0, 1, 0, 0, 0, 0});
  stored.setRow(2, {0, 1, 0, 0, 0, 0});
  EXPECT_EQ(f.db().readRecord<ScorecardRecord>(s.scorecardNumber()), stored);
}

TEST(ScorecardSave, TheHighestPlayerNumberIsStoredAsChosen) {
  Fixture f;
  // With the count one below the maximum, the next player added gets the highest number the table
  // allows. It must survive both saving and reopening unchanged.
  f.db().setRecordCount(TableKind::Players, HeaderRecord::maxCount(TableKind::Players) - 1);
  const int last = f.b.player("Last", f.wanderers);
  f.homeCard({});
  ScorecardEditor s = f.open();
  pick(s, 1, playerEntry(f.db(), last));
  ASSERT_TRUE(s.saveScorecard().ok());
  EXPECT_EQ(f.db().readRecord<ScorecardRecord>(s.scorecardNumber()).row(1).player, last);
  ScorecardEditor reopened = f.open();
  EXPECT_EQ(reopened.line(1).player.chosenRecordNumber(), last);
}

TEST(ScorecardSave, CountsThatDoNotFitAreRefusedNamingTheBox) {
  // No message means that the save must succeed. The first two cases sit exactly on the limits of
  // a signed 16-bit number, the next two one step beyond them.
  struct Case {
    int line;
    ScoreColumn column;
    std::string text;
    std::optional<std::string> message;
  } cases[] = {
      {1, ScoreColumn::Tries, "32767", std::nullopt},
      {1, ScoreColumn::DropGoals, "-32768", std::nullopt},
      {1, ScoreColumn::Tries, "32768",
       "Tries on line 1 must be between -32768 and 32767 - Data not saved"},
      {4, ScoreColumn::DropGoals, "-32769",
       "Drop Goals on line 4 must be between -32768 and 32767 - Data not saved"},
      {17, ScoreColumn::KickAttempts, "99999999",
       "Kick Attempts on line 17 must be between -32768 and 32767 - Data not saved"},
      {2, ScoreColumn::PenaltyGoals, "1e10",
       "Penalty Goals on line 2 must be between -32768 and 32767 - Data not saved"},
      {2, ScoreColumn::Conversions, "40000",
       "Conversions on line 2 must be between -32768 and 32767 - Data not saved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Fixture f;
    ScorecardEditor s = f.open();
    // Without a player the line would be refused for that reason, and the range message would
    // never be reached.
    pick(s, c.line, playerEntry(f.db(), f.smith));
    s.setBoxText(c.line, c.column, c.text);
    std::optional<Message> refusal = s.saveScorecard().failureIfAny();
    if (!c.message) {
      EXPECT_EQ(refusal, std::nullopt);
      continue;
    }
    EXPECT_EQ(refusal, criticalMessage(*c.message));
    EXPECT_EQ(s.refusalFocus(), (ScorecardEditor::Focus{c.line, c.column}));
    // Opening had already created the blank record, so a refused save must leave it blank.
    EXPECT_EQ(f.db().readRecord<ScorecardRecord>(s.scorecardNumber()), ScorecardRecord());
    EXPECT_FALSE(f.db().databaseModified);
  }
  Fixture goals;
  goals.b.header().setSeparateGoals(0);
  ScorecardEditor s = goals.open();
  pick(s, 1, playerEntry(goals.db(), goals.smith));
  // In goals mode the message has to use the name the user sees for this column, "Goals" instead
  // of "Conversions".
  s.setBoxText(1, ScoreColumn::Conversions, "40000");
  EXPECT_EQ(s.saveScorecard(),
            criticalMessage("Goals on line 1 must be between -32768 and 32767 - Data not saved"));
}

TEST(ScorecardTotal, EveryShownLineCountsWithoutRounding) {
  struct Case {
    const char* name;
    bool combined;
    std::array<float, 4> points;
    // Five boxes but four point values, because attempts score nothing. For "goals" the sum is 2 x
    // 4 + 3 x 2 = 14, and for "half points" 5 x 2.5 = 12.5, which rounding would spoil.
    std::array<std::string, 5> boxes;  // Tries, Con, Pen, Att, DG
    std::string expected;
  } cases[] = {
      {"goals", true, {4, 2, 0, 1}, {"2", "3", "", "", ""}, "14"},
      {"half points", false, {2.5, 2, 3, 1}, {"5", "", "", "", ""}, "12.5"},
      {"attempts never count", false, {4, 2, 3, 1}, {"", "", "", "9", ""}, "0"},
      {"every kind", false, {4, 2, 3, 1}, {"1", "1", "1", "", "1"}, "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.b.header().setPlayersPerTeam(7);
    f.b.header().setSeparateGoals(!c.combined);
    for (int i = 0; i < 4; ++i)
      f.b.header().setScorePoints(i, c.points[static_cast<std::size_t>(i)]);
    ScorecardEditor s = f.open();
    EXPECT_EQ(s.totalText(), "0");
    // Line 2 has no player; line 8 is past the side and does not count.
    for (int line : {2, 8}) {
      for (int col = 0; col < 5; ++col)
        s.setBoxText(line, static_cast<ScoreColumn>(col), c.boxes[static_cast<std::size_t>(col)]);
    }
    EXPECT_EQ(s.totalText(), c.expected);
  }
}

TEST(ScorecardKeys, ArrowsWrapAroundTheShownLines) {
  Fixture f;
  f.b.header().setPlayersPerTeam(13);
  ScorecardEditor s = f.open();
  EXPECT_EQ(s.lineBelow(12), 13);
  // The arrows turn at the side's 13 lines and not at the editor's last line, so the focus cannot
  // land on a hidden one.
  EXPECT_EQ(s.lineBelow(13), 1);
  EXPECT_EQ(s.lineAbove(1), 13);
  EXPECT_EQ(s.lineAbove(5), 4);
}

TEST(ScorecardClose, UnsavedChangesAreQuestionedAndTheRecordKeepsItsContents) {
  Fixture f;
  f.homeCard({{f.smith, 1, 0, 0, 0, 0}});
  ScorecardEditor s = f.open();
  EXPECT_EQ(s.requestClose(), std::nullopt);
  s.setBoxText(1, ScoreColumn::Tries, "5");
  // Cancel is the preset answer, so a hasty key press keeps the window and the edits.
  EXPECT_EQ(s.requestClose(), (Message{"Changes will not be kept",
                                       MessageIcon::Warning,
                                       MessageButtons::OkCancel,
                                       {},
                                       {},
                                       Answer::Cancel}));
  EXPECT_TRUE(ScorecardEditor::answerClose(Answer::Ok));
  EXPECT_FALSE(ScorecardEditor::answerClose(Answer::Cancel));
  // The 5 typed above lives in the editor alone, and the stored try count is still 1.
  EXPECT_EQ(f.db().readRecord<ScorecardRecord>(s.scorecardNumber()).row(1).tries, 1);

  ScorecardEditor chosen = f.open();
  pick(chosen, 2, playerEntry(f.db(), f.adams));
  // Choosing a player counts as a change by itself, even when no figure has been typed.
  EXPECT_TRUE(chosen.changed());
}

}  // namespace
}  // namespace ovalbook
