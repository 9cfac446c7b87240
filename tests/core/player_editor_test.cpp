/*
 * Checks the player editor against a small built database. An editor opens on the player number
 * held in the edit context, its boxes are filled as text, and a save either returns a refusal or
 * writes the record. Number 0 stands for a new player; a save leaves the stored record's number in
 * the context, and a cancel that closes the editor puts 0 there. Clubs and positions are chosen by
 * entry index, with -1 for none, so an entry index must not be mistaken for the club number that
 * gets stored.
 */
#include "matches/player_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matches/edit_context.h"
#include "store/formatting.h"
#include "tests/support/database_builder.h"

namespace ovalbook {

namespace {

using testing::DatabaseBuilder;
using testing::PlayerSpec;
using Box = PlayerBox;

// A date of birth may lie in this year, not after it.
constexpr CalendarDate kToday{20, 6, 2006};

// GoogleTest builds this fixture anew for every test, so records, header changes and the context
// never carry over from one test to the next. Within a test they do: editors opened one after
// another share the same database.
class PlayerEditorTest : public ::testing::Test {
 protected:
  // The clubs are added against the alphabet on purpose: the list sorts by name, so entry 0 is
  // Rovers, club 2, and entry 1 is Wanderers, club 1. A mix-up of index and number then shows as a
  // wrong club.
  void SetUp() override {
    b.club("Wanderers");  // 1
    b.club("Rovers");     // 2
    // A file from before the code was kept: the code the editor is opened with stands in.
    b.header().setByteAt(HeaderRecord::kRugbyCodeOffset, 0);
  }
  // The context must be set before the editor is built, since the editor reads from it which
  // player to load. The editor also writes to this same context when it saves or closes, which is
  // why tests look at context.currentPlayer afterwards.
  PlayerEditor open(int player, bool leagueMode = true) {
    context.currentPlayer = player;
    return PlayerEditor(b.db(), context, leagueMode, kToday);
  }
  // Fills the boxes a save needs: report name, last name and club.
  static void fillRequired(PlayerEditor& editor, const std::string& reportName = "J Brown") {
    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this helper, not
    // the test that called it.
    editor.setText(Box::ReportName, reportName);
    editor.setText(Box::LastName, "Brown");
    ASSERT_TRUE(editor.chooseClub(1));  // "Wanderers", club 1
  }
  DatabaseBuilder b;
  EditContext context;
};

TEST_F(PlayerEditorTest, OpeningShowsTheStoredPlayer) {
  // Every total has a different value, so two boxes reading each other's field would be noticed.
  // The penalties, 70000, would not fit in 16 bits.
  int n = b.player(PlayerSpec{.reportName = "J Smith",
                              .lastName = "Smith",
                              .firstName = "John",
                              .club = 2,
                              .dateOfBirth = "05/11/1980",
                              .active = 0,
                              .rating = 4,
                              .position = 3,
                              .histMatches = 12,
                              .histTries = -2,
                              .histConversions = 7,
                              .histPenalties = 70000,
                              .histAttempts = 9,
                              .histFieldGoals = 1,
                              .yearFirstMatch = 1850,
                              .yearLastMatch = 2005});
  PlayerEditor editor = open(n);
  struct Case {
    Box box;
    std::string text;
  };
  // The stored year 1850 comes out as an empty box, while 2005 is shown as it is.
  const Case cases[] = {
      {Box::ReportName, "J Smith"}, {Box::LastName, "Smith"},
      {Box::FirstName, "John"},     {Box::DateOfBirth, "05/11/1980"},
      {Box::PictureUrl, ""},        {Box::Rating, "4"},
      {Box::Matches, "12"},         {Box::Tries, "-2"},
      {Box::Conversions, "7"},      {Box::Penalties, "70000"},
      {Box::Attempts, "9"},         {Box::FieldGoals, "1"},
      {Box::YearFirstMatch, ""},    {Box::YearLastMatch, "2005"},
  };
  // The number of the box is added to a failure, as the loop would not otherwise tell which row
  // went wrong.
  for (const Case& c : cases) EXPECT_EQ(editor.text(c.box), c.text) << static_cast<int>(c.box);
  EXPECT_EQ(editor.clubEntries(),
            (std::vector<std::string>{"Rovers" + std::string(60, ' ') + " 2",
                                      "Wanderers" + std::string(60, ' ') + " 1"}));
  // Entry 0 is Rovers, the player's club 2: the index follows the sorted list, not the club
  // number.
  EXPECT_EQ(editor.chosenClub(), 0);
  EXPECT_EQ(editor.chosenPosition(), 3);
  EXPECT_EQ(editor.positionEntries()[3], "Centre");
  EXPECT_FALSE(editor.active());
  EXPECT_FALSE(editor.changed());
}

// The totals start as "0" but the rating and the years start empty, and neither list has a choice.
// Filling in these defaults must not count as a change, or cancelling an untouched new player
// would ask a question.
TEST_F(PlayerEditorTest, NewPlayerStartsActiveWithZeroTotals) {
  PlayerEditor editor = open(0);
  for (Box box :
       {Box::Matches, Box::Tries, Box::Conversions, Box::Penalties, Box::Attempts, Box::FieldGoals})
    EXPECT_EQ(editor.text(box), "0");
  for (Box box : {Box::ReportName, Box::Rating, Box::YearFirstMatch, Box::YearLastMatch})
    EXPECT_EQ(editor.text(box), "");
  EXPECT_TRUE(editor.active());
  EXPECT_EQ(editor.chosenClub(), -1);
  EXPECT_EQ(editor.chosenPosition(), -1);
  EXPECT_FALSE(editor.changed());
}

// Position 11 is the last union entry but lies past the last league entry, 9. The editor then
// shows no choice instead of using an index outside its list.
TEST_F(PlayerEditorTest, PositionOutsideTheListChoosesNothing) {
  int n = b.player(PlayerSpec{.reportName = "Prop", .position = 11});
  EXPECT_EQ(open(n, true).chosenPosition(), -1) << "league lists 9 positions";
  EXPECT_EQ(open(n, false).chosenPosition(), 11) << "union lists 11";
}

// Entry 0 is blank in both lists, so the sizes are one more than the positions: 9 + 1 for league
// and 11 + 1 for union. A position's number is therefore also its entry index.
TEST_F(PlayerEditorTest, PositionListsFollowTheRugbyCode) {
  PlayerEditor league = open(0, true);
  PlayerEditor rugbyUnion = open(0, false);
  EXPECT_EQ(league.positionEntries().size(), 10u);
  EXPECT_EQ(rugbyUnion.positionEntries().size(), 12u);
  EXPECT_EQ(league.positionEntries()[0], "");
  EXPECT_EQ(league.positionEntries()[1], "Fullback");
  EXPECT_EQ(rugbyUnion.positionEntries()[1], "Loosehead Prop");
  EXPECT_EQ(league.positionEntries()[9], "Lock");
  EXPECT_EQ(rugbyUnion.positionEntries()[11], "Fullback");
}

// The editor is opened with the opposite code each time, so the expected list can only come from
// the code recorded in the header. The argument counts only when the header has none, as SetUp
// arranges for the other tests.
TEST_F(PlayerEditorTest, ADatabasesOwnCodeNamesThePositions) {
  for (bool league : {true, false}) {
    SCOPED_TRACE(league ? "league" : "union");
    b.header().recordLeagueMode(league);
    EXPECT_EQ(open(0, !league).positionEntries().size(), league ? 10u : 12u);
  }
}

// With 0 one goals total is kept, so the Conversions box is labelled "Goals" and Penalties is
// hidden. With -1 the two are separate.
TEST_F(PlayerEditorTest, CombinedGoalsRenameConversionsAndHidePenalties) {
  for (int separate : {0, -1}) {
    SCOPED_TRACE(separate);
    b.header().setSeparateGoals(separate);
    PlayerEditor editor = open(0);
    EXPECT_EQ(editor.label(Box::Conversions), separate ? "Conversions" : "Goals");
    EXPECT_EQ(editor.visible(Box::Penalties), separate != 0);
  }
}

// The checks run in the order report name, last name, club, duplicate name, and the first to fail
// gives the message. The "J Smith" row without a club shows this: the name is taken, yet the club
// is what gets reported.
TEST_F(PlayerEditorTest, SaveRefusalsComeInOrder) {
  b.player(PlayerSpec{.reportName = "J Smith", .lastName = "Smith"});
  struct Case {
    std::string reportName;
    std::string lastName;
    int club;  // entry index, -1 none
    Message refusal;
  };
  // A report name of spaces counts as empty. The last row shows that the duplicate check ignores
  // letter case and outer spaces: "  j SMITH " clashes with "J Smith".
  const Case cases[] = {
      {"", "", -1, warningMessage("A report name needs to be entered")},
      {"   ", "Brown", 1, warningMessage("A report name needs to be entered")},
      {"J Brown", "", -1, warningMessage("A last name needs to be entered")},
      {"J Brown", "Brown", -1, warningMessage("A club must be assigned to this player")},
      {"J Smith", "Smith", -1, warningMessage("A club must be assigned to this player")},
      {"J Smith", "Smith", 1, criticalMessage("A player with that report name already exists")},
      {"  j SMITH ", "Smith", 1, criticalMessage("A player with that report name already exists")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reportName + "/" + c.lastName + "/" + std::to_string(c.club));
    PlayerEditor editor = open(0);
    editor.setText(Box::ReportName, c.reportName);
    editor.setText(Box::LastName, c.lastName);
    editor.chooseClub(c.club);
    EXPECT_EQ(editor.savePlayer(), c.refusal);
    // A refusal must leave everything as it was: the editor open for correction, the context still
    // at 0, one player in the table and the database not marked as modified.
    EXPECT_TRUE(editor.isOpen());
    EXPECT_FALSE(editor.saved());
    EXPECT_EQ(context.currentPlayer, 0);
    EXPECT_EQ(b.db().recordCount(TableKind::Players), 1);
    EXPECT_FALSE(b.db().databaseModified);
  }
}

// The duplicate check must pass over the record being edited, or no player could be saved under an
// unchanged name. The count stays at 2 because the save overwrites record n and adds none.
TEST_F(PlayerEditorTest, EditingKeepsItsOwnReportName) {
  int n = b.player(PlayerSpec{.reportName = "J Smith", .lastName = "Smith"});
  b.player(PlayerSpec{.reportName = "K Jones", .lastName = "Jones"});
  PlayerEditor editor = open(n);
  editor.setText(Box::Tries, "3");
  EXPECT_TRUE(editor.savePlayer().ok());
  EXPECT_EQ(context.currentPlayer, n);
  EXPECT_EQ(b.db().recordCount(TableKind::Players), 2);
  EXPECT_EQ(b.db().readRecord<PlayerRecord>(n).histTries(), 3);
}

// A report name of "#" marks a slot as free for reuse. With slot 4 free, the new player becomes 4
// and the count stays 5; with 3 and 5 free, the lower one is taken; with none free, he is appended
// as 6 and the count grows.
TEST_F(PlayerEditorTest, NewPlayersTakeTheFirstFreeSlot) {
  struct Case {
    std::vector<int> freed;
    int expectedNumber;
    int countAfter;
  };
  const Case cases[] = {{{4}, 4, 5}, {{}, 6, 6}, {{3, 5}, 3, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedNumber);
    // A database of its own for each case, since the slots and the count would otherwise include
    // players from the case before.
    DatabaseBuilder fresh;
    fresh.club("Wanderers");
    for (int i = 1; i <= 5; ++i) {
      bool freed = std::find(c.freed.begin(), c.freed.end(), i) != c.freed.end();
      fresh.player(freed ? "#" : "P" + std::to_string(i));
    }
    EditContext ctx;
    PlayerEditor editor(fresh.db(), ctx, true, kToday);
    editor.setText(Box::ReportName, "New");
    editor.setText(Box::LastName, "New");
    editor.chooseClub(0);
    ASSERT_TRUE(editor.savePlayer().ok());
    EXPECT_EQ(ctx.currentPlayer, c.expectedNumber);
    EXPECT_EQ(fresh.db().recordCount(TableKind::Players), c.countAfter);
    EXPECT_EQ(trimRight(fresh.db().readRecord<PlayerRecord>(c.expectedNumber).reportName()), "New");
  }
}

// Text is cleaned and converted on saving. The leading space of " Bully" stays while trailing
// spaces go, text that is no number gives 0, and halves round to the even neighbour: 2.5 becomes 2
// and 3.5 becomes 4.
TEST_F(PlayerEditorTest, SaveBuildsTheRecordFromTheBoxes) {
  PlayerEditor editor = open(0);
  editor.setText(Box::ReportName, " Bully");
  editor.setText(Box::FirstName, "Bill  ");
  editor.setText(Box::LastName, "Brown   ");
  editor.setText(Box::DateOfBirth, "05-11-1990");
  editor.setText(Box::Rating, "4");
  editor.setText(Box::PictureUrl, "bill.jpg   ");
  editor.setText(Box::Matches, "12");
  editor.setText(Box::Tries, "2.5");
  editor.setText(Box::Conversions, "3.5");
  editor.setText(Box::Penalties, "100000");
  editor.setText(Box::Attempts, "abc");
  editor.setText(Box::FieldGoals, "-1");
  editor.setText(Box::YearFirstMatch, "1999");
  editor.setActive(false);
  editor.chooseClub(0);      // Rovers
  editor.choosePosition(0);  // the blank entry
  ASSERT_TRUE(editor.savePlayer().ok());
  EXPECT_FALSE(editor.isOpen());
  EXPECT_TRUE(editor.saved());
  EXPECT_FALSE(editor.changed());
  EXPECT_TRUE(b.db().databaseModified);
  ASSERT_EQ(context.currentPlayer, 1);

  // Comparing whole records also catches a field that was written though no box was meant to
  // change it. The last year was never typed and is expected as 0, and list entry 0 is expected as
  // club 2.
  PlayerRecord expected;
  expected.setReportName(" Bully");
  expected.setFirstName("Bill");
  expected.setLastName("Brown");
  expected.setDateOfBirth("05-11-1990");
  expected.setRating(4);
  expected.setPictureUrl("bill.jpg");
  expected.setHistMatches(12);
  expected.setHistTries(2);
  expected.setHistConversions(4);
  expected.setHistPenalties(100000);
  expected.setHistAttempts(0);
  expected.setHistFieldGoals(-1);
  expected.setYearFirstMatch(1999);
  expected.setYearLastMatch(0);
  expected.setActive(0);
  expected.setClub(2);
  expected.setPosition(0);
  EXPECT_EQ(b.db().readRecord<PlayerRecord>(1), expected);
}

// Clubs are numbered up to 32767; the club list must not read club 10001 as club 1.
TEST_F(PlayerEditorTest, AClubNumberedAboveTenThousandIsShownAndSavedAsChosen) {
  // Raising the count makes the next club number 10001 without building ten thousand clubs.
  b.db().setRecordCount(TableKind::Clubs, 10000);
  const int far = b.club("Zebras");
  ASSERT_EQ(far, 10001);
  const int player =
      b.player(PlayerSpec{.reportName = "Z Player", .lastName = "Player", .club = far});
  PlayerEditor editor = open(player);
  // Stops the test here if no club is chosen, because -1 cast to an unsigned index below would
  // reach far outside the list.
  ASSERT_GE(editor.chosenClub(), 0);
  EXPECT_EQ(editor.clubEntries()[static_cast<std::size_t>(editor.chosenClub())],
            "Zebras" + std::string(PlayerEditor::kClubEntryGap, ' ') + numberText(far));
  editor.setText(Box::Rating, "3");
  const std::optional<Message> refusal = editor.savePlayer().failureIfAny();
  // The text after << is evaluated only when the assertion fails, and then refusal does hold a
  // message, so reading it is valid.
  ASSERT_EQ(refusal, std::nullopt) << refusal->text;
  EXPECT_EQ(b.db().readRecord<PlayerRecord>(player).club(), far);
}

// Never choosing a position stores -1, which differs from picking the blank entry, stored as 0.
TEST_F(PlayerEditorTest, NoPositionIsStoredAsMinusOne) {
  PlayerEditor editor = open(0);
  fillRequired(editor);
  ASSERT_TRUE(editor.savePlayer().ok());
  EXPECT_EQ(b.db().readRecord<PlayerRecord>(context.currentPlayer).position(), -1);
}

TEST_F(PlayerEditorTest, ValuesThatDoNotFitTheirFieldAreRefused) {
  int n = b.player(PlayerSpec{.reportName = "J Smith", .lastName = "Smith", .histTries = 5});
  struct Case {
    Box box;
    std::string text;
    std::optional<std::string> refusal;
  };
  // Limits are inclusive: 16 bits for these boxes, 32 for Penalties. The check follows rounding,
  // so 32767.5 becomes 32768 and is refused while 32767.4 becomes 32767 and fits. Keep the
  // accepted rows last: they save to the same player, after which the checks for 5 tries and an
  // unmodified database would fail for a refused row.
  const Case cases[] = {
      {Box::Matches, "32768", "Matches must be a number from -32768 to 32767"},
      {Box::Tries, "-32769", "Tries must be a number from -32768 to 32767"},
      {Box::Conversions, "99999", "Conversions must be a number from -32768 to 32767"},
      {Box::Penalties, "2147483648", "Penalties must be a number from -2147483648 to 2147483647"},
      {Box::Attempts, "9E9", "Attempts must be a number from -32768 to 32767"},
      {Box::FieldGoals, "1E5", "Field Goals must be a number from -32768 to 32767"},
      {Box::Rating, "9E9", "Rating (1-5) must be a number from -32768 to 32767"},
      {Box::YearFirstMatch, "9E9", "Year of 1st Match must be a number from -32768 to 32767"},
      {Box::YearLastMatch, "1E6", "Year of Last Match must be a number from -32768 to 32767"},
      {Box::Tries, "32767.5", "Tries must be a number from -32768 to 32767"},
      {Box::Tries, "32767.4", std::nullopt},
      {Box::Matches, "-32768", std::nullopt},
      {Box::Penalties, "-2147483648", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PlayerEditor editor = open(n);
    editor.setText(c.box, c.text);
    std::optional<Message> result = editor.savePlayer().failureIfAny();
    if (c.refusal) {
      EXPECT_EQ(result, warningMessage(*c.refusal));
      EXPECT_TRUE(editor.isOpen());
      EXPECT_EQ(b.db().readRecord<PlayerRecord>(n).histTries(), 5) << "nothing is stored";
      EXPECT_FALSE(b.db().databaseModified);
    } else {
      EXPECT_EQ(result, std::nullopt);
    }
  }
  // Reads the largest 32-bit value back from the record, which shows that it is kept exactly and
  // not only accepted.
  PlayerEditor big = open(n);
  big.setText(Box::Penalties, "2147483647");
  ASSERT_TRUE(big.savePlayer().ok());
  EXPECT_EQ(b.db().readRecord<PlayerRecord>(n).histPenalties(), 2147483647);
}

// The refusal uses the label on show, "Goals" here, so it names a box the user can see.
TEST_F(PlayerEditorTest, GoalsModeNamesTheGoalsBoxInItsRefusal) {
  b.header().setSeparateGoals(0);
  PlayerEditor editor = open(0);
  fillRequired(editor);
  editor.setText(Box::Conversions, "40000");
  EXPECT_EQ(editor.savePlayer(), warningMessage("Goals must be a number from -32768 to 32767"));
  EXPECT_EQ(b.db().recordCount(TableKind::Players), 0);
}

TEST_F(PlayerEditorTest, ReportNameIsSuggestedWhenLeavingTheLastName) {
  struct Case {
    std::string first, last, reportName, expected;
  };
  // The suggestion is the first letter of the first name, a space and the last name, cut to 18
  // characters: "A Smithson-Fairweather" has 22 and loses its last four. Leading spaces are
  // skipped, a blank first name leaves just the last name, and a report name already typed is
  // kept.
  const Case cases[] = {
      {"Alexander", "Smithson-Fairweather", "", "A Smithson-Fairwea"},
      {"John", "Smith", "", "J Smith"},
      {"   ", "Smith", "", "Smith"},
      {"  John", "Smith", "   ", "J Smith"},
      {"John", "Smith", "Smithy", "Smithy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + "/" + c.last);
    PlayerEditor editor = open(0);
    editor.setText(Box::FirstName, c.first);
    editor.setText(Box::LastName, c.last);
    editor.setText(Box::ReportName, c.reportName);
    editor.leaveLastName();
    EXPECT_EQ(editor.text(Box::ReportName), c.expected);
  }
}

TEST_F(PlayerEditorTest, DateOfBirthCheck) {
  const Message refusal{"Incorrect Date Format", MessageIcon::Critical, MessageButtons::OkCancel,
                        "Error"};
  struct Case {
    std::string date;
    std::optional<std::string> stored;  // nothing: refused
  };
  // Accepted forms are all stored as dd/mm/yyyy, and a year of 90 is read as 1990. The range runs
  // from 01/01/1800 to the end of the year of kToday, so 31/12/2006 passes though it is later than
  // kToday. An empty date is allowed.
  const Case cases[] = {
      {"", ""},
      {"05/11/1990", "05/11/1990"},
      {"05-11-1990", "05/11/1990"},
      {"5/11/1990", "05/11/1990"},
      {"5-Nov-90", "05/11/1990"},
      {"05/11/1990 ", "05/11/1990"},
      {"31/12/2006", "31/12/2006"},
      {"01/01/1800", "01/01/1800"},
      {"31/13/1990", std::nullopt},
      {"31/02/1990", std::nullopt},
      {"00/11/1990", std::nullopt},
      {"32/01/1990", std::nullopt},
      {"05/11/2007", std::nullopt},
      {"05/11/1799", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    DateEntry box = open(0).dateOfBirthEntry();
    EXPECT_EQ(box.enter(c.date), c.stored ? std::nullopt : std::optional(refusal));
    if (c.stored) {
      EXPECT_EQ(box.stored(), *c.stored);
    }
  }
  PlayerEditor editor = open(0);
  editor.setText(Box::DateOfBirth, "05/11/1980");
  DateEntry box = editor.dateOfBirthEntry();
  // The box shows the month by name but stores it as digits.
  EXPECT_EQ(box.text(), "05-Nov-1980");
  ASSERT_TRUE(box.enter("31/13/1990"));
  // The answer to the refusal decides what is left: OK returns true and keeps the earlier date,
  // Cancel returns false and empties the box.
  EXPECT_TRUE(box.answerRefusal(Answer::Ok)) << "OK puts the focus back";
  EXPECT_EQ(box.stored(), "05/11/1980") << "the date it held stays";
  ASSERT_TRUE(box.enter("31/13/1990"));
  EXPECT_FALSE(box.answerRefusal(Answer::Cancel));
  EXPECT_EQ(box.stored(), "");
}

TEST_F(PlayerEditorTest, PictureUrlMustEndInGifOrJpg) {
  struct Case {
    std::string url;
    bool accepted;
  };
  // The ending is compared without regard to case or trailing spaces, so "me.GIF  " passes.
  // "me.jpeg" is refused because just the three-letter form counts, while an empty box and the
  // two-letter "ab" are let through.
  const Case cases[] = {
      {"me.png", false}, {"ab", true}, {"", true}, {"me.GIF  ", true}, {"me.jpeg", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    PlayerEditor editor = open(0);
    editor.setText(Box::PictureUrl, c.url);
    EXPECT_EQ(editor.leavePictureUrl(),
              c.accepted
                  ? std::nullopt
                  : std::optional(warningMessage("The Picture URL must end with a .gif or .jpg")));
  }
}

TEST_F(PlayerEditorTest, ChangedMarkFollowsTheBoxesThatCount) {
  int n = b.player(PlayerSpec{.reportName = "J Smith", .lastName = "Smith"});
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each gets its editor
    // as an argument.
    void (*act)(PlayerEditor&);
    bool changed;
  };
  // Choosing a position or typing a picture address does not set the mark, so cancelling after
  // only those asks nothing. Setting a box to the text it already holds does not set it either.
  const Case cases[] = {
      {"first name", [](PlayerEditor& e) { e.setText(Box::FirstName, "John"); }, true},
      {"report name", [](PlayerEditor& e) { e.setText(Box::ReportName, "JS"); }, true},
      {"date", [](PlayerEditor& e) { e.setText(Box::DateOfBirth, "01/01/1990"); }, true},
      {"rating", [](PlayerEditor& e) { e.setText(Box::Rating, "3"); }, true},
      {"year", [](PlayerEditor& e) { e.setText(Box::YearLastMatch, "2001"); }, true},
      {"tries", [](PlayerEditor& e) { e.setText(Box::Tries, "4"); }, true},
      {"club", [](PlayerEditor& e) { e.chooseClub(0); }, true},
      {"active", [](PlayerEditor& e) { e.setActive(false); }, true},
      {"position", [](PlayerEditor& e) { e.choosePosition(2); }, false},
      {"picture", [](PlayerEditor& e) { e.setText(Box::PictureUrl, "x.gif"); }, false},
      {"same text again", [](PlayerEditor& e) { e.setText(Box::LastName, "Smith"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerEditor editor = open(n);
    c.act(editor);
    EXPECT_EQ(editor.changed(), c.changed);
  }
}

TEST_F(PlayerEditorTest, CancelAsksOnlyAfterChanges) {
  int n = b.player(PlayerSpec{.reportName = "J Smith", .lastName = "Smith"});
  {
    // With nothing changed, cancel closes at once and returns no question.
    PlayerEditor editor = open(n);
    EXPECT_EQ(editor.cancel(), std::nullopt);
    EXPECT_FALSE(editor.isOpen());
    EXPECT_FALSE(editor.saved());
    EXPECT_EQ(context.currentPlayer, 0);
  }
  // The first cancel put 0 in the context, so open has to set the player again.
  PlayerEditor editor = open(n);
  editor.setText(Box::Tries, "9");
  EXPECT_EQ(editor.cancel(), (Message{"Changes will not be saved",
                                      MessageIcon::Warning,
                                      MessageButtons::OkCancel,
                                      {},
                                      {},
                                      Answer::Cancel}));
  // Answering Cancel calls off the closing. The changes and their mark remain, which is why the
  // next cancel asks again; only OK closes the editor, and the 9 tries never reach the record.
  editor.answerCancel(Answer::Cancel);
  EXPECT_TRUE(editor.isOpen());
  EXPECT_EQ(context.currentPlayer, n) << "still editing the same player";
  ASSERT_TRUE(editor.cancel().has_value());
  editor.answerCancel(Answer::Ok);
  EXPECT_FALSE(editor.isOpen());
  EXPECT_FALSE(editor.saved());
  EXPECT_EQ(context.currentPlayer, 0);
  EXPECT_EQ(b.db().readRecord<PlayerRecord>(n).histTries(), 0);
  EXPECT_FALSE(b.db().databaseModified);
}

}  // namespace
}  // namespace ovalbook
