/*
 * Generates a demonstration database and writes it to the one file named. All options are read
 * into DemoOptions first, so a bad value ends the command before a database is made. Then
 * newDatabase sets the database up, buildDemoDatabase fills it and writeDatabaseFile puts it on
 * disk, in that order.
 */
#include <charconv>

#include "cli/cli_support.h"
#include "matches/demo_database.h"
#include "store/database_file.h"

namespace ovalbook::cli {

namespace {

constexpr const char* kDemoUsage =
    "usage: ovalbook-cli demo OUT.obd [--code league|union] [--seed S] [--matches N] "
    "[--players N] [--encoding utf-8|windows-1252]";

// The whole text must be a number from low to high, both included. "12x" fails because from_chars
// stops before the end, and an empty text because it returns an error. out may be changed even
// when the answer is false, as with 40000 against a limit of 32767.
bool parseCount(const std::string& text, long long low, long long high, long long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

// One option and its value into options; false when the value is not one it takes.
bool applyOption(const std::string& option, const std::string& value, DemoOptions& options) {
  long long n = 0;
  if (option == "--code") {
    if (value != "league" && value != "union") return false;
    options.leagueMode = value == "league";
  } else if (option == "--encoding") {
    if (value != "utf-8" && value != "windows-1252") return false;
    options.encoding = value == "utf-8" ? TextEncoding::Utf8 : TextEncoding::Windows1252;
  } else if (option == "--seed") {
    // The upper limit is the largest 32-bit unsigned value, so the cast below loses nothing.
    if (!parseCount(value, 0, 4294967295LL, n)) return false;
    options.seed = static_cast<std::uint32_t>(n);
  } else if (option == "--matches") {
    if (!parseCount(value, 0, 32767, n)) return false;
    options.matches = static_cast<int>(n);
  } else {
    // Takes whatever name is left, which from runDemo's list is --players; an option added to that
    // list needs a branch of its own above.
    if (!parseCount(value, 20, 32767, n)) return false;
    options.players = static_cast<int>(n);
  }
  return true;
}

}  // namespace

int runDemo(const Args& args) {
  std::optional<CommandWords> words =
      commandWords("demo", args, {"--code", "--seed", "--matches", "--players", "--encoding"});
  if (!words) return kExitUsage;
  DemoOptions options;
  options.encoding = TextEncoding::Utf8;  // as every new database is, unless asked otherwise
  for (const auto& [option, value] : words->options) {
    if (!applyOption(option, value, options)) {
      printError(std::string(kDemoUsage) + " (--matches 0 to 32767, --players 20 to 32767)");
      return kExitUsage;
    }
  }
  if (words->names.size() != 1) {
    printError(kDemoUsage);
    return kExitUsage;
  }
  WorkingDatabase working;
  FixedPrompter prompter;
  if (FileOutcome made = newDatabase(working.db(), options.leagueMode, prompter); !made.ok())
    return refused(made.failure());
  buildDemoDatabase(working.db(), options);
  // The lock needs a name to last until the function returns; a temporary would be released before
  // the write began.
  const std::unique_lock<std::mutex> hold = holdOffTermination(words->names[0]);
  FileOutcome outcome = writeDatabaseFile(working.db(), words->names[0]);
  if (!isDone(outcome)) {
    printMessage(outcome.failure());
    return kExitUsage;
  }
  return kExitOk;
}

}  // namespace ovalbook::cli
