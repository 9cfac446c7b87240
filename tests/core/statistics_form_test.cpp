/*
 * Drives the statistics form model by calls alone: a test fills a small database, builds a
 * StatisticsForm on it, acts as a user would, then reads back the lists, boxes, request or header.
 * The form takes its remembered options from the header when it is built, so header values and
 * records are set up first. Edits reach the header at close(), while the modified mark on the
 * database is set as soon as a remembered option changes. Expected record numbers follow the order
 * in which a table's records are added, starting at 1, and a record named "#" counts as freed but
 * still uses up its number.
 */
#include "stats/statistics_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reference/lookups.h"
#include "stats/filter_heading.h"
#include "stats/matches_by_date.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using ovalbook::testing::DatabaseBuilder;
using ovalbook::testing::MatchSpec;
using ovalbook::testing::PlayerSpec;

// Gives the run of blanks that list entries hold between the name and the record number. Teams and
// clubs here have 50 after the name and grounds and grades 40, whatever the name's length, whereas
// "Smith, John" has 39, so that name and blanks together come to 50 characters. A negative n would
// turn into a huge size and throw.
std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// Builds the complete expected message, so a comparison also covers the icon, the buttons and the
// title. The checks compare it with an optional directly: an empty optional is unequal to it, so a
// missing message fails the test without being dereferenced.
Message errorBox(const std::string& text) {
  return Message{text, MessageIcon::Critical, MessageButtons::OkCancel, "Error"};
}

const std::string kDateMessage = "Incorrect Date Format";
// Both limits belong to the accepted range: the length test below takes 5 and 2000 and refuses 4
// and 2001.
const std::string kLengthMessage = "Value must be between 5 and 2000 entries";

// --- Opening -------------------------------------------------------------------------------

TEST(StatisticsFormOpen, ReportListHoldsTheCatalogueAndStartsAtTheIndividualReport) {
  DatabaseBuilder b;
  StatisticsForm form(b.db());
  // The order matters as well as the names. The table of controls further down picks reports by
  // the numbers 0 to 32, and its last number gives Starts and Replacements, the last of these 33
  // entries.
  const std::vector<std::string> expected = {
      "Individual-Complete Stats",
      "Points-Most Points",
      "Points-Best Points Average",
      "Points-Most Points in a Match",
      "Points-Most Points in a Season",
      "Tries-Most Tries",
      "Tries-Best Try Probability",
      "Tries-Most Tries in a Match",
      "Tries-Most Tries in a Season",
      "Goals-Most Goal Kicks",
      "Goals-Most Drop Goals",
      "Goals-Best Goal Kicking",
      "Goals-Most Goals in a Season",
      "Players-Complete Summary",
      "Players-Longest Serving",
      "Players-Most Matches",
      "Players-Youngest Players Today",
      "Captains-Most Wins",
      "Team-Top Game Scores",
      "Team-Greatest Winning Margin",
      "Team-Greatest Losing Margin",
      "Team-Match Results",
      "Team-Match Summary",
      "Competition Points Table",
      "**Generate Web Pages**",
      "Players-Win/Loss Record",
      "Player-Season by Season",
      "Players-Milestones",
      "Players-Debut Order",
      "Players-Scoring Streaks",
      "Team-Streaks and Form",
      "Players-Discipline",
      "Players-Starts and Replacements",
  };
  EXPECT_EQ(form.combo(ComboId::ReportType).entries, expected);
  EXPECT_EQ(form.reportType(), ReportType::IndividualCompleteStats);
  // "All" at index 0 puts "Rating n" at index n, so the index can serve as the filter value:
  // chooseRating(3) leads to a ratingFilter of 3 in the request, and 0 means no filter.
  EXPECT_EQ(form.combo(ComboId::Rating).entries,
            (std::vector<std::string>{"All", "Rating 1", "Rating 2", "Rating 3", "Rating 4",
                                      "Rating 5"}));
  EXPECT_EQ(form.combo(ComboId::Rating).chosen, 0);
  EXPECT_EQ(form.listOption(), ListOption::Global);
}

TEST(StatisticsFormOpen, BoxesShowTheRememberedOptionsWithoutMarkingTheDatabase) {
  DatabaseBuilder b;
  // A reference into the builder's header, not a copy. The values must be in place before the form
  // is built below, because that is when the boxes are filled.
  HeaderRecord& h = b.header();
  h.setStatsReportLength(150);
  h.setStatsChartLength(30);
  h.setStatsQualifyingAttempts(-5);
  h.setStatsIncludeHistory(1);
  h.setStatsDateFrom("18/05/2002");
  h.setStatsDateTo("1/1/2005");
  // The bits record what is hidden, so a set bit shows as an unticked box. The value here is 0xC5;
  // of its four bits, 0x80 matches no box and has to be ignored when the ticks are worked out.
  h.setStatsHiddenParts(0x80 | 0x40 | 0x04 | 0x01);  // Players, Ladder, BarChart off; bit 7 other
  h.setStatsHiddenParts2(0x04);                      // Young Playrs off
  StatisticsForm form(b.db());

  EXPECT_EQ(form.textBox(TextBoxId::ReportLength).text, "150");
  EXPECT_EQ(form.textBox(TextBoxId::ChartLength).text, "30");
  EXPECT_EQ(form.textBox(TextBoxId::GoalQualify).text, "-5");
  EXPECT_EQ(form.textBox(TextBoxId::DateFrom).text, "18/05/2002");
  EXPECT_EQ(form.textBox(TextBoxId::DateTo).text, "1/1/2005");
  EXPECT_TRUE(form.check(CheckId::IncludeHistory).ticked);
  struct Case {
    CheckId box;
    bool ticked;
  };
  // WebPagePerGrade is unticked although no header bit asks for it: its tick is not remembered, so
  // it opens this way. The other unticked boxes each come from a bit set above, and the ticked
  // ones from a clear bit.
  const std::vector<Case> cases = {
      {CheckId::WebPlayers, false},         {CheckId::WebMatches, true},
      {CheckId::WebLadder, false},          {CheckId::WebIndividualPoints, true},
      {CheckId::WebBarCharts, false},       {CheckId::WebPieCharts, true},
      {CheckId::WebYoungestPlayers, false}, {CheckId::WebPagePerGrade, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.box));
    EXPECT_EQ(form.check(c.box).ticked, c.ticked);
  }
  // Filling the boxes while the form opens must not count as an edit, or merely opening the window
  // would leave the database marked as changed.
  EXPECT_FALSE(b.db().databaseModified);
}

TEST(StatisticsFormOpen, ZeroByteDatesOfOlderFilesOpenAsEmptyBoxes) {
  DatabaseBuilder b;
  // The count constructor is needed to get ten real zero bytes; a string made from a "\0" literal
  // would stop at the first one and be empty. The box has to come out empty and the request's date
  // with it, not as ten invisible characters.
  b.header().setStatsDateFrom(std::string(10, '\0'));
  b.header().setStatsDateTo(std::string("01/01/2100"));
  StatisticsForm form(b.db());
  EXPECT_EQ(form.textBox(TextBoxId::DateFrom).text, "");
  EXPECT_EQ(form.textBox(TextBoxId::DateTo).text, "01/01/2100");
  EXPECT_EQ(form.request().dateFrom, "");
}

TEST(StatisticsFormOpen, ClubListsSortByteWiseAfterTheAllEntry) {
  DatabaseBuilder b;
  b.club("Wanderers");
  b.club("#");
  b.club("apes");
  b.club("Apes");
  b.club("-Dash");  // sorts before "." byte-wise, yet "all" stays first
  StatisticsForm form(b.db());
  // Clubs are numbered as added, so "#" is 2 and is left out as freed. The rest sort by byte
  // value: "-" before capitals and capitals before small letters, which puts "Wanderers" ahead of
  // "apes".
  const std::vector<std::string> expected = {
      ".all clubs.",
      "-Dash" + blanks(50) + " 5",
      "Apes" + blanks(50) + " 4",
      "Wanderers" + blanks(50) + " 1",
      "apes" + blanks(50) + " 3",
  };
  for (ComboId id : {ComboId::OpposingClub, ComboId::Club}) {
    SCOPED_TRACE(static_cast<int>(id));
    EXPECT_EQ(form.combo(id).entries, expected);
    // The records run parallel to the entries and hold the number each entry stands for, with 0
    // for the "all" entry. Selection works on these and not on the digits at the end of the text.
    EXPECT_EQ(form.combo(id).records, (std::vector<int>{0, 5, 4, 1, 3}));
    EXPECT_EQ(form.combo(id).chosen, 0);
  }
}

// The same four kinds of name go into both tables, live, blank and freed, to pin down the
// difference. The blank ground 2 disappears, but the blank grade 2 stays as 40 blanks and its
// number, sorting ahead of the letters. The freed record 3 is missing from both lists.
TEST(StatisticsFormOpen, GroundListLeavesOutBlankAndFreedGroundsGradeListOnlyFreedOnes) {
  DatabaseBuilder b;
  b.ground("Oval");
  b.ground("");
  b.ground("#");
  b.ground("Memorial Park");
  b.grade("Seniors");
  b.grade("");
  b.grade("#");
  b.grade("Colts");
  StatisticsForm form(b.db());
  EXPECT_EQ(form.combo(ComboId::Ground).entries,
            (std::vector<std::string>{".all grounds.", "Memorial Park" + blanks(40) + " 4",
                                      "Oval" + blanks(40) + " 1"}));
  EXPECT_EQ(form.combo(ComboId::Ground).chosen, 0);
  EXPECT_EQ(form.combo(ComboId::Grade).entries,
            (std::vector<std::string>{".all grades.", blanks(40) + " 2",
                                      "Colts" + blanks(40) + " 4", "Seniors" + blanks(40) + " 1"}));
  EXPECT_EQ(form.combo(ComboId::Grade).chosen, 0);
}

// Freed grades do not count towards being alone: with "#" as 1 and "Seniors" as 2, Seniors is
// chosen and carries number 2. With two live grades, or none, the list stays on its "all" entry.
TEST(StatisticsFormOpen, ALoneLiveGradeIsChosen) {
  struct Case {
    std::vector<std::string> grades;
    std::string chosen;
  };
  const std::vector<Case> cases = {
      {{}, ".all grades."},
      {{"Seniors"}, "Seniors" + blanks(40) + " 1"},
      {{"#", "Seniors"}, "Seniors" + blanks(40) + " 2"},
      {{"Seniors", "Colts"}, ".all grades."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grades.size());
    DatabaseBuilder b;
    for (const std::string& g : c.grades) b.grade(g);
    StatisticsForm form(b.db());
    EXPECT_EQ(form.combo(ComboId::Grade).chosenText(), c.chosen);
  }
}

TEST(StatisticsFormOpen, AllowedClubChoosesTheInitialClub) {
  struct Case {
    int allowedClub;
    // An index into the list, which differs from the club number once a freed club is skipped:
    // allowed club 4 is Cats at index 3, while the filter is still 4. An index of -1 means that no
    // entry is chosen, and the filter then reads 0.
    int chosen;  // entry index in Combo4
    int clubFilter;
  };
  // Entries: .all clubs., Apes (1), Bears (2), Cats (4); club 3 is freed.
  const std::vector<Case> cases = {
      {0, 0, 0},  {-1, 0, 0}, {2, 2, 2}, {4, 3, 4}, {5, 0, 0},  // above the number of entries
      {3, -1, 0},  // no entry carries it: nothing chosen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allowedClub);
    DatabaseBuilder b;
    b.club("Apes");
    b.club("Bears");
    b.club("#");
    b.club("Cats");
    // The allowed club is compared with the number of entries, four here. So 4 is still looked up
    // and 5 falls back to the "all" entry, while 3 passes the range but belongs to the freed club
    // and leaves nothing chosen.
    b.header().setAllowedClub(c.allowedClub);
    StatisticsForm form(b.db());
    EXPECT_EQ(form.combo(ComboId::Club).chosen, c.chosen);
    EXPECT_EQ(form.request().clubFilter, c.clubFilter);
  }
}

// --- The subject list ----------------------------------------------------------------------

class StatisticsFormTeams : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so the numbers start afresh: Wanderers
  // B is team 1, Rovers A 2, Wanderers A 3 and the freed one 4. They are added out of alphabetical
  // order so that a list left in record order would fail.
  StatisticsFormTeams() {
    rovers = b.club("Rovers");
    wanderers = b.club("Wanderers");
    b.team("Wanderers B", wanderers);
    b.team("Rovers A", rovers);
    b.team("Wanderers A", wanderers);
    b.team("#", wanderers);
  }
  DatabaseBuilder b;
  int rovers = 0;
  int wanderers = 0;
};

TEST_F(StatisticsFormTeams, AllowedClubGivesItsTeamsAndAnEnabledList) {
  b.header().setAllowedClub(wanderers);
  StatisticsForm form(b.db());
  // The form opens on a report that lists players. Choosing a team report refills the same subject
  // list with teams, which the checks below rely on, hence the assertion.
  ASSERT_TRUE(form.chooseReportType(ReportType::MostTries));
  const ComboModel& teams = form.combo(ComboId::Subject);
  EXPECT_EQ(teams.entries,
            (std::vector<std::string>{".all teams.", "Wanderers A" + blanks(50) + " 3",
                                      "Wanderers B" + blanks(50) + " 1"}));
  EXPECT_EQ(teams.chosen, 0);
  EXPECT_TRUE(teams.enabled);
  EXPECT_EQ(form.subjectLabel(), "Team");
}

TEST_F(StatisticsFormTeams, AllClubsGivesEveryTeamAndADisabledList) {
  b.header().setAllowedClub(wanderers);
  StatisticsForm form(b.db());
  form.chooseReportType(ReportType::MostTries);
  // A team is chosen first so that the later choice of all clubs has something to reset. Without
  // this step, ".all teams." would be the chosen text even if changing the club left the old
  // choice alone.
  form.chooseTeamOrPlayer(1);
  ASSERT_TRUE(form.chooseClub(0));
  const ComboModel& teams = form.combo(ComboId::Subject);
  EXPECT_EQ(teams.records, (std::vector<int>{0, 2, 3, 1}));
  EXPECT_EQ(teams.chosenText(), ".all teams.");
  // The list is filled with the teams of all clubs, yet it cannot be used until one club is
  // chosen.
  EXPECT_FALSE(teams.enabled);
}

TEST_F(StatisticsFormTeams, ClubThatNoEntryCarriesLeavesTheTeamListDisabled) {
  // This freed club takes number 3, which equals the number of club entries (all, Rovers,
  // Wanderers). The allowed club therefore passes the range check and matches no entry. That state
  // differs from choosing all clubs: the team list keeps its "all" entry alone instead of offering
  // the teams of both clubs.
  b.club("#");
  b.header().setAllowedClub(3);
  StatisticsForm form(b.db());
  form.chooseReportType(ReportType::TopGameScores);
  EXPECT_EQ(form.combo(ComboId::Subject).entries, (std::vector<std::string>{".all teams."}));
  EXPECT_FALSE(form.combo(ComboId::Subject).enabled);
}

class StatisticsFormPlayers : public ::testing::Test {
 protected:
  // Numbers follow the order of adding: Smith 1, Brown 2, Jones 3, the freed one 4 and Adams 5.
  // Brown and Jones are inactive, one in each club, so a club filter and an activity filter give
  // different results.
  StatisticsFormPlayers() {
    rovers = b.club("Rovers");
    wanderers = b.club("Wanderers");
    smith = b.player(PlayerSpec{
        .reportName = "Smith", .lastName = "Smith", .firstName = "John", .club = wanderers});
    brown = b.player(PlayerSpec{.reportName = "Brown", .club = rovers, .active = 0});
    jones = b.player(PlayerSpec{.reportName = "Jones",
                                .lastName = "Jones",
                                .firstName = "Al",
                                .club = wanderers,
                                .active = 0});
    b.player(PlayerSpec{.reportName = "#", .club = wanderers});
    adams = b.player(PlayerSpec{.reportName = "Adams", .club = rovers});
  }
  DatabaseBuilder b;
  int rovers = 0, wanderers = 0;
  int smith = 0, brown = 0, jones = 0, adams = 0;
};

TEST_F(StatisticsFormPlayers, ListOptionAndClubChooseThePlayersOffered) {
  struct Case {
    int clubEntry;  // 0 .all clubs., 1 Rovers, 2 Wanderers
    ListOption option;
    std::vector<int> players;  // in list order
  };
  // Global ignores the club and includes inactive players. Active follows the club and drops them,
  // so Wanderers gives Smith without Jones. All follows the club and keeps them, so Rovers gives
  // Adams and Brown.
  const std::vector<Case> cases = {
      {0, ListOption::Global, {adams, brown, jones, smith}},
      {1, ListOption::Global, {adams, brown, jones, smith}},
      {0, ListOption::Active, {adams, smith}},
      {2, ListOption::Active, {smith}},
      {0, ListOption::All, {adams, brown, jones, smith}},
      {1, ListOption::All, {adams, brown}},
  };
  // One form goes through all the cases, so a list must be rebuilt from the full table each time
  // and not narrowed further from what the previous case left.
  StatisticsForm form(b.db());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.clubEntry) + "/" + std::to_string(static_cast<int>(c.option)));
    form.chooseClub(c.clubEntry);
    // Chooses the first player so that the check for -1 below means something: setting the list
    // option clears the choice, even when it is the option already in force, as in the first case.
    form.chooseTeamOrPlayer(0);
    form.chooseListOption(c.option);
    const ComboModel& list = form.combo(ComboId::Subject);
    EXPECT_EQ(list.records, c.players);
    std::vector<std::string> entries;
    for (int n : c.players) entries.push_back(playerEntry(b.db(), n));
    EXPECT_EQ(list.entries, entries);
    // A player list has no "all" entry to fall back on, so a rebuilt one has nothing chosen.
    EXPECT_EQ(list.chosen, -1);
    EXPECT_TRUE(list.enabled);
  }
}

TEST_F(StatisticsFormPlayers, PlayerEntryEndsWithTheRecordNumber) {
  StatisticsForm form(b.db());
  EXPECT_EQ(form.subjectLabel(), "Player");
  EXPECT_EQ(form.combo(ComboId::Subject).entries.back(), "Smith, John" + blanks(39) + " 1");
}

// The window shows the record number apart from the name, so the name must come out whole:
// blanks inside it kept, the blanks before the number and the number itself gone.
TEST_F(StatisticsFormPlayers, ShownNameLeavesOutTheRecordNumber) {
  ComboModel combo;
  combo.entries = {".all teams.", "Wanderers A" + blanks(50) + " 3",
                   "Le Roux, Jean" + blanks(37) + " 12", "Rating 2", "Ends in 7"};
  // The number is cut off only where the text ends in the entry's own record number. "Rating 2"
  // has record 0 and "Ends in 7" has record 8, so their last digits belong to the name and must
  // stay.
  combo.records = {0, 3, 12, 0, 8};
  const std::vector<std::string> shown = {".all teams.", "Wanderers A", "Le Roux, Jean", "Rating 2",
                                          "Ends in 7"};
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(combo.shownName(i), shown[i]) << i;
  // An index past the five entries gives an empty name and does not read outside the list.
  EXPECT_EQ(combo.shownName(9), "");
  StatisticsForm form(b.db());
  EXPECT_EQ(form.combo(ComboId::Subject).shownName(form.combo(ComboId::Subject).entries.size() - 1),
            "Smith, John");
}

// --- Controls by report type ---------------------------------------------------------------

TEST(StatisticsFormRules, ControlsShownForEachReportType) {
  // One row holds what must be visible for a report number. The label also tells which kind of
  // subject list the report uses, and the loop derives the list's enabled state from it.
  struct Row {
    int type;
    const char* label;
    bool vs, listOptions, charts, rating, length, reportBox, chartBox, history, qualify, web;
  };
  // clang-format off
  const std::vector<Row> rows = {
      //  type label     vs     list   charts rating length report chart  hist   qual   web
      { 0, "Player", true,  true,  true,  false, false, false, false, true,  false, false},
      { 1, "Team",   true,  false, false, true,  true,  true,  false, true,  false, false},
      { 2, "Team",   true,  false, false, true,  true,  true,  false, true,  false, false},
      { 3, "Team",   true,  false, false, true,  true,  true,  false, false, false, false},
      { 4, "Team",   true,  false, false, true,  true,  true,  false, true,  false, false},
      { 5, "Team",   true,  false, false, true,  true,  true,  false, true,  false, false},
      { 6, "Team",   true,  false, false, true,  true,  true,  false, true,  false, false},
      { 7, "Team",   true,  false, false, true,  true,  true,  false, false, false, false},
      { 8, "Team",   true,  false, false, true,  true,  true,  false, true,  false, false},
      { 9, "Team",   true,  false, false, true,  true,  true,  false, true,  false, false},
      {10, "Team",   true,  false, false, true,  true,  true,  false, true,  false, false},
      {11, "Team",   true,  false, false, true,  true,  true,  false, true,  true,  false},
      {12, "Team",   true,  false, false, true,  true,  true,  false, true,  false, false},
      {13, "Team",   true,  false, false, true,  true,  true,  false, true,  false, false},
      {14, "Team",   true,  false, false, true,  true,  true,  false, true,  false, false},
      {15, "Team",   true,  false, false, true,  true,  true,  false, true,  false, false},
      {16, "Team",   true,  false, false, true,  true,  true,  false, true,  false, false},
      {17, "Team",   true,  false, false, true,  true,  true,  false, false, false, false},
      {18, "Team",   true,  false, false, true,  true,  true,  false, false, false, false},
      {19, "Team",   true,  false, false, true,  true,  true,  false, false, false, false},
      {20, "Team",   true,  false, false, true,  true,  true,  false, false, false, false},
      {21, "Team",   true,  false, false, true,  true,  false, false, false, false, false},
      {22, "Team",   true,  false, false, true,  true,  false, false, false, false, false},
      {23, "Team",   false, false, false, true,  true,  true,  false, false, false, false},
      {24, "Player", true,  true,  false, true,  true,  true,  true,  true,  true,  true},
      {25, "Team",   true,  false, false, true,  true,  true,  false, false, false, false},
      {26, "Player", true,  true,  true,  false, false, false, false, true,  false, false},
      {27, "Team",   true,  false, false, true,  true,  true,  false, true,  false, false},
      {28, "Team",   true,  false, false, true,  true,  true,  false, false, false, false},
      {29, "Team",   true,  false, false, true,  true,  true,  false, false, false, false},
      {30, "Team",   true,  false, false, false, true,  true,  false, false, false, false},
      {31, "Team",   true,  false, false, true,  true,  true,  false, false, false, false},
      {32, "Team",   true,  false, false, true,  true,  true,  false, false, false, false},
  };
  // clang-format on
  DatabaseBuilder b;
  b.club("Wanderers");
  // The same form is taken through all rows in turn, so controls must be hidden again as well as
  // shown: the goal qualifying box appears for type 11 and has to be gone for type 12.
  StatisticsForm form(b.db());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    ASSERT_TRUE(form.chooseReportType(r.type));
    EXPECT_EQ(form.subjectLabel(), r.label);
    EXPECT_EQ(form.combo(ComboId::OpposingClub).visible, r.vs);
    EXPECT_EQ(form.groupVisible(GroupId::ListOptions), r.listOptions);
    EXPECT_EQ(form.groupVisible(GroupId::Charts), r.charts);
    EXPECT_EQ(form.combo(ComboId::Rating).visible, r.rating);
    // The group and the report length box in it are checked apart because they can differ: types
    // 21 and 22 show the group with that box hidden.
    EXPECT_EQ(form.groupVisible(GroupId::Length), r.length);
    EXPECT_EQ(form.textBox(TextBoxId::ReportLength).visible, r.reportBox);
    EXPECT_EQ(form.textBox(TextBoxId::ChartLength).visible, r.chartBox);
    EXPECT_EQ(form.check(CheckId::IncludeHistory).visible, r.history);
    EXPECT_EQ(form.groupVisible(GroupId::GoalQualify), r.qualify);
    EXPECT_EQ(form.textBox(TextBoxId::GoalQualify).visible, r.qualify);
    EXPECT_EQ(form.groupVisible(GroupId::IncludeWebPages), r.web);
    EXPECT_EQ(form.check(CheckId::WebPlayers).visible, r.web);
    EXPECT_EQ(form.check(CheckId::WebPagePerGrade).visible, r.web);
    // With ".all clubs." only the player lists can be used.
    EXPECT_EQ(form.combo(ComboId::Subject).enabled, std::string(r.label) == "Player");
  }
  // Numbers just outside 0 to 32 are refused and change nothing, so the form stays on type 32, the
  // last one the loop chose.
  EXPECT_FALSE(form.chooseReportType(33));
  EXPECT_FALSE(form.chooseReportType(-1));
  EXPECT_EQ(form.reportType(), ReportType::StartsAndReplacements);
}

TEST(StatisticsFormRules, WebPageBoxesFollowTheGradeAndThePlayersBox) {
  DatabaseBuilder b;
  // Two grades are needed. A lone live grade would be chosen at opening, and the state without a
  // grade, checked first, would not occur.
  b.grade("Seniors");
  b.grade("Colts");
  StatisticsForm form(b.db());
  EXPECT_FALSE(form.check(CheckId::WebLadder).enabled);
  EXPECT_TRUE(form.check(CheckId::WebPagePerGrade).enabled);
  // Entry 1 is Colts, since the list is sorted. With a grade chosen, the ladder box becomes usable
  // and the page per grade box does not; with all grades it is the other way round.
  form.chooseGrade(1);
  EXPECT_TRUE(form.check(CheckId::WebLadder).enabled);
  EXPECT_FALSE(form.check(CheckId::WebPagePerGrade).enabled);

  EXPECT_TRUE(form.check(CheckId::WebBarCharts).enabled);
  EXPECT_TRUE(form.check(CheckId::WebPieCharts).enabled);
  // The bar and pie chart boxes depend on the players box and are disabled with it, while the
  // matches box is independent.
  form.setWebOption(CheckId::WebPlayers, false);
  EXPECT_FALSE(form.check(CheckId::WebBarCharts).enabled);
  EXPECT_FALSE(form.check(CheckId::WebPieCharts).enabled);
  EXPECT_TRUE(form.check(CheckId::WebMatches).enabled);
}

// --- Date and length checks ----------------------------------------------------------------

TEST(StatisticsFormChecks, DateBoxAcceptsOnlyTheShapeOfADate) {
  struct Case {
    std::string text;
    bool accepted;
  };
  // Day 1 to 31, month 1 to 12 and a year from 1800 are enough: 31/02/2001 passes although no such
  // day exists. The text must be ten characters long, so 1/5/2002 fails while " 1/ 5/2002" passes,
  // and the separators may be other than slashes.
  const std::vector<Case> cases = {
      {"18/05/2002", true},   {"31/02/2001", true},  {"01/01/1800", true},  {"18-05-2002", true},
      {" 1/ 5/2002", true},   {"01/13/2001", false}, {"29/02/1799", false}, {"00/05/2002", false},
      {"32/05/2002", false},  {"18/00/2002", false}, {"1/5/2002", false},   {"", false},
      {"18/05/20021", false}, {"aa/bb/cccc", false},
  };
  DatabaseBuilder b;
  StatisticsForm form(b.db());
  for (int which : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(which) + " [" + c.text + "]");
      form.setDateText(which, c.text);
      std::optional<Message> message = form.leaveDateBox(which);
      if (c.accepted) {
        EXPECT_FALSE(message.has_value());
      } else {
        // An empty result counts as unequal here, so a bad date that is let through fails the
        // test.
        EXPECT_EQ(message, errorBox(kDateMessage));
      }
    }
  }
}

TEST(StatisticsFormChecks, DateMessageOkKeepsTheTextCancelEmptiesTheBox) {
  DatabaseBuilder b;
  StatisticsForm form(b.db());
  form.setDateText(1, "01/13/2001");
  ASSERT_TRUE(form.leaveDateBox(1).has_value());
  // Answering Ok returns true and leaves the faulty text to be corrected; Cancel returns false and
  // empties that box. The other date box must keep its text in both cases.
  EXPECT_TRUE(form.answerDateMessage(1, Answer::Ok));
  EXPECT_EQ(form.textBox(TextBoxId::DateTo).text, "01/13/2001");
  EXPECT_FALSE(form.answerDateMessage(1, Answer::Cancel));
  EXPECT_EQ(form.textBox(TextBoxId::DateTo).text, "");
  EXPECT_EQ(form.textBox(TextBoxId::DateFrom).text, "01/01/1800");
}

TEST(StatisticsFormChecks, ReportLengthMustBeFromFiveToTwoThousand) {
  struct Case {
    std::string text;
    bool accepted;
  };
  // The number at the start of the text is what counts: "20x" reads as 20, and a leading blank is
  // skipped. The comparison comes before any rounding, so 4.9 is refused although it would round
  // to 5. Text without a number is refused as too small.
  const std::vector<Case> cases = {
      {"4", false},   {"5", true},    {"2000", true}, {"2001", false}, {"", false},
      {"abc", false}, {"4.9", false}, {"20x", true},  {"-20", false},  {" 100", true},
  };
  DatabaseBuilder b;
  StatisticsForm form(b.db());
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.text + "]");
    form.setReportLengthText(c.text);
    std::optional<Message> message = form.leaveReportLength();
    if (c.accepted) {
      EXPECT_FALSE(message.has_value());
    } else {
      EXPECT_EQ(message, errorBox(kLengthMessage));
    }
  }
}

TEST(StatisticsFormChecks, LengthMessageCancelPutsOneHundredIntoTheBox) {
  DatabaseBuilder b;
  StatisticsForm form(b.db());
  form.setReportLengthText("4");
  ASSERT_TRUE(form.leaveReportLength().has_value());
  EXPECT_TRUE(form.answerLengthMessage(Answer::Ok));
  EXPECT_EQ(form.textBox(TextBoxId::ReportLength).text, "4");
  EXPECT_FALSE(form.answerLengthMessage(Answer::Cancel));
  EXPECT_EQ(form.textBox(TextBoxId::ReportLength).text, "100");
  // The replacement value must itself pass the check, or leaving the box after Cancel would bring
  // the same message up again.
  EXPECT_FALSE(form.leaveReportLength().has_value());
  EXPECT_EQ(form.request().reportLength, 100);
}

// --- Matches by date -----------------------------------------------------------------------

TEST(MatchesByDate, VisitsLiveMatchesByDateAndSameDateInRecordOrder) {
  DatabaseBuilder b;
  // Twelve matches entered latest first: ordering by "M<n><date>" text would put 1, 10, 11, 12
  // before 2.
  const std::vector<std::string> dates = {
      "20/09/2003", "13/09/2003", "06/09/2003", "30/08/2003", "23/08/2003", "16/08/2003",
      "09/08/2003", "02/08/2003", "26/07/2003", "19/07/2003", "12/07/2003", "05/07/2003",
  };
  for (const std::string& d : dates) b.match(MatchSpec{.date = d});
  // Match 6 above has this date too, and this one is 13. With 16 added further down, three matches
  // share the day and must come out as 6, 13, 16.
  int sameDayFirst = b.match(MatchSpec{.date = "16/08/2003"});
  b.match(MatchSpec{.date = "00/00/0000"});  // freed
  b.match(MatchSpec{.date = ""});            // blank date
  int sameDaySecond = b.match(MatchSpec{.date = "16/08/2003"});
  // Added last, as match 17, and starting with a high day number. It comes first only if the year
  // is compared before the day.
  int earliest = b.match(MatchSpec{.date = "31/12/1999"});

  // Fifteen of the seventeen matches remain; 14 with the zero date and 15 with the blank one are
  // left out.
  std::vector<int> expected = {earliest,      12, 11, 10, 9, 8, 7, 6, sameDayFirst,
                               sameDaySecond, 5,  4,  3,  2, 1};
  EXPECT_EQ(matchesByDate(b.db().viewAll<MatchView>()), expected);
}

// --- The request ---------------------------------------------------------------------------

class StatisticsFormRequest : public ::testing::Test {
 protected:
  // Wanderers is club 2, while the other records the tests choose are number 1 in their tables, so
  // a request that mixed up the club with one of those filters would show it.
  StatisticsFormRequest() {
    rovers = b.club("Rovers");
    wanderers = b.club("Wanderers");
    teamA = b.team("Wanderers A", wanderers);
    oval = b.ground("Oval");
    seniors = b.grade("Seniors");
    // The second grade keeps the first from being chosen at opening, so the default grade filter
    // stays 0.
    b.grade("Colts");
    smith = b.player(PlayerSpec{
        .reportName = "Smith", .lastName = "Smith", .firstName = "John", .club = wanderers});
  }
  DatabaseBuilder b;
  int rovers = 0, wanderers = 0, teamA = 0, oval = 0, seniors = 0, smith = 0;
};

TEST_F(StatisticsFormRequest, DefaultsAreAllEntriesAndTheRememberedBoxes) {
  StatisticsForm form(b.db());
  ReportRequest r = form.request();
  EXPECT_EQ(r.reportType, ReportType::IndividualCompleteStats);
  EXPECT_EQ(r.reportLength, 20);
  // The request turns day/month/year into year, month, day without separators. Dates in that form
  // compare correctly as plain text.
  EXPECT_EQ(r.dateFrom, "18000101");
  EXPECT_EQ(r.dateTo, "21000101");
  EXPECT_EQ(r.clubFilter, 0);
  EXPECT_EQ(r.opposingClubFilter, 0);
  EXPECT_EQ(r.groundFilter, 0);
  EXPECT_EQ(r.gradeFilter, 0);
  EXPECT_EQ(r.teamFilter, 0);
  EXPECT_EQ(r.reportPlayer, 0);  // no player chosen
  EXPECT_EQ(r.ratingFilter, 0);
  EXPECT_FALSE(r.includeHistory);
  EXPECT_DOUBLE_EQ(r.goalQualify, 200);
}

TEST_F(StatisticsFormRequest, TeamReportReadsEveryChosenEntry) {
  StatisticsForm form(b.db());
  // The order of these choices matters. The report type comes first, because the subject list must
  // hold teams, and the club comes before the team, because choosing a club refills the subject
  // list and drops its choice.
  ASSERT_TRUE(form.chooseReportType(ReportType::MostTries));
  ASSERT_TRUE(form.chooseByRecordNumber(ComboId::Club, wanderers));
  ASSERT_TRUE(form.chooseByRecordNumber(ComboId::Subject, teamA));
  ASSERT_TRUE(form.chooseByRecordNumber(ComboId::OpposingClub, rovers));
  ASSERT_TRUE(form.chooseByRecordNumber(ComboId::Ground, oval));
  ASSERT_TRUE(form.chooseByRecordNumber(ComboId::Grade, seniors));
  ASSERT_TRUE(form.chooseRating(3));
  form.setIncludeHistory(true);
  form.setDateText(0, "18/05/2002");
  form.setDateText(1, "01/01/2005");
  // The request takes a whole number of rows, so 12.5 becomes 12, while the qualifying figure
  // below keeps its fraction as 7.5.
  form.setReportLengthText("12.5");
  form.setQualifyText("7.5");

  ReportRequest r = form.request();
  EXPECT_EQ(r.reportType, ReportType::MostTries);
  EXPECT_EQ(r.reportLength, 12);
  EXPECT_EQ(r.dateFrom, "20020518");
  EXPECT_EQ(r.dateTo, "20050101");
  EXPECT_EQ(r.clubFilter, wanderers);
  EXPECT_EQ(r.teamFilter, teamA);
  EXPECT_EQ(r.reportPlayer, 0);
  EXPECT_EQ(r.opposingClubFilter, rovers);
  EXPECT_EQ(r.groundFilter, oval);
  EXPECT_EQ(r.gradeFilter, seniors);
  EXPECT_EQ(r.ratingFilter, 3);
  EXPECT_TRUE(r.includeHistory);
  EXPECT_DOUBLE_EQ(r.goalQualify, 7.5);
  // The heading names the chosen entries from their record numbers alone.
  EXPECT_EQ(filterHeading(namesOf(b.db()), headingFilters(r, true), "", ""),
            "Seniors, Wanderers A Vs Rovers at Oval");
}

// The heading shows an entry as its list showed it: the first 40 characters of the entry's
// text, trimmed; names longer than that and names with trailing blanks included.
TEST_F(StatisticsFormRequest, HeadingNamesEveryEntryAsItsListShowsIt) {
  b.club(std::string(45, 'C'));
  // The 38 letters and three blanks make 41 characters. Cutting at 40 leaves two blanks, which the
  // trim then removes; comparing without the trim would fail.
  b.team(std::string(38, 'T') + "   ", wanderers);
  b.ground(std::string(41, 'G'));
  b.grade("Under 16s  ");
  b.grade("");
  StatisticsForm form(b.db());
  ASSERT_TRUE(form.chooseReportType(ReportType::MostTries));
  const std::pair<ComboId, FilterList> lists[] = {{ComboId::Club, FilterList::Club},
                                                  {ComboId::OpposingClub, FilterList::OpposingClub},
                                                  {ComboId::Subject, FilterList::Team},
                                                  {ComboId::Ground, FilterList::Ground},
                                                  {ComboId::Grade, FilterList::Grade}};
  int named = 0;
  for (const auto& [id, list] : lists) {
    const ComboModel& combo = form.combo(id);
    for (std::size_t i = 0; i < combo.entries.size(); ++i) {
      const int n = combo.records[i];
      // The "all" entries stand for no record and have no name to look up.
      if (n == 0) continue;
      SCOPED_TRACE(combo.entries[i]);
      EXPECT_EQ(chosenName(namesOf(b.db()), list, n),
                trimRight(std::string_view(combo.entries[i]).substr(0, 40)));
      ++named;
    }
  }
  // Counted as clubs twice, then teams, grounds and grades, where the blank grade makes the
  // fourth. Without this total, an empty list would pass unnoticed, since the loop would compare
  // nothing for it.
  EXPECT_EQ(named, 3 + 3 + 2 + 2 + 4);  // every record entry of the five lists was compared
}

TEST_F(StatisticsFormRequest, IndividualReportReadsThePlayerAndHiddenHistoryIsOff) {
  StatisticsForm form(b.db());
  form.setIncludeHistory(true);
  ASSERT_TRUE(form.chooseByRecordNumber(ComboId::Subject, smith));
  ReportRequest r = form.request();
  EXPECT_EQ(r.reportPlayer, smith);
  EXPECT_EQ(r.teamFilter, 0);
  EXPECT_TRUE(r.includeHistory);

  form.chooseReportType(ReportType::MostPointsInMatch);
  // The tick made above is still set, but this report hides the history box, and a hidden box must
  // not affect the request.
  EXPECT_FALSE(form.request().includeHistory);
  form.chooseReportType(ReportType::WebPages);
  // The web page report also shows a list of players, and one is chosen here, yet the request must
  // carry neither a player nor a team.
  form.chooseByRecordNumber(ComboId::Subject, smith);
  EXPECT_EQ(form.request().reportPlayer, 0);
  EXPECT_EQ(form.request().teamFilter, 0);
}

TEST_F(StatisticsFormRequest, ChooseByRecordNumberNeedsAnEntryCarryingIt) {
  StatisticsForm form(b.db());
  struct Case {
    ComboId id;
    int recordNumber;
    bool found;
  };
  // The lists of report types and ratings carry no record numbers, so not even 0 is found there,
  // unlike in the lists that have an "all" entry with number 0.
  const std::vector<Case> cases = {
      {ComboId::Club, wanderers, true}, {ComboId::Club, 0, true},
      {ComboId::Club, 9, false},        {ComboId::Grade, 0, true},
      {ComboId::Ground, 2, false},      {ComboId::Subject, smith, true},
      {ComboId::Subject, 0, false},  // a player list has no "all" entry
      {ComboId::ReportType, 0, false},  {ComboId::Rating, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.id)) + "/" + std::to_string(c.recordNumber));
    EXPECT_EQ(form.chooseByRecordNumber(c.id, c.recordNumber), c.found);
    if (c.found) {
      // The number is read back from the chosen entry, which shows that the call selected it and
      // did not merely report that it exists.
      EXPECT_EQ(form.combo(c.id).chosenRecordNumber(), c.recordNumber);
    }
  }
}

TEST(StatisticsFormRecordNumbers, RecordsAboveFourDigitsAreChosenByTheirOwnNumber) {
  DatabaseBuilder b;
  int wanderers = b.club("Wanderers");
  b.player(PlayerSpec{.reportName = "Short", .club = wanderers});  // record 1
  // Chosen so that its last four digits, 2001, look like another record number. A lookup by the
  // last four characters of the entry would confuse the two.
  constexpr int kFar = 12001;
  PlayerRecord far;
  far.setReportName("Farley");
  far.setLastName("");
  far.setFirstName("");
  far.setClub(wanderers);
  far.setActive(1);
  // The table is enlarged first so that record 12001 exists to be written. The records between 1
  // and 12001 hold no player, and the list checked below must leave them out.
  b.db().setRecordCount(TableKind::Players, kFar);
  b.db().writeRecord(kFar, far);

  StatisticsForm form(b.db());
  form.chooseClub(1);
  form.chooseListOption(ListOption::All);
  // With both other names empty, the entry is sorted by "Farley", which puts it before "Short"
  // despite the higher number.
  ASSERT_EQ(form.combo(ComboId::Subject).records, (std::vector<int>{kFar, 1}));
  ASSERT_TRUE(form.chooseByRecordNumber(ComboId::Subject, kFar));
  EXPECT_EQ(form.request().reportPlayer, kFar);
  // No record 2001 is in the list, so asking for the shortened number must fail and not find
  // Farley.
  EXPECT_FALSE(form.chooseByRecordNumber(ComboId::Subject, 2001));
}

// --- Close and the modified mark ------------------------------------------------------------

TEST(StatisticsFormClose, UnchangedWindowStoresTheSameOptionsAndLeavesTheMarkClear) {
  DatabaseBuilder b;
  b.header().setStatsHiddenParts(0xB5);
  b.header().setStatsHiddenParts2(0xFA);
  // A copy is needed: close() writes into the builder's own header, and a reference would compare
  // the header with itself.
  HeaderRecord before = b.header();
  StatisticsForm form(b.db());
  // The report type is not among the remembered options, so changing it must leave neither a trace
  // in the header nor a mark.
  form.chooseReportType(ReportType::MostPoints);
  form.close();
  EXPECT_EQ(b.header(), before);
  EXPECT_FALSE(b.db().databaseModified);
}

TEST(StatisticsFormClose, StoresTheBoxesAndOnlyTheWebPageBits) {
  DatabaseBuilder b;
  b.header().setStatsHiddenParts(0xB0);   // bits 4, 5, 7 belong to nothing here
  b.header().setStatsHiddenParts2(0xFB);  // bits 0, 3 to 7 likewise; PieChart unticked
  StatisticsForm form(b.db());
  form.setIncludeHistory(true);
  // Eight characters, a form that leaving the date box would refuse. close() does not repeat that
  // check: it stores the text as typed, filled up with blanks to the field's ten characters.
  form.setDateText(0, "5/5/2001");
  form.setDateText(1, "31/12/2004");
  form.setReportLengthText("75");
  form.setChartLengthText("12");
  form.setQualifyText("30");
  form.setWebOption(CheckId::WebPlayers, false);
  form.setWebOption(CheckId::WebIndividualPoints, false);
  form.setWebOption(CheckId::WebBarCharts, false);
  form.setWebOption(CheckId::WebPieCharts, true);
  form.setWebOption(CheckId::WebYoungestPlayers, false);
  form.setWebOption(CheckId::WebPagePerGrade, true);
  form.close();

  const HeaderRecord& h = b.header();
  EXPECT_EQ(h.statsIncludeHistory(), 1);
  EXPECT_EQ(h.statsDateFrom(), "5/5/2001  ");
  EXPECT_EQ(h.statsDateTo(), "31/12/2004");
  EXPECT_EQ(h.statsReportLength(), 75);
  EXPECT_EQ(h.statsChartLength(), 12);
  EXPECT_EQ(h.statsQualifyingAttempts(), 30);
  // Three boxes were unticked, which adds their bits to those already there: 0xB0 with 0x01, 0x08
  // and 0x40 gives 0xF9. The bits that belong to no box come through unchanged.
  EXPECT_EQ(h.statsHiddenParts(), 0xB0 | 0x01 | 0x08 | 0x40);
  // Ticking the pie charts clears 0x02 and unticking the youngest players sets 0x04, so 0xFB
  // becomes 0xFD. The page per grade tick, also changed above, leaves no bit.
  EXPECT_EQ(h.statsHiddenParts2(), (0xFB & ~0x02) | 0x04);
}

TEST(StatisticsFormClose, NumbersAreRoundedHalfToEvenAndHeldInSixteenBits) {
  struct Case {
    std::string text;
    int stored;
  };
  // An exact half goes to the even neighbour, so 12.5 gives 12 and 13.5 gives 14. Values too large
  // for sixteen bits stop at the limits and do not wrap round, and text without a number gives 0.
  const std::vector<Case> cases = {
      {"12.5", 12},     {"13.5", 14},       {" 20", 20},    {"abc", 0},
      {"99999", 32767}, {"-99999", -32768}, {"1E9", 32767}, {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.text + "]");
    DatabaseBuilder b;
    StatisticsForm form(b.db());
    form.setReportLengthText(c.text);
    form.setChartLengthText(c.text);
    form.setQualifyText(c.text);
    // Closing does not apply the range from 5 to 2000, so a report length of 0 or 32767 is stored
    // as it stands.
    form.close();
    EXPECT_EQ(b.header().statsReportLength(), c.stored);
    EXPECT_EQ(b.header().statsChartLength(), c.stored);
    EXPECT_EQ(b.header().statsQualifyingAttempts(), c.stored);
  }
}

TEST(StatisticsFormClose, RememberedChangesMarkTheDatabaseModified) {
  struct Case {
    std::string what;
    std::function<void(StatisticsForm&)> act;
    bool modified;
  };
  // The mark depends on a difference from the stored value, not on the call: setting the same tick
  // or the same date leaves it clear. Cancel counts as an edit because it replaces the text, such
  // as the default length 20 by 100. The page per grade box and the lists are not remembered, so
  // they do not set it.
  const std::vector<Case> cases = {
      {"Check1", [](StatisticsForm& f) { f.setIncludeHistory(true); }, true},
      {"Check3", [](StatisticsForm& f) { f.setWebOption(CheckId::WebPlayers, false); }, true},
      {"Check4", [](StatisticsForm& f) { f.setWebOption(CheckId::WebMatches, false); }, true},
      {"Check5", [](StatisticsForm& f) { f.setWebOption(CheckId::WebLadder, false); }, true},
      {"Check6", [](StatisticsForm& f) { f.setWebOption(CheckId::WebIndividualPoints, false); },
       true},
      {"Check9", [](StatisticsForm& f) { f.setWebOption(CheckId::WebBarCharts, false); }, true},
      {"Check12", [](StatisticsForm& f) { f.setWebOption(CheckId::WebPieCharts, false); }, true},
      {"Check14", [](StatisticsForm& f) { f.setWebOption(CheckId::WebYoungestPlayers, false); },
       true},
      {"Check15", [](StatisticsForm& f) { f.setWebOption(CheckId::WebPagePerGrade, true); }, false},
      {"same tick", [](StatisticsForm& f) { f.setWebOption(CheckId::WebPlayers, true); }, false},
      {"Text1(0)", [](StatisticsForm& f) { f.setDateText(0, "02/01/1800"); }, true},
      {"Text1(1)", [](StatisticsForm& f) { f.setDateText(1, ""); }, true},
      {"same date", [](StatisticsForm& f) { f.setDateText(0, "01/01/1800"); }, false},
      {"Text3", [](StatisticsForm& f) { f.setReportLengthText("21"); }, true},
      {"Text7", [](StatisticsForm& f) { f.setChartLengthText("5"); }, true},
      {"Text9", [](StatisticsForm& f) { f.setQualifyText("1"); }, true},
      {"length Cancel", [](StatisticsForm& f) { f.answerLengthMessage(Answer::Cancel); }, true},
      {"date Cancel", [](StatisticsForm& f) { f.answerDateMessage(0, Answer::Cancel); }, true},
      {"lists",
       [](StatisticsForm& f) {
         // Five choices in one case: the mark must still be clear after the last, so a single list
         // that set it would fail the case.
         f.chooseReportType(ReportType::MostTries);
         f.chooseClub(0);
         f.chooseGrade(0);
         f.chooseRating(2);
         f.chooseListOption(ListOption::Active);
       },
       false},
      {"Close", [](StatisticsForm& f) { f.close(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new database for each case, because a mark set by one case would otherwise still be there
    // for the next.
    DatabaseBuilder b;
    StatisticsForm form(b.db());
    c.act(form);
    EXPECT_EQ(b.db().databaseModified, c.modified);
  }
}

}  // namespace
}  // namespace ovalbook
