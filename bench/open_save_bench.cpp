// Open and save of the largest database against plain copies of the same file, in one run, so
// the ratios hold on whatever machine and disk the run happens on. Every figure is wall time.
//
// ovalbook_bench --write-database=PATH writes the largest database to PATH and ends, for
// whole-process comparisons (scripts/bench.sh); with --part=N it writes the same generator's
// 1/N of it instead, for the scaling table (bench/report_bench.sh).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/largest_database.h"
#include "store/database_file.h"
#include "store/prompter.h"
#include "store/records.h"
#include "tests/support/no_answer_prompter.h"

namespace {

using ovalbook::Database;
using ovalbook::bench::LargestDatabase;

const LargestDatabase& largest() {
  static const LargestDatabase database;
  return database;
}

// Answers the file dialog of Save As with one path.
class SaveAsTo : public ovalbook::NoAnswerPrompter {
 public:
  explicit SaveAsTo(std::string path) : path_(std::move(path)) {}
  std::optional<std::string> chooseSavePath(const ovalbook::FileDialogRequest&) override {
    return path_;
  }

 private:
  std::string path_;
};

std::vector<char> readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::vector<char> bytes(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void setBytes(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(
                                                   largest().filePath())));
}

// What cat does: the whole file read through one small buffer, to nowhere. The least any open
// of the file can cost.
void BM_Cat(benchmark::State& state) {
  const std::string in = largest().filePath();
  std::vector<char> buffer(128 * 1024);
  for (auto _ : state) {
    const int fd = ::open(in.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) state.SkipWithError("cannot read the database");
    while (fd >= 0 && ::read(fd, buffer.data(), buffer.size()) > 0) {
    }
    if (fd >= 0) ::close(fd);
  }
  setBytes(state);
}
BENCHMARK(BM_Cat)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plain copy: the whole file read into memory and written out again, as cp does.
void BM_CopyReadWrite(benchmark::State& state) {
  std::string in = largest().filePath();
  std::string out = largest().scratch("copy.obd").string();
  for (auto _ : state) {
    std::vector<char> bytes = readWhole(in);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) state.SkipWithError("copy failed");
  }
  setBytes(state);
}
BENCHMARK(BM_CopyReadWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyFile(benchmark::State& state) {
  std::filesystem::path in = largest().filePath();
  std::filesystem::path out = largest().scratch("copy.obd");
  for (auto _ : state)
    std::filesystem::copy_file(in, out, std::filesystem::copy_options::overwrite_existing);
  setBytes(state);
}
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same copy made durable, as a save is: the file flushed to the disk before it counts.
void BM_CopyReadWriteFsync(benchmark::State& state) {
  std::string in = largest().filePath();
  std::string out = largest().scratch("copy.obd").string();
  for (auto _ : state) {
    std::vector<char> bytes = readWhole(in);
    int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) &&
              ::fsync(fd) == 0;
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    if (!ok) state.SkipWithError("copy failed");
  }
  setBytes(state);
}
BENCHMARK(BM_CopyReadWriteFsync)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Open(benchmark::State& state) {
  std::string path = largest().filePath();
  Database db(largest().scratch("open-work"));
  for (auto _ : state) {
    ovalbook::FileOutcome outcome = ovalbook::openDatabaseFile(db, path);
    if (!isDone(outcome)) state.SkipWithError(outcome.failure().text.c_str());
  }
  setBytes(state);
  db.discardAll();
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->UseRealTime();

// Save As to a new file, as a user saves the largest database under another name: the file
// written whole under a temporary name, flushed to the disk and renamed into place.
void BM_SaveAs(benchmark::State& state) {
  Database db(largest().scratch("save-work"));
  if (!isDone(ovalbook::openDatabaseFile(db, largest().filePath())))
    state.SkipWithError("open failed");
  const std::filesystem::path target = largest().scratch("saved-as.obd");
  SaveAsTo prompter(target.string());
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(target);
    db.markModified();
    state.ResumeTiming();
    ovalbook::FileOutcome outcome = ovalbook::saveDatabaseAs(db, prompter);
    if (!outcome)
      state.SkipWithError(outcome.failure().text.c_str());
    else if (!isDone(outcome))
      state.SkipWithError("the save was cancelled");
  }
  setBytes(state);
  db.discardAll();
}
BENCHMARK(BM_SaveAs)->Unit(benchmark::kMillisecond)->UseRealTime();

// Open followed by save to another file: what "ovalbook-cli copy" does inside one process.
void BM_OpenThenSave(benchmark::State& state) {
  std::string in = largest().filePath();
  std::string out = largest().scratch("round-trip.obd").string();
  Database db(largest().scratch("round-trip-work"));
  for (auto _ : state) {
    bool ok =
        isDone(ovalbook::openDatabaseFile(db, in)) && isDone(ovalbook::writeDatabaseFile(db, out));
    if (!ok) state.SkipWithError("open or save failed");
  }
  setBytes(state);
  db.discardAll();
}
BENCHMARK(BM_OpenThenSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save of a user who changed one player since the open: Save over the file opened, which
// writes the new file whole, flushes it and renames it into place. Every round opens the file
// again untimed, so each timed save follows a first change of its table, as after an open.
// Argument 1: the file replaced is kept as NAME.bak first, as the desktop program does unless
// told not to.
void BM_SaveAfterOneChange(benchmark::State& state) {
  const std::filesystem::path path = largest().scratch("edited.obd");
  std::filesystem::copy_file(largest().filePath(), path,
                             std::filesystem::copy_options::overwrite_existing);
  Database db(largest().scratch("edit-work"));
  db.keepsBackup = state.range(0) != 0;
  ovalbook::NoAnswerPrompter prompter;
  for (auto _ : state) {
    state.PauseTiming();
    if (!isDone(ovalbook::openDatabaseFile(db, path.string()))) state.SkipWithError("open failed");
    ovalbook::PlayerRecord player = db.readRecord<ovalbook::PlayerRecord>(1);
    state.ResumeTiming();
    player.setReportName(player.reportName() == "Changed" ? "Again" : "Changed");
    db.writeRecord(1, player);
    db.markModified();
    ovalbook::FileOutcome outcome = ovalbook::saveDatabase(db, prompter);
    if (!isDone(outcome)) state.SkipWithError("the save failed");
  }
  setBytes(state);
  db.discardAll();
}
BENCHMARK(BM_SaveAfterOneChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// part: 1 for the largest database, n for the same generator's 1/n of it.
int writeDatabaseTo(const std::string& path, int part) {
  std::error_code ec;
  if (part != 1) {
    const LargestDatabase smaller(part);
    std::filesystem::copy_file(smaller.filePath(), path,
                               std::filesystem::copy_options::overwrite_existing, ec);
  } else {
    std::filesystem::copy_file(largest().filePath(), path,
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
  if (ec) {
    std::cerr << "ovalbook_bench: cannot write " << path << ": " << ec.message() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view kWriteOption = "--write-database=";
  constexpr std::string_view kPartOption = "--part=";
  std::optional<std::string> writeTo;
  int part = 1;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with(kWriteOption)) writeTo = std::string(arg.substr(kWriteOption.size()));
    if (arg.starts_with(kPartOption))
      part = std::atoi(std::string(arg.substr(kPartOption.size())).c_str());
  }
  if (writeTo) {
    if (part < 1) {
      std::cerr << "ovalbook_bench: --part takes a whole number from 1\n";
      return 1;
    }
    return writeDatabaseTo(*writeTo, part);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  largest();  // built before any timing starts
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
