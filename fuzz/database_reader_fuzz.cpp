// Feeds arbitrary bytes to the database reader as a database file.
//
// What must hold for every input:
// - the reader never crashes, hangs, throws out of openDatabaseFile or trips a sanitizer;
// - a file is refused exactly when it is damaged (shorter than its header, written by a newer
//   version, a negative count, a section outside the file), and a refusal leaves the database
//   that was open as it was: header, path, modified mark and working files;
// - reading a file in place (the commands that only read) refuses the same files with the same
//   message, and what it reads saves to the same bytes as what the working files hold;
// - a file that opens saves to the bytes the file format prescribes for it (its records moved to
//   freshly laid out sections, its settings carried through), and that saved file opens again and
//   saves to the very same bytes;
// - a report on a file read in place is byte for byte the report on the same file read into
//   working files: the report type, output, player or team and the window's other choices are
//   read from the input's last bytes (fuzz_choices.h), so every type and every player is reached.
//
// Built with libFuzzer (-fsanitize=fuzzer) or, without clang, with replay_main.cpp, which runs it
// over the kept regression inputs and the seed databases.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_choices.h"
#include "fuzz/fuzz_support.h"
#include "report/report_renderer.h"
#include "stats/statistics_form.h"
#include "stats/statistics_run.h"
#include "store/database.h"
#include "store/database_codec.h"
#include "store/database_file.h"
#include "store/formatting.h"
#include "store/header_record.h"
#include "store/prompter.h"
#include "store/table_kind.h"
#include "tests/support/no_answer_prompter.h"

namespace {

using ovalbook::Database;
using ovalbook::HeaderRecord;
using ovalbook::OutputMode;
using ovalbook::TableInfo;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

using ovalbook::fuzz::fail;
using ovalbook::fuzz::require;
using ovalbook::fuzz::Scratch;
using ovalbook::fuzz::writeFile;

const Scratch& scratch() {
  static const Scratch instance;
  return instance;
}

Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::map<std::string, Bytes> folderContents(const fs::path& folder) {
  std::map<std::string, Bytes> contents;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file())
      contents[entry.path().filename().string()] = readFile(entry.path().string());
  return contents;
}

std::int64_t sectionEnd(const HeaderRecord& h, const TableInfo& info) {
  return std::int64_t{h.start(info.kind)} - 1 +
         std::int64_t{info.slotLength} * (h.count(info.kind) - 1) + info.recordLength;
}

bool isWellFormed(const Bytes& file) {
  if (file.size() < static_cast<std::size_t>(ovalbook::kHeaderLength)) return false;
  HeaderRecord h(std::span<const std::uint8_t>(file.data(), ovalbook::kHeaderLength));
  if (ovalbook::numericValue(h.formatVersion()) > ovalbook::numericValue(ovalbook::kProgramVersion))
    return false;
  for (const TableInfo& info : ovalbook::kTables) {
    std::int64_t count = h.count(info.kind);
    if (count < 0) return false;
    if (count > 0 && (h.start(info.kind) < 1 || sectionEnd(h, info) > std::int64_t(file.size())))
      return false;
  }
  return true;
}

// The file a well-formed input must save to: its header as an open brings it up to date (the
// upgrade's own rules are tested apart), with new section starts, then every record 1 to count
// of each table at start + slot * (i - 1), sections in table order, each right after the last
// byte so far and never before position 3000.
Bytes expectedSave(const Bytes& input) {
  HeaderRecord h(std::span<const std::uint8_t>(input.data(), ovalbook::kHeaderLength));
  ovalbook::upgradeOpenedHeader(h);

  HeaderRecord original(std::span<const std::uint8_t>(input.data(), ovalbook::kHeaderLength));
  Bytes out;
  for (const TableInfo& info : ovalbook::kTables) {
    std::int64_t start =
        std::max<std::int64_t>(std::int64_t(out.size()) + 1, ovalbook::kFirstSectionPosition);
    h.setStart(info.kind, start);
    std::int64_t count = h.count(info.kind);
    if (count == 0) continue;
    out.resize(
        static_cast<std::size_t>(start - 1 + info.slotLength * (count - 1) + info.recordLength));
    for (std::int64_t i = 0; i < count; ++i)
      std::memcpy(out.data() + start - 1 + info.slotLength * i,
                  input.data() + original.start(info.kind) - 1 + info.slotLength * i,
                  info.recordLength);
  }
  if (out.size() < static_cast<std::size_t>(ovalbook::kHeaderLength))
    out.resize(ovalbook::kHeaderLength);
  std::memcpy(out.data(), h.bytes().data(), ovalbook::kHeaderLength);
  return out;
}

// A database with a state of its own, so that a refused open has something to leave alone.
void giveEarlierState(Database& db) {
  ovalbook::NoAnswerPrompter prompter;
  static_cast<void>(ovalbook::newDatabase(db, true, prompter));
  db.header.setDatabaseTitle("open before this input");
  db.databasePath = "earlier.obd";
  db.markModified();
}

// What stopped a command, for the report of a check that failed.
std::string why(const ovalbook::FileOutcome& outcome) {
  return outcome.ok() ? std::string("(not refused)") : outcome.failure().text;
}

void checkRefusal(const Database& db, const HeaderRecord& headerBefore,
                  const std::map<std::string, Bytes>& filesBefore, const fs::path& folder,
                  const ovalbook::FileOutcome& outcome) {
  require(!outcome.ok(), "a refused open did not report a refusal");
  require(!outcome.failure().text.empty(), "a refusal without a message");
  require(db.header == headerBefore, "a refused open changed the header");
  require(db.databasePath == "earlier.obd", "a refused open changed the database path");
  require(db.databaseModified, "a refused open cleared the modified mark");
  require(folderContents(folder) == filesBefore, "a refused open changed the working files");
}

void checkRoundTrip(const Bytes& input, const std::string& inputPath) {
  const Scratch& s = scratch();
  {
    Database db(s.folder("first"));
    giveEarlierState(db);
    ovalbook::FileOutcome opened = ovalbook::openDatabaseFile(db, inputPath);
    require(isDone(opened), "a well-formed file was refused: " + why(opened));
    require(db.databasePath == inputPath, "open did not take the file's path");
    require(!db.databaseModified, "open left the modified mark set");
    ovalbook::FileOutcome saved = ovalbook::writeDatabaseFile(db, s.file("first.obd"));
    require(isDone(saved), "saving an opened file failed: " + why(saved));
  }
  Bytes first = readFile(s.file("first.obd"));
  require(first == expectedSave(input), "the saved file is not laid out as the format says");
  {
    // Read where it lies, as the commands that only read do: the same records.
    Database inPlace;
    ovalbook::FileOutcome opened = ovalbook::openDatabaseFileReadOnly(inPlace, inputPath);
    require(isDone(opened), "a well-formed file was refused when read in place: " + why(opened));
    ovalbook::FileOutcome saved = ovalbook::writeDatabaseFile(inPlace, s.file("in-place.obd"));
    require(isDone(saved), "saving a file read in place failed: " + why(saved));
    require(readFile(s.file("in-place.obd")) == first,
            "a file read in place saves to other bytes than one read into working files");
  }

  Database again(s.folder("second"));
  ovalbook::FileOutcome reopened = ovalbook::openDatabaseFile(again, s.file("first.obd"));
  require(isDone(reopened), "a saved file could not be opened: " + why(reopened));
  ovalbook::FileOutcome resaved = ovalbook::writeDatabaseFile(again, s.file("second.obd"));
  require(isDone(resaved), "saving a reopened file failed: " + why(resaved));
  require(readFile(s.file("second.obd")) == first, "open and save of a saved file changed it");
}

// The report the input chooses, on the database db holds, rendered in the output it chooses.
std::string chosenReport(Database& db, const std::uint8_t* data, std::size_t size) {
  ovalbook::fuzz::Choices choices(data, size);
  const int type = choices.below(ovalbook::fuzz::kReportsInList);
  const OutputMode mode = ovalbook::fuzz::outputModeFrom(choices);
  ovalbook::StatisticsForm form(db);
  if (!form.chooseReportType(type)) fail("report type " + std::to_string(type) + " not listed");
  ovalbook::fuzz::chooseFromInput(form, choices);
  ovalbook::ReportRequest request = form.request();
  request.today = ovalbook::fuzz::todayFrom(choices);
  request.leagueMode = choices.flag();
  ovalbook::ReportDocument report;
  report.setToday(request.today);
  const ovalbook::Result<void> run = ovalbook::runStatistics(db, request, report);
  const std::string stopped = run ? std::string() : "stopped: " + run.failure().text + "\n";
  return "type " + std::to_string(type) + "\n" + stopped + ovalbook::renderReport(report, mode);
}

void checkReportsAgree(const std::string& inputPath, const std::uint8_t* data, std::size_t size) {
  const Scratch& s = scratch();
  Database working(s.folder("first"));
  ovalbook::FileOutcome opened = ovalbook::openDatabaseFile(working, inputPath);
  require(isDone(opened), "a well-formed file was refused the second time: " + why(opened));
  Database inPlace;
  opened = ovalbook::openDatabaseFileReadOnly(inPlace, inputPath);
  require(isDone(opened), "a well-formed file was refused when read in place: " + why(opened));
  require(chosenReport(working, data, size) == chosenReport(inPlace, data, size),
          "a report on a file read in place differs from the one on its working files");
}

void checkInput(const std::uint8_t* data, std::size_t size) {
  const Scratch& s = scratch();
  std::string inputPath = s.file("input.obd");
  writeFile(inputPath, data, size);
  Bytes input(data, data + size);

  if (isWellFormed(input)) {
    checkRoundTrip(input, inputPath);
    checkReportsAgree(inputPath, data, size);
    return;
  }
  fs::path folder = s.folder("first");
  Database db(folder);
  giveEarlierState(db);
  HeaderRecord headerBefore = db.header;
  std::map<std::string, Bytes> filesBefore = folderContents(folder);
  ovalbook::FileOutcome outcome = ovalbook::openDatabaseFile(db, inputPath);
  checkRefusal(db, headerBefore, filesBefore, folder, outcome);

  Database inPlace;
  ovalbook::FileOutcome readInPlace = ovalbook::openDatabaseFileReadOnly(inPlace, inputPath);
  require(!readInPlace.ok(), "a damaged file was read in place");
  require(readInPlace.failure().text == outcome.failure().text,
          "reading in place refused a damaged file with another message: " + why(readInPlace));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  checkInput(data, size);
  return 0;
}
