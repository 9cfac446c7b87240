#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/report_document.h"
#include "stats/statistics_form.h"
#include "store/database.h"
#include "store/message.h"
#include "store/prompter.h"
#include "store/text_encoding.h"

namespace ovalbook::cli {

// Exit statuses shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;    // bad arguments or a file that cannot be used
inline constexpr int kExitRefused = 2;  // the program's own message stopped the run

// A database in a private working folder, for the commands that write a database file (new,
// copy, demo). The folder is made with the database in it, and removed with it, each as one step
// that a signal waits for; a signal in between moves the folder aside and removes it (see
// TerminationWatch). Its name carries the process number, so that one left by a killed command
// is removed by a later one.
class WorkingDatabase {
 public:
  WorkingDatabase();
  ~WorkingDatabase();
  WorkingDatabase(const WorkingDatabase&) = delete;
  WorkingDatabase& operator=(const WorkingDatabase&) = delete;
  Database& db() { return *db_; }

 private:
  std::filesystem::path folder_;
  std::optional<Database> db_;
};

// Answers no question: the command line decides everything up front.
class FixedPrompter : public Prompter {
 public:
  explicit FixedPrompter(std::optional<std::string> savePath = std::nullopt)
      : savePath_(std::move(savePath)) {}
  Answer ask(const Message&) override { return Answer::No; }
  std::optional<std::string> chooseOpenPath(const FileDialogRequest&) override {
    return std::nullopt;
  }
  std::optional<std::string> chooseSavePath(const FileDialogRequest&) override { return savePath_; }

 private:
  std::optional<std::string> savePath_;
};

// Writes "ovalbook-cli: " and the text to standard error.
void printError(const std::string& text);
// Bad arguments to a command: the text, then where to read the command's usage.
int usageError(const std::string& command, const std::string& text);
// The run stopped, or a box refused its text, with one of the program's own messages: the
// message as it stands, without the program's name.
int refused(const Message& message);
// Nothing when a date option (--from, --to, --today) was not given or names a day of the
// calendar as DD/MM/YYYY, else what usageError should say: 31/02/2024 is no day.
std::optional<std::string> dateProblem(const std::string& option,
                                       const std::optional<std::string>& text);
// --from and --to into the statistics window's two date boxes, as a user types them: a text
// the window refuses stops with its message ("Incorrect Date Format", kExitRefused); one it
// lets pass that is still no day of the calendar (31/02/2024) is a usage error of command.
// Nothing when both can be used.
std::optional<int> applyDates(StatisticsForm& form, const std::optional<std::string>& from,
                              const std::optional<std::string>& to, const std::string& command);
// The rugby code a report names positions in: the one --code gave, else the database's own
// when it records one, else Rugby Union.
bool reportLeagueMode(const HeaderRecord& header, std::optional<bool> given);
// Nothing when the file given with --header-file can be read, else what usageError should say.
std::optional<std::string> headerFileProblem(const std::optional<std::string>& path);

// A word the command line takes as a file name that begins with "-" is a mistyped option more
// often than a name: "copy a.obd --force" must not write a file named "--force". Such a file is
// written ./-name, or after "--", which ends the options. What usageError should say of a word
// in a file name's place (command names the command) or of an option's value (option names it).
bool looksLikeOption(const std::string& word);
std::string optionLikeName(const std::string& command, const std::string& word);
std::string optionLikeValue(const std::string& option, const std::string& value);

// The whole text as a decimal number, or nothing when any of it is not one.
std::optional<int> wholeNumber(const std::string& text);
// One of the program's own messages, held in its single-byte text, for a terminal that reads
// UTF-8 (a file it names keeps its accented letters).
void printMessage(const Message& message);

// While held, SIGTERM, SIGINT and SIGHUP wait until the file being saved to target is whole or
// cleaned up; nothing is held for a device or a pipe.
std::unique_lock<std::mutex> holdOffTermination(const std::string& target);

// Writes a command's output file through the safe replacement; a failure is printed with its
// reason ("Permission denied", "No space left on device") and gives false.
bool writeOutputFile(const std::string& path, const std::string& bytes);
// The end of every command: whatever it printed must have reached standard output. A failed
// write (a full disk, a closed pipe) is printed with its reason and turns the status into an
// error.
int finishStandardOutput(int status);
// Runs a command to its end: a store error, a lack of memory or any other failure becomes a
// message and a non-zero status, never an abort; the status then goes through
// finishStandardOutput.
int runCommand(const std::function<int()>& command);

// A database opened for reading only: its tables are read from the file itself, with no
// working folder and no lock. Prints the refusal and returns nothing on failure.
struct OpenedDatabase {
  Database db;
};
std::unique_ptr<OpenedDatabase> openForCommand(const std::string& path);
// The database copied into a private working folder, for copy: it writes the whole database
// out again, and a file read in place would stay in memory beside the new file's image, twice
// the file's size. Prints the refusal and returns nothing on failure.
std::unique_ptr<WorkingDatabase> openWorkingCopy(const std::string& path);

// The header file a page made by a command copies: the one given with --header-file, else the
// one the database names if its user allowed it earlier (in the desktop program or here);
// never one the database alone names.
void chooseHeaderFile(ReportDocument& report, const std::optional<std::string>& given);

// The names the command line gives the two text encodings ("utf-8", "windows-1252"), and back.
std::optional<TextEncoding> encodingNamed(std::string_view name);
const char* encodingName(TextEncoding encoding);

// A text given on the command line (UTF-8 from the terminal; bytes that are not UTF-8 are read
// as Windows-1252) as a database of this encoding stores it in a field `width` bytes wide.
// A character the database cannot hold, or a text too long for the field, is printed (`what`
// names the text: "The title") and gives nothing: nothing is stored with "?" or cut.
std::optional<std::string> storableArgument(std::string_view given, int width,
                                            TextEncoding encoding, std::string_view what);

using Args = std::vector<std::string>;

// The words of a command that takes file names and a few options, each with a value (new, copy,
// info, demo): "--" ends the options; before it, a word that begins with "-" and is none of
// options is refused (see looksLikeOption), as is an option without its value. Prints the
// refusal and returns nothing then.
struct CommandWords {
  std::vector<std::string> names;
  std::vector<std::pair<std::string, std::string>> options;  // as given, in order
};
std::optional<CommandWords> commandWords(const std::string& command, const Args& args,
                                         std::initializer_list<std::string_view> options);

// The words of a command that reads its options itself (flags, or values it checks on its own):
// "--" ends the options; a name, or any word after "--", is added to the names returned; an
// option word goes to option with its place in args, which option moves past a value it takes.
// A word option does not know is refused with optionLikeName; a refusal (option prints its own
// through usageError) gives nothing.
enum class OptionTaken { Yes, Refused, Unknown };
std::optional<std::vector<std::string>> scanCommandWords(
    const std::string& command, const Args& args,
    const std::function<OptionTaken(std::size_t& i)>& option);
// True when a command's only word asks for its help (--help or -h).
bool asksForHelp(const Args& args);
// Takes --dry-run out of a command's words (before any "--"), saying whether it was there.
bool takeDryRun(Args& args);
// Writes the database to path through the safe save: the status, a failure printed. A save
// that leaves something the user should know (a link to the old file that now stays apart)
// prints it too.
int saveDatabase(Database& db, const std::string& path);

int runNew(const Args& args);
int runCopy(const Args& args);
int runInfo(const Args& args);
int runDemo(const Args& args);

}  // namespace ovalbook::cli
