/*
 * Reports one stored match as text or HTML. The words are parsed into Options, the database is
 * opened for reading, and the match number is checked before its record is used. The report is
 * then built in one document and rendered to a string before any of it is written, so a failure up
 * to that point leaves the output file untouched.
 */
#include "cli/match_report_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>

#include "matches/calendar_date.h"
#include "matches/match_report_data.h"
#include "report/match_report.h"
#include "report/report_renderer.h"
#include "store/records.h"

namespace ovalbook::cli {

namespace {

constexpr const char* kUsage =
    "usage: ovalbook-cli match-report DB.obd --match N [--format text|html] "
    "[--today DD/MM/YYYY] [--header-file FILE] [-o FILE]";

struct Options {
  std::string database;
  int match = 0;
  bool html = false;
  std::optional<CalendarDate> today;
  std::string output;
  std::optional<std::string> headerFile;
};


// Gives nothing on a bad word, and the caller then prints the usage; a bad --today prints its own,
// more exact message before that.
std::optional<Options> parseOptions(const Args& args) {
  Options o;
  // Options::match starts at 0, which a user can also type, so a flag tells the two apart:
  // "--match 0" goes on to the message about an unknown match, while leaving the option out gives
  // the usage.
  bool matchGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--match" && hasValue) {
      auto n = wholeNumber(args[++i]);
      if (!n) return std::nullopt;
      o.match = *n;
      matchGiven = true;
    } else if (a == "--format" && hasValue) {
      const std::string& f = args[++i];
      if (f != "text" && f != "html") return std::nullopt;
      o.html = f == "html";
    } else if (a == "--today" && hasValue) {
      o.today = calendarDateOf(args[++i]);
      if (!o.today) {
        printError("--today takes a real date DD/MM/YYYY, not \"" + args[i] + "\"");
        return std::nullopt;
      }
    } else if (a == "--header-file" && hasValue) {
      o.headerFile = args[++i];
    } else if (a == "-o" && hasValue && !args[i + 1].empty()) {
      // An empty output means standard output further on, so an empty word after -o is not
      // accepted here and ends in the usage message.
      o.output = args[++i];
    } else if (o.database.empty() && !a.starts_with("-")) {
      o.database = a;
    } else {
      return std::nullopt;
    }
  }
  if (o.database.empty() || !matchGiven) return std::nullopt;
  return o;
}

}  // namespace

int runMatchReport(const Args& args) {
  std::optional<Options> options = parseOptions(args);
  if (!options) {
    printError(kUsage);
    return kExitUsage;
  }
  auto opened = openForCommand(options->database);
  if (!opened) return kExitUsage;
  Database& db = opened->db;

  const int n = options->match;
  // The order of the tests matters: readRecord is reached only with a number from 1 to the record
  // count. A record within that range may still be a freed one, which counts as no match.
  if (n < 1 || n > db.recordCount(TableKind::Matches) || db.readRecord<MatchRecord>(n).isFreed()) {
    printError("there is no match " + std::to_string(n) + " in " + options->database);
    return kExitUsage;
  }

  const CalendarDate today = options->today.value_or(clockToday());

  // As the window's "Report" button on the stored match, then "Text Save" or "HTML Save" in the
  // viewer.
  ReportDocument report;
  report.setToday(dateText(today));
  writeMatchReport(db, storedMatchReportData(db, n), report);
  // Text output copies no header file, so --header-file has no effect there and no earlier
  // permission is looked up.
  if (options->html) chooseHeaderFile(report, options->headerFile);
  const std::string bytes =
      renderReport(report, options->html ? OutputMode::Html : OutputMode::Viewer);

  if (options->output.empty()) {
    // A failed write is not noticed here: runCommand flushes standard output afterwards and turns
    // this kExitOk into an error status if that fails.
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return kExitOk;
  }
  return writeOutputFile(options->output, bytes) ? kExitOk : kExitUsage;
}

}  // namespace ovalbook::cli
