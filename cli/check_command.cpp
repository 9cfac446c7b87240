#include "cli/check_command.h"

#include <iostream>

#include "matches/database_check.h"

namespace ovalbook::cli {

namespace {

constexpr const char* kCheckUsage = "usage: ovalbook-cli check DB.obd";
// The problems found are the command's answer, not a failure to run it; bad arguments share the
// status, as with every command, and say so on standard error.
constexpr int kExitProblemsFound = 1;

}  // namespace

int runCheck(const Args& args) {
  std::optional<CommandWords> words = commandWords("check", args, {});
  if (!words) return kExitUsage;
  if (words->names.size() != 1) {
    printError(kCheckUsage);
    return kExitUsage;
  }
  auto opened = openForCommand(words->names[0]);
  if (!opened) return kExitUsage;
  // Conversions above tries are counted in the code the reports name positions in.
  const std::vector<CheckProblem> problems =
      checkDatabase(opened->db, reportLeagueMode(opened->db.header, std::nullopt));
  if (problems.empty()) {
    std::cout << "No problems found.\n";
    return kExitOk;
  }
  for (const CheckProblem& problem : problems) std::cout << problem.text << "\n";
  return kExitProblemsFound;
}

}  // namespace ovalbook::cli
