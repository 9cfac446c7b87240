#include "cli/cli_support.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <charconv>
#include <cstring>
#include <iostream>
#include <string_view>
#include <new>

#include "cli/termination_watch.h"
#include "matches/calendar_date.h"
#include "report/header_file_consent.h"
#include "store/database_file.h"
#include "store/safe_file.h"
#include "store/store_error.h"
#include "store/text_conversion.h"

namespace ovalbook::cli {

namespace {

constexpr std::string_view kWorkspacePrefix = "ovalbook-cli-";

// A command killed outright (SIGKILL, a power cut) cannot remove its working folder; the next
// command removes those of this user whose process has ended. Anything else is left alone.
void removeAbandonedWorkspaces(const std::filesystem::path& dir) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kWorkspacePrefix)) continue;
    std::optional<int> owner =
        processNamedIn(std::string_view(name).substr(kWorkspacePrefix.size()));
    if (!owner || !processHasEnded(*owner)) continue;
    struct stat st;
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
      continue;
    std::error_code ignored;
    std::filesystem::remove_all(it->path(), ignored);
  }
}

}  // namespace

TempWorkspace::TempWorkspace() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  removeAbandonedWorkspaces(dir);
  std::string pattern =
      (dir / (std::string(kWorkspacePrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  // Made and registered as one step: a signal in between would leave the folder behind.
  TerminationWatch* watch = TerminationWatch::current();
  std::unique_lock<std::mutex> hold;
  if (watch != nullptr) hold = watch->holdOff();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("Could not create a private working folder in " + dir.string() +
                             ": " + std::strerror(errno));
  path_ = pattern;
  if (watch != nullptr) watch->addFolder(path_);
}

TempWorkspace::~TempWorkspace() {
  TerminationWatch* watch = TerminationWatch::current();
  std::unique_lock<std::mutex> hold;
  if (watch != nullptr) hold = watch->holdOff();
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  if (watch != nullptr) watch->dropFolder(path_);
}

std::unique_lock<std::mutex> holdOffTermination(const std::string& target) {
  TerminationWatch* watch = TerminationWatch::current();
  // Written straight into a device or a pipe, there is nothing to clean up, and a pipe may
  // wait for its reader for ever: a signal must still end the program then.
  if (watch == nullptr || writesStraight(target)) return {};
  return watch->holdOff();
}

bool writeOutputFile(const std::string& path, const std::string& bytes) {
  std::unique_lock<std::mutex> hold = holdOffTermination(path);
  if (std::optional<std::string> why = writeOutputBytes(path, bytes)) {
    printError("could not write " + path + ": " + *why);
    return false;
  }
  return true;
}

int finishStandardOutput(int status) {
  errno = 0;
  std::cout.flush();
  if (std::cout && std::fflush(stdout) == 0) return status;
  const int error = errno;
  printError(std::string("could not write to standard output: ") +
             (error != 0 ? std::strerror(error) : "the write failed"));
  return status == kExitOk ? kExitUsage : status;
}

int runCommand(const std::function<int()>& command) {
  int status = kExitRefused;
  try {
    status = command();
  } catch (const StoreError& e) {
    printError(e.what());
    status = kExitUsage;
  } catch (const std::bad_alloc&) {
    // Whatever the command held is freed by now, so there is memory to say so.
    printError("not enough memory");
    status = kExitRefused;
  } catch (const std::exception& e) {
    // An unreadable temporary folder, say: a message and a status, never an abort.
    printError(e.what());
    status = kExitRefused;
  }
  return finishStandardOutput(status);
}

void chooseHeaderFile(ReportDocument& report, const std::optional<std::string>& given) {
  if (given) {
    report.setHeaderFile(given);
  } else if (report.pageSettings()) {
    HeaderFileConsentFile consent(HeaderFileConsentFile::userFile());
    report.setHeaderFile(permittedHeaderFile(*report.pageSettings(), consent, nullptr));
  }
}

void printError(const std::string& text) {
  std::cerr << "ovalbook-cli: " << text << "\n";
}

int usageError(const std::string& command, const std::string& text) {
  printError(text);
  std::cerr << "Try 'ovalbook-cli " << command << " --help'.\n";
  return kExitUsage;
}

int refused(const Message& message) {
  std::cerr << utf8FromSingleByte(message.text) << "\n";
  return kExitRefused;
}

std::optional<std::string> todayProblem(const std::optional<std::string>& today) {
  if (!today || calendarDateOf(*today)) return std::nullopt;
  return "--today takes a real date DD/MM/YYYY, not \"" + *today + "\"";
}

void printMessage(const Message& message) {
  printError(utf8FromSingleByte(message.text));
}

namespace {

// Opening no file at all starts an empty database, which a command would then report on or
// copy over its output: an unset variable must not get that far.
template <typename Opened, typename Open>
std::unique_ptr<Opened> openNamed(const std::string& path, Open open) {
  if (path.empty()) {
    printError("no database named: give the path of a .obd file");
    return nullptr;
  }
  auto opened = std::make_unique<Opened>();
  FileOutcome outcome = open(opened->db, path);
  if (!isDone(outcome)) {
    printMessage(outcome.failure());
    return nullptr;
  }
  return opened;
}

}  // namespace

std::unique_ptr<OpenedDatabase> openForCommand(const std::string& path) {
  return openNamed<OpenedDatabase>(path, openDatabaseFileReadOnly);
}

std::unique_ptr<WorkingCopy> openWorkingCopy(const std::string& path) {
  return openNamed<WorkingCopy>(path, openDatabaseFile);
}

std::optional<int> wholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace ovalbook::cli
