/*
 * Lists likely duplicate players, or merges one pair of them when --merge is given. Each listed
 * pair starts with its two numbers joined by a comma, the same form --merge reads, so the list
 * feeds the second call. A merge is planned and printed, then applied in memory, then saved over
 * the same path; a dry run stops after the printing.
 */
#include "cli/duplicates_command.h"

#include <iostream>

#include "cli/cli_support.h"
#include "exchange/duplicate_players.h"

namespace ovalbook::cli {

namespace {

constexpr const char* kDuplicatesUsage =
    "usage: ovalbook-cli duplicates DB.obd [--merge KEEP,DROP] [--dry-run]";

// Splits at the first comma, so "12,34" gives 12 and 34, while "12,34,5" hands "34,5" to
// wholeNumber as the second part. The numbers are not compared with the database here.
std::optional<std::pair<int, int>> keepAndDrop(const std::string& text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const std::optional<int> keep = wholeNumber(text.substr(0, comma));
  const std::optional<int> drop = wholeNumber(text.substr(comma + 1));
  if (!keep || !drop) return std::nullopt;
  return std::pair(*keep, *drop);
}

int listDuplicates(const std::string& path) {
  auto opened = openForCommand(path);
  if (!opened) return kExitUsage;
  const std::vector<DuplicatePair> pairs = findDuplicatePlayers(opened->db);
  // Finding nothing is a success too, so the exit status does not tell whether there were pairs.
  if (pairs.empty()) {
    std::cout << "No likely duplicate players found.\n";
    return kExitOk;
  }
  for (const DuplicatePair& pair : pairs)
    std::cout << pair.first << "," << pair.second << "  " << pair.why << "\n"
              << "    " << pair.first << "  " << pair.firstText << "\n"
              << "    " << pair.second << "  " << pair.secondText << "\n";
  return kExitOk;
}

int mergePair(const std::string& path, int keep, int drop, bool dryRun) {
  auto opened = openWorkingCopy(path);
  if (!opened) return kExitUsage;
  Result<PlayerMerge> merge = planPlayerMerge(opened->db(), keep, drop);
  if (!merge) {
    printError(merge.failure().text);
    return kExitRefused;
  }
  for (const std::string& line : merge->lines) std::cout << line << "\n";
  if (dryRun) {
    std::cout << "\nNothing was written (--dry-run).\n";
    return kExitOk;
  }
  // Applies the plan to the same database it was made from. A failure returns before the save, so
  // a half-made merge does not reach the file.
  if (Result<void> applied = applyPlayerMerge(opened->db(), merge.value()); !applied) {
    printError(applied.failure().text);
    return kExitRefused;
  }
  return saveDatabase(opened->db(), path);
}

}  // namespace

int runDuplicates(const Args& given) {
  // takeDryRun works on this copy and has to run first, because commandWords below is told only of
  // --merge.
  Args args = given;
  const bool dryRun = takeDryRun(args);
  std::optional<CommandWords> words = commandWords("duplicates", args, {"--merge"});
  if (!words) return kExitUsage;
  if (words->names.size() != 1) {
    printError(kDuplicatesUsage);
    return kExitUsage;
  }
  if (words->options.empty()) {
    // Listing writes nothing, so a lone --dry-run is refused rather than silently ignored.
    if (dryRun) {
      printError("--dry-run goes with --merge KEEP,DROP");
      return kExitUsage;
    }
    return listDuplicates(words->names[0]);
  }
  // The empty case has returned above, so back() is valid; of several entries the last one counts.
  const std::optional<std::pair<int, int>> pair = keepAndDrop(words->options.back().second);
  if (!pair) {
    printError("--merge takes two player numbers, KEEP,DROP (as the list gives them)");
    return kExitUsage;
  }
  return mergePair(words->names[0], pair->first, pair->second, dryRun);
}

}  // namespace ovalbook::cli
