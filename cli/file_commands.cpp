/*
 * Makes a new database, copies one, and prints a summary of one. New and copy each prepare a
 * database in a private working folder and end in the same save step, whose result is their exit
 * status. The summary opens its file for reading only and prints fields of the header record, one
 * "key: value" line at a time.
 */
#include <iostream>

#include "cli/cli_support.h"
#include "store/database_file.h"
#include "store/formatting.h"

namespace ovalbook::cli {

namespace {

// The hold lasts until the function returns, so a termination signal waits while the file is
// written and, on failure, until the message is out. For a device or a pipe the lock is empty and
// nothing waits.
int save(Database& db, const std::string& path) {
  std::unique_lock<std::mutex> hold = holdOffTermination(path);
  FileOutcome outcome = writeDatabaseFile(db, path);
  if (!isDone(outcome)) {
    printMessage(outcome.failure());
    return kExitUsage;
  }
  return kExitOk;
}

}  // namespace

int runNew(const Args& args) {
  std::string out;
  bool league = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A --code with nothing after it fails this test and, since it starts with "--", cannot pass
    // for the output path either: it ends in the usage message.
    if (args[i] == "--code" && i + 1 < args.size()) {
      const std::string& code = args[++i];
      if (code != "league" && code != "union") {
        printError("--code takes league or union");
        return kExitUsage;
      }
      league = code == "league";
    } else if (out.empty() && !args[i].starts_with("--")) {
      out = args[i];
    } else {
      printError("usage: ovalbook-cli new OUT.obd [--code league|union]");
      return kExitUsage;
    }
  }
  if (out.empty()) {
    printError("usage: ovalbook-cli new OUT.obd [--code league|union]");
    return kExitUsage;
  }
  TempWorkspace workspace;
  Database db(workspace.path());
  FixedPrompter prompter;
  newDatabase(db, league, prompter);
  return save(db, out);
}

int runCopy(const Args& args) {
  if (args.size() != 2) {
    printError("usage: ovalbook-cli copy IN.obd OUT.obd");
    return kExitUsage;
  }
  // The input is opened before the output is touched, so an input that cannot be opened leaves
  // OUT.obd as it was.
  auto opened = openWorkingCopy(args[0]);
  if (!opened) return kExitUsage;
  return save(opened->db, args[1]);
}

int runInfo(const Args& args) {
  if (args.size() != 1) {
    printError("usage: ovalbook-cli info DB.obd");
    return kExitUsage;
  }
  auto opened = openForCommand(args[0]);
  if (!opened) return kExitUsage;
  const HeaderRecord& h = opened->db.header;
  auto line = [](const std::string& key, const std::string& value) {
    std::cout << key << ": " << value << "\n";
  };
  line("Title", trimRight(h.databaseTitle()));
  line("Version", trimRight(h.formatVersion()));
  // Each name is paired with its table, so the rows can be put in another order to change the
  // printout without regard to the order of the enum.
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
  // Club 0 stands for no restriction; another value is printed as the bare number.
  line("Allow Players for", h.allowedClub() == 0 ? ".all clubs." : std::to_string(h.allowedClub()));
  static constexpr const char* kScoreNames[] = {"Try", "Conversion", "Penalty Goal", "Drop Goal"};
  // The position of a name is the index given to scorePoints, so the names must stay in the
  // header's order: index 2 prints as "Points Penalty Goal". The result names below follow the
  // same rule with competitionPoints.
  for (int i = 0; i < 4; ++i)
    line(std::string("Points ") + kScoreNames[i], trimLeft(numberText(h.scorePoints(i))));
  static constexpr const char* kResultNames[] = {"Win", "Draw", "Defeat", "No Result"};
  for (int i = 0; i < 4; ++i)
    line(std::string("Competition Points ") + kResultNames[i],
         std::to_string(h.competitionPoints(i)));
  return kExitOk;
}

}  // namespace ovalbook::cli
