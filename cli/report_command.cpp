#include "cli/report_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "matches/calendar_date.h"
#include "report/report_renderer.h"
#include "stats/report_request.h"
#include "stats/statistics_form.h"
#include "stats/statistics_run.h"

namespace ovalbook::cli {

namespace {

constexpr const char* kUsage =
    "usage: ovalbook-cli report DB.obd --type N [options]\n"
    "  --type N                      report type 0 to 24, as the statistics window lists them\n"
    "  --format text|csv|html        default text\n"
    "  --club N  --vs N  --team N  --player N  --ground N  --grade N\n"
    "                                record numbers; 0 chooses the list's \"all\" entry\n"
    "  --rating N                    0 to 5: position of the chosen \"Player Rating\" entry\n"
    "  --from DD/MM/YYYY --to DD/MM/YYYY   the two date boxes (default: the remembered range)\n"
    "  --history | --no-history      the \"Include History\" box (default: the remembered value)\n"
    "  --length N                    the report length box (default: the remembered value)\n"
    "  --qualify TEXT                the Goal Qualify box (default: the remembered value)\n"
    "  --list active|all|global      the List option of the player list (default global)\n"
    "  --code league|union           rugby code, for position names (default: the\n"
    "                                database's own, else union)\n"
    "  --today DD/MM/YYYY            today's date (ages, HTML foot); default the system date\n"
    "  --header-file FILE            copy FILE into the top of an HTML page (by default the\n"
    "                                database's header file only if allowed before)\n"
    "  -o FILE                       write there instead of standard output\n"
    "  --                            ends the options (for a file whose name begins with -)\n"
    "Exit status: 0 written, 1 usage or file error, 2 the report stopped with a message.\n";

enum class Format { Text, Csv, Html };

struct ReportOptions {
  std::string database;
  std::optional<int> type;
  Format format = Format::Text;
  std::optional<int> club, vs, team, player, ground, grade, rating;
  std::optional<ListOption> list;
  std::optional<std::string> from, to, length, qualify;
  std::optional<bool> history;
  std::optional<bool> league;
  std::optional<std::string> today;
  std::optional<std::string> outPath;
  std::optional<std::string> headerFile;
  bool help = false;
};

int usageError(const std::string& text) {
  return cli::usageError("report", text);
}


using NumberField = std::optional<int> ReportOptions::*;
using TextField = std::optional<std::string> ReportOptions::*;

constexpr std::pair<const char*, NumberField> kNumberOptions[] = {
    {"--type", &ReportOptions::type},     {"--club", &ReportOptions::club},
    {"--vs", &ReportOptions::vs},         {"--team", &ReportOptions::team},
    {"--player", &ReportOptions::player}, {"--ground", &ReportOptions::ground},
    {"--grade", &ReportOptions::grade},   {"--rating", &ReportOptions::rating},
};
constexpr std::pair<const char*, TextField> kTextOptions[] = {
    {"--from", &ReportOptions::from},     {"--to", &ReportOptions::to},
    {"--length", &ReportOptions::length}, {"--qualify", &ReportOptions::qualify},
    {"--today", &ReportOptions::today},   {"-o", &ReportOptions::outPath},
    {"--header-file", &ReportOptions::headerFile},
};
constexpr std::pair<const char*, Format> kFormats[] = {
    {"text", Format::Text}, {"csv", Format::Csv}, {"html", Format::Html}};
constexpr std::pair<const char*, ListOption> kListOptions[] = {
    {"active", ListOption::Active}, {"all", ListOption::All}, {"global", ListOption::Global}};

template <typename T, std::size_t N>
std::optional<T> lookUp(const std::pair<const char*, T> (&table)[N], const std::string& word) {
  for (const auto& [name, value] : table)
    if (word == name) return value;
  return std::nullopt;
}

// One option that takes a value; prints and returns kExitUsage on a bad one.
std::optional<int> parseValueOption(const std::string& word, const std::string& value,
                                    ReportOptions& o) {
  if (std::optional<NumberField> field = lookUp(kNumberOptions, word)) {
    o.*(*field) = wholeNumber(value);
    if (!(o.*(*field))) return usageError(word + " takes a whole number, not \"" + value + "\"");
  } else if (std::optional<TextField> text = lookUp(kTextOptions, word)) {
    if (word == "-o" && looksLikeOption(value)) return usageError(optionLikeValue(word, value));
    o.*(*text) = value;
  } else if (word == "--format") {
    std::optional<Format> format = lookUp(kFormats, value);
    if (!format) return usageError("--format takes text, csv or html");
    o.format = *format;
  } else if (word == "--list") {
    o.list = lookUp(kListOptions, value);
    if (!o.list) return usageError("--list takes active, all or global");
  } else if (word == "--code") {
    if (value != "league" && value != "union") return usageError("--code takes league or union");
    o.league = value == "league";
  } else {
    return usageError("unknown option \"" + word + "\"");
  }
  return std::nullopt;
}

// The Goal Qualify box holds a count of kick attempts, which the database remembers in 16 bits.
std::optional<std::string> qualifyProblem(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::optional<int> attempts = wholeNumber(*text);
  if (attempts && *attempts >= 0 && *attempts <= 32767) return std::nullopt;
  return "--qualify takes a number of kick attempts from 0 to 32767, not \"" + *text + "\"";
}

// What is wrong with the values given, once all are read; nothing when all can be used.
std::optional<std::string> valueProblem(const ReportOptions& o) {
  if (o.database.empty()) return "report needs a database file";
  if (!o.type) return "report needs --type N";
  if (o.team && o.player) return "give --team or --player, not both";
  // --from and --to are checked as the window checks its date boxes first (applyOptions).
  if (std::optional<std::string> problem = dateProblem("--today", o.today)) return problem;
  if (std::optional<std::string> problem = qualifyProblem(o.qualify)) return problem;
  return headerFileProblem(o.headerFile);
}

// Reads the words after "report"; prints and returns kExitUsage on a bad one.
std::optional<int> parseOptions(const Args& args, ReportOptions& o) {
  bool namesOnly = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (!namesOnly && (word == "--help" || word == "-h")) {
      o.help = true;
      return std::nullopt;
    }
    if (!namesOnly && word == "--") {
      namesOnly = true;
    } else if (!namesOnly && (word == "--history" || word == "--no-history")) {
      o.history = word == "--history";
    } else if (namesOnly || !looksLikeOption(word)) {
      if (!o.database.empty()) return usageError("unexpected argument \"" + word + "\"");
      o.database = word;
    } else if (i + 1 >= args.size()) {
      return usageError(word + " needs a value");
    } else if (std::optional<int> failed = parseValueOption(word, args[++i], o)) {
      return failed;
    }
  }
  if (std::optional<std::string> problem = valueProblem(o)) return usageError(*problem);
  return std::nullopt;
}

std::optional<int> chooseRecord(StatisticsForm& form, ComboId id, const char* option,
                                const char* listName, std::optional<int> n) {
  if (!n || form.chooseByRecordNumber(id, *n)) return std::nullopt;
  return usageError(std::string(option) + " " + std::to_string(*n) + ": no entry of the " +
                    listName + " list stands for record " + std::to_string(*n));
}

std::optional<int> chooseSubject(StatisticsForm& form, const ReportOptions& o) {
  const bool players = form.subjectLabel() == "Player";
  if (o.player && !players)
    return usageError("--player is for report types 0 and 24; this report lists teams (--team)");
  if (o.team && players)
    return usageError("--team is for report types 1 to 23; this report lists players (--player)");
  // With ".all clubs." chosen the Team list is disabled in the window yet still holds every
  // team, so a team it carries can stand chosen there; the margin reports then follow it.
  if (players) return chooseRecord(form, ComboId::Subject, "--player", "Player", o.player);
  return chooseRecord(form, ComboId::Subject, "--team", "Team", o.team);
}

// Works the window's controls in the order a user would, so every rule of the window applies.
std::optional<int> applyOptions(StatisticsForm& form, const ReportOptions& o) {
  if (form.reportType() != reportTypeAt(*o.type) && !form.chooseReportType(*o.type))
    return usageError("--type takes a report type from 0 to " +
                      std::to_string(StatisticsForm::kReportTypes - 1));
  if (auto e = chooseRecord(form, ComboId::Club, "--club", "Club", o.club)) return e;
  if (o.list) form.chooseListOption(*o.list);
  if (auto e = chooseSubject(form, o)) return e;
  if (auto e = chooseRecord(form, ComboId::OpposingClub, "--vs", "Vs", o.vs)) return e;
  if (auto e = chooseRecord(form, ComboId::Ground, "--ground", "Played at", o.ground)) return e;
  if (auto e = chooseRecord(form, ComboId::Grade, "--grade", "Grade", o.grade)) return e;
  if (o.rating && !form.chooseRating(*o.rating)) return usageError("--rating takes 0 to 5");
  if (auto e = applyDates(form, o.from, o.to, "report")) return e;
  if (o.length) {
    form.setReportLengthText(*o.length);
    if (std::optional<Message> m = form.leaveReportLength()) return refused(*m);
  }
  if (o.qualify) form.setQualifyText(*o.qualify);
  if (o.history) form.setIncludeHistory(*o.history);
  return std::nullopt;
}

OutputMode outputModeOf(Format format) {
  return format == Format::Csv    ? OutputMode::Csv
         : format == Format::Html ? OutputMode::Html
                                  : OutputMode::Viewer;
}

// Runs the report once as "Generate!" does, dressed as the viewer's save button of the format
// would dress it. Returns the report, or the message that stopped the run.
Result<ReportDocument> produce(const Database& db, const ReportRequest& request,
                               const ReportOptions& options, const std::string& today) {
  ReportDocument report;
  report.setToday(today);
  if (Result<void> run = runStatistics(db, request, report); !run) return run.failure();
  if (options.format == Format::Html) chooseHeaderFile(report, options.headerFile);
  return report;
}

}  // namespace

int runReport(const Args& args) {
  ReportOptions options;
  if (std::optional<int> status = parseOptions(args, options)) return *status;
  if (options.help) {
    std::cout << kUsage;
    return kExitOk;
  }
  if (reportTypeAt(*options.type) == ReportType::WebPages) {
    printError("report type 24 writes a web site: use ovalbook-cli site DB.obd OUTDIR");
    return kExitUsage;
  }
  auto opened = openForCommand(options.database);
  if (!opened) return kExitUsage;
  Database& db = opened->db;

  // Opened on the type asked for, as if chosen at once: the lists are filled once.
  StatisticsForm form(db, reportTypeAt(*options.type).value_or(ReportType::IndividualCompleteStats));
  if (std::optional<int> status = applyOptions(form, options)) return *status;
  ReportRequest request = form.request();
  const std::string today = options.today.value_or(dateText(clockToday()));
  request.today = today;
  request.leagueMode = reportLeagueMode(db.header, options.league);

  Result<ReportDocument> report = produce(db, request, options, today);
  if (!report) return refused(report.failure());
  const OutputMode mode = outputModeOf(options.format);
  if (options.outPath)
    return writeOutputFile(*options.outPath, renderReport(report.value(), mode)) ? kExitOk
                                                                                  : kExitUsage;
  renderReport(report.value(), mode, std::cout);
  return kExitOk;
}

}  // namespace ovalbook::cli
