#include "exchange/csv_export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "store/safe_file.h"

namespace ovalbook {

namespace fs = std::filesystem;

namespace {

std::string reason(int error) {
  return std::strerror(error);
}

// A file written in large pieces: a table of hundreds of thousands of rows goes out in a few
// hundred writes, without being held whole.
class BufferedFile {
 public:
  explicit BufferedFile(const std::string& path)
      : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)) {
    if (fd_ < 0) failure_ = reason(errno);
  }
  ~BufferedFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  std::string& buffer() { return buffer_; }
  void flushIfFull() {
    if (buffer_.size() >= kPiece) flush();
  }
  // Nothing, or why the file could not be written whole to the disk.
  std::optional<std::string> close() {
    flush();
    if (!failure_ && ::fsync(fd_) != 0) failure_ = reason(errno);
    if (fd_ >= 0 && ::close(fd_) != 0 && !failure_) failure_ = reason(errno);
    fd_ = -1;
    return failure_;
  }

 private:
  static constexpr std::size_t kPiece = 1 << 20;
  void flush() {
    if (!failure_ && !writeAll(fd_, buffer_)) failure_ = reason(errno);
    buffer_.clear();
  }
  int fd_;
  std::string buffer_;
  std::optional<std::string> failure_;
};

void appendCell(std::string& out, const ExportCell& cell) {
  if (const auto* n = std::get_if<std::int64_t>(&cell)) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, *n).ptr);
  } else if (const auto* r = std::get_if<double>(&cell)) {
    char digits[32];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, *r).ptr);
  } else if (const auto* t = std::get_if<std::string>(&cell)) {
    if (t->find_first_of(",\"\r\n") == std::string::npos) {
      out += *t;
      return;
    }
    out += '"';
    for (char c : *t) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
}

bool inCsv(ExportTarget target) {
  return target != ExportTarget::SqliteOnly;
}

// Writes one table into its file in folder, flushed to the disk (a few files, so each is flushed
// alone rather than the whole disk at once); gives the rows written, or why it failed.
Result<std::int64_t> writeTable(const ExportTables& tables, const ExportTable& table,
                                const fs::path& folder) {
  const fs::path path = folder / (std::string(table.name) + ".csv");
  BufferedFile file(path.string());
  std::vector<bool> written;
  std::string& out = file.buffer();
  const char* separator = "";
  for (const ExportColumn& column : table.columns) {
    written.push_back(inCsv(column.target));
    if (!written.back()) continue;
    out += separator;
    out += column.name;
    separator = ",";
  }
  out += '\n';
  std::int64_t rows = 0;
  tables.forEachRow(table, [&](const std::vector<ExportCell>& cells) {
    bool first = true;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (!written[i]) continue;
      if (!first) out += ',';
      first = false;
      appendCell(out, cells[i]);
    }
    out += '\n';
    ++rows;
    file.flushIfFull();
  });
  if (std::optional<std::string> failure = file.close())
    return criticalMessage(path.filename().string() + ": " + *failure);
  return rows;
}

// A private folder ".NAME.saving-PID-XXXXXX" in dir, named as the safe saves name their
// temporary files, so that one a killed export left can be told apart and removed.
std::string stagingPrefix(const std::string& name) {
  return "." + name + ".saving-";
}

Result<fs::path> makeStagingFolder(const fs::path& dir, const std::string& name) {
  std::string path =
      (dir / (stagingPrefix(name) + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (::mkdtemp(path.data()) == nullptr) return criticalMessage(reason(errno));
  return fs::path(path);
}

// The private folders of earlier exports to the same place whose process has ended.
void removeEndedStagingFolders(const fs::path& dir, const std::string& name) {
  const std::string prefix = stagingPrefix(name);
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (!entry.starts_with(prefix)) continue;
    const std::optional<int> owner = processNamedIn(std::string_view(entry).substr(prefix.size()));
    if (!owner || !processHasEnded(*owner)) continue;
    std::error_code kind;
    if (it->is_directory(kind) && !it->is_symlink(kind)) fs::remove_all(it->path(), kind);
  }
}

// Removes the private folder and what is in it unless the export went through.
class StagingGuard {
 public:
  explicit StagingGuard(fs::path folder) : folder_(std::move(folder)) {}
  ~StagingGuard() {
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }
  StagingGuard(const StagingGuard&) = delete;
  StagingGuard& operator=(const StagingGuard&) = delete;
  void release() { folder_.clear(); }

 private:
  fs::path folder_;
};

void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

Result<ExportSummary> writeAllTables(const ExportTables& tables, const fs::path& staging) {
  ExportSummary summary;
  for (const ExportTable& table : ExportTables::tables()) {
    if (!inCsv(table.target)) continue;
    Result<std::int64_t> rows = writeTable(tables, table, staging);
    if (!rows) return rows.failure();
    summary.rows.emplace_back(std::string(table.name), rows.value());
  }
  syncFolder(staging);
  return summary;
}

// The private folder becomes the new folder, with the mode a new folder gets.
Result<void> moveFolderIntoPlace(const fs::path& staging, const fs::path& target) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::chmod(staging.c_str(), 0777 & ~mask) != 0) return criticalMessage(reason(errno));
  if (::rename(staging.c_str(), target.c_str()) != 0) return criticalMessage(reason(errno));
  return {};
}

// Each file of the private folder replaces the folder's own entry of its name. A folder in a
// file's place is refused before anything is moved.
Result<void> moveFilesIntoPlace(const fs::path& staging, const fs::path& target,
                                const ExportSummary& summary) {
  for (const auto& [table, rows] : summary.rows) {
    const fs::path entry = target / (table + ".csv");
    struct stat st;
    if (::lstat(entry.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      return criticalMessage(entry.filename().string() + ": it is a folder");
  }
  for (const auto& [table, rows] : summary.rows) {
    const std::string name = table + ".csv";
    if (::rename((staging / name).c_str(), (target / name).c_str()) != 0)
      return criticalMessage(name + ": " + reason(errno));
  }
  return {};
}

Message exportFailure(const std::string& folder, const Message& why) {
  return criticalMessage("The CSV files could not be written to " + folder + ": " + why.text);
}

}  // namespace

std::string csvCell(const ExportCell& cell) {
  std::string out;
  appendCell(out, cell);
  return out;
}

Result<ExportSummary> exportCsvFolder(const Database& db, const std::string& folder,
                                      bool leagueMode) {
  const ExportTables tables(db, leagueMode);
  fs::path target(folder);
  while (target.has_filename() == false && target.has_parent_path() && target != target.root_path())
    target = target.parent_path();  // "out/" names the folder out
  std::error_code ec;
  const fs::file_status status = fs::status(target, ec);
  const bool exists = status.type() != fs::file_type::not_found;
  if (exists && status.type() != fs::file_type::directory)
    return exportFailure(folder, criticalMessage(ec ? ec.message() : "it is not a folder"));
  const fs::path dir = exists ? target : (target.has_parent_path() ? target.parent_path() : ".");
  const std::string name = exists ? std::string("csv-export") : target.filename().string();
  removeEndedStagingFolders(dir, name);
  Result<fs::path> staging = makeStagingFolder(dir, name);
  if (!staging) return exportFailure(folder, staging.failure());
  StagingGuard guard(staging.value());
  Result<ExportSummary> summary = writeAllTables(tables, staging.value());
  if (!summary) return exportFailure(folder, summary.failure());
  Result<void> moved = exists ? moveFilesIntoPlace(staging.value(), target, summary.value())
                              : moveFolderIntoPlace(staging.value(), target);
  if (!moved) return exportFailure(folder, moved.failure());
  if (!exists) guard.release();
  syncFolder(exists ? target : dir);
  summary.value().path = folder;
  return summary;
}

}  // namespace ovalbook
