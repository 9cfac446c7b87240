// Every statistics report on the largest database, already open, each against cat and cp of
// the database file: each timed run is followed by one run of "cat FILE > /dev/null" and one of
// "cp FILE COPY", the programs themselves, so all three figures see the same disk, cache and
// machine load; the label gives the median of each and the ratios. The report runs inside this
// process, the yardsticks as processes of their own: bench/report_bench.sh sets the reports'
// whole processes against the same two.
//
// Each report also records its peak resident memory over one run of its own (the process's
// high-water mark, reset before the run where the system allows it) next to twice the database
// file's size.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
using ovalbook::bench::LargestDatabase;

constexpr int kLastReportType = 32;
constexpr int kIterations = 5;
constexpr int kReportIterations = 11;

// Runs a program as the shell would (found on the PATH, its output to /dev/null) and waits for
// it: the yardsticks are cat and cp themselves, not an imitation of them.
bool runProgram(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

// cat of the database file alone, as a process: the yardstick the reports are set against.
void BM_StatisticsCat(benchmark::State& state) {
  OpenLargest& open = opened();
  if (!open.openError.empty()) return state.SkipWithError(open.openError.c_str());
  for (auto _ : state)
    if (!runProgram({"cat", open.largest.filePath()})) return state.SkipWithError("cat failed");
}
BENCHMARK(BM_StatisticsCat)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kIterations);

void BM_Statistics(benchmark::State& state) {
  OpenLargest& open = opened();
  if (!open.openError.empty()) return state.SkipWithError(open.openError.c_str());
  const std::optional<ovalbook::ReportType> reportType =
      ovalbook::reportTypeAt(static_cast<int>(state.range(0)));
  if (!reportType) return state.SkipWithError("no such report type");
  if (*reportType == ovalbook::ReportType::WebPages)
    return state.SkipWithError("type 24 writes a web site: bench/site_bench.sh");
  std::optional<ovalbook::ReportRequest> request = requestFor(open.db, *reportType);
  if (!request) return state.SkipWithError("the form refused the report's choices");
  // One run alone first, for the peak memory: the comparison reads' buffers would raise it.
  resetPeakMemory();
  ovalbook::ReportDocument report;
  if (ovalbook::Result<void> run = ovalbook::runStatistics(open.db, *request, report); !run)
    return state.SkipWithError(("run stopped: " + run.failure().text).c_str());
  const double peak = peakMemoryBytes();
  const std::size_t lines = ovalbook::renderViewerLines(report).size();

  // Each run is followed by cat and cp of the file, so all three see the same load.
  const std::string file = open.largest.filePath();
  const std::filesystem::path copy = open.largest.scratch("statistics-copy.obd");
  std::vector<double> runTimes, catTimes, copyTimes;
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
    const Clock::time_point catStart = Clock::now();
    runProgram({"cat", file});
    catTimes.push_back(millisecondsSince(catStart));
    const Clock::time_point copyStart = Clock::now();
    runProgram({"cp", file, copy.string()});
    copyTimes.push_back(millisecondsSince(copyStart));
    std::filesystem::remove(copy);  // each copy a new file, as cp of a report's output makes
    state.ResumeTiming();
  }
  const double run = median(runTimes);
  const double cat = median(catTimes);
  const double cp = median(copyTimes);
  char figures[160];
  std::snprintf(figures, sizeof figures,
                "median %.1f ms, cat %.1f ms, cp %.1f ms, %.2fx cat, %.2fx cp; ", run, cat, cp,
                cat > 0 ? run / cat : 0.0, cp > 0 ? run / cp : 0.0);
  recordMemory(state, open, peak, figures, ", " + std::to_string(lines) + " lines");
}
BENCHMARK(BM_Statistics)
    ->DenseRange(0, kLastReportType)
    ->ArgName("type")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kReportIterations);

}  // namespace
