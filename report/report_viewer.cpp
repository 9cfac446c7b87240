#include "report/report_viewer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <utility>

#include "store/store_error.h"

namespace ovalbook {

namespace {

constexpr const char* kExtensions[] = {".txt", ".csv", ".htm"};
constexpr const char* kFilters[] = {"Text Files (*.txt)|*.txt", "CSV Files (*.csv)|*.csv",
                                    "HTML Files (*.htm)|*.htm;*.html"};

bool choosesFile(int kind) {
  return kind >= kTextSave && kind <= kHtmlSave;
}

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

Message writeFailed(std::string_view shownPath, const std::string& reason) {
  return Message{"The report could not be written to " + std::string(shownPath) + ": " + reason,
                 MessageIcon::Critical, MessageButtons::Ok, "Save Report"};
}

bool writeAll(int fd, const std::string& bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// The new file is written whole under a temporary name in the target's folder and renamed over
// the target, so the target is either the old file or the complete new one. Returns the reason
// for a failure, or nothing.
std::optional<std::string> replaceFile(const std::string& target, const std::string& bytes) {
  std::filesystem::path path(target);
  std::error_code ec;
  // A link is followed, so the file it points to gets the report and the link stays.
  if (std::filesystem::is_symlink(path, ec)) {
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
    if (!ec) path = resolved;
  }
  if (std::filesystem::is_directory(path, ec)) return std::string("it is a folder");
  std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
  std::string temp = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return std::string(std::strerror(errno));

  // mkstemp makes the file private; a report is an ordinary file, and a replaced one keeps its
  // permissions.
  struct stat st;
  mode_t mode = 0666;
  if (::stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  std::optional<std::string> failure;
  if (::fchmod(fd, mode) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0)
    failure = std::strerror(errno);
  if (::close(fd) != 0 && !failure) failure = std::strerror(errno);
  if (!failure && ::rename(temp.c_str(), path.c_str()) != 0) failure = std::strerror(errno);
  if (failure) {
    ::unlink(temp.c_str());
    return failure;
  }
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return std::nullopt;
}

}  // namespace

ReportViewer::ReportViewer(std::string previewFolder) : previewFolder_(std::move(previewFolder)) {}

void ReportViewer::showReport(const std::vector<std::string>& lines, ReportSource source,
                              ReportRerun rerun) {
  lines_.insert(lines_.end(), lines.begin(), lines.end());
  source_ = source;
  rerun_ = std::move(rerun);
}

std::string ReportViewer::previewPath() const {
  return (std::filesystem::path(previewFolder_) / kPreviewFileName).string();
}

std::string ReportViewer::copyText() const {
  return joinedLines(lines_);
}

std::optional<Message> ReportViewer::refuseSave(int kind) const {
  if (kind == kCsvSave && !csvEnabled()) return csvRefusedMessage();
  return std::nullopt;
}

std::optional<FileDialogRequest> ReportViewer::saveDialog(int kind) {
  if (!choosesFile(kind)) return std::nullopt;
  FileDialogRequest request;
  request.title = "Save Report";
  request.filter = kFilters[kind];
  // The extension rule below decides the extension; an existing file is not replaced unasked.
  request.confirmOverwrite = true;
  return request;
}

std::string ReportViewer::withExtension(std::string path, int kind) {
  if (choosesFile(kind) && path.find('.') == std::string::npos) path += kExtensions[kind];
  return path;
}

SaveOutcome ReportViewer::save(int kind, const std::string& path,
                               std::string_view shownPath) const {
  if (std::optional<Message> refused = refuseSave(kind)) return {false, refused};
  if (kind < kTextSave || kind >= kSaveKinds) return {};

  std::string bytes;
  if (kind == kTextSave) {
    bytes = joinedLines(lines_);
  } else if (rerun_) {
    std::ostringstream out(std::ios::binary);
    // Every re-run starts from a fresh writer, so the same report always gives the same file.
    ReportWriter writer;
    writer.setMode(kind == kCsvSave ? OutputMode::Csv : OutputMode::Html, &out);
    std::optional<Message> stop;
    try {
      stop = rerun_(writer);
    } catch (const StoreError& e) {
      // The working files could not be read: there is no report to save.
      return {false, writeFailed(shownPath, e.what())};
    }
    writer.setMode(OutputMode::Viewer);
    // A report that stopped is not a report: no file, and no word of one being saved.
    if (stop) return {false, stop};
    bytes = out.str();
  }

  std::string target = path;
  if (!choosesFile(kind)) {
    target = previewPath();
    std::error_code ec;
    std::filesystem::create_directories(previewFolder_, ec);
  }
  if (std::optional<std::string> failure = replaceFile(target, bytes))
    return {false, writeFailed(shownPath, *failure)};
  if (choosesFile(kind)) return {true, savedMessage()};
  return {true, std::nullopt};
}

Message ReportViewer::savedMessage() {
  return plainMessage("Report has been saved");
}

Message ReportViewer::csvRefusedMessage() {
  return plainMessage("Cannot save this as CSV");
}

Message ReportViewer::browserFailedMessage() {
  return Message{"Browser not available", MessageIcon::Warning, MessageButtons::Ok, "URL Failed"};
}

Message ReportViewer::mailFailedMessage() {
  return criticalMessage(
      "Operation Aborted: Unable to commence a MAPI session.  Please ensure that you have a MAPI "
      "email application (such as MS Outlook Express) installed.");
}

}  // namespace ovalbook
