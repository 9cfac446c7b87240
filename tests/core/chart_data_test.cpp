/*
 * Checks the bar and pie charts of one player, Smith, against a small database built afresh for
 * each test that needs one. Such a test creates a Fixture, adds matches through season() or
 * match(), adjusts the shared request, and then calls bars() or pie(), which use the database and
 * the request as they stand at that moment. Matches are entered in one order and expected in date
 * order, so the expected lists follow the calendar. The tests of colour limits, chart lengths and
 * picture names call the chart functions directly, without a database.
 */
#include "stats/chart_data.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "store/formatting.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::PlayerSpec;

// kLightGreen and kGreen differ only in the green channel, 255 against 128. The first marks bars
// of 20 points or more, the second the bars of scoreless matches, so swapping them would still
// look plausible in a failure message.
constexpr ChartColour kLightGreen{0, 255, 0};
constexpr ChartColour kLightRed{255, 0, 0};
constexpr ChartColour kLightBlue{0, 0, 255};
constexpr ChartColour kLightGrey{192, 192, 192};
constexpr ChartColour kGreen{0, 128, 0};

// Points: try 4, conversion 2, penalty goal 2, drop goal 1. Smith plays for Wanderers A; his
// matches are entered out of date order, across two years.
struct Fixture {
  // Order matters here: the clubs must exist before the teams and players that take their numbers.
  // The date range is set wide enough to let in every match the tests enter, so a test that wants
  // a narrower one overwrites it.
  Fixture() : b(true) {
    for (int k = 0; k < 4; ++k) b.header().setScorePoints(k, kPoints[k]);
    wanderers = b.club("Wanderers");
    rovers = b.club("Rovers");
    saints = b.club("Saints");
    aGrade = b.grade("A Grade");
    bGrade = b.grade("B Grade");
    oval = b.ground("Oval");
    park = b.ground("Park");
    wanderersA = b.team("Wanderers A", wanderers);
    roversA = b.team("Rovers A", rovers);
    saintsA = b.team("Saints A", saints);
    smith = b.player(PlayerSpec{.reportName = "J Smith", .club = wanderers});
    jones = b.player(PlayerSpec{.reportName = "Jones", .club = rovers});
    request.dateFrom = "18000101";
    request.dateTo = "21000101";
    request.reportPlayer = smith;
  }

  // Five matches; by date: 01/04/2005 nothing, 15/08/2005 a drop goal (1), 02/02/2006 a try and
  // a conversion (6), 20/03/2006 three tries (12), 10/05/2006 five tries (20).
  void season() {
    // The numbers after the player are tries, conversions, penalty goals, drop goals and a last
    // one that earns no points. The 01/04/2005 row has 2 there and still counts as scoreless.
    match("10/05/2006", {smith, 5, 0, 0, 0, 0}, roversA, aGrade, oval);
    match("01/04/2005", {smith, 0, 0, 0, 0, 2}, roversA, aGrade, oval);
    match("20/03/2006", {smith, 3, 0, 0, 0, 0}, saintsA, bGrade, park);
    match("02/02/2006", {smith, 1, 1, 0, 0, 1}, roversA, bGrade, oval);
    match("15/08/2005", {smith, 0, 0, 0, 1, 0}, saintsA, aGrade, park);
  }

  // Smith at home for Wanderers A.
  int match(const std::string& date, ScorecardRow row, int opponent, int grade, int ground) {
    // Jones scores a try for the away side in each of these matches. His 4 points must not turn up
    // in Smith's charts, so a chart that summed the whole match would fail.
    return b.match(MatchSpec{.homeTeam = wanderersA,
                             .awayTeam = opponent,
                             .date = date,
                             .grade = grade,
                             .ground = ground,
                             .home = {row},
                             .away = {{jones, 1, 0, 0, 0, 0}}});
  }

  // A failed result is reported but does not stop the test. The empty chart returned in its place
  // keeps the caller from reading a value that isn't there.
  BarChartData bars(const std::string& length = "50") {
    auto result = barChartData(b.db(), request, length);
    EXPECT_TRUE(result.ok());
    return result.ok() ? result.value() : BarChartData{};
  }
  PieChartData pie() {
    auto result = pieChartData(b.db(), request);
    EXPECT_TRUE(result.ok());
    return result.ok() ? result.value() : PieChartData{};
  }

  static constexpr float kPoints[4] = {4, 2, 2, 1};
  DatabaseBuilder b;
  int wanderers, rovers, saints, aGrade, bGrade, oval, park;
  int wanderersA, roversA, saintsA, smith, jones;
  // Tests change this in place between calls, so a filter stays in force until it is set back to
  // 0.
  ReportRequest request;
};

std::vector<float> pointsOf(const BarChartData& chart) {
  std::vector<float> points;
  for (const ChartBar& bar : chart.bars) points.push_back(bar.points);
  return points;
}

std::vector<std::string> labelsOf(const BarChartData& chart) {
  std::vector<std::string> labels;
  for (const ChartBar& bar : chart.bars) labels.push_back(bar.label);
  return labels;
}

TEST(ChartData, BarsRunInDateOrderWithYearLabelsColoursAndRunningAverage) {
  Fixture f;
  f.season();
  BarChartData chart = f.bars();

  EXPECT_EQ(chart.titles, (std::vector<std::string>{"Points Scored by J Smith", "All Grades"}));
  EXPECT_EQ(chart.leftAxisTitle, "Points");
  // A scoreless match is drawn as 0.1 so that it still has a bar, while the running average below
  // uses its true 0.
  EXPECT_EQ(pointsOf(chart), (std::vector<float>{0.1F, 1, 6, 12, 20}));
  // A year is written only under its first bar: two bars fall in 2005 and three in 2006, which
  // leaves the second, fourth and fifth blank.
  EXPECT_EQ(labelsOf(chart), (std::vector<std::string>{"05", "", "06", "", ""}));
  std::vector<ChartColour> colours;
  for (const ChartBar& bar : chart.bars) colours.push_back(bar.colour);
  EXPECT_EQ(colours,
            (std::vector<ChartColour>{kGreen, kLightGrey, kLightBlue, kLightRed, kLightGreen}));
  // The scoreless match counts as a match but adds nothing: 0/1, 1/2, 7/3, 19/4, 39/5.
  ASSERT_EQ(chart.runningAverage.size(), 5U);
  const float expected[] = {0.0F, 0.5F, 7.0F / 3.0F, 4.75F, 7.8F};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(chart.runningAverage[i], expected[i]);
}

TEST(ChartData, BarColourThresholds) {
  struct Case {
    float points;
    ChartColour colour;
  };
  // Both sides of each limit are tried: 20 and up, 12 to 19, 6 to 11, 1 to 5, then whatever lies
  // below 1, including a negative total.
  const Case cases[] = {{25, kLightGreen}, {20, kLightGreen}, {19, kLightRed}, {12, kLightRed},
                        {11, kLightBlue},  {6, kLightBlue},   {5, kLightGrey}, {1, kLightGrey},
                        {0.1F, kGreen},    {-3, kGreen}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    EXPECT_EQ(barColour(c.points), c.colour);
  }
}

TEST(ChartData, ChartLengthIsHeldToOneToFiveHundred) {
  struct Case {
    const char* text;
    int length;
  };
  // Text that is empty or not a number gives 1, the same as values below the range. Halves go to
  // the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4; plain rounding up would give 3 for the
  // first.
  const Case cases[] = {{"50", 50}, {"1", 1},     {"0", 1},     {"-4", 1},  {"", 1},
                        {"abc", 1}, {"500", 500}, {"999", 500}, {"2.5", 2}, {"3.5", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(chartLength(c.text), c.length);
  }
}

TEST(ChartData, ChartLengthKeepsTheEarliestMatches) {
  Fixture f;
  f.season();
  // The first match entered is the latest by date, so keeping the first three entered would give
  // 20, 0.1 and 12 instead.
  EXPECT_EQ(pointsOf(f.bars("3")), (std::vector<float>{0.1F, 1, 6}));
  EXPECT_EQ(pointsOf(f.bars("0")), (std::vector<float>{0.1F}));
  EXPECT_EQ(f.bars("999").bars.size(), 5U);
}

TEST(ChartData, EveryRowIsABarAndRowsOfOneDateKeepTheirOrder) {
  Fixture f;
  // Listed twice in one match: a second home scorecard (slot 2) gives a second bar.
  int m = f.match("01/06/2006", {f.smith, 1, 0, 0, 0, 0}, f.roversA, f.aGrade, f.oval);
  ScorecardRecord card;
  card.setRow(1, {f.smith, 0, 0, 1, 0, 1});
  Database& db = f.b.db();
  // The extra scorecard takes the number after the last one, and the match is then read back,
  // pointed at it from slot 2 and written again under its own number.
  int n = db.recordCount(TableKind::Scorecards) + 1;
  db.setRecordCount(TableKind::Scorecards, n);
  db.writeRecord(n, card);
  MatchRecord match = db.readRecord<MatchRecord>(m);
  match.setScorecard(2, n);
  db.writeRecord(m, match);
  f.match("01/06/2006", {f.smith, 3, 0, 0, 0, 0}, f.saintsA, f.aGrade, f.oval);
  f.match("01/01/2006", {f.smith, 0, 0, 0, 0, 0}, f.saintsA, f.aGrade, f.oval);

  // The scoreless January match was entered last but comes first by date. The three June rows keep
  // the order match, then slot: 4 for the try, 2 for the penalty goal on the second card, 12 for
  // the later match.
  EXPECT_EQ(pointsOf(f.bars()), (std::vector<float>{0.1F, 4, 2, 12}));
  EXPECT_EQ(labelsOf(f.bars()), (std::vector<std::string>{"06", "", "", ""}));
  // With room for two bars, the third of the same date is the one left out.
  EXPECT_EQ(pointsOf(f.bars("2")), (std::vector<float>{0.1F, 4}));
}

TEST(ChartData, FiltersChooseTheMatchesAndNameThemInTheTitles) {
  Fixture f;
  f.season();
  // Smith also plays once for Rovers against Wanderers, away.
  f.b.match(MatchSpec{.homeTeam = f.wanderersA,
                      .awayTeam = f.roversA,
                      .date = "01/07/2006",
                      .grade = f.aGrade,
                      .ground = f.oval,
                      .away = {{f.smith, 2, 0, 0, 0, 0}}});

  ReportRequest& r = f.request;
  r.opposingClubFilter = f.rovers;
  BarChartData vsRovers = f.bars();
  // The July match is left out although Rovers played in it: Smith was on their side, so his
  // opponent was Wanderers.
  EXPECT_EQ(pointsOf(vsRovers), (std::vector<float>{0.1F, 6, 20}));
  EXPECT_EQ(vsRovers.titles[1], "All Grades Vs Rovers");

  r.opposingClubFilter = 0;
  r.clubFilter = f.rovers;
  // The club filter looks at the side Smith played for, which leaves his two tries for Rovers, 2 x
  // 4 = 8.
  EXPECT_EQ(pointsOf(f.bars()), (std::vector<float>{8}));

  r.clubFilter = 0;
  r.groundFilter = f.park;
  r.gradeFilter = f.aGrade;
  BarChartData parkAGrade = f.bars();
  // Two matches were at Park, one in each grade. Both filters together leave the drop goal of
  // 15/08/2005.
  EXPECT_EQ(pointsOf(parkAGrade), (std::vector<float>{1}));
  EXPECT_EQ(parkAGrade.titles,
            (std::vector<std::string>{"Points Scored by J Smith at Park", "A Grade"}));

  r.groundFilter = 0;
  r.gradeFilter = 0;
  r.dateFrom = "20060101";
  r.dateTo = "20060320";
  // The last day is part of the range: the match of 20/03/2006 has the key 20060320 and is kept.
  EXPECT_EQ(pointsOf(f.bars()), (std::vector<float>{6, 12}));
}

TEST(ChartData, FreedMatchesNeverCountEvenWithAnEmptyDateBox) {
  Fixture f;
  int m = f.match("01/04/2006", {f.smith, 1, 0, 0, 0, 0}, f.roversA, f.aGrade, f.oval);
  MatchRecord freed = f.b.db().readRecord<MatchRecord>(m);
  // Only the date is overwritten. The scorecard with Smith's try stays in place, so the zero date
  // alone has to keep the match off both charts.
  freed.setDatePlayed("00/00/0000");
  f.b.db().writeRecord(m, freed);
  f.request.dateFrom = dateKey("");
  EXPECT_TRUE(f.bars().bars.empty());
  EXPECT_TRUE(f.pie().slices.empty());
}

TEST(ChartData, WithoutAPlayerBothChartsAskForOne) {
  Fixture f;
  f.season();
  const Message expected = criticalMessage("Select a player first");
  // 0 means no player is chosen, and 99 is a number beyond the two players entered. Both must fail
  // with the same message rather than give an empty chart.
  for (int player : {0, 99}) {
    f.request.reportPlayer = player;
    auto bars = barChartData(f.b.db(), f.request, "50");
    auto pie = pieChartData(f.b.db(), f.request);
    ASSERT_FALSE(bars.ok());
    ASSERT_FALSE(pie.ok());
    EXPECT_EQ(bars.failure(), expected);
    EXPECT_EQ(pie.failure(), expected);
  }
}

TEST(ChartData, PieSlicesComeInTheirOrderOnlyForScoresThatOccur) {
  Fixture f;
  f.season();
  // The last number, 6, has no slice of its own and must not enter the total the percentages are
  // taken from.
  f.match("01/09/2006", {f.smith, 0, 2, 3, 0, 6}, f.saintsA, f.aGrade, f.oval);
  PieChartData pie = f.pie();
  EXPECT_EQ(pie.titles, (std::vector<std::string>{"Score Types for J Smith", "All Grades"}));
  // 9 tries, 3 conversions, 3 penalties, 1 drop goal.
  const std::vector<PieSlice> expected = {{"Drop Goals", 1, {255, 255, 0}},
                                          {"Conversions", 3, {255, 0, 255}},
                                          {"Penalties", 3, {0, 255, 0}},
                                          {"Tries", 9, {255, 0, 0}}};
  ASSERT_EQ(pie.slices.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pie.slices[i].label, expected[i].label);
    EXPECT_EQ(pie.slices[i].value, expected[i].value);
    EXPECT_EQ(pie.slices[i].colour, expected[i].colour);
  }
  // Shares are of the number of scores, not of points: 1 of 16 is 6.25% and 9 of 16 is 56.25%.
  EXPECT_EQ(sliceMark(pie, 0), "Drop Goals 6.25%");
  EXPECT_EQ(sliceMark(pie, 3), "Tries 56.25%");

  // Only tries: one slice, the whole pie.
  f.request.dateFrom = "20060301";
  f.request.dateTo = "20060601";
  PieChartData triesOnly = f.pie();
  ASSERT_EQ(triesOnly.slices.size(), 1U);
  EXPECT_EQ(triesOnly.slices[0].value, 8);
  EXPECT_EQ(sliceMark(triesOnly, 0), "Tries 100%");
}

TEST(ChartData, PictureSaveDialogAndName) {
  FileDialogRequest dialog = chartSaveDialog();
  EXPECT_EQ(dialog.title, "Save Graph");
  EXPECT_EQ(dialog.filter, "Bitmap Files (*.jpg)|*.jpg");
  // The ending .jpg is added to a name without a dot, and a name that already has an ending keeps
  // it.
  EXPECT_EQ(chartPictureName("/home/club/smith"), "/home/club/smith.jpg");
  EXPECT_EQ(chartPictureName("/home/club/smith.jpeg"), "/home/club/smith.jpeg");
  EXPECT_EQ(chartPictureName("/home/j.smith/chart"), "/home/j.smith/chart");
  EXPECT_EQ(chartSavedMessage(), plainMessage("Graph has been saved"));
}

}  // namespace
}  // namespace ovalbook
