// The career reports: one line per player from his totals over the matches that pass the
// filters, ranked in a top list. Expected lines are written out by hand from the fixtures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/report_request.h"
#include "store/formatting.h"
#include "tests/core/career_report_support.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::buildClubFixture;
using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::PlayerSpec;
using testing::rankedRequest;
using testing::viewerLines;
using Lines = std::vector<std::string>;

// The heading when no filter is set. Its dates are those of the first and last fixture match, not
// the 1800 to 2100 range that rankedRequest asks for.
const std::string kSubtitle = ".all grades. 01-Apr-2006 to 15-Apr-2006";

struct ReportCase {
  const char* name;
  ReportType type;
  // Set in the database header. When on, conversions and penalty goals have a column each. When
  // off, the single goals column shows the conversions, 3 for Smith, while his penalty goal still
  // counts in his 21 points and his success rate.
  bool separateGoals;
  // The fewest kicks at goal that put a player in the goal kicking list. With 5, Smith stays with
  // his 6 attempts, and Green and Brown drop out with 4 each.
  double goalQualify;
  Lines expected;  // title, subtitle, blank line, heading, places
};

// The points come from the fixture's 4 a try, 2 a conversion, 3 a penalty goal and 1 a drop goal.
// Smith's 3 tries, 3 conversions and 1 penalty goal make 12 + 6 + 3 = 21, or 10.50 over 2 matches.
// Jones has 2 tries and a drop goal, 8 + 1 = 9, or 3.00 over 3 matches, his scoreless one
// included. The average puts Green's 10.00 from one match above Brown's 8.50, though Brown has
// more points.
TEST(CareerReports, EveryTypeOverTheClubFixture) {
  // TeamTries counts the side's tries in the matches the player took part in: 3 + 1 for Smith, so
  // 3 of 4 is 75.00, and 3 + 1 + 1 for Jones, so 2 of 5 is 40.00. Goal kicks add conversions and
  // penalty goals, which ties Smith and Green on 4 and leaves them in player order. Smith's 4
  // goals from 6 attempts show as 66.66, cut and not rounded. Players with nothing to rank are
  // left out, such as Jones with no attempts even when the minimum is 0.
  const std::vector<ReportCase> cases = {
      {"most points, goals apart",
       ReportType::MostPoints,
       true,
       0,
       {"Top Points Scorers", kSubtitle, "",
        "#    Name               Club    Mts Tries Conv. Pen. FGoals Avg   Points",
        "1    Smith              WAN     2   3     3     1    -      10.50 21",
        "2    Brown              Rovers  2   3     1     1    -      8.50  17",
        "3    Green              STS     1   -     2     2    -      10.00 10",
        "4    Jones              WAN     3   2     -     -    1      3.00  9"}},
      {"most points, goals combined",
       ReportType::MostPoints,
       false,
       0,
       {"Top Points Scorers", kSubtitle, "",
        "#    Name               Club    Mts Tries Goals FGoals Avg   Points",
        "1    Smith              WAN     2   3     3     -      10.50 21",
        "2    Brown              Rovers  2   3     1     -      8.50  17",
        "3    Green              STS     1   -     2     -      10.00 10",
        "4    Jones              WAN     3   2     -     1      3.00  9"}},
      {"best points average",
       ReportType::BestPointsAverage,
       true,
       0,
       {"Top Points Average per Game", kSubtitle, "",
        "#    Name               Club    Mts Tries Conv. Pen. FGoals Pts Average",
        "1    Smith              WAN     2   3     3     1    -      21  10.50",
        "2    Green              STS     1   -     2     2    -      10  10.00",
        "3    Brown              Rovers  2   3     1     1    -      17  8.50",
        "4    Jones              WAN     3   2     -     -    1      9   3.00"}},
      {"most tries: equal tries in player order",
       ReportType::MostTries,
       true,
       0,
       {"Top Try Scorers", kSubtitle, "", "#    Name               Club    Mts Tries",
        "1    Smith              WAN     2   3", "2    Brown              Rovers  2   3",
        "3    Jones              WAN     3   2"}},
      {"try probability",
       ReportType::BestTryProbability,
       true,
       0,
       {"Best Try Scoring Probabilities", kSubtitle, "",
        "#    Name               Club    Mts Tries TeamTries %Chance",
        "1    Brown              Rovers  2   3     3         100.00",
        "2    Smith              WAN     2   3     4         75.00",
        "3    Jones              WAN     3   2     5         40.00"}},
      {"goal kicks",
       ReportType::MostGoalKicks,
       true,
       0,
       {"Top Goal Kicks", kSubtitle, "", "#    Name               Club    Mts Goals",
        "1    Smith              WAN     2   4", "2    Green              STS     1   4",
        "3    Brown              Rovers  2   2"}},
      {"drop goals",
       ReportType::MostDropGoals,
       true,
       0,
       {"Top Drop Goals", kSubtitle, "", "#    Name               Club    Mts DG",
        "1    Jones              WAN     3   1"}},
      {"goal kicking, everyone qualifies",
       ReportType::BestGoalKicking,
       true,
       0,
       {"Top Goal Kicking min: 0 attempts", kSubtitle, "",
        "#    Name               Club    Mts Con  Pen Att Success%",
        "1    Green              STS     1   2    2   4   100.00",
        "2    Smith              WAN     2   3    1   6   66.66",
        "3    Brown              Rovers  2   1    1   4   50.00"}},
      {"goal kicking, 5 attempts to qualify, goals combined",
       ReportType::BestGoalKicking,
       false,
       5,
       {"Top Goal Kicking min: 5 attempts", kSubtitle, "",
        "#    Name               Club    Mts Goal Att Success%",
        "1    Smith              WAN     2   3    6   66.66"}},
      {"complete summary",
       ReportType::CompleteSummary,
       true,
       0,
       {"Complete Player Summary", kSubtitle, "",
        "#    Name               Club    Mts Tries Conv. Pen. FGoals Pts Average",
        "1    Brown              Rovers  2   3     1     1    -      17  8.50",
        "2    Green              STS     1   -     2     2    -      10  10.00",
        "3    Jones              WAN     3   2     -     -    1      9   3.00",
        "4    Smith              WAN     2   3     3     1    -      21  10.50"}},
      {"most matches",
       ReportType::MostMatches,
       true,
       0,
       {"Most Matches Played", kSubtitle, "", "#    Name               Club    Matches",
        "1    Jones              WAN     3  ", "2    Smith              WAN     2  ",
        "3    Brown              Rovers  2  ", "4    Green              STS     1  "}},
      {"captains: without a win still listed, in player order",
       ReportType::CaptainsResults,
       true,
       0,
       {"Captain's Results", kSubtitle, "",
        "#    Name               Club    Caps NR/Dr Lost  WIN%   Wins",
        "1    Smith              WAN     2    -     -     100.00 2",
        "2    Jones              WAN     1    1     -     0.00   0",
        "3    Brown              Rovers  2    1     1     0.00   0",
        "4    Green              STS     1    -     1     0.00   0"}},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh database, since the goals setting is changed in its header.
    DatabaseBuilder b;
    buildClubFixture(b);
    b.header().setSeparateGoals(c.separateGoals);
    ReportRequest r = rankedRequest(c.type);
    r.goalQualify = c.goalQualify;
    EXPECT_EQ(viewerLines(b.db(), r), c.expected);
  }
}

// One filter laid over the most tries report. Title and column heading are the same in each case,
// so a case holds just its subtitle and places.
struct FilterCase {
  const char* name;
  // A plain function pointer is enough because the lambdas below capture nothing.
  void (*apply)(ReportRequest&);
  std::string subtitle;
  Lines places;
};

// The places follow from the matches left over. Grade 1 keeps matches 1 and 2, where Jones has 1
// try in 2 matches and Brown 1 in 1, a tie that player order settles. Ground 2 keeps match 2
// alone, where Smith scored the one try. Against Rovers there are matches 1 and 3, which give
// Smith 2 tries and Jones 1 + 1.
TEST(CareerReports, FiltersChooseMatchesRowsAndPlayers) {
  const std::vector<FilterCase> cases = {
      {"grade: the heading still spans every match in the date range",
       [](ReportRequest& r) { r.gradeFilter = 1; },
       "Premier 01-Apr-2006 to 15-Apr-2006",
       {"1    Smith              WAN     2   3", "2    Jones              WAN     2   1",
        "3    Brown              Rovers  1   1"}},
      {"ground",
       [](ReportRequest& r) { r.groundFilter = 2; },
       ".all grades. at Park 01-Apr-2006 to 15-Apr-2006",
       {"1    Smith              WAN     1   1"}},
      {"club: its sides' rows, and only players whose record is that club's",
       [](ReportRequest& r) { r.clubFilter = 1; },
       ".all grades., Wanderers 01-Apr-2006 to 15-Apr-2006",
       {"1    Smith              WAN     2   3", "2    Jones              WAN     3   2"}},
      {"team of the chosen club: only that team's rows; the heading names the team",
       [](ReportRequest& r) {
         // Team 3 is Wanderers B, which plays in match 3 alone, so Jones keeps one of his two
         // tries and Smith is gone.
         r.clubFilter = 1;
         r.teamFilter = 3;
       },
       ".all grades., Wanderers B 01-Apr-2006 to 15-Apr-2006",
       {"1    Jones              WAN     1   1"}},
      {"vs club: only rows of sides playing against it",
       [](ReportRequest& r) { r.opposingClubFilter = 2; },
       ".all grades. Vs Rovers 01-Apr-2006 to 15-Apr-2006",
       {"1    Smith              WAN     1   2", "2    Jones              WAN     2   2"}},
      {"rating",
       [](ReportRequest& r) { r.ratingFilter = 2; },
       kSubtitle,
       {"1    Jones              WAN     3   2"}},
      {"date range, both ends included",
       [](ReportRequest& r) {
         // Matches 2 and 3 fall exactly on the two ends, so leaving out either end would lose one.
         // Without match 1, Brown leads with his 2 tries from match 3, and Smith and Jones tie on
         // 1.
         r.dateFrom = "20060408";
         r.dateTo = "20060415";
       },
       ".all grades. 08-Apr-2006 to 15-Apr-2006",
       {"1    Brown              Rovers  1   2", "2    Smith              WAN     1   1",
        "3    Jones              WAN     2   1"}},
      {"no match in range: title and heading only, the dates the wrong way round",
       [](ReportRequest& r) {
         // All fixture matches are in 2006. With none to take dates from, the heading shows 2100
         // as the first date and 1800 as the last, not the 2007 dates asked for.
         r.dateFrom = "20070101";
         r.dateTo = "20071231";
       },
       ".all grades. 01-Jan-2100 to 01-Jan-1800",
       {}},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    DatabaseBuilder b;
    buildClubFixture(b);
    ReportRequest r = rankedRequest(ReportType::MostTries);
    c.apply(r);
    Lines expected = {"Top Try Scorers", c.subtitle, "",
                      "#    Name               Club    Mts Tries"};
    expected.insert(expected.end(), c.places.begin(), c.places.end());
    EXPECT_EQ(viewerLines(b.db(), r), expected);
  }
}

TEST(CareerReports, FreedMatchNeverPassesTheDateTest) {
  // Three forms an unusable date can take: zeros, blanks and nothing at all. Each gets its own
  // database.
  for (const char* freedDate : {"00/00/0000", "          ", ""}) {
    SCOPED_TRACE(std::string("date [") + freedDate + "]");
    DatabaseBuilder b;
    b.club("Wanderers", "WAN");
    b.team("Wanderers A", 1);
    b.team("Wanderers B", 1);
    b.player("Smith");
    b.match({.date = "01/04/2006", .home = {{1, 1, 0, 0, 0, 0}}});
    // If this match were counted, Smith would show 2 matches and 6 tries instead of 1 and 1.
    b.match({.date = freedDate, .home = {{1, 5, 0, 0, 0, 0}}});
    ReportRequest r = rankedRequest(ReportType::MostTries);
    r.dateFrom = "";  // an old file's empty remembered range takes in every key
    // No eight-digit date key is greater, so the range itself shuts nothing out and the freed date
    // alone must do it.
    r.dateTo = "99999999";
    const Lines lines = viewerLines(b.db(), r);
    // Title, subtitle, blank line, heading and one place. ASSERT stops the test here if lines are
    // lacking, because the checks below index up to lines[4].
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], ".all grades. 01-Apr-2006 to 01-Apr-2006");
    EXPECT_EQ(lines[4], "1    Smith              WAN     1   1");
  }
}

// Report length 5: a sixth player equal to the fifth is dropped.
TEST(CareerReports, EqualScoresKeepPlayerOrderAndTheSixthOfFiveIsDropped) {
  DatabaseBuilder b;
  b.club("Wanderers", "WAN");
  b.team("Wanderers A", 1);
  b.team("Wanderers B", 1);
  // P1 and P6 tie on 1 try behind four better players, so a list of five has room for just one of
  // them. P1 has the lower player number and keeps the place.
  const int tries[] = {1, 5, 4, 3, 2, 1};
  MatchSpec m;
  for (int i = 0; i < 6; ++i) {
    b.player("P" + std::to_string(i + 1));
    m.home.push_back({i + 1, tries[i], 0, 0, 0, 0});
  }
  b.match(m);
  ReportRequest r = rankedRequest(ReportType::MostTries);
  r.reportLength = 5;
  const Lines lines = viewerLines(b.db(), r);
  // The first four lines are title, subtitle, blank line and heading; the places start at index 4.
  EXPECT_EQ(Lines(lines.begin() + 4, lines.end()),
            (Lines{"1    P2                 WAN     1   5", "2    P3                 WAN     1   4",
                   "3    P4                 WAN     1   3", "4    P5                 WAN     1   2",
                   "5    P1                 WAN     1   1"}));
}

// 3 tries of the side's 9 give 33.33; the chance is cut, not rounded (66.66); 400 tries are
// 40000 hundredths, past what a 16-bit product holds.
TEST(CareerReports, TryProbabilityCutsToHundredthsWithoutOverflow) {
  DatabaseBuilder b;
  b.club("Wanderers", "WAN");
  b.team("Wanderers A", 1);
  b.team("Wanderers B", 1);
  for (const char* name : {"Ay", "Bee", "Cee", "Dee"}) b.player(name);
  // The side has 3 + 6 = 9 tries. Bee's 6 of 9 is 66.666 and so on, which rounding would show as
  // 66.67.
  b.match({.home = {{1, 3, 0, 0, 0, 0}, {2, 6, 0, 0, 0, 0}}});
  // 400 times 100 is 40000, above the 32767 a signed 16-bit number holds. Each has 400 of 800, so
  // the two tie on 50.00 and stay in player order.
  b.match({.home = {{3, 400, 0, 0, 0, 0}, {4, 400, 0, 0, 0, 0}}});
  const Lines lines = viewerLines(b.db(), rankedRequest(ReportType::BestTryProbability));
  EXPECT_EQ(Lines(lines.begin() + 4, lines.end()),
            (Lines{"1    Bee                WAN     1   6     9         66.66",
                   "2    Cee                WAN     1   400   800       50.00",
                   "3    Dee                WAN     1   400   800       50.00",
                   "4    Ay                 WAN     1   3     9         33.33"}));
}

// History starts the totals of every live player; penalty goals are kept whole (70000).
TEST(CareerReports, IncludeHistoryStartsFromTheHistoricalFigures) {
  DatabaseBuilder b;
  b.club("Wanderers", "WAN");
  b.team("Wanderers A", 1);
  b.team("Wanderers B", 1);
  // He never plays in the match below, so he can be listed only through his history. His goal
  // kicks are 1 conversion + 70000 penalty goals = 70001, more than even an unsigned 16-bit number
  // holds.
  b.player(PlayerSpec{.reportName = "Veteran",
                      .histMatches = 3,
                      .histTries = 2,
                      .histConversions = 1,
                      .histPenalties = 70000,
                      .histAttempts = 5,
                      .histFieldGoals = 1});
  b.player("Active");
  // The name "#" marks a freed player record. His 9 historical matches would put him first in the
  // list if history were taken from freed records too.
  b.player(PlayerSpec{.reportName = "#", .histMatches = 9});
  // Active plays without scoring. He therefore has a line among the most matches, while the goal
  // kicks are an empty list when history is off.
  b.match({.home = {{2, 0, 0, 0, 0, 0}}});

  struct Case {
    ReportType type;
    bool history;
    Lines places;
  };
  const std::vector<Case> cases = {
      {ReportType::MostMatches, false, {"1    Active             WAN     1  "}},
      {ReportType::MostMatches,
       true,
       {"1    Veteran            WAN     3  ", "2    Active             WAN     1  "}},
      {ReportType::MostGoalKicks, true, {"1    Veteran            WAN     3   70001"}},
      {ReportType::MostGoalKicks, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(positionOf(c.type)) + (c.history ? " with history" : " without"));
    ReportRequest r = rankedRequest(c.type);
    r.includeHistory = c.history;
    const Lines lines = viewerLines(b.db(), r);
    EXPECT_EQ(Lines(lines.begin() + 4, lines.end()), c.places);
  }
}

// Alphabetical by the first five letters of the last name (the report name without one):
// accented letters file under their base letter, the apostrophe sorts just before "a", and
// anything else above "z" comes last instead of vanishing.
TEST(CareerReports, CompleteSummaryListsEveryPlayerWhoPlayedInNameOrder) {
  DatabaseBuilder b;
  b.club("Wanderers", "WAN");
  b.team("Wanderers A", 1);
  b.team("Wanderers B", 1);
  // Some literals are split after the escape because a hex escape takes in all hex digits that
  // follow: the "be" of "bel" and "berg" would otherwise become part of the character.
  const std::vector<std::string> names = {"M\xFCller",
                                          "Muir",
                                          "Murphy",
                                          "Myers",
                                          "\xC1"
                                          "bel",
                                          "O'Brien",
                                          "Oakley",
                                          "\xD8"
                                          "berg",
                                          "Ng",
                                          "\x80uro"};
  MatchSpec m;
  // b.player returns the new player's number, which opens his row in the match. The zeros after it
  // mean that he played without scoring, which is enough for this report.
  for (const std::string& name : names)
    m.home.push_back({b.player(PlayerSpec{.reportName = name, .lastName = name}), 0, 0, 0, 0, 0});
  b.player(PlayerSpec{.reportName = "Zulu", .lastName = "Zulu"});  // never played
  // He has no last name, so his report name is what sorts him: added near the end, he still comes
  // second in the list.
  m.home.push_back({b.player("Adams"), 0, 0, 0, 0, 0});
  m.home.push_back({b.player("#"), 0, 0, 0, 0, 0});  // freed, though his row remains
  b.match(m);
  ReportRequest r = rankedRequest(ReportType::CompleteSummary);
  r.reportLength = 2;  // replaced by the number of players
  const Lines lines = viewerLines(b.db(), r);
  Lines order;
  // The name column starts after the five characters of the place number and is 19 wide, so the
  // cut takes the name with its padding, which trimRight removes.
  for (auto line = lines.begin() + 4; line != lines.end(); ++line)
    order.push_back(trimRight(line->substr(5, 19)));
  // The name with \xFC files as "Muller", between "Muir" and "Murphy". "O'Brien" stands before
  // "Oakley" because its apostrophe sorts before the "a". Zulu, who never played, and the freed
  // "#" are missing.
  EXPECT_EQ(order,
            (Lines{"\xC1"
                   "bel",
                   "Adams", "Muir", "M\xFCller", "Murphy", "Myers", "Ng", "O'Brien", "Oakley",
                   "\xD8"
                   "berg",
                   "\x80uro"}));
  // Counts of zero are shown as dashes, the points too, while an average of zero is written out as
  // 0.00.
  EXPECT_EQ(lines[4],
            "1    \xC1"
            "bel               WAN     1   -     -     -    -      -   0.00");
}

TEST(CareerReports, LongestServingSpansTheFirstAndLastMatchInAnyRecordOrder) {
  DatabaseBuilder b;
  b.club("Wanderers", "WAN");
  b.team("Wanderers A", 1);
  b.team("Wanderers B", 1);
  b.player("Ann");
  b.player("Bob");
  b.player("Cat");  // no match
  // The later match is stored first, so the span has to come from the dates and not from the order
  // of the records. Ann's years count both ends, 2001 to 2006 being 6, and Bob's single match
  // counts as 1. Cat has no match and no line.
  b.match({.date = "20/05/2006", .home = {{1, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}}});
  b.match({.date = "10/03/2001", .home = {{1, 0, 0, 0, 0, 0}}});
  EXPECT_EQ(viewerLines(b.db(), rankedRequest(ReportType::LongestServing)),
            (Lines{"Longest Serving Players", ".all grades. 10-Mar-2001 to 20-May-2006", "",
                   "#    Name               Club    Mts Duration   Years",
                   "1    Ann                WAN     2   2001-2006  6",
                   "2    Bob                WAN     1   2006-2006  1"}));
}

// Youngest first; no date of birth, a birth before 1900 or no match leaves a player out.
TEST(CareerReports, YoungestPlayersTodayByDateOfBirth) {
  DatabaseBuilder b;
  b.club("Wanderers", "WAN");
  b.team("Wanderers A", 1);
  b.team("Wanderers B", 1);
  // Ages are reckoned to the request's today, 15/06/2010. Elder's birthday on 3 July is still to
  // come, so he is 24 years and 11 months old, while Young, born on 10 May, has just passed 20
  // years and 1 month.
  b.player(PlayerSpec{.reportName = "Elder", .dateOfBirth = "03/07/1985"});
  b.player(PlayerSpec{.reportName = "NoDate", .dateOfBirth = ""});
  b.player(PlayerSpec{.reportName = "Young", .dateOfBirth = "10/05/1990"});
  b.player(PlayerSpec{.reportName = "Old", .dateOfBirth = "01/01/1899"});
  b.player(PlayerSpec{.reportName = "Idle", .dateOfBirth = "20/02/1995"});
  // The first day of 1900 is the earliest birth date that still counts: Century is listed at 110
  // years and 5 months, while Old, born in 1899, is not.
  b.player(PlayerSpec{.reportName = "Century", .dateOfBirth = "01/01/1900"});
  MatchSpec m;
  // Players are numbered in the order they were added, so 5, Idle, is the one who does not play.
  // NoDate and Old do play, which leaves their dates of birth as the sole reason for their
  // absence.
  for (int p : {1, 2, 3, 4, 6}) m.home.push_back({p, 0, 0, 0, 0, 0});
  b.match(m);
  const Lines lines = viewerLines(b.db(), rankedRequest(ReportType::YoungestPlayers));
  EXPECT_EQ(lines[3], "#    Name               Club    Mts DOB         Age");
  EXPECT_EQ(Lines(lines.begin() + 4, lines.end()),
            (Lines{"1    Young              WAN     1   10-May-1990 20y 1m",
                   "2    Elder              WAN     1   03-Jul-1985 24y 11m",
                   "3    Century            WAN     1   01-Jan-1900 110y 5m"}));
}

// Drawn, "No result" and a result never chosen are all NR/Dr; the away captain wins with 2.
TEST(CareerReports, CaptainsResultsCountEveryResult) {
  DatabaseBuilder b;
  b.club("Wanderers", "WAN");
  b.club("Rovers");
  b.team("Wanderers A", 1);
  b.team("Rovers A", 2);
  b.player("Skipper");
  // As home captain he wins with result 1; the other three, -1, 0 and 3, go to the NR/Dr column.
  for (int result : {-1, 0, 3, 1}) b.match({.result = result, .homeCaptain = 1});
  // As away captain the meaning turns round: 1 is a home win and so his loss, 2 is his win. With
  // the four above that makes 6 matches, 3 NR/Dr, 1 lost and 2 won, and 2 of 6 is 33.33 percent.
  for (int result : {1, 2})
    b.match({.homeTeam = 2, .awayTeam = 1, .result = result, .awayCaptain = 1});
  const Lines lines = viewerLines(b.db(), rankedRequest(ReportType::CaptainsResults));
  EXPECT_EQ(Lines(lines.begin() + 4, lines.end()),
            (Lines{"1    Skipper            WAN     6    3     1     33.33  2"}));
}

// 330 wins times 100 is past 16 bits; the percentage still reads 100.
TEST(CareerReports, CaptainsWinPercentageDoesNotOverflow) {
  DatabaseBuilder b;
  b.club("Wanderers", "WAN");
  b.club("Rovers");
  b.team("Wanderers A", 1);
  b.team("Rovers A", 2);
  b.player("Skipper");
  // 330 x 100 is 33000, just above the signed 16-bit limit of 32767; 327 wins would still fit with
  // 32700 and prove nothing.
  for (int i = 0; i < 330; ++i) b.match({.result = 1, .homeCaptain = 1});
  const Lines lines = viewerLines(b.db(), rankedRequest(ReportType::CaptainsResults));
  EXPECT_EQ(Lines(lines.begin() + 4, lines.end()),
            (Lines{"1    Skipper            WAN     330  -     -     100.00 330"}));
}

}  // namespace
}  // namespace ovalbook
