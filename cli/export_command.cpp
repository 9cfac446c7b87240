/*
 * Writes the contents of a database to another place, either as a folder of CSV files or as one
 * SQLite file. The words are settled first, then the database is opened, and the rugby code is
 * worked out from its header and the option together. Both exporters return the same kind of
 * result, so errors and the closing summary are handled once for the two formats.
 */
#include "cli/export_command.h"

#include <iostream>
#include <optional>

#include "exchange/csv_export.h"
#include "exchange/sqlite_export.h"

namespace ovalbook::cli {

namespace {

constexpr const char* kExportHelp =
    "usage: ovalbook-cli export DB.obd FOLDER --csv [--code league|union]\n"
    "       ovalbook-cli export DB.obd FILE.sqlite [--sqlite] [--code league|union]\n"
    "  --csv                 write every table as FOLDER/NAME.csv (UTF-8, a header row);\n"
    "                        the folder is made when it does not exist yet\n"
    "  --sqlite              write one SQLite file (the default); its tables and views are\n"
    "                        described in ovalbook-cli(1)\n"
    "  --code league|union   rugby code the players' positions are named in (default: the\n"
    "                        database's own, else union)\n"
    "  --                    ends the options (for a file whose name begins with -)\n"
    "Exit status: 0 written, 1 usage or file error (nothing is written then).\n";

// leagueMode stays empty unless --code was given, so that reportLeagueMode can tell a request from
// no choice at all.
struct ExportWords {
  std::string database;
  std::string target;
  bool csv = false;
  std::optional<bool> leagueMode;
};

std::optional<ExportWords> exportWords(const Args& args) {
  ExportWords words;
  // Has three states: nothing said, CSV or SQLite. A plain bool could not tell the default from an
  // explicit --sqlite, which the clash test below needs.
  std::optional<bool> csv;
  const auto option = [&](std::size_t& i) {
    const std::string& word = args[i];
    if (word == "--csv" || word == "--sqlite") {
      // Only a contradiction is refused. Giving --csv twice passes, while --csv followed by
      // --sqlite compares true with false and stops.
      if (csv && *csv != (word == "--csv")) {
        usageError("export", "--csv and --sqlite exclude each other");
        return OptionTaken::Refused;
      }
      csv = word == "--csv";
    } else if (word == "--code") {
      // The length is tested first, so args[i + 1] is not read when --code is the last word.
      if (i + 1 >= args.size() || (args[i + 1] != "league" && args[i + 1] != "union")) {
        usageError("export", "--code takes league or union");
        return OptionTaken::Refused;
      }
      words.leagueMode = args[++i] == "league";
    } else {
      return OptionTaken::Unknown;
    }
    return OptionTaken::Yes;
  };
  const std::optional<std::vector<std::string>> scanned = scanCommandWords("export", args, option);
  if (!scanned) return std::nullopt;
  const std::vector<std::string>& names = *scanned;
  if (names.size() != 2) {
    usageError("export", "export takes the database and where to write it");
    return std::nullopt;
  }
  words.database = names[0];
  words.target = names[1];
  // With neither format named the export is SQLite.
  words.csv = csv.value_or(false);
  return words;
}

}  // namespace

int runExport(const Args& args) {
  if (asksForHelp(args)) {
    std::cout << kExportHelp;
    return kExitOk;
  }
  std::optional<ExportWords> words = exportWords(args);
  if (!words) return kExitUsage;
  auto opened = openForCommand(words->database);
  if (!opened) return kExitUsage;
  const bool leagueMode = reportLeagueMode(opened->db.header, words->leagueMode);
  std::unique_lock<std::mutex> hold = holdOffTermination(words->target);
  const Result<ExportSummary> summary =
      words->csv ? exportCsvFolder(opened->db, words->target, leagueMode)
                 : exportSqliteFile(opened->db, words->target, leagueMode);
  // Assigning an empty lock releases the mutex here instead of at the return, so the lock spans
  // the exporter call and not the messages after it.
  hold = {};
  if (!summary) {
    printError(summary.failure().text);
    return kExitUsage;
  }
  std::cout << exportSummaryText(summary.value()) << "\n";
  return kExitOk;
}

}  // namespace ovalbook::cli
