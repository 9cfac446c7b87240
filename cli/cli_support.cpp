#include "cli/cli_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <string_view>

#include "cli/terminal_output.h"
#include "cli/terminal_text.h"
#include "cli/termination_watch.h"
#include "matches/calendar_date.h"
#include "report/header_file_consent.h"
#include "store/database_file.h"
#include "store/field_text.h"
#include "store/file_handle.h"
#include "store/outside_text.h"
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

WorkingDatabase::WorkingDatabase() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  removeAbandonedWorkspaces(dir);
  std::string pattern =
      (dir / (std::string(kWorkspacePrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  // Made, registered and given its database as one step: the database makes its files in the
  // folder (and the folder again, were it gone), so a signal must not remove it in between.
  TerminationWatch* watch = TerminationWatch::current();
  std::unique_lock<std::mutex> hold;
  if (watch != nullptr) hold = watch->holdOff();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("Could not create a private working folder in " + dir.string() + ": " +
                             std::strerror(errno));
  folder_ = pattern;
  if (watch != nullptr) watch->addFolder(folder_);
  try {
    db_.emplace(folder_);
  } catch (...) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    if (watch != nullptr) watch->dropFolder(folder_);
    throw;
  }
}

WorkingDatabase::~WorkingDatabase() {
  TerminationWatch* watch = TerminationWatch::current();
  std::unique_lock<std::mutex> hold;
  if (watch != nullptr) hold = watch->holdOff();
  db_.reset();
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
  if (watch != nullptr) watch->dropFolder(folder_);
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
  if (const Result<void> written = writeOutputBytes(path, bytes); !written) {
    printError("could not write " + path + ": " + written.failure().text);
    return false;
  }
  return true;
}

int finishStandardOutput(int status) {
  // After a signal the command may have stopped short only because its folder was taken away:
  // the process ends by the signal, not with a status.
  TerminationWatch::stopHereIfEnding();
  errno = 0;
  finishTerminalOutput();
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
  // The comment is copied as HTML only as the user allowed it, whichever header file is copied.
  if (report.pageSettings()) {
    HeaderFileConsentFile consent(HeaderFileConsentFile::userFile());
    report.setMarkupComment(permittedComment(*report.pageSettings(), consent, nullptr));
  }
}

// A message may quote a file name or a record's text, whose control bytes would act on the
// terminal; after a signal it says nothing at all, as what fails then fails only because the
// process is ending (its working folder taken away).
void printError(const std::string& text) {
  if (TerminationWatch::ending()) return;
  std::cerr << "ovalbook-cli: " << visibleText(text) << "\n";
}

int usageError(const std::string& command, const std::string& text) {
  printError(text);
  if (!TerminationWatch::ending())
    std::cerr << "Try 'ovalbook-cli " << (command.empty() ? "" : command + " ") << "--help'.\n";
  return kExitUsage;
}

// The program's own messages are single-byte text, but one that quotes a name of a UTF-8
// database (or a character a Windows-1252 one cannot store) holds UTF-8: read as outside text
// is, each arrives as written.
namespace {
std::string messageForTerminal(const Message& message) {
  return readOutsideText(message.text).utf8;
}
}  // namespace

int refused(const Message& message) {
  if (!TerminationWatch::ending()) std::cerr << visibleText(messageForTerminal(message)) << "\n";
  return kExitRefused;
}

std::optional<std::string> dateProblem(const std::string& option,
                                       const std::optional<std::string>& text) {
  if (!text || calendarDateOf(*text)) return std::nullopt;
  return option + " takes a real date DD/MM/YYYY, not \"" + *text + "\"";
}

std::optional<int> applyDates(StatisticsForm& form, const std::optional<std::string>& from,
                              const std::optional<std::string>& to, const std::string& command) {
  const std::pair<const char*, const std::optional<std::string>*> dates[] = {{"--from", &from},
                                                                             {"--to", &to}};
  for (int which = 0; which < 2; ++which) {
    const auto& [option, text] = dates[which];
    if (!*text) continue;
    form.setDateText(which, **text);
    if (std::optional<Message> m = form.leaveDateBox(which)) return refused(*m);
    if (std::optional<std::string> problem = dateProblem(option, *text))
      return usageError(command, *problem);
  }
  return std::nullopt;
}

bool reportLeagueMode(const HeaderRecord& header, std::optional<bool> given) {
  return given.value_or(header.leagueModeOr(false));
}

std::optional<std::string> headerFileProblem(const std::optional<std::string>& path) {
  if (!path) return std::nullopt;
  if (path->empty()) return "--header-file needs the name of a file";
  FileHandle file(::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat st;
  if (!file.valid() || ::fstat(file.get(), &st) != 0)
    return "--header-file " + *path + ": " + std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "--header-file " + *path + ": not an ordinary file";
  return std::nullopt;
}

bool looksLikeOption(const std::string& word) {
  return word.starts_with("-");
}

std::string optionLikeName(const std::string& command, const std::string& word) {
  return command + " has no option \"" + word + "\"; for a file of that name write ./" + word +
         " or put -- before it";
}

std::string optionLikeValue(const std::string& option, const std::string& value) {
  return option + " \"" + value + "\": a name that begins with \"-\" is taken for an option; " +
         "for a file of that name write ./" + value;
}

void printMessage(const Message& message) {
  printError(messageForTerminal(message));
}

std::optional<TextEncoding> encodingNamed(std::string_view name) {
  if (name == "utf-8") return TextEncoding::Utf8;
  if (name == "windows-1252") return TextEncoding::Windows1252;
  return std::nullopt;
}

const char* encodingName(TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? "utf-8" : "windows-1252";
}

std::optional<std::string> storableArgument(std::string_view given, int width,
                                            TextEncoding encoding, std::string_view what) {
  const std::string utf8 = readOutsideText(given).utf8;
  Result<std::string> stored = storableText(utf8, encoding, what);
  if (!stored) {
    refused(stored.failure());
    return std::nullopt;
  }
  if (std::optional<Message> tooLong = fieldOverflow(stored.value(), width, what, encoding)) {
    refused(*tooLong);
    return std::nullopt;
  }
  return stored.value();
}

namespace {

Database& databaseOf(OpenedDatabase& opened) {
  return opened.db;
}
Database& databaseOf(WorkingDatabase& opened) {
  return opened.db();
}

// Opening no file at all starts an empty database, which a command would then report on or
// copy over its output: an unset variable must not get that far.
template <typename Opened, typename Open>
std::unique_ptr<Opened> openNamed(const std::string& path, Open open) {
  if (path.empty()) {
    printError("no database named: give the path of a .obd file");
    return nullptr;
  }
  auto opened = std::make_unique<Opened>();
  FileOutcome outcome = open(databaseOf(*opened), path);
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

std::unique_ptr<WorkingDatabase> openWorkingCopy(const std::string& path) {
  return openNamed<WorkingDatabase>(path, openDatabaseFile);
}

std::optional<CommandWords> commandWords(const std::string& command, const Args& args,
                                         std::initializer_list<std::string_view> options) {
  CommandWords words;
  bool namesOnly = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (namesOnly || !looksLikeOption(word)) {
      words.names.push_back(word);
    } else if (word == "--") {
      namesOnly = true;
    } else if (std::find(options.begin(), options.end(), word) == options.end()) {
      printError(optionLikeName(command, word));
      return std::nullopt;
    } else if (i + 1 >= args.size()) {
      printError(word + " needs a value");
      return std::nullopt;
    } else {
      words.options.emplace_back(word, args[++i]);
    }
  }
  return words;
}

std::optional<std::vector<std::string>> scanCommandWords(
    const std::string& command, const Args& args,
    const std::function<OptionTaken(std::size_t& i)>& option) {
  std::vector<std::string> names;
  bool namesOnly = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (namesOnly || !looksLikeOption(word)) {
      names.push_back(word);
    } else if (word == "--") {
      namesOnly = true;
    } else {
      const OptionTaken taken = option(i);
      if (taken == OptionTaken::Refused) return std::nullopt;
      if (taken == OptionTaken::Unknown) {
        usageError(command, optionLikeName(command, word));
        return std::nullopt;
      }
    }
  }
  return names;
}

bool asksForHelp(const Args& args) {
  return args.size() == 1 && (args[0] == "--help" || args[0] == "-h");
}

bool takeDryRun(Args& args) {
  const auto end = std::find(args.begin(), args.end(), "--");
  const auto found = std::find(args.begin(), end, "--dry-run");
  if (found == end) return false;
  args.erase(std::remove(args.begin(), end, std::string("--dry-run")), end);
  return true;
}

int saveDatabase(Database& db, const std::string& path) {
  std::unique_lock<std::mutex> hold = holdOffTermination(path);
  FileOutcome outcome = writeDatabaseFile(db, path);
  if (!isDone(outcome)) {
    printMessage(outcome.failure());
    return kExitUsage;
  }
  if (outcome->notice) printMessage(*outcome->notice);
  return kExitOk;
}

std::optional<int> wholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace ovalbook::cli
