// Every statistics report on the largest database, already open, against one sequential read of
// the working files a run needs (players, matches, scorecards, teams and clubs), in one run, so
// the ratio of each report to that read is measured on the same disk and cache state.
//
// Each report also records its peak resident memory (the process's high-water mark, reset before
// the report where the system allows it) next to twice the database file's size.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/largest_database.h"
#include "report/report_writer.h"
#include "stats/report_request.h"
#include "stats/statistics_form.h"
#include "stats/statistics_run.h"
#include "store/database.h"
#include "store/database_file.h"
#include "store/message.h"
#include "store/records.h"

namespace {

using ovalbook::Database;
using ovalbook::TableKind;
using ovalbook::bench::LargestDatabase;

constexpr int kLastReportType = 23;
constexpr int kIterations = 5;
constexpr std::array<TableKind, 5> kRunTables = {TableKind::Players, TableKind::Matches,
                                                 TableKind::Scorecards, TableKind::Teams,
                                                 TableKind::Clubs};

// The largest database, saved and opened once, before any timing starts.
struct OpenLargest {
  LargestDatabase largest;
  Database db{largest.scratch("statistics-work")};
  std::uintmax_t fileBytes = 0;
  std::string openError;

  OpenLargest() {
    ovalbook::Outcome outcome = ovalbook::doopen(db, largest.filePath());
    if (!outcome.isDone()) openError = "open failed: " + outcome.message.text;
    fileBytes = std::filesystem::file_size(largest.filePath());
  }
  ~OpenLargest() { db.discardAll(); }
};

OpenLargest& opened() {
  static OpenLargest state;
  return state;
}

// Resets the high-water mark of resident memory, so the next reading belongs to what follows.
// Without it (an older kernel) the reading covers the whole process so far.
void resetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  if (clear) clear << "5";
}

double peakMemoryBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

// In the label, not in counters: the CSV output aborts when benchmarks of one run carry
// different counters, and the open and save benchmarks carry none.
void recordMemory(benchmark::State& state, const OpenLargest& open, const std::string& extra) {
  double peak = peakMemoryBytes();
  double limit = 2.0 * static_cast<double>(open.fileBytes);
  char text[160];
  std::snprintf(text, sizeof text, "peak %.0f MB, 2x file %.0f MB, ratio %.2f%s", peak / 1e6,
                limit / 1e6, limit > 0 ? peak / limit : 0.0, extra.c_str());
  state.SetLabel(text);
}

// The request as the statistics window builds it for the report type.
std::optional<ovalbook::ReportRequest> requestFor(Database& db, int reportType) {
  ovalbook::StatisticsForm form(db);
  if (!form.chooseReportType(reportType)) return std::nullopt;
  if (reportType == ovalbook::kIndividualCompleteStats &&
      !form.chooseByRecordNumber(ovalbook::ComboId::Combo1, 1))
    return std::nullopt;
  if (reportType == ovalbook::kCompetitionTable &&
      !form.chooseByRecordNumber(ovalbook::ComboId::Combo7, 1))
    return std::nullopt;
  ovalbook::ReportRequest request = form.request();
  request.today = "30/06/2025";
  request.leagueMode = true;
  return request;
}

void BM_StatisticsSequentialRead(benchmark::State& state) {
  OpenLargest& open = opened();
  if (!open.openError.empty()) return state.SkipWithError(open.openError.c_str());
  resetPeakMemory();
  std::int64_t bytes = 0;
  for (auto _ : state) {
    for (TableKind table : kRunTables) {
      std::vector<std::uint8_t> slots =
          open.db.store().readSlots(table, open.db.recordCount(table));
      bytes += static_cast<std::int64_t>(slots.size());
      benchmark::DoNotOptimize(slots.data());
    }
  }
  state.SetBytesProcessed(bytes);
  recordMemory(state, open, "");
}
BENCHMARK(BM_StatisticsSequentialRead)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kIterations);

void BM_Statistics(benchmark::State& state) {
  OpenLargest& open = opened();
  if (!open.openError.empty()) return state.SkipWithError(open.openError.c_str());
  int reportType = static_cast<int>(state.range(0));
  std::optional<ovalbook::ReportRequest> request = requestFor(open.db, reportType);
  if (!request) return state.SkipWithError("the form refused the report's choices");
  ovalbook::ReportWriter writer;
  writer.setSettings(&open.db.header);
  writer.setToday(request->today);
  writer.setMode(ovalbook::OutputMode::Viewer);
  resetPeakMemory();
  std::size_t lines = 0;
  for (auto _ : state) {
    std::optional<ovalbook::Message> stopped = ovalbook::runStatistics(open.db, *request, writer);
    if (stopped) return state.SkipWithError(("run stopped: " + stopped->text).c_str());
    state.PauseTiming();
    lines = writer.lines().size();
    writer.lines().clear();
    state.ResumeTiming();
  }
  recordMemory(state, open, ", " + std::to_string(lines) + " lines");
}
BENCHMARK(BM_Statistics)
    ->DenseRange(0, kLastReportType)
    ->ArgName("type")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kIterations);

}  // namespace
