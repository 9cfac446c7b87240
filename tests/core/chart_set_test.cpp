/*
 * Checks that charts gathered for many players in one go equal those made for one player at a
 * time. The main comparison gathers a ChartSet, then sets the request to each player in turn and
 * compares the stored charts with what barChartData and pieChartData return. It runs over the
 * example databases with several filters, and over a generated crowd of long careers. For the
 * crowd, the bars are also held against a plain sort written here, so an error shared by both
 * chart paths would still show. The remaining tests cover which players get charts, progress
 * reports and cancelling.
 */
#include "stats/chart_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "stats/chart_data.h"
#include "stats/player_rows.h"
#include "store/database_file.h"
#include "store/point_system.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::PlayerSpec;

// Record numbers start at 1, so the last one equals the count and the loop includes it.
std::vector<int> everyPlayer(const Database& db) {
  std::vector<int> players;
  for (int p = 1; p <= db.recordCount(TableKind::Players); ++p) players.push_back(p);
  return players;
}

// For every player, what the set holds is what the one-player functions give: the same bars,
// labels, colours, running average, slices, titles and encoding, and nothing where they give an
// empty chart.
void expectSameAsOnePlayerCharts(const Database& db, ReportRequest request,
                                 const std::string& length) {
  const std::vector<int> players = everyPlayer(db);
  const ChartSet set = ChartSet::gather(db, request, length, players);
  int drawn = 0;
  for (int player : players) {
    SCOPED_TRACE("player " + std::to_string(player));
    request.reportPlayer = player;
    const Result<BarChartData> bars = barChartData(db, request, length);
    const Result<PieChartData> pie = pieChartData(db, request);
    ASSERT_TRUE(bars.ok());
    ASSERT_TRUE(pie.ok());
    if (bars->bars.empty()) {
      // A player without bars must give a null pointer, not a pointer to an empty chart. Bars and
      // pie are checked apart, since a player who took part but never scored has bars and no
      // slices.
      EXPECT_EQ(set.bar(player), nullptr);
    } else {
      ASSERT_NE(set.bar(player), nullptr);
      EXPECT_EQ(*set.bar(player), bars.value());
      ++drawn;
    }
    if (pie->slices.empty()) {
      EXPECT_EQ(set.pie(player), nullptr);
    } else {
      ASSERT_NE(set.pie(player), nullptr);
      EXPECT_EQ(*set.pie(player), pie.value());
    }
  }
  // Without this count, filters that matched nobody would pass, with nothing compared but empty
  // charts.
  EXPECT_GT(drawn, 0) << "the case charts nobody";
}

// The filters the charts take, one at a time and together, at lengths from one bar to the most.
struct Filters {
  const char* name;
  ReportRequest request;
  const char* length;
};

std::vector<Filters> filterCases() {
  ReportRequest all;
  all.dateFrom = "18000101";
  all.dateTo = "21000101";
  std::vector<Filters> cases = {{"all", all, "50"}, {"one bar", all, "1"}, {"most", all, "500"}};
  // Each case starts again from the full range, so filters do not pile up from one case to the
  // next. The filter values are record numbers, and the last case joins a club with a span of
  // dates.
  ReportRequest r = all;
  r.gradeFilter = 1;
  cases.push_back({"grade", r, "20"});
  r = all;
  r.groundFilter = 2;
  cases.push_back({"ground", r, "20"});
  r = all;
  r.opposingClubFilter = 2;
  cases.push_back({"vs club", r, "20"});
  r = all;
  r.clubFilter = 1;
  r.dateFrom = "20220101";
  r.dateTo = "20230630";
  cases.push_back({"club and dates", r, "7"});
  return cases;
}

TEST(ChartSet, EveryPlayerOfTheDemoDatabasesChartsAsAlone) {
  for (const char* name : {"demo.obd", "demo-league.obd"}) {
    SCOPED_TRACE(name);
    Database db;
    // Opened read-only, so a test run leaves the example files as they were.
    ASSERT_TRUE(isDone(
        openDatabaseFileReadOnly(db, std::string(OVALBOOK_SOURCE_DIR) + "/examples/" + name)));
    for (const Filters& c : filterCases()) {
      SCOPED_TRACE(c.name);
      expectSameAsOnePlayerCharts(db, c.request, c.length);
    }
  }
}

// Long careers over few dates, entered out of date order: many rows of one date, and far more
// rows than any chart keeps, so the earliest must be picked across the whole walk.
struct Crowded {
  static constexpr int kPlayers = 6;
  static constexpr int kMatches = 240;
  DatabaseBuilder b{false, TextEncoding::Utf8};
  std::vector<int> players;

  Crowded() {
    const float points[4] = {4, 2, 3, 1};
    for (int k = 0; k < 4; ++k) b.header().setScorePoints(k, points[k]);
    const int home = b.club("Wanderers");
    const int away = b.club("Rovers");
    const int homeTeam = b.team("Wanderers A", home);
    const int awayTeam = b.team("Rovers A", away);
    for (int p = 0; p < kPlayers; ++p)
      players.push_back(
          b.player(PlayerSpec{.reportName = "Łukasz " + std::to_string(p), .club = home}));
    // This player is left out of the players list on purpose. He exists in the database but has no
    // rows, and a later test finds him as the number after the last listed player.
    b.player(PlayerSpec{.reportName = "Never Played", .club = home});
    std::uint32_t seed = 7;
    // A small generator with a fixed seed, so its sequence of numbers is the same on every run.
    // Unsigned arithmetic wraps around at 32 bits by definition, and the result is taken from the
    // upper 16 bits.
    auto next = [&seed](std::uint32_t below) {
      seed = seed * 1103515245U + 12345U;
      return (seed >> 16) % below;
    };
    for (int m = 0; m < kMatches; ++m) {
      std::vector<ScorecardRow> rows;
      for (int p : players) {
        // Each player sits out about one match in four, so careers differ and a player has at most
        // 240 rows.
        if (next(4) == 0) continue;
        // Values inside braces are evaluated from left to right, so the draws fill tries,
        // conversions, penalty goals and drop goals in that order. Round brackets would not
        // promise this.
        rows.push_back({p, static_cast<int>(next(3)), static_cast<int>(next(3)),
                        static_cast<int>(next(2)), static_cast<int>(next(2)), 0});
      }
      const int day = 1 + static_cast<int>(next(20));
      // Months run from 1 to 9, so the fixed zero before them is enough, while the day needs its
      // own check. Day 3, month 4 and year 11 give 03/04/2011.
      const std::string date = (day < 10 ? "0" : "") + std::to_string(day) + "/0" +
                               std::to_string(1 + next(9)) + "/20" + std::to_string(10 + next(3));
      b.match(MatchSpec{.homeTeam = homeTeam, .awayTeam = awayTeam, .date = date, .home = rows});
    }
  }

  // Every qualifying row of the player by one plain full sort: earliest date first, rows of one
  // date in the order the walk meets them, the first `length` kept.
  std::vector<std::pair<std::string, float>> earliest(int player, std::size_t length) {
    ReportRequest request = requestForAll();
    request.reportPlayer = player;
    const PointSystem points(b.db().header);
    std::vector<std::pair<std::string, float>> rows;
    PlayerRows::walk(b.db(), request, {},
                     [&](const MatchView&, const std::string& key, int, const ScorecardRow& row) {
                       const float p = points.wholePointsOf(row);
                       // Repeats the chart's rule that a scoreless row is drawn as 0.1, so the two
                       // lists can be compared directly.
                       rows.push_back({key, p == 0 ? 0.1F : p});
                     });
    // The sort must be stable: rows with equal keys have to stay in walk order, which a plain sort
    // does not promise. Comparing keys as text gives date order because they are written year
    // first.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& c) { return a.first < c.first; });
    if (rows.size() > length) rows.resize(length);
    return rows;
  }

  static ReportRequest requestForAll() {
    ReportRequest request;
    request.dateFrom = "18000101";
    request.dateTo = "21000101";
    return request;
  }
};

TEST(ChartSet, LongCareersKeepTheEarliestRowsInWalkOrderWithinADate) {
  Crowded c;
  // 1 and 7 make nearly all rows compete for a place, while 500 is more than the 240 matches and
  // so keeps every row.
  for (const char* length : {"1", "7", "40", "150", "500"}) {
    SCOPED_TRACE(length);
    expectSameAsOnePlayerCharts(c.b.db(), Crowded::requestForAll(), length);
    const ChartSet set = ChartSet::gather(c.b.db(), Crowded::requestForAll(), length, c.players);
    for (int player : c.players) {
      SCOPED_TRACE(player);
      ASSERT_NE(set.bar(player), nullptr);
      std::vector<std::pair<std::string, float>> drawn;
      for (const ChartBar& bar : set.bar(player)->bars) drawn.push_back({bar.dateKey, bar.points});
      // Dates are compared along with points, so two rows of equal score from different days
      // cannot stand in for each other.
      EXPECT_EQ(drawn, c.earliest(player, static_cast<std::size_t>(chartLength(length))));
    }
  }
}

TEST(ChartSet, OnlyListedPlayersWithSomethingToChartHaveCharts) {
  Crowded c;
  const int unplayed = c.players.back() + 1;
  const int count = c.b.db().recordCount(TableKind::Players);
  // Out of order, twice over, and numbers no player has.
  const std::vector<int> listed = {c.players[2], 0,         c.players[0], c.players[2],
                                   -4,           count + 1, unplayed};
  const ChartSet set = ChartSet::gather(c.b.db(), Crowded::requestForAll(), "50", listed);
  ReportRequest request = Crowded::requestForAll();
  for (int player : {c.players[0], c.players[2]}) {
    request.reportPlayer = player;
    ASSERT_NE(set.bar(player), nullptr);
    ASSERT_NE(set.pie(player), nullptr);
    EXPECT_EQ(*set.bar(player), barChartData(c.b.db(), request, "50").value());
    EXPECT_EQ(*set.pie(player), pieChartData(c.b.db(), request).value());
  }
  // The first of these has matches but was not listed. The others were listed without anything to
  // chart, apart from 100000, which lies far beyond the last player and must still give null.
  for (int player : {c.players[1], unplayed, 0, -4, count + 1, 100000}) {
    SCOPED_TRACE(player);
    EXPECT_EQ(set.bar(player), nullptr);
    EXPECT_EQ(set.pie(player), nullptr);
  }
  const ChartSet none = ChartSet::gather(c.b.db(), Crowded::requestForAll(), "50", {});
  EXPECT_EQ(none.bar(c.players[0]), nullptr);
}

TEST(ChartSet, TheWalkReportsProgressAndStopsOnCancel) {
  Crowded c;
  std::vector<int> seen;
  // The callback keeps a reference to seen, so seen has to be declared first and outlive the
  // control.
  RunControl watched([&seen](int percent) { seen.push_back(percent); });
  const ChartSet set =
      ChartSet::gather(c.b.db(), Crowded::requestForAll(), "50", c.players, &watched);
  EXPECT_NE(set.bar(c.players[0]), nullptr);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 100);

  RunControl cancelled;
  // Cancelling before the start makes the outcome certain: gather must throw instead of returning
  // a set that is only partly filled.
  cancelled.requestCancel();
  EXPECT_THROW(ChartSet::gather(c.b.db(), Crowded::requestForAll(), "50", c.players, &cancelled),
               RunCancelled);
}

}  // namespace
}  // namespace ovalbook
