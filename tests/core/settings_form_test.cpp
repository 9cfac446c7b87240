/*
 * Checks the round trip between a database's header record and the settings form. Loading turns
 * the stored numbers into text boxes and list positions, the form's choose methods change those,
 * and applying parses them back into the header. A list position is not the stored value, so the
 * tests compare both sides of that translation. Loading can itself correct the header, while other
 * edits reach it when the form is applied.
 */
#include "store/settings_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/records.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;

std::vector<std::string> texts(const SettingsForm& form) {
  std::vector<std::string> result;
  return form.clubs().entries;
}

// A club's entry ends in its record number, set off by 51 blanks; the tests compare the entire
// string, blanks included.
std::string clubEntry(const std::string& name, int n) {
  return name + " only" + std::string(50, ' ') + " " + std::to_string(n);
}

// The builder's flag picks the code, false for union and true for league, and the loader's second
// argument comes back as the tips setting.
TEST(SettingsFormOpen, ShowsANewUnionDatabase) {
  DatabaseBuilder b(false);
  SettingsForm form = loadSettingsForm(b.db(), true);
  EXPECT_EQ(form.title, "no title");
  EXPECT_EQ(form.scorePoints, (std::array<std::string, 4>{"5", "2", "3", "3"}));
  EXPECT_EQ(form.competitionPoints, (std::array<std::string, 4>{"4", "2", "0", "2"}));
  EXPECT_TRUE(form.separateGoals());
  EXPECT_EQ(form.conversionLabel(), "Conversion");
  EXPECT_TRUE(form.penaltyGoalEnabled());
  EXPECT_FALSE(form.twoYearSeasons);  // "yyyy"
  EXPECT_TRUE(form.showTips);
  // "7" to "30": as many as a scorecard has rows, a union match-day squad of 23 among them.
  ASSERT_EQ(form.playersPerTeamEntries().size(), 24u);
  EXPECT_EQ(form.playersPerTeamEntries().front(), "7");
  EXPECT_EQ(form.playersPerTeamEntries().back(), "30");
  // The choice is an index into the entries. The list starts at 7, so 17 players stand at 17 - 7 =
  // 10.
  EXPECT_EQ(form.playersPerTeamEntries()[form.playersPerTeamChoice()], "17");
  // This list runs from 7 to 14, which makes 8 entries, with 11 at index 4.
  ASSERT_EQ(form.bowlersPerTeamEntries().size(), 8u);
  EXPECT_EQ(form.bowlersPerTeamEntries().back(), "14");
  EXPECT_EQ(form.bowlersPerTeamEntries()[form.bowlersPerTeamChoice()], "11");
  EXPECT_EQ(texts(form), std::vector<std::string>{".all clubs."});
  EXPECT_EQ(form.clubChoice(), 0);
}

// A stored -1 shows as true for two-year seasons. Points keep a fraction where they have one,
// "2.5", and otherwise show as whole numbers.
TEST(SettingsFormOpen, LeagueDatabaseShowsCombinedGoalsWithNoPenaltyPoints) {
  DatabaseBuilder b(true);
  b.header().setTwoYearSeasons(-1);
  b.header().setScorePoints(0, 2.5f);
  b.header().setCompetitionPoints(1, 1);
  SettingsForm form = loadSettingsForm(b.db(), false);
  EXPECT_FALSE(form.separateGoals());
  EXPECT_EQ(form.conversionLabel(), "Goal");
  EXPECT_FALSE(form.penaltyGoalEnabled());
  EXPECT_EQ(form.scorePoints, (std::array<std::string, 4>{"2.5", "2", "0", "1"}));
  EXPECT_EQ(form.competitionPoints[1], "1");
  EXPECT_TRUE(form.twoYearSeasons);
  EXPECT_FALSE(form.showTips);
}

// The name "#" marks a freed club. The line for all clubs is sorted in with the names, so "!" puts
// a club ahead of it and index 0 need not mean all clubs. Names lose their outer blanks, and the
// other clubs keep their record numbers when one is skipped.
TEST(SettingsFormOpen, ListsLiveClubsSortedAndSkipsFreedOnes) {
  DatabaseBuilder b;
  b.club("  wanderers  ");
  b.club("#");
  b.club("Athletic");
  b.club("!Early Birds");
  b.header().setAllowedClub(3);
  SettingsForm form = loadSettingsForm(b.db(), true);
  EXPECT_EQ(texts(form),
            (std::vector<std::string>{clubEntry("!Early Birds", 4), ".all clubs.",
                                      clubEntry("Athletic", 3), clubEntry("wanderers", 1)}));
  // Athletic is record 3 but sits at index 2, so the choice has to go through recordAt to give the
  // club.
  EXPECT_EQ(form.clubs().recordAt(form.clubChoice()), 3);
}

TEST(SettingsFormOpen, OutOfRangeAllowedClubIsResetAtOnce) {
  struct Case {
    int allowed;
    int expectedStored;
    std::string expectedChoice;  // empty: nothing chosen
  };
  // Live clubs 1, 2 and 5 (3 and 4 freed): the list has four entries.
  const std::vector<Case> cases = {
      {5, 0, ".all clubs."},
      {0, 0, ".all clubs."},
      {-1, 0, ".all clubs."},
      {2, 2, clubEntry("Bees", 2)},
      {3, 3, ""},  // club 3 is freed: no entry, kept
      {4, 4, ""},
  };
  // The stored number is held against the count of entries, here 4 with the line for all clubs. So
  // 5 is reset to 0 although record 5 is live, while 3 and 4 pass and are kept.
  for (const Case& c : cases) {
    SCOPED_TRACE("allowedClub " + std::to_string(c.allowed));
    DatabaseBuilder b;
    b.club("Ants");
    b.club("Bees");
    b.club("#");
    b.club("#");
    b.club("Cats");
    b.header().setAllowedClub(c.allowed);
    SettingsForm form = loadSettingsForm(b.db(), true);
    EXPECT_EQ(b.header().allowedClub(), c.expectedStored);
    // The reset is written to the header during loading, yet does not mark the database as
    // modified.
    EXPECT_FALSE(b.db().databaseModified);
    if (c.expectedChoice.empty())
      EXPECT_EQ(form.clubChoice(), -1);
    else
      EXPECT_EQ(form.clubs().entries[form.clubChoice()], c.expectedChoice);
  }
}

// Both values lie outside their lists, 7 to 30 and 7 to 14. Applying a form with no choice stores
// 0, so the 15 is not kept.
TEST(SettingsFormOpen, PerTeamValuesOutsideTheListsChooseNothing) {
  DatabaseBuilder b;
  b.header().setPlayersPerTeam(0);
  b.header().setBowlersPerTeam(15);
  SettingsForm form = loadSettingsForm(b.db(), true);
  EXPECT_EQ(form.playersPerTeamChoice(), -1);
  EXPECT_EQ(form.bowlersPerTeamChoice(), -1);
  applySettingsForm(form, b.db());
  EXPECT_EQ(b.header().playersPerTeam(), 0);
  EXPECT_EQ(b.header().bowlersPerTeam(), 0);
}

// A title left blank, by this program or one elsewhere that fills the field with zero bytes,
// shows as an empty box that takes a typed title like any other.
TEST(SettingsFormOpen, BlankTitleShowsEmptyAndTakesATypedOne) {
  for (const std::string& stored : {std::string(40, ' '), std::string(40, '\0')}) {
    DatabaseBuilder b;
    b.header().setDatabaseTitle(stored);
    SettingsForm form = loadSettingsForm(b.db(), true);
    EXPECT_EQ(form.title, "");
    form.title = "Named at last";
    applySettingsForm(form, b.db());
    // The title field is 40 bytes, filled up with blanks: 13 letters and spaces typed, then 27
    // blanks.
    EXPECT_EQ(b.header().databaseTitle(), "Named at last" + std::string(27, ' '));
  }
}

TEST(SettingsFormApply, StoresEveryField) {
  DatabaseBuilder b;
  b.club("Ants");
  b.club("Bees");
  SettingsForm form = loadSettingsForm(b.db(), true);
  form.title = "   Bees Season Book   ";
  form.chooseTwoYearSeasons(true);
  // These calls take list positions. Players 6 gives 7 + 6 = 13, and club 2 is the entry after all
  // clubs and Ants.
  form.chooseClub(2);            // "Bees only ... 2"
  form.choosePlayersPerTeam(6);  // 13
  form.chooseBowlersPerTeam(0);  // 7
  // Text is read as far as it makes a number: "12abc" gives 12, while an empty box or plain
  // letters give 0.
  form.scorePoints = {"2.5", "12abc", "", "abc"};
  form.competitionPoints = {"2.5", "3.5", "-1", "x"};
  applySettingsForm(form, b.db());
  const HeaderRecord& h = b.header();
  EXPECT_EQ(h.databaseTitle(), "Bees Season Book" + std::string(24, ' '));
  EXPECT_TRUE(h.twoYearSeasons());
  EXPECT_EQ(h.allowedClub(), 2);
  EXPECT_EQ(h.playersPerTeam(), 13);
  EXPECT_EQ(h.bowlersPerTeam(), 7);
  EXPECT_TRUE(h.separateGoals());
  EXPECT_FLOAT_EQ(h.scorePoints(0), 2.5f);
  EXPECT_FLOAT_EQ(h.scorePoints(1), 12.0f);
  EXPECT_FLOAT_EQ(h.scorePoints(2), 0.0f);
  EXPECT_FLOAT_EQ(h.scorePoints(3), 0.0f);
  // Halves go to the even neighbour.
  EXPECT_EQ(h.competitionPoints(0), 2);
  EXPECT_EQ(h.competitionPoints(1), 4);
  EXPECT_EQ(h.competitionPoints(2), -1);
  EXPECT_EQ(h.competitionPoints(3), 0);
  EXPECT_TRUE(b.db().databaseModified);
}

// Combining goals clears the penalty box at once, and applying writes 0 again whatever the box
// holds by then, so the header never pairs combined goals with penalty points here.
TEST(SettingsFormApply, CombiningGoalsScoresPenaltyGoalsNothing) {
  DatabaseBuilder b(false);
  SettingsForm form = loadSettingsForm(b.db(), true);
  form.scorePoints[2] = "5";
  form.chooseGoals(false);
  EXPECT_EQ(form.scorePoints[2], "0");
  form.chooseGoals(true);
  EXPECT_EQ(form.scorePoints[2], "0");  // going back does not bring the old value back
  form.scorePoints[2] = "5";
  form.chooseGoals(false);
  form.scorePoints[2] = "7";  // typed behind the disabled box's back
  applySettingsForm(form, b.db());
  EXPECT_FALSE(b.header().separateGoals());
  EXPECT_FLOAT_EQ(b.header().scorePoints(2), 0.0f);
}

// No choice and the line for all clubs are stored alike, as 0. The 45 letters are cut to the
// field's 40.
TEST(SettingsFormApply, AllClubsOrNoChoiceStoresZeroAndLongTitlesAreCut) {
  DatabaseBuilder b;
  b.club("Ants");
  b.header().setAllowedClub(1);
  SettingsForm form = loadSettingsForm(b.db(), true);
  form.chooseClub(-1);
  form.title = std::string(45, 'x');
  applySettingsForm(form, b.db());
  EXPECT_EQ(b.header().allowedClub(), 0);
  EXPECT_EQ(b.header().databaseTitle(), std::string(40, 'x'));
  form.chooseClub(0);
  applySettingsForm(form, b.db());
  EXPECT_EQ(b.header().allowedClub(), 0);
}

}  // namespace
}  // namespace ovalbook
