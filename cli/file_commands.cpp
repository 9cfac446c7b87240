#include <iostream>

#include "cli/cli_support.h"
#include "store/database_file.h"
#include "store/formatting.h"

namespace ovalbook::cli {

namespace {

constexpr const char* kNewUsage = "usage: ovalbook-cli new OUT.obd [--code league|union]";
constexpr const char* kCopyUsage = "usage: ovalbook-cli copy IN.obd OUT.obd";
constexpr const char* kInfoUsage = "usage: ovalbook-cli info DB.obd";

int save(Database& db, const std::string& path) {
  std::unique_lock<std::mutex> hold = holdOffTermination(path);
  FileOutcome outcome = writeDatabaseFile(db, path);
  if (!isDone(outcome)) {
    printMessage(outcome.failure());
    return kExitUsage;
  }
  // Saved, with something the user should know (a link to the old file that now stays apart).
  if (outcome->notice) printMessage(*outcome->notice);
  return kExitOk;
}

}  // namespace

int runNew(const Args& args) {
  std::optional<CommandWords> words = commandWords("new", args, {"--code"});
  if (!words) return kExitUsage;
  bool league = false;
  for (const auto& [option, code] : words->options) {
    if (code != "league" && code != "union") {
      printError("--code takes league or union");
      return kExitUsage;
    }
    league = code == "league";
  }
  if (words->names.size() != 1) {
    printError(kNewUsage);
    return kExitUsage;
  }
  WorkingDatabase working;
  FixedPrompter prompter;
  newDatabase(working.db(), league, prompter);
  return save(working.db(), words->names[0]);
}

int runCopy(const Args& args) {
  std::optional<CommandWords> words = commandWords("copy", args, {});
  if (!words) return kExitUsage;
  if (words->names.size() != 2) {
    printError(kCopyUsage);
    return kExitUsage;
  }
  auto opened = openWorkingCopy(words->names[0]);
  if (!opened) return kExitUsage;
  return save(opened->db(), words->names[1]);
}

int runInfo(const Args& args) {
  std::optional<CommandWords> words = commandWords("info", args, {});
  if (!words) return kExitUsage;
  if (words->names.size() != 1) {
    printError(kInfoUsage);
    return kExitUsage;
  }
  auto opened = openForCommand(words->names[0]);
  if (!opened) return kExitUsage;
  const HeaderRecord& h = opened->db.header;
  auto line = [](const std::string& key, const std::string& value) {
    std::cout << key << ": " << value << "\n";
  };
  line("Title", trimRight(h.databaseTitle()));
  line("Version", trimRight(h.formatVersion()));
  static constexpr std::pair<TableKind, const char*> kNames[] = {
      {TableKind::Clubs, "Clubs"},         {TableKind::Grades, "Grades"},
      {TableKind::Grounds, "Grounds"},     {TableKind::Teams, "Teams"},
      {TableKind::Players, "Players"},     {TableKind::Matches, "Matches"},
      {TableKind::Scorecards, "Scorecards"}, {TableKind::SpecialEvents, "Special events"},
      {TableKind::Dictionary, "Dictionary entries"},
  };
  for (const auto& [table, name] : kNames) line(name, std::to_string(h.count(table)));
  line("Season format", h.twoYearSeasons() ? "yyyy/yy" : "yyyy");
  line("Goals", h.separateGoals() ? "Separate Conversions and Penalties" : "Combine all as Goals");
  line("Players per team", std::to_string(h.playersPerTeam()));
  line("Allow Players for", h.allowedClub() == 0 ? ".all clubs." : std::to_string(h.allowedClub()));
  static constexpr const char* kScoreNames[] = {"Try", "Conversion", "Penalty Goal", "Drop Goal"};
  for (int i = 0; i < 4; ++i)
    line(std::string("Points ") + kScoreNames[i], trimLeft(numberText(h.scorePoints(i))));
  static constexpr const char* kResultNames[] = {"Win", "Draw", "Defeat", "No Result"};
  for (int i = 0; i < 4; ++i)
    line(std::string("Competition Points ") + kResultNames[i],
         std::to_string(h.competitionPoints(i)));
  return kExitOk;
}

}  // namespace ovalbook::cli
