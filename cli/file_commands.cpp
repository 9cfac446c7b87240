/*
 * Creates, copies and describes database files. Creating builds a database in memory, sets its
 * header and saves it; copying opens one database and saves it under a second name; describing
 * prints values from the header and writes no file. Each command checks its number of names before
 * it opens or makes a database, and the two that write return the status of saveDatabase as their
 * own.
 */
#include <iostream>

#include "cli/cli_support.h"
#include "store/database_file.h"
#include "store/field_text.h"
#include "store/formatting.h"
#include "store/settings_form.h"

namespace ovalbook::cli {

namespace {

constexpr const char* kNewUsage =
    "usage: ovalbook-cli new OUT.obd [--code league|union] [--encoding utf-8|windows-1252] "
    "[--title TEXT]";
constexpr const char* kCopyUsage = "usage: ovalbook-cli copy IN.obd OUT.obd";
constexpr const char* kInfoUsage = "usage: ovalbook-cli info DB.obd";

// The initial values are what a bare "new OUT.obd" gets: union and UTF-8. An empty title means the
// option was not given, which differs from --title with an empty text, as that one is still
// checked and set.
struct NewChoices {
  bool league = false;
  TextEncoding encoding = TextEncoding::Utf8;
  std::optional<std::string> title;
};

// One option of new into choices; false, with the error printed, when its value is not one it
// takes.
bool applyNewOption(const std::string& option, const std::string& value, NewChoices& choices) {
  if (option == "--code") {
    if (value != "league" && value != "union") {
      printError("--code takes league or union");
      return false;
    }
    choices.league = value == "league";
  } else if (option == "--encoding") {
    std::optional<TextEncoding> encoding = encodingNamed(value);
    if (!encoding) {
      printError("--encoding takes utf-8 or windows-1252");
      return false;
    }
    choices.encoding = *encoding;
  } else {
    // Reached by any name but the two above, which from runNew's list is --title. The text is not
    // checked yet, because the check depends on the encoding and --encoding may come later among
    // the options.
    choices.title = value;
  }
  return true;
}

}  // namespace

int runNew(const Args& args) {
  std::optional<CommandWords> words =
      commandWords("new", args, {"--code", "--encoding", "--title"});
  if (!words) return kExitUsage;
  NewChoices choices;
  // Every option is applied before the title is looked at, so --title and --encoding may come in
  // either order.
  for (const auto& [option, value] : words->options)
    if (!applyNewOption(option, value, choices)) return kExitUsage;
  if (words->names.size() != 1) {
    printError(kNewUsage);
    return kExitUsage;
  }
  // The title is checked before anything is made: a character the database cannot hold, or a
  // title too long for its field, stops the command with nothing written.
  std::optional<std::string> title;
  if (choices.title) {
    // The check uses the encoding just chosen, and its result, not the argument as typed, is what
    // goes into the header.
    title =
        storableArgument(*choices.title, SettingsForm::kTitleLength, choices.encoding, "The title");
    if (!title) return kExitRefused;
  }
  WorkingDatabase working;
  FixedPrompter prompter;
  if (FileOutcome made = newDatabase(working.db(), choices.league, prompter); !made.ok())
    return refused(made.failure());
  // Set after newDatabase, so that its setup cannot replace these choices. The encoding goes in
  // before the title, which was prepared for it.
  working.db().header.setTextEncoding(choices.encoding);
  if (title) working.db().header.setDatabaseTitle(*title);
  return saveDatabase(working.db(), words->names[0]);
}

// The copy is an open followed by a save, not a transfer of bytes, so an input that cannot be
// opened as a database gives no output.
int runCopy(const Args& args) {
  std::optional<CommandWords> words = commandWords("copy", args, {});
  if (!words) return kExitUsage;
  if (words->names.size() != 2) {
    printError(kCopyUsage);
    return kExitUsage;
  }
  auto opened = openWorkingCopy(words->names[0]);
  if (!opened) return kExitUsage;
  return saveDatabase(opened->db(), words->names[1]);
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
  // Refers into opened, which therefore has to stay alive while the lines are printed.
  const HeaderRecord& h = opened->db.header;
  auto line = [](const std::string& key, const std::string& value) {
    std::cout << key << ": " << value << "\n";
  };
  // The title as stored, as the reports write it: a Windows-1252 database's bytes as ever.
  line("Title", trimRight(h.databaseTitle()));
  line("Version", trimRight(h.formatVersion()));
  line("Text encoding", encodingName(h.textEncoding()));
  // The order here is the order of the printed lines, and a table that is not listed is not
  // reported.
  static constexpr std::pair<TableKind, const char*> kNames[] = {
      {TableKind::Clubs, "Clubs"},
      {TableKind::Grades, "Grades"},
      {TableKind::Grounds, "Grounds"},
      {TableKind::Teams, "Teams"},
      {TableKind::Players, "Players"},
      {TableKind::Matches, "Matches"},
      {TableKind::Scorecards, "Scorecards"},
      {TableKind::SpecialEvents, "Special events"},
      {TableKind::Dictionary, "Dictionary entries"},
  };
  for (const auto& [table, name] : kNames) line(name, std::to_string(h.count(table)));
  line("Season format", h.twoYearSeasons() ? "yyyy/yy" : "yyyy");
  line("Goals", h.separateGoals() ? "Separate Conversions and Penalties" : "Combine all as Goals");
  line("Players per team", std::to_string(h.playersPerTeam()));
  // Club 0 means no restriction; any other value is printed as the bare club number.
  line("Allow Players for", h.allowedClub() == 0 ? ".all clubs." : std::to_string(h.allowedClub()));
  // A name's position is the index given to scorePoints, so index 2 prints "Points Penalty Goal".
  // Reordering the names would label the wrong values, and the loop's bound of 4 must match their
  // number.
  static constexpr const char* kScoreNames[] = {"Try", "Conversion", "Penalty Goal", "Drop Goal"};
  for (int i = 0; i < 4; ++i)
    line(std::string("Points ") + kScoreNames[i], trimLeft(numberText(h.scorePoints(i))));
  // Tied to competitionPoints by position in the same way: index 3 is "No Result".
  static constexpr const char* kResultNames[] = {"Win", "Draw", "Defeat", "No Result"};
  for (int i = 0; i < 4; ++i)
    line(std::string("Competition Points ") + kResultNames[i],
         std::to_string(h.competitionPoints(i)));
  return kExitOk;
}

}  // namespace ovalbook::cli
