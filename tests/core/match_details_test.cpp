/*
 * Drives the match window as a user would, from opening and choosing to saving and closing, and
 * checks the stored record, the lists, the points and the suggested result. Fixture builds a small
 * database and an EditContext, and its open() puts the match number in the context before making
 * the window. Window, scorecard editor and tests share that context: opening sets its scorecard
 * numbers, pressDetails sets the slot and clubs the editor needs, and saveMatch leaves the saved
 * match's number in currentMatch. Tests that write a scorecard straight to the database call
 * redraw() so that labels and suggestion follow.
 */
#include "matches/match_details.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "matches/scorecard_editor.h"
#include "reference/lookups.h"
#include "report/match_report.h"
#include "report/report_renderer.h"
#include "store/formatting.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::PlayerSpec;

// Handed to the window in place of the clock, so a new match that is given no date is stored as
// 15/06/2026 on whatever day the tests run.
constexpr CalendarDate kToday{15, 6, 2026};

// Builds the text a list shows for a record: the name, 50 spaces, then the record number. Two
// records with the same name still give different entries.
std::string entry(const std::string& name, int n) {
  return name + std::string(50, ' ') + numberText(n);
}

// Two clubs with a team each (and a second team of the first club), a third club with no
// team, players of all three, and grounds and grades with the empty and freed names the lists
// must handle.
struct Fixture {
  // Has to stay the first member: members are initialised in the order they are declared, and the
  // numbers below are all obtained from it.
  DatabaseBuilder b;
  // Clubs are numbered 1, 2 and 3 in this order. The tests that pass a bare number to
  // setAllowedClub rely on it.
  int wanderers = b.club("Wanderers");
  int rovers = b.club("Rovers");
  int harlequins = b.club("Harlequins");
  int wanderersA = b.team("Wanderers A", wanderers);
  int roversA = b.team("Rovers A", rovers);
  int freedTeam = b.team("#", wanderers);
  int wanderersB = b.team("Wanderers B", wanderers);
  // Players are numbered in the order they are added: Smith 1, Jones 2, Brown 3, Green 4 and the
  // freed one 5. Tests use these numbers directly, so a new player belongs at the end.
  int smith = b.player("Smith", wanderers);
  int jones = b.player(PlayerSpec{.reportName = "Jones", .club = wanderers, .active = 0});
  int brown = b.player("Brown", rovers);
  int green = b.player("Green", harlequins);
  int freedPlayer = b.player("#", wanderers);
  int oval = b.ground("Oval");
  int emptyGround = b.ground("");
  int freedGround = b.ground("#");
  int park = b.ground("park");
  int aGrade = b.grade("A Grade");
  int emptyGrade = b.grade("");
  int freedGrade = b.grade("#");
  EditContext context;

  Database& db() { return b.db(); }
  // Match 0 opens the window for a new match. The window writes to this fixture's own context, so
  // opening a second one replaces the match number and scorecards the first one set.
  MatchDetails open(int match = 0) {
    context.currentMatch = match;
    return MatchDetails(db(), context, kToday);
  }
};

// Finds an entry by its whole text and gives -1 when the list lacks it, the same value the lists
// use for no choice.
int indexOf(const PickList& list, const std::string& text) {
  for (std::size_t i = 0; i < list.entries.size(); ++i)
    if (list.entries[i] == text) return static_cast<int>(i);
  return -1;
}

// Chooses the home team first, and the order can be seen: the home captain list is filled while
// the away side has no club yet. A failed ASSERT ends only this helper, not the test that called
// it.
void chooseTeams(MatchDetails& m, const Fixture& f, int home, int away) {
  ASSERT_TRUE(m.chooseTeam(Side::Home, m.teams(Side::Home).indexOfRecord(home)));
  ASSERT_TRUE(m.chooseTeam(Side::Away, m.teams(Side::Away).indexOfRecord(away)));
  (void)f;
}

std::vector<int> recordNumbers(const PickList& list) {
  return list.records;
}

TEST(MatchDetailsOpening, ListsOfferLiveRecordsSortedWithoutLetterCase) {
  Fixture f;
  MatchDetails m = f.open();
  // Grounds leave out empty and freed names; grades list an empty name; teams skip "#".
  EXPECT_EQ(m.grounds().entries,
            (std::vector<std::string>{entry("Oval", f.oval), entry("park", f.park)}));
  EXPECT_EQ(m.grades().entries,
            (std::vector<std::string>{entry("", f.emptyGrade), entry("A Grade", f.aGrade)}));
  std::vector<std::string> teams{entry("Rovers A", f.roversA), entry("Wanderers A", f.wanderersA),
                                 entry("Wanderers B", f.wanderersB)};
  EXPECT_EQ(m.teams(Side::Home).entries, teams);
  EXPECT_EQ(m.teams(Side::Away).entries, teams);
  // There are no results to offer before both teams are known, because the choices carry the
  // teams' names.
  EXPECT_FALSE(m.results().enabled);
  EXPECT_TRUE(m.results().entries.empty());
  EXPECT_EQ(m.bonusText(Side::Home), "0");
  EXPECT_FALSE(m.changed());
  EXPECT_EQ(m.pointsLabel(0), "");
}

TEST(MatchDetailsOpening, OpeningClearsTheScorecardsOfTheContext) {
  Fixture f;
  // Numbers left from a match edited earlier. saveMatch stores whatever the context holds, so
  // keeping them would tie the new match to another match's cards.
  f.context.matchScorecards = {1, 2, 3, 4, 5};
  MatchDetails m = f.open();
  EXPECT_EQ(f.context.matchScorecards, (std::array<std::int32_t, 5>{}));
}

// Years from 1800 to 2100 are taken as they are, both ends included. Outside them only the year is
// replaced, by 2002, and the day is shortened if that month lacks it: 29/02/2104 becomes
// 28/02/2002.
TEST(MatchDetailsDate, NewMatchStartsOnTodayUnlessTheClockIsImplausible) {
  struct Case {
    CalendarDate today;
    CalendarDate expected;
  } cases[] = {
      {{15, 6, 2026}, {15, 6, 2026}},  // years past 2010 are kept
      {{3, 1, 2011}, {3, 1, 2011}},   {{31, 12, 2100}, {31, 12, 2100}},
      {{1, 1, 1800}, {1, 1, 1800}},   {{4, 7, 1799}, {4, 7, 2002}},
      {{4, 7, 2101}, {4, 7, 2002}},   {{29, 2, 2104}, {28, 2, 2002}},  // 2002 has no 29 February
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.today.year));
    EXPECT_EQ(defaultMatchDate(c.today), c.expected);
    Fixture f;
    f.context.currentMatch = 0;
    // Built directly and not through open(), which would always pass kToday.
    MatchDetails m(f.db(), f.context, c.today);
    EXPECT_EQ(m.date(), c.expected);
  }
}

TEST(MatchDetailsDate, TodayReachesReportsAsDayMonthYearText) {
  const std::pair<CalendarDate, std::string> cases[] = {
      {{5, 3, 2004}, "05/03/2004"}, {{31, 12, 1999}, "31/12/1999"}, {{1, 10, 2026}, "01/10/2026"}};
  for (const auto& [date, text] : cases) EXPECT_EQ(dateText(date), text);
}

// The match is saved with the date as every other date is written, whatever its digits.
TEST(MatchDetailsDate, TheWindowWritesItsDateAsReportsDo) {
  const std::pair<CalendarDate, std::string> cases[] = {
      {{5, 3, 2004}, "05/03/2004"}, {{7, 8, 999}, "07/08/0999"}, {{1, 1, 12345}, "01/01/12345"}};
  Fixture f;
  MatchDetails m = f.open();
  for (const auto& [date, text] : cases) {
    // A date set by hand is not held to the range used for the clock: the years 999 and 12345
    // stay. Years are padded to four digits and longer ones written in full.
    m.setDate(date);
    EXPECT_EQ(m.dateText(), text);
  }
}

// Day and month need two digits each and slashes between the parts, and the day has to exist in
// that month of that year. So 29/02 is read for 2024 and refused for 2023, and 1/2/2024 is refused
// for its missing zeros.
TEST(MatchDetailsDate, OnlyARealDayIsReadFromDayMonthYearText) {
  const std::pair<std::string, std::optional<CalendarDate>> cases[] = {
      {"05/03/2004", CalendarDate{5, 3, 2004}},
      {"29/02/2024", CalendarDate{29, 2, 2024}},
      {"31/02/2024", std::nullopt},
      {"29/02/2023", std::nullopt},
      {"00/01/2024", std::nullopt},
      {"01/13/2024", std::nullopt},
      {"2024-02-01", std::nullopt},
      {"1/2/2024", std::nullopt},
      {"aa/02/2024", std::nullopt},
      {"", std::nullopt}};
  for (const auto& [text, day] : cases) EXPECT_EQ(calendarDateOf(text), day) << text;
}

// A choice's place in the list is also the number stored as the result: 0 no result, 1 home win, 2
// away win, 3 drawn. The order must therefore not change. A blank name falls back to Team A or
// Team B.
TEST(MatchDetailsResults, ResultChoicesNameBothTeams) {
  struct Case {
    std::string home, away;
    std::vector<std::string> expected;
  } cases[] = {
      {entry("Wanderers A", 1),
       entry("Rovers A", 2),
       {"No result", "Wanderers A Win", "Rovers A Win", "Match Drawn"}},
      {"", "", {"No result", "Team A Win", "Team B Win", "Match Drawn"}},
      {"   ", entry("Rovers A", 2), {"No result", "Team A Win", "Rovers A Win", "Match Drawn"}},
      // Only the first 40 characters of an entry name the team.
      {std::string(45, 'x'),
       "Rovers",
       {"No result", std::string(40, 'x') + " Win", "Rovers Win", "Match Drawn"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home);
    // An entry carries 50 spaces and a record number after the name. Taking 40 characters drops
    // the number, and the spaces left are trimmed; a name of 45 letters is cut to 40.
    EXPECT_EQ(resultChoices(c.home, c.away), c.expected);
  }
}

TEST(MatchDetailsResults, ResultListNeedsBothTeamsAndANewTeamClearsTheResult) {
  Fixture f;
  MatchDetails m = f.open();
  ASSERT_TRUE(m.chooseTeam(Side::Home, m.teams(Side::Home).indexOfRecord(f.wanderersA)));
  EXPECT_FALSE(m.results().enabled);
  ASSERT_TRUE(m.chooseTeam(Side::Away, m.teams(Side::Away).indexOfRecord(f.roversA)));
  EXPECT_TRUE(m.results().enabled);
  EXPECT_EQ(m.results().entries[1], "Wanderers A Win");
  ASSERT_TRUE(m.chooseResult(1));
  ASSERT_TRUE(m.chooseTeam(Side::Away, m.teams(Side::Away).indexOfRecord(f.wanderersB)));
  // Nothing chosen is -1, which differs from 0, the deliberate choice "No result". The old choice
  // cannot stand, because it was made for a list naming another team.
  EXPECT_EQ(m.results().chosen, -1);
  EXPECT_EQ(m.results().entries[2], "Wanderers B Win");
}

TEST(MatchDetailsResults, BothScorecardsSuggestTheResultTheirPointsSay) {
  struct Case {
    int homeTries;
    int awayTries;
    int suggested;  // 1 home win, 2 away win, 3 drawn
  };
  // With 4 points for a try, 3 tries against 1 is 12 to 4, a home win. Two cards without any score
  // still count as scores, so 0 to 0 suggests a draw.
  const Case cases[] = {{3, 1, 1}, {1, 2, 2}, {2, 2, 3}, {0, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.homeTries * 10 + c.awayTries);
    Fixture f;
    // Index 0 is the value of a try. It is set before the match is opened, since the suggestion is
    // made on opening.
    f.b.header().setScorePoints(0, 4);
    int match = f.b.match(MatchSpec{.homeTeam = f.wanderersA,
                                    .awayTeam = f.roversA,
                                    .home = {{f.smith, c.homeTries, 0, 0, 0, 0}},
                                    .away = {{f.brown, c.awayTries, 0, 0, 0, 0}}});
    MatchDetails m = f.open(match);
    EXPECT_EQ(m.results().chosen, c.suggested);
    EXPECT_TRUE(m.resultSuggested());
    // A suggestion is not an edit by the user: merely opening the match must not bring up the
    // warning about lost changes.
    EXPECT_FALSE(m.changed());
  }
}

TEST(MatchDetailsResults, ASuggestionFollowsTheScoresUntilTheUserPicksAResult) {
  Fixture f;
  f.b.header().setScorePoints(0, 4);
  int match = f.b.match(MatchSpec{.homeTeam = f.wanderersA,
                                  .awayTeam = f.roversA,
                                  .home = {{f.smith, 2, 0, 0, 0, 0}},
                                  .away = {{f.brown, 1, 0, 0, 0, 0}}});
  MatchDetails m = f.open(match);
  ASSERT_EQ(m.results().chosen, 1);
  // The away scorecard is corrected: the suggestion goes with it.
  ScorecardRecord card;
  // Three away tries make it 8 to 12 instead of 8 to 4, so the suggestion turns from a home win to
  // an away win.
  card.setRow(1, {f.brown, 3, 0, 0, 0, 0});
  f.db().writeRecord(f.context.matchScorecards[3], card);
  // The card was written behind the window's back, and the window reads it again only on a redraw.
  m.redraw();
  EXPECT_EQ(m.results().chosen, 2);

  // The user's own choice stands, whatever the scores say afterwards.
  ASSERT_TRUE(m.chooseResult(0));
  EXPECT_FALSE(m.resultSuggested());
  // At 8 to 0 a suggestion would say home win. The 0 chosen by the user has to survive the redraw
  // and is what gets stored.
  card.setRow(1, {f.brown, 0, 0, 0, 0, 0});
  f.db().writeRecord(f.context.matchScorecards[3], card);
  m.redraw();
  EXPECT_EQ(m.results().chosen, 0);
  ASSERT_TRUE(m.saveMatch().ok());
  EXPECT_EQ(f.db().readRecord<MatchRecord>(match).result(), 0);
}

TEST(MatchDetailsResults, NothingIsSuggestedBeforeBothSidesHaveAScore) {
  Fixture f;
  f.b.header().setScorePoints(0, 4);
  // A result chosen and stored earlier is the user's.
  int decided = f.b.match(MatchSpec{.homeTeam = f.wanderersA,
                                    .awayTeam = f.roversA,
                                    .result = 0,
                                    .home = {{f.smith, 2, 0, 0, 0, 0}},
                                    .away = {{f.brown, 1, 0, 0, 0, 0}}});
  // The tries say 8 to 4, but the stored 0 is a decision for "No result" and is not replaced by a
  // suggested home win.
  EXPECT_EQ(f.open(decided).results().chosen, 0);
  EXPECT_FALSE(f.open(decided).resultSuggested());

  // Only the home side has a card. A missing card is not taken as no points, or the window would
  // suggest a home win here.
  int oneCard = f.b.match(MatchSpec{
      .homeTeam = f.wanderersA, .awayTeam = f.roversA, .home = {{f.smith, 2, 0, 0, 0, 0}}});
  EXPECT_EQ(f.open(oneCard).results().chosen, -1);

  // Rovers' side is kept as a typed score: its box says "0" before anyone typed there.
  f.b.header().setAllowedClub(f.wanderers);
  // Opened again after the allowed club was changed, so that the away side now has a points box
  // and no player list.
  MatchDetails m = f.open(oneCard);
  ASSERT_TRUE(m.pointsBoxShown(Side::Away));
  EXPECT_EQ(m.results().chosen, -1);
  // The home card is worth 2 tries at 4 points, so 12 typed for the away side suggests an away win
  // and 6 a home win. Until something is typed, the "0" in the box is not a score.
  m.setPointsText(Side::Away, "12");
  EXPECT_EQ(m.results().chosen, 2);
  m.setPointsText(Side::Away, "6");
  EXPECT_EQ(m.results().chosen, 1);
  EXPECT_TRUE(m.resultSuggested());
}

// "Allow Players for" decides which sides are recorded player by player.
TEST(MatchDetailsTeams, AllowedClubDecidesCaptainsDetailsAndPointsBoxes) {
  struct Case {
    const char* name;
    int allowed;  // 0, 1 (home club), 2 (away club) or 3 (a club not playing)
    bool homeCaptain, awayCaptain;
    // Record numbers in the order the lists show them: 1 is Smith, 3 is Brown. The list for man of
    // the match joins both clubs and is sorted by name, so Brown comes first.
    std::vector<int> homeCaptains, awayCaptains, manOfMatch;
  } cases[] = {
      {"all clubs", 0, true, true, {1}, {3}, {3, 1}},
      {"home club", 1, true, false, {1}, {3}, {3, 1}},
      // The home team was chosen while the away side had no club yet: its hidden captain
      // list stays empty.
      {"away club", 2, false, true, {}, {3}, {3, 1}},
      {"another club", 3, false, false, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.b.header().setAllowedClub(c.allowed);
    MatchDetails m = f.open();
    chooseTeams(m, f, f.wanderersA, f.roversA);
    EXPECT_EQ(m.captainShown(Side::Home), c.homeCaptain);
    // Once a side has a team it shows either the captain list or the points box, never both and
    // never neither.
    EXPECT_EQ(m.pointsBoxShown(Side::Home), !c.homeCaptain);
    EXPECT_EQ(m.captains(Side::Home).visible, c.homeCaptain);
    EXPECT_EQ(m.captainShown(Side::Away), c.awayCaptain);
    EXPECT_EQ(m.pointsBoxShown(Side::Away), !c.awayCaptain);
    // A new match offers active players only: Jones (inactive) is left out.
    EXPECT_EQ(recordNumbers(m.captains(Side::Home)), c.homeCaptains);
    EXPECT_EQ(recordNumbers(m.captains(Side::Away)), c.awayCaptains);
    EXPECT_EQ(recordNumbers(m.manOfMatch()), c.manOfMatch);
  }
}

// Neither control belongs to a side before its team is known, so the either-or of captain and
// points box holds only after a team is chosen.
TEST(MatchDetailsTeams, ASideWithoutATeamShowsNeitherCaptainNorPoints) {
  Fixture f;
  MatchDetails m = f.open();
  EXPECT_FALSE(m.captainShown(Side::Home));
  EXPECT_FALSE(m.pointsBoxShown(Side::Home));
  EXPECT_FALSE(m.captains(Side::Away).visible);
}

TEST(MatchDetailsTeams, TheSameTeamMayPlayOnBothSides) {
  Fixture f;
  MatchDetails m = f.open();
  chooseTeams(m, f, f.wanderersA, f.wanderersA);
  EXPECT_TRUE(m.saveMatch().ok());
  // The first match saved in an empty table becomes record 1.
  EXPECT_EQ(f.db().readRecord<MatchRecord>(1).awayTeam(), f.wanderersA);
}

TEST(MatchDetailsTeams, DetailsNeedsBothTeamsThenFillsTheContext) {
  Fixture f;
  MatchDetails m = f.open();
  ASSERT_TRUE(m.chooseTeam(Side::Home, m.teams(Side::Home).indexOfRecord(f.wanderersA)));
  EXPECT_EQ(m.pressDetails(Side::Home),
            (Message{"Two teams must be selected", MessageIcon::Critical, MessageButtons::Ok, {}}));
  ASSERT_TRUE(m.chooseTeam(Side::Away, m.teams(Side::Away).indexOfRecord(f.roversA)));
  EXPECT_TRUE(m.pressDetails(Side::Away).ok());
  // Slot 1 is the home card and slot 3 the away card, the same numbers that index matchScorecards
  // in the context.
  EXPECT_EQ(f.context.scorecardSlot, 3);
  EXPECT_EQ(f.context.scoringClub, f.rovers);
  EXPECT_EQ(f.context.opposingClub, f.wanderers);
  // The two clubs stay in home and away order whichever button was pressed, while the scoring and
  // opposing clubs swap.
  EXPECT_EQ(f.context.teamClubs, (std::array<int, 2>{f.wanderers, f.rovers}));
  EXPECT_TRUE(m.pressDetails(Side::Home).ok());
  EXPECT_EQ(f.context.scorecardSlot, 1);
  EXPECT_EQ(f.context.scoringClub, f.wanderers);
  EXPECT_EQ(m.teamEntryForSlot(1), entry("Wanderers A", f.wanderersA));
  EXPECT_EQ(m.teamEntryForSlot(3), entry("Rovers A", f.roversA));
}

// A row is the player, then tries, conversions, penalty goals and drop goals, then the attempts,
// which earn nothing. The first case is 2 x 4 + 3 x 2 = 14. Exact halves go to the even number, so
// both 2.5 and 1.5 become 2.
TEST(MatchDetailsPoints, SidePointsCountsRowsAsTheMatchWindowDoes) {
  struct Case {
    const char* name;
    std::vector<float> points;  // try, conversion, penalty goal, drop goal
    ScorecardRow row;
    long long expected;
  } cases[] = {
      {"tries and conversions", {4, 2, 2, 1}, {1, 2, 3, 0, 0, 5}, 14},
      {"every kind, attempts never score", {4, 2, 3, 1}, {1, 1, 1, 1, 1, 9}, 10},
      // The scorecard shows each of these as "(no player)" with its figures, and counts them.
      {"no player", {4, 2, 2, 1}, {0, 2, 0, 0, 0, 0}, 8},
      {"negative player", {4, 2, 2, 1}, {-1, 2, 0, 0, 0, 0}, 8},
      {"player beyond the table", {4, 2, 2, 1}, {99, 2, 0, 0, 0, 0}, 8},
      {"freed player (record 5)", {4, 2, 2, 1}, {5, 2, 0, 0, 0, 0}, 8},
      {"half rounds to even", {2.5, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, 2},
      {"one and a half rounds to even", {1.5, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, 2},
  };
  // The table names the freed player by his bare number 5. Should the fixture's players be
  // renumbered, this stops the test instead of letting that case check some other player.
  ASSERT_EQ(Fixture().freedPlayer, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    // Only the first club is recorded player by player here, yet rows whose player belongs to no
    // club at all still have to count.
    f.b.header().setAllowedClub(1);
    for (int i = 0; i < 4; ++i)
      f.b.header().setScorePoints(i, c.points[static_cast<std::size_t>(i)]);
    ScorecardRecord card;
    card.setRow(1, c.row);
    EXPECT_EQ(sidePoints(f.db(), card), c.expected);
  }
}

// A try typed on a line without a player made the scorecard total 33 while the match window
// showed 28 and the match report 33: all three now count the same rows.
TEST(MatchDetailsPoints, LabelsAgreeWithTheScorecardAndTheReportForRowsWithoutAPlayer) {
  for (int allowed : {0, 1}) {  // every club recorded player by player, or the home club
    SCOPED_TRACE(allowed);
    Fixture f;
    f.b.header().setAllowedClub(allowed);
    f.b.header().setPlayersPerTeam(13);
    // Smith's 4 tries and 4 conversions make 20 + 8 = 28, and the try on the line without a player
    // adds 5, giving the 33 expected from all three places.
    const float points[] = {5, 2, 3, 1};
    for (int i = 0; i < 4; ++i) f.b.header().setScorePoints(i, points[i]);
    const int match = f.b.match(MatchSpec{.homeTeam = f.wanderersA,
                                          .awayTeam = f.roversA,
                                          .home = {{f.smith, 4, 4, 0, 0, 0},
                                                   {0, 1, 0, 0, 0, 0},
                                                   {f.freedPlayer, 0, 0, 0, 0, 0},
                                                   {f.jones, 0, 0, 0, 0, 0}}});
    MatchDetails m = f.open(match);
    EXPECT_EQ(m.pointsLabel(0), "33");
    // Fills in the slot and clubs the editor takes from the context, so it has to come before the
    // editor is made.
    ASSERT_TRUE(m.pressDetails(Side::Home).ok());
    ScorecardEditor card(f.db(), f.context, m.teamEntryForSlot(1));
    EXPECT_EQ(card.totalText(), "33");
    ReportDocument report;
    writeMatchReport(f.db(), m.reportData(), report);
    const std::vector<std::string> lines = renderViewerLines(report);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Wanderers A       33"), lines.end());
    // Its try is no try by a nameless player: the report names it as the scorecard does.
    const auto tries = std::find(lines.begin(), lines.end(), "Tries -");
    // The search below starts at this heading, so the line it finds cannot be one printed above
    // the tries. Without the heading there would be nothing to search.
    ASSERT_NE(tries, lines.end());
    EXPECT_NE(std::find(tries, lines.end(), "                  (no player)        1"), lines.end())
        << ::testing::PrintToString(lines);
    // A deleted player is left out of the team list rather than shown as his freed slot's "#".
    EXPECT_NE(std::find(lines.begin(), lines.end(), "                  Smith, Jones, "),
              lines.end());
  }
}

// Rounding each step and rounding once at the end give different totals. Three rows of 0.5 stay 0
// here, while their sum of 1.5 would round to 2. A change to the order of adding and rounding
// alters the scores shown for stored matches.
TEST(MatchDetailsPoints, TotalIsMadeWholeAfterEveryRow) {
  Fixture f;
  // Sets how many rows are read. With 7, the ten tries put on row 8 further down, worth 5 points,
  // must not reach the total.
  f.b.header().setPlayersPerTeam(7);
  f.b.header().setScorePoints(0, 0.5f);
  ScorecardRecord card;
  // 0.5 -> 0, 0 + 0.5 -> 0, ... : each half rounds down to the even 0 again.
  for (int j = 1; j <= 3; ++j) card.setRow(j, {1, 1, 0, 0, 0, 0});
  EXPECT_EQ(sidePoints(f.db(), card), 0);
  // 1.5 rounds to 2, then 2 + 0.5 -> 2.
  card.setRow(1, {1, 3, 0, 0, 0, 0});
  EXPECT_EQ(sidePoints(f.db(), card), 2);
  // Rows past "Players per team" are not read.
  card.setRow(8, {1, 10, 0, 0, 0, 0});
  EXPECT_EQ(sidePoints(f.db(), card), 2);
}

TEST(MatchDetailsPoints, LabelsFollowTheScorecardsOfBothSides) {
  Fixture f;
  f.b.header().setScorePoints(0, 4);
  f.b.header().setScorePoints(1, 2);
  int match = f.b.match(MatchSpec{.homeTeam = f.wanderersA,
                                  .awayTeam = f.roversA,
                                  .home = {{f.smith, 2, 3, 0, 0, 0}},
                                  .away = {{f.brown, 1, 0, 0, 0, 0}}});
  MatchDetails m = f.open(match);
  // Home is label 0 with 2 x 4 + 3 x 2 = 14 and away is label 2 with one try, 4. These are not the
  // scorecard slots, where home is 1 and away 3.
  EXPECT_EQ(m.pointsLabel(0), "14");
  EXPECT_EQ(m.pointsLabel(1), "");
  EXPECT_EQ(m.pointsLabel(2), "4");
  // The scorecard window changed the home card; showing the window again redraws.
  ScorecardRecord card;
  card.setRow(1, {f.smith, 1, 0, 0, 0, 0});
  f.db().writeRecord(f.context.matchScorecards[1], card);
  m.redraw();
  EXPECT_EQ(m.pointsLabel(0), "4");
}

TEST(MatchDetailsSlots, NewMatchTakesTheFirstDeletedSlot) {
  Fixture f;
  for (int i = 0; i < 4; ++i) f.b.match(MatchSpec{.homeTeam = f.wanderersA, .awayTeam = f.roversA});
  // A deleted match keeps its place in the table as a freed record, so later matches keep their
  // numbers and the place can be used again.
  f.db().writeRecord(2, MatchRecord::freedRecord());
  f.db().writeRecord(4, MatchRecord::freedRecord());
  // Of the freed records 2 and 4 the lower one is taken, and the count stays at 4.
  EXPECT_EQ(findMatchSlot(f.db()), 2);
  EXPECT_EQ(f.db().recordCount(TableKind::Matches), 4);

  MatchDetails m = f.open();
  chooseTeams(m, f, f.roversA, f.wanderersA);
  EXPECT_TRUE(m.saveMatch().ok());
  // A new match starts as 0 in the context. Saving puts the number it was given there, so that a
  // second save would go to the same record.
  EXPECT_EQ(f.context.currentMatch, 2);
  EXPECT_EQ(f.db().recordCount(TableKind::Matches), 4);
  EXPECT_EQ(f.db().readRecord<MatchRecord>(2).homeTeam(), f.roversA);
}

TEST(MatchDetailsSlots, WithoutADeletedSlotTheCountGrows) {
  Fixture f;
  f.b.match(MatchSpec{.homeTeam = f.wanderersA, .awayTeam = f.roversA});
  // Asking for a slot already adds a record when none is free: the count goes from 1 to 2 before
  // anything is written. Call it only when a match is about to be stored.
  EXPECT_EQ(findMatchSlot(f.db()), 2);
  EXPECT_EQ(f.db().recordCount(TableKind::Matches), 2);
}

TEST(MatchDetailsSave, NewMatchIsStoredFieldByField) {
  Fixture f;
  MatchDetails m = f.open();
  m.chooseGround(indexOf(m.grounds(), entry("park", f.park)));
  m.chooseGrade(indexOf(m.grades(), entry("A Grade", f.aGrade)));
  m.setRoundText("R12");
  m.setDate({5, 3, 2006});
  m.setRefereeText("J. Ref");
  m.setCommentText("Wet day");
  // The teams come before captains, man of the match and result, because those lists are filled
  // from the chosen teams.
  chooseTeams(m, f, f.wanderersA, f.roversA);
  m.chooseToss(Side::Away);
  m.chooseCaptain(Side::Home, m.captains(Side::Home).indexOfRecord(f.smith));
  m.chooseCaptain(Side::Away, m.captains(Side::Away).indexOfRecord(f.brown));
  m.chooseManOfMatch(m.manOfMatch().indexOfRecord(f.brown));
  m.chooseResult(2);
  // Bonus points are stored in hundredths, so 1.25 becomes 125 and -0.5 becomes -50.
  m.setBonusText(Side::Home, "1.25");
  m.setBonusText(Side::Away, "-0.5");
  m.setPointsText(Side::Home, "12.5");
  // Reading stops at the first character that is no part of the number, leaving 13.5, which rounds
  // to the even 14.
  m.setPointsText(Side::Away, "13.5abc");
  // The match stores these card numbers as they stand in the context. Cards 7 and 8 do not exist
  // here, which shows that saving does not look them up.
  f.context.matchScorecards = {0, 7, 0, 8, 0};
  ASSERT_TRUE(m.changed());

  EXPECT_TRUE(m.saveMatch().ok());
  EXPECT_FALSE(m.changed());
  EXPECT_TRUE(f.db().databaseModified);
  EXPECT_EQ(f.context.currentMatch, 1);
  MatchRecord r = f.db().readRecord<MatchRecord>(1);
  EXPECT_EQ(r.homeTeam(), f.wanderersA);
  EXPECT_EQ(r.awayTeam(), f.roversA);
  EXPECT_EQ(r.ground(), f.park);
  EXPECT_EQ(r.grade(), f.aGrade);
  EXPECT_EQ(r.datePlayed(), "05/03/2006");
  // The round is a field of five characters, so "R12" comes back with two spaces behind it.
  EXPECT_EQ(r.matchRound(), "R12  ");
  EXPECT_EQ(trimRight(r.referee()), "J. Ref");
  EXPECT_EQ(trimRight(r.comment()), "Wet day");
  // An away win of the toss is stored as -1, not 1. A home win or no choice is 0.
  EXPECT_EQ(r.awayWonToss(), -1);
  EXPECT_EQ(r.homeCaptain(), f.smith);
  EXPECT_EQ(r.awayCaptain(), f.brown);
  EXPECT_EQ(r.manOfMatch(), f.brown);
  EXPECT_EQ(r.result(), 2);
  EXPECT_EQ(r.homeBonus(), 125);
  EXPECT_EQ(r.awayBonus(), -50);
  EXPECT_EQ(r.homePoints(), 12);  // halves go to the even number
  EXPECT_EQ(r.awayPoints(), 14);
  EXPECT_EQ(r.scorecard(0), 0);
  EXPECT_EQ(r.scorecard(1), 7);
  EXPECT_EQ(r.scorecard(3), 8);
}

TEST(MatchDetailsSave, NothingChosenStoresZerosAndNoResult) {
  Fixture f;
  MatchDetails m = f.open();
  chooseTeams(m, f, f.wanderersA, f.roversA);
  EXPECT_TRUE(m.saveMatch().ok());
  MatchRecord r = f.db().readRecord<MatchRecord>(1);
  EXPECT_EQ(r.ground(), 0);
  EXPECT_EQ(r.grade(), 0);
  EXPECT_EQ(r.homeCaptain(), 0);
  EXPECT_EQ(r.manOfMatch(), 0);
  // Lists without a choice are stored as record 0, but the result uses -1, because 0 already means
  // "No result".
  EXPECT_EQ(r.result(), -1);
  EXPECT_EQ(r.awayWonToss(), 0);
  EXPECT_EQ(r.datePlayed(), "15/06/2026");
}

TEST(MatchDetailsSave, TwoTeamsMustBeSelected) {
  Fixture f;
  MatchDetails m = f.open();
  ASSERT_TRUE(m.chooseTeam(Side::Away, 0));
  EXPECT_EQ(m.saveMatch(), criticalMessage("Two teams must be selected"));
  // The refusal comes before a slot is looked for. Otherwise the table would have grown by an
  // empty match.
  EXPECT_EQ(f.db().recordCount(TableKind::Matches), 0);
  EXPECT_FALSE(f.db().databaseModified);
  EXPECT_EQ(f.context.currentMatch, 0);
}

// Points are rounded and have to fit 16 bits: 32767.5 goes to the even 32768, one too many. Bonus
// points are kept in hundredths in such a field, so the lowest is -327.68, stored as -32768. At
// the top they stop earlier, below 300.
TEST(MatchDetailsSave, ValuesBeyondTheirStoredFieldAreRefused) {
  struct Case {
    Side side;
    bool bonus;
    std::string text;
    // Empty for a text that has to be accepted.
    std::optional<std::string> message;
  } cases[] = {
      {Side::Home, false, "32767", std::nullopt},
      {Side::Away, false, "-32768", std::nullopt},
      {Side::Home, false, "32767.5",
       "Points Scored for the home team must be between -32768 and 32767"},
      {Side::Away, false, "-32769",
       "Points Scored for the away team must be between -32768 and 32767"},
      {Side::Home, false, "1e300",
       "Points Scored for the home team must be between -32768 and 32767"},
      {Side::Home, true, "299.99", std::nullopt},
      {Side::Away, true, "-327.68", std::nullopt},
      {Side::Home, true, "300", "Value must be less than 300"},
      {Side::Away, true, "-327.69",
       "Bonus Comp. Points for the away team must be at least -327.68"},
      {Side::Home, true, "-400", "Bonus Comp. Points for the home team must be at least -327.68"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Fixture f;
    MatchDetails m = f.open();
    chooseTeams(m, f, f.wanderersA, f.roversA);
    if (c.bonus) {
      m.setBonusText(c.side, c.text);
      // A bonus text is checked on leaving its box as well as on saving, with the same message
      // both times.
      EXPECT_EQ(m.leaveBonusBox(c.side),
                c.message ? std::optional(criticalMessage(*c.message)) : std::nullopt);
    } else {
      m.setPointsText(c.side, c.text);
    }
    std::optional<Message> refusal = m.saveMatch().failureIfAny();
    if (!c.message) {
      EXPECT_EQ(refusal, std::nullopt);
      continue;
    }
    EXPECT_EQ(refusal, criticalMessage(*c.message));
    EXPECT_EQ(f.db().recordCount(TableKind::Matches), 0);
    EXPECT_FALSE(f.db().databaseModified);
    // The mark was set by choosing the teams, and a refused save must not clear it, or the window
    // could be closed without a warning.
    EXPECT_TRUE(m.changed());
  }
}

TEST(MatchDetailsLoad, StoredMatchFillsTheWindowAndSavesBackUnchanged) {
  Fixture f;
  // The home captain Smith has since moved to the Rovers and Jones is inactive: both are
  // still offered for the old match.
  int moved = f.b.player(
      PlayerSpec{.reportName = "Moved", .lastName = "Moved", .firstName = "Max", .club = f.rovers});
  MatchSpec details{.homeTeam = f.wanderersA,
                    .awayTeam = f.roversA,
                    .date = "29/02/2004",
                    .grade = f.aGrade,
                    .ground = f.oval,
                    .result = 3,
                    .emptyHomeCard = true,
                    .homePoints = 7,
                    .awayPoints = -3,
                    .homeCaptain = f.jones,
                    .awayCaptain = f.brown,
                    .homeBonus = 150,
                    .awayBonus = 125,
                    .awayWonToss = -1,
                    .manOfMatch = moved,
                    .round = "R3",
                    .referee = "Ref",
                    .comment = "Close"};
  int match = f.b.match(details);
  // Moves the captain to the other club after the match was stored, through the database and not
  // through the window.
  PlayerRecord p = f.db().readRecord<PlayerRecord>(f.smith);
  p.setClub(f.rovers);
  f.db().writeRecord(f.smith, p);
  MatchRecord stored = f.db().readRecord<MatchRecord>(match);
  stored.setHomeCaptain(f.smith);
  f.db().writeRecord(match, stored);

  MatchDetails m = f.open(match);
  EXPECT_EQ(m.grounds().chosenRecordNumber(), f.oval);
  EXPECT_EQ(m.grades().chosenRecordNumber(), f.aGrade);
  EXPECT_EQ(m.date(), (CalendarDate{29, 2, 2004}));
  EXPECT_EQ(m.roundText(), "R3");
  EXPECT_EQ(m.refereeText(), "Ref");
  EXPECT_EQ(m.commentText(), "Close");
  EXPECT_EQ(m.tossWinner(), Side::Away);
  EXPECT_EQ(m.teams(Side::Home).chosenRecordNumber(), f.wanderersA);
  EXPECT_EQ(m.teams(Side::Away).chosenRecordNumber(), f.roversA);
  // The stored captain is listed for the home side although his club is now the Rovers. Were he
  // left out, saving the old match would lose him.
  EXPECT_EQ(m.captains(Side::Home).chosenText(), playerEntry(f.db(), f.smith));
  // An existing match lists inactive players too.
  EXPECT_NE(m.captains(Side::Home).indexOfRecord(f.jones), -1);
  EXPECT_EQ(m.captains(Side::Away).chosenRecordNumber(), f.brown);
  EXPECT_EQ(m.manOfMatch().chosenRecordNumber(), moved);
  EXPECT_EQ(m.results().chosen, 3);
  // Stored hundredths are shown without needless zeros: 150 gives "1.5" and 125 gives "1.25".
  EXPECT_EQ(m.bonusText(Side::Home), "1.5");
  EXPECT_EQ(m.bonusText(Side::Away), "1.25");
  EXPECT_EQ(m.pointsText(Side::Home), "7");
  EXPECT_EQ(m.pointsText(Side::Away), "-3");
  // The home side has an empty card, record 1, and the away side has none, which is 0.
  EXPECT_EQ(f.context.matchScorecards[1], 1);
  EXPECT_EQ(f.context.matchScorecards[3], 0);
  EXPECT_FALSE(m.changed());
  // The label counts the empty card and gives 0. The 7 stored as typed home points belongs to the
  // points box and does not show here.
  EXPECT_EQ(m.pointsLabel(0), "0");

  // Saving a match nobody touched has to give back the same record, including values the window
  // does not show at the moment, such as the typed points.
  MatchRecord before = f.db().readRecord<MatchRecord>(match);
  EXPECT_TRUE(m.saveMatch().ok());
  EXPECT_EQ(f.context.currentMatch, match);
  EXPECT_EQ(f.db().readRecord<MatchRecord>(match), before);
}

// The format numbers records up to 32767: lists must not take the number from the end of an
// entry's text, where "Far Team" 10001 would read as team 1.
TEST(MatchDetailsSave, RecordsNumberedAboveTenThousandAreSavedAndReloadedAsChosen) {
  Fixture f;
  // Sets the table's count to just below the wanted number, so that the next record added gets
  // exactly that number without thousands being created one by one.
  auto placeAt = [&](TableKind table, int n) { f.db().setRecordCount(table, n - 1); };
  placeAt(TableKind::Teams, 10001);
  const int farTeam = f.b.team("Far Team", f.wanderers);
  placeAt(TableKind::Grounds, 12345);
  const int farGround = f.b.ground("Far Ground");
  placeAt(TableKind::Grades, 10002);
  const int farGrade = f.b.grade("Far Grade");
  placeAt(TableKind::Players, 12345);
  const int farPlayer = f.b.player("Far Player", f.wanderers);
  // Makes sure the records really landed on five-digit numbers; with small ones the test would
  // prove nothing.
  ASSERT_EQ(farTeam, 10001);
  ASSERT_EQ(farPlayer, 12345);

  MatchDetails m = f.open();
  ASSERT_TRUE(m.chooseGround(m.grounds().indexOfRecord(farGround)));
  ASSERT_TRUE(m.chooseGrade(m.grades().indexOfRecord(farGrade)));
  chooseTeams(m, f, farTeam, f.roversA);
  ASSERT_TRUE(m.chooseCaptain(Side::Home, m.captains(Side::Home).indexOfRecord(farPlayer)));
  ASSERT_TRUE(m.chooseManOfMatch(m.manOfMatch().indexOfRecord(farPlayer)));
  // The report takes its teams and captains from the window's lists before anything is saved, so
  // it depends on the right record numbers as well.
  EXPECT_EQ(m.reportData().sides[0].team, farTeam);
  EXPECT_EQ(m.reportData().sides[0].captain, farPlayer);
  ASSERT_TRUE(m.saveMatch().ok());

  const int match = f.context.currentMatch;
  MatchRecord r = f.db().readRecord<MatchRecord>(match);
  EXPECT_EQ(r.homeTeam(), farTeam);
  EXPECT_EQ(r.ground(), farGround);
  EXPECT_EQ(r.grade(), farGrade);
  EXPECT_EQ(r.homeCaptain(), farPlayer);
  EXPECT_EQ(r.manOfMatch(), farPlayer);

  // Opened afresh from the stored record, so the choices below come from the file and not from the
  // first window.
  MatchDetails reopened = f.open(match);
  EXPECT_EQ(reopened.teams(Side::Home).chosenText(), entry("Far Team", farTeam));
  EXPECT_EQ(reopened.grounds().chosenText(), entry("Far Ground", farGround));
  EXPECT_EQ(reopened.grades().chosenText(), entry("Far Grade", farGrade));
  EXPECT_EQ(reopened.captains(Side::Home).chosenText(), playerEntry(f.db(), farPlayer));
  EXPECT_EQ(reopened.manOfMatch().chosenText(), playerEntry(f.db(), farPlayer));
}

TEST(MatchDetailsLoad, RecordsThatAreGoneLeaveTheirListsWithoutAChoice) {
  Fixture f;
  // Each reference fails in its own way: a freed team, a team number beyond the table, a freed
  // grade and a ground without a name.
  int match = f.b.match(MatchSpec{.homeTeam = f.freedTeam,
                                  .awayTeam = 99,
                                  .grade = f.freedGrade,
                                  .ground = f.emptyGround,
                                  .result = 2});
  MatchDetails m = f.open(match);
  EXPECT_FALSE(m.teams(Side::Home).hasChoice());
  EXPECT_FALSE(m.teams(Side::Away).hasChoice());
  EXPECT_FALSE(m.grounds().hasChoice());
  EXPECT_FALSE(m.grades().hasChoice());
  // The stored 2 is not shown, because the result list needs both teams. The match cannot be saved
  // until they are chosen again.
  EXPECT_EQ(m.results().chosen, -1);
  EXPECT_EQ(m.saveMatch(), criticalMessage("Two teams must be selected"));
}

TEST(MatchDetailsChanged, OnlyTheEventsThatMatterSetTheChangedMark) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because none of the lambdas captures anything; each works
    // only on the window it is given.
    void (*event)(MatchDetails&);
    bool sets;
  } cases[] = {
      {"team", [](MatchDetails& m) { m.chooseTeam(Side::Home, 0); }, true},
      {"ground", [](MatchDetails& m) { m.chooseGround(0); }, true},
      {"captain", [](MatchDetails& m) { m.chooseCaptain(Side::Home, 0); }, true},
      {"man of the match", [](MatchDetails& m) { m.chooseManOfMatch(0); }, true},
      {"result", [](MatchDetails& m) { m.chooseResult(0); }, true},
      {"round", [](MatchDetails& m) { m.setRoundText("R1"); }, true},
      {"bonus", [](MatchDetails& m) { m.setBonusText(Side::Away, "1"); }, true},
      {"grade", [](MatchDetails& m) { m.chooseGrade(0); }, false},
      {"date",
       [](MatchDetails& m) {
         m.setDate({1, 2, 2003});
       },
       false},
      {"referee", [](MatchDetails& m) { m.setRefereeText("X"); }, false},
      {"comment", [](MatchDetails& m) { m.setCommentText("X"); }, false},
      {"toss", [](MatchDetails& m) { m.chooseToss(Side::Away); }, false},
      {"points", [](MatchDetails& m) { m.setPointsText(Side::Home, "3"); }, false},
  };
  Fixture f;
  // A stored match with both teams, so that the lists for captain, man of the match and result
  // have an entry 0 to choose.
  int match = f.b.match(MatchSpec{.homeTeam = f.wanderersA, .awayTeam = f.roversA});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each event, since a mark set by one case would hide that the next sets
    // none.
    MatchDetails m = f.open(match);
    ASSERT_FALSE(m.changed());
    c.event(m);
    EXPECT_EQ(m.changed(), c.sets);
    if (c.sets) {
      EXPECT_EQ(m.requestClose(), (Message{"Changes will not be kept",
                                           MessageIcon::Warning,
                                           MessageButtons::OkCancel,
                                           {},
                                           {},
                                           Answer::Cancel}));
    } else {
      // Without the changed mark there is no question to ask, and the window closes at once.
      EXPECT_EQ(m.requestClose(), std::nullopt);
    }
  }
  // Ok accepts that the changes are lost and lets the window close; Cancel keeps it open.
  EXPECT_TRUE(MatchDetails::answerClose(Answer::Ok));
  EXPECT_FALSE(MatchDetails::answerClose(Answer::Cancel));
}

}  // namespace
}  // namespace ovalbook
