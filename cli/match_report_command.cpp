/*
 * Turns the words after match-report into an Options, opens the database and renders one stored
 * match as text or HTML, to standard output or to a file. parseOptions makes the checks that need
 * no database, so a mistyped command ends before one is opened; whether the match exists is
 * settled afterwards in runMatchReport. The parsing helpers return nothing to go on and an exit
 * status to stop. A request for help also returns nothing, perhaps with no match number set, so
 * help has to be looked at before that number is used.
 */
#include "cli/match_report_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

#include "matches/calendar_date.h"
#include "matches/match_report_data.h"
#include "report/match_report.h"
#include "report/report_renderer.h"
#include "store/records.h"

namespace ovalbook::cli {

namespace {

constexpr const char* kUsage =
    "usage: ovalbook-cli match-report DB.obd --match N [--format text|html] "
    "[--today DD/MM/YYYY] [--header-file FILE] [-o FILE]\n";

struct Options {
  std::string database;
  // Optional so that a missing --match differs from --match 0: the first is refused by
  // parseOptions, the second by the range test in runMatchReport.
  std::optional<int> match;
  bool html = false;
  std::optional<CalendarDate> today;
  std::string output;
  std::optional<std::string> headerFile;
  bool help = false;
};

int usageError(const std::string& text) {
  // The cli:: is needed: in here the one-argument function hides the two-argument one it calls.
  return cli::usageError("match-report", text);
}

// One option and its value; prints and returns kExitUsage on a bad one.
std::optional<int> parseValueOption(const std::string& option, const std::string& value,
                                    Options& o) {
  if (option == "--match") {
    o.match = wholeNumber(value);
    if (!o.match) return usageError("--match takes a match's record number, not \"" + value + "\"");
  } else if (option == "--format") {
    if (value != "text" && value != "html") return usageError("--format takes text or html");
    o.html = value == "html";
  } else if (option == "--today") {
    if (std::optional<std::string> problem = dateProblem(option, value))
      return usageError(*problem);
    o.today = calendarDateOf(value);
  } else if (option == "--header-file") {
    o.headerFile = value;
  } else {
    // Only -o gets here, since parseOptions lets through just the names in kValueOptions; a name
    // added there without a branch above would be taken as the output file.
    if (value.empty()) return usageError("-o needs the name of a file");
    if (looksLikeOption(value)) return usageError(optionLikeValue(option, value));
    o.output = value;
  }
  return std::nullopt;
}

// Reads the words after "match-report"; prints and returns kExitUsage on a bad one.
std::optional<int> parseOptions(const Args& args, Options& o) {
  static constexpr std::string_view kValueOptions[] = {"--match", "--format", "--today",
                                                       "--header-file", "-o"};
  bool namesOnly = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (!namesOnly && (word == "--help" || word == "-h")) {
      o.help = true;
      return std::nullopt;
    }
    if (!namesOnly && word == "--") {
      // From here on a leading dash means nothing: "-- -old.obd" names the database -old.obd.
      namesOnly = true;
    } else if (namesOnly || !looksLikeOption(word)) {
      if (!o.database.empty()) return usageError("unexpected argument \"" + word + "\"");
      o.database = word;
    } else if (std::find(std::begin(kValueOptions), std::end(kValueOptions), word) ==
               std::end(kValueOptions)) {
      // Tested before the missing value, so a misspelt option at the end is called unknown, not
      // short of a value.
      return usageError("unknown option \"" + word + "\"");
    } else if (i + 1 >= args.size()) {
      return usageError(word + " needs a value");
    } else if (std::optional<int> failed = parseValueOption(word, args[++i], o)) {
      return failed;
    }
  }
  if (o.database.empty()) return usageError("match-report needs a database file");
  if (!o.match) return usageError("match-report needs --match N");
  if (std::optional<std::string> problem = headerFileProblem(o.headerFile))
    return usageError(*problem);
  return std::nullopt;
}

}  // namespace

int runMatchReport(const Args& args) {
  Options options;
  if (std::optional<int> status = parseOptions(args, options)) return *status;
  if (options.help) {
    std::cout << kUsage;
    return kExitOk;
  }
  auto opened = openForCommand(options.database);
  if (!opened) return kExitUsage;
  Database& db = opened->db;

  const int n = *options.match;
  // Match numbers start at 1. The tests stop at the first that holds, so readRecord is not asked
  // for a number outside 1 to recordCount.
  if (n < 1 || n > db.recordCount(TableKind::Matches) || db.readRecord<MatchRecord>(n).isFreed()) {
    printError("there is no match " + std::to_string(n) + " in " + options.database);
    return kExitUsage;
  }

  const CalendarDate today = options.today.value_or(clockToday());

  // As the window's "Report" button on the stored match, then "Text Save" or "HTML Save" in the
  // viewer.
  ReportDocument report;
  report.setToday(dateText(today));
  writeMatchReport(db, storedMatchReportData(db, n), report);
  // With text output a given header file is still checked by parseOptions, but not used.
  if (options.html) chooseHeaderFile(report, options.headerFile);
  const std::string bytes =
      renderReport(report, options.html ? OutputMode::Html : OutputMode::Viewer);

  if (options.output.empty()) {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return kExitOk;
  }
  return writeOutputFile(options.output, bytes) ? kExitOk : kExitUsage;
}

}  // namespace ovalbook::cli
