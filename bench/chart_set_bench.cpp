// Every player's two charts on the largest database, read in place as the site command reads it:
// gathering them in one walk, drawing them all as SVG, and, for scale, one player's charts the
// way the statistics window makes them (a walk of its own), which the site once did per player.
// The site bench (bench/site_bench.sh) sets the whole site against "cp -r" of its output.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/largest_database.h"
#include "site/svg_chart.h"
#include "stats/chart_data.h"
#include "stats/chart_set.h"
#include "store/database.h"
#include "store/database_file.h"

namespace {

using ovalbook::bench::LargestDatabase;

constexpr const char* kChartLength = "500";

const ovalbook::Database& largestOpen() {
  static const LargestDatabase database;
  static ovalbook::Database db;
  static const bool opened =
      ovalbook::isDone(ovalbook::openDatabaseFileReadOnly(db, database.filePath()));
  if (!opened) throw std::runtime_error("the largest database could not be opened");
  return db;
}

ovalbook::ReportRequest everyMatch() {
  ovalbook::ReportRequest request;
  request.dateFrom = "18000101";
  request.dateTo = "21000101";
  return request;
}

std::vector<int> everyPlayer(const ovalbook::Database& db) {
  std::vector<int> players;
  for (int p = 1; p <= db.recordCount(ovalbook::TableKind::Players); ++p) players.push_back(p);
  return players;
}

void BM_ChartSetGather(benchmark::State& state) {
  const ovalbook::Database& db = largestOpen();
  const std::vector<int> players = everyPlayer(db);
  int charted = 0;
  for (auto _ : state) {
    const ovalbook::ChartSet set =
        ovalbook::ChartSet::gather(db, everyMatch(), kChartLength, players);
    charted = 0;
    for (int p : players) charted += set.bar(p) != nullptr ? 1 : 0;
    benchmark::DoNotOptimize(charted);
  }
  state.SetLabel(std::to_string(charted) + " of " + std::to_string(players.size()) +
                 " players charted");
}
BENCHMARK(BM_ChartSetGather)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChartSvgs(benchmark::State& state) {
  const ovalbook::Database& db = largestOpen();
  const std::vector<int> players = everyPlayer(db);
  const ovalbook::ChartSet set =
      ovalbook::ChartSet::gather(db, everyMatch(), kChartLength, players);
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (int p : players) {
      if (const ovalbook::BarChartData* bar = set.bar(p))
        bytes += ovalbook::barChartSvg(*bar).size();
      if (const ovalbook::PieChartData* pie = set.pie(p))
        bytes += ovalbook::pieChartSvg(*pie).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetLabel(std::to_string(bytes) + " bytes of SVG");
}
BENCHMARK(BM_ChartSvgs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OnePlayerCharts(benchmark::State& state) {
  const ovalbook::Database& db = largestOpen();
  ovalbook::ReportRequest request = everyMatch();
  request.reportPlayer = db.recordCount(ovalbook::TableKind::Players) / 2;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ovalbook::barChartData(db, request, kChartLength));
    benchmark::DoNotOptimize(ovalbook::pieChartData(db, request));
  }
  state.SetLabel("times every player for the walks the set saves");
}
BENCHMARK(BM_OnePlayerCharts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
