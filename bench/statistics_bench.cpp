// Every statistics report on the largest database, already open, each against one sequential
// read of the working files its run reads whole (a fresh buffer and one read, as a plain
// program reads a file). Each timed run is followed by one such read, so both figures see the
// same disk, cache and machine load; the label gives the median of each and their ratio.
//
// Each report also records its peak resident memory over one run of its own (the process's
// high-water mark, reset before the run where the system allows it) next to twice the database
// file's size.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/largest_database.h"
#include "report/report_renderer.h"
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
constexpr int kReportIterations = 11;
constexpr std::array<TableKind, 7> kAllRunTables = {
    TableKind::Players, TableKind::Matches, TableKind::Scorecards, TableKind::Teams,
    TableKind::Clubs,   TableKind::Grades,  TableKind::Grounds};

// The tables a run of the report type reads whole. The individual report walks the matches,
// their scorecards and the teams, and reads single records besides.
std::vector<TableKind> tablesRead(ovalbook::ReportType reportType) {
  if (reportType == ovalbook::ReportType::IndividualCompleteStats)
    return {TableKind::Matches, TableKind::Scorecards, TableKind::Teams};
  std::vector<TableKind> tables;
  for (TableKind table : kAllRunTables)
    if (table != TableKind::Scorecards || ovalbook::reportTypeInfo(reportType).readsScorecards())
      tables.push_back(table);
  return tables;
}

// One sequential read of each table into memory, as a plain program reads a file: a buffer of
// the table's size, not filled beforehand, and one read into it. Returns the bytes read.
std::int64_t readTables(const Database& db, const std::vector<TableKind>& tables) {
  std::int64_t bytes = 0;
  for (TableKind table : tables) {
    const std::size_t size = static_cast<std::size_t>(std::max(db.recordCount(table), 0)) *
                             ovalbook::tableInfo(table).slotLength;
    std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[size]);
    db.store().readInto(table, {buffer.get(), size});
    bytes += static_cast<std::int64_t>(size);
    benchmark::DoNotOptimize(buffer.get());
  }
  return bytes;
}

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The largest database, saved and opened once, before any timing starts.
struct OpenLargest {
  LargestDatabase largest;
  Database db{largest.scratch("statistics-work")};
  std::uintmax_t fileBytes = 0;
  std::string openError;

  OpenLargest() {
    ovalbook::FileOutcome outcome = ovalbook::openDatabaseFile(db, largest.filePath());
    if (!isDone(outcome)) openError = "open failed: " + outcome.failure().text;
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
void recordMemory(benchmark::State& state, const OpenLargest& open, double peak,
                  const std::string& before, const std::string& after) {
  double limit = 2.0 * static_cast<double>(open.fileBytes);
  char text[160];
  std::snprintf(text, sizeof text, "peak %.0f MB, 2x file %.0f MB, ratio %.2f", peak / 1e6,
                limit / 1e6, limit > 0 ? peak / limit : 0.0);
  state.SetLabel(before + text + after);
}

void recordMemory(benchmark::State& state, const OpenLargest& open, const std::string& extra) {
  recordMemory(state, open, peakMemoryBytes(), "", extra);
}

// The request as the statistics window builds it for the report type.
std::optional<ovalbook::ReportRequest> requestFor(Database& db, ovalbook::ReportType reportType) {
  ovalbook::StatisticsForm form(db);
  if (!form.chooseReportType(reportType)) return std::nullopt;
  // A type that is refused without a player or a grade gets the first of each.
  const ovalbook::ReportTypeInfo& type = ovalbook::reportTypeInfo(reportType);
  if (type.needsPlayer() && !form.chooseByRecordNumber(ovalbook::ComboId::Subject, 1))
    return std::nullopt;
  if (type.needsGrade() && !form.chooseByRecordNumber(ovalbook::ComboId::Grade, 1))
    return std::nullopt;
  ovalbook::ReportRequest request = form.request();
  request.today = "30/06/2025";
  request.leagueMode = true;
  return request;
}

void BM_StatisticsSequentialRead(benchmark::State& state) {
  OpenLargest& open = opened();
  if (!open.openError.empty()) return state.SkipWithError(open.openError.c_str());
  const std::vector<TableKind> tables(kAllRunTables.begin(), kAllRunTables.end());
  resetPeakMemory();
  std::int64_t bytes = 0;
  for (auto _ : state) bytes += readTables(open.db, tables);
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
  const std::optional<ovalbook::ReportType> reportType =
      ovalbook::reportTypeAt(static_cast<int>(state.range(0)));
  if (!reportType) return state.SkipWithError("no such report type");
  std::optional<ovalbook::ReportRequest> request = requestFor(open.db, *reportType);
  if (!request) return state.SkipWithError("the form refused the report's choices");
  // One run alone first, for the peak memory: the comparison reads' buffers would raise it.
  resetPeakMemory();
  ovalbook::ReportDocument report;
  if (ovalbook::Result<void> run = ovalbook::runStatistics(open.db, *request, report); !run)
    return state.SkipWithError(("run stopped: " + run.failure().text).c_str());
  const double peak = peakMemoryBytes();
  const std::size_t lines = ovalbook::renderViewerLines(report).size();

  // Each run is followed by one read of its tables, so both see the same load on the machine.
  const std::vector<TableKind> tables = tablesRead(*reportType);
  std::vector<double> runTimes, readTimes;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    ovalbook::ReportDocument again;
    if (!ovalbook::runStatistics(open.db, *request, again)) {
      state.SkipWithError("the report stopped with a message");
      break;
    }
    benchmark::DoNotOptimize(ovalbook::renderViewerLines(again));  // as the viewer shows it
    runTimes.push_back(millisecondsSince(start));
    state.PauseTiming();
    const Clock::time_point readStart = Clock::now();
    readTables(open.db, tables);
    readTimes.push_back(millisecondsSince(readStart));
    state.ResumeTiming();
  }
  const double run = median(runTimes);
  const double read = median(readTimes);
  char figures[120];
  std::snprintf(figures, sizeof figures, "median %.1f ms, read %.1f ms, ratio %.2fx; ", run, read,
                read > 0 ? run / read : 0.0);
  recordMemory(state, open, peak, figures, ", " + std::to_string(lines) + " lines");
}
BENCHMARK(BM_Statistics)
    ->DenseRange(0, kLastReportType)
    ->ArgName("type")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kReportIterations);

}  // namespace
