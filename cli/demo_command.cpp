/*
 * Builds a demonstration database from a few options and writes it to the path given. The words
 * are checked first, so a bad one ends the command before any working folder is made. Only then is
 * a new database set up in that folder, filled, and written out.
 */
#include <charconv>

#include "cli/cli_support.h"
#include "matches/demo_database.h"
#include "store/database_file.h"

namespace ovalbook::cli {

namespace {

constexpr const char* kDemoUsage =
    "usage: ovalbook-cli demo OUT.obd [--code league|union] [--seed S] [--matches N] "
    "[--players N]";

// from_chars stops at the first character it cannot use, so the end check refuses "12x". A number
// out of range is still left in out (19 for --players), so it may be used only when this returns
// true.
bool parseCount(const std::string& text, long long low, long long high, long long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

}  // namespace

int runDemo(const Args& args) {
  DemoOptions options;
  std::string out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    bool hasValue = i + 1 < args.size();
    long long value = 0;
    if (word == "--code" && hasValue && (args[i + 1] == "league" || args[i + 1] == "union")) {
      // The value is looked at before i moves on, so a wrong or absent one falls through to the
      // usage message.
      options.leagueMode = args[++i] == "league";
    } else if (word == "--seed" && hasValue && parseCount(args[i + 1], 0, 4294967295LL, value)) {
      options.seed = static_cast<std::uint32_t>(value);
      ++i;
    } else if (word == "--matches" && hasValue && parseCount(args[i + 1], 0, 32767, value)) {
      options.matches = static_cast<int>(value);
      ++i;
    } else if (word == "--players" && hasValue && parseCount(args[i + 1], 20, 32767, value)) {
      options.players = static_cast<int>(value);
      ++i;
    } else if (out.empty() && !word.starts_with("--")) {
      out = word;
    } else {
      printError(std::string(kDemoUsage) + " (--matches 0 to 32767, --players 20 to 32767)");
      return kExitUsage;
    }
  }
  if (out.empty()) {
    printError(kDemoUsage);
    return kExitUsage;
  }
  TempWorkspace workspace;
  // Declared after workspace, so db is destroyed before its folder is removed.
  Database db(workspace.path());
  FixedPrompter prompter;
  newDatabase(db, options.leagueMode, prompter);
  buildDemoDatabase(db, options);
  FileOutcome outcome = writeDatabaseFile(db, out);
  if (!isDone(outcome)) {
    printMessage(outcome.failure());
    return kExitUsage;
  }
  return kExitOk;
}

}  // namespace ovalbook::cli
