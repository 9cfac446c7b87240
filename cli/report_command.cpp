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
#include <vector>

#include "matches/calendar_date.h"
#include "report/report_renderer.h"
#include "stats/filter_entries.h"
#include "stats/report_request.h"
#include "stats/report_type.h"
#include "stats/request_boxes.h"
#include "stats/statistics_run.h"
#include "store/formatting.h"

namespace ovalbook::cli {

namespace {

// The help after its first lines; the range of --type follows the report list (usageText).
constexpr const char* kUsageOptions =
    "  --format text|csv|html|json   default text; json is the report's table as data, in UTF-8\n"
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

std::string usageText() {
  return "usage: ovalbook-cli report DB.obd --type N [options]\n"
         "  --type N                      report type 0 to " +
         std::to_string(kReportTypeCount - 1) + ", as the statistics window lists them\n" +
         kUsageOptions;
}

enum class Format { Text, Csv, Html, Json };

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

// This one-argument form hides the shared two-argument one inside the unnamed namespace, so the
// call below has to be qualified with cli::.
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
    {"--from", &ReportOptions::from},
    {"--to", &ReportOptions::to},
    {"--length", &ReportOptions::length},
    {"--qualify", &ReportOptions::qualify},
    {"--today", &ReportOptions::today},
    {"-o", &ReportOptions::outPath},
    {"--header-file", &ReportOptions::headerFile},
};
constexpr std::pair<const char*, Format> kFormats[] = {
    {"text", Format::Text}, {"csv", Format::Csv}, {"html", Format::Html}, {"json", Format::Json}};
constexpr std::pair<const char*, ListOption> kListOptions[] = {
    {"active", ListOption::Active}, {"all", ListOption::All}, {"global", ListOption::Global}};

template <typename T, std::size_t N>
std::optional<T> lookUp(const std::pair<const char*, T> (&table)[N], const std::string& word) {
  // Since word is a std::string, == compares the characters and not the pointers.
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
    if (!format) return usageError("--format takes text, csv, html or json");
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

// The record lists of the statistics window as the options reach them: what the club list has
// chosen decides what the team and player lists offer.
struct ClubChoice {
  bool all = true;  // the ".all clubs." entry
  int club = 0;     // 0 also when the remembered club has no entry (nothing chosen)
};

template <typename Record, typename Offers>
bool listOffers(const Database& db, int n, Offers offers) {
  if (n == 0) return true;  // the list's "all" entry
  const std::vector<Record> records = db.readAll<Record>();
  return n > 0 && n <= static_cast<int>(records.size()) &&
         offers(records[static_cast<std::size_t>(n - 1)]);
}

int liveClubCount(const Database& db) {
  int live = 0;
  for (const ClubRecord& club : db.readAll<ClubRecord>()) live += offersClub(club) ? 1 : 0;
  return live;
}

// The club list as the window opens it: the club the database allows, when its entry is there.
ClubChoice rememberedClub(const Database& db) {
  const int allowed = db.header.allowedClub();
  // The allowed club is looked for only when it is within the list's length, "all" entry
  // included, as the window does.
  if (allowed < 1 || allowed > liveClubCount(db) + 1) return {};
  if (listOffers<ClubRecord>(db, allowed, offersClub)) return {false, allowed};
  return {false, 0};
}

// The grade list as the window opens it: a database of one grade reports on that grade.
int rememberedGrade(const Database& db) {
  const std::vector<GradeRecord> grades = db.readAll<GradeRecord>();
  int live = 0, only = 0;
  for (std::size_t i = 0; i < grades.size(); ++i) {
    if (!offersGrade(grades[i])) continue;
    ++live;
    only = static_cast<int>(i) + 1;
  }
  return live == 1 ? only : 0;
}

int noEntry(const char* option, const char* listName, int n) {
  return usageError(std::string(option) + " " + std::to_string(n) + ": no entry of the " +
                    listName + " list stands for record " + std::to_string(n));
}

bool playerOffered(const Database& db, int n, ListOption list, const ClubChoice& club) {
  if (n < 1 || n > db.recordCount(TableKind::Players)) return false;
  return offersPlayer(db.viewAll<PlayerView>().record(n), list, club.all, club.club);
}

// The report types whose subject list names players (or teams), as "0, 24 and 26" or
// "1 to 23, 25 and 27 to 32": runs of three or more types as a range.
std::string typesListing(bool players) {
  std::vector<std::string> parts;
  const auto& types = reportTypes();  // in the list's order, type t at position t
  const int count = kReportTypeCount;
  auto listsThem = [&](int t) {
    return types[static_cast<std::size_t>(t)].listsPlayers() == players;
  };
  for (int t = 0; t < count;) {
    if (!listsThem(t)) {
      ++t;
      continue;
    }
    int last = t;
    while (last + 1 < count && listsThem(last + 1)) ++last;
    if (last - t >= 2)
      parts.push_back(std::to_string(t) + " to " + std::to_string(last));
    else
      for (int u = t; u <= last; ++u) parts.push_back(std::to_string(u));
    t = last + 1;
  }
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i)
    text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return text;
}

// The "Player" or "Team" list, after the club and the List option are chosen.
std::optional<int> chooseSubject(const Database& db, const ReportOptions& o, const ClubChoice& club,
                                 ReportRequest& r) {
  const ReportTypeInfo& type = reportTypeInfo(r.reportType);
  const bool players = type.listsPlayers();
  if (o.player && !players)
    return usageError("--player is for report types " + typesListing(true) +
                      "; this report lists teams (--team)");
  if (o.team && players)
    return usageError("--team is for report types " + typesListing(false) +
                      "; this report lists players (--player)");
  if (players) {
    // The player list has no "all" entry.
    if (o.player && !playerOffered(db, *o.player, o.list.value_or(ListOption::Global), club))
      return noEntry("--player", "Player", *o.player);
    if (type.needsPlayer()) r.reportPlayer = o.player.value_or(0);
    return std::nullopt;
  }
  // With ".all clubs." chosen the Team list is disabled in the window yet still holds every
  // team, so a team it carries can stand chosen there; the margin reports then follow it.
  auto offered = [&club](const TeamRecord& t) { return offersTeam(t, club.all, club.club); };
  if (o.team && !listOffers<TeamRecord>(db, *o.team, offered))
    return noEntry("--team", "Team", *o.team);
  r.teamFilter = o.team.value_or(0);
  return std::nullopt;
}

// One of the lists of clubs, grounds or grades: the record number given, else what the window
// opens on.
template <typename Record, typename Offers>
std::optional<int> chooseRecord(const Database& db, const char* option, const char* listName,
                                std::optional<int> n, Offers offers, int& chosen) {
  if (!n) return std::nullopt;
  if (!listOffers<Record>(db, *n, offers)) return noEntry(option, listName, *n);
  chosen = *n;
  return std::nullopt;
}

// --from and --to as the window's date boxes take them; else the remembered range.
std::optional<int> chooseDates(const Database& db, const ReportOptions& o, ReportRequest& r) {
  std::string from = boxDate(db.header.statsDateFrom());
  std::string to = boxDate(db.header.statsDateTo());
  const std::pair<const char*, const std::optional<std::string>*> given[] = {{"--from", &o.from},
                                                                             {"--to", &o.to}};
  std::string* boxes[] = {&from, &to};
  for (int which = 0; which < 2; ++which) {
    const auto& [option, text] = given[which];
    if (!*text) continue;
    *boxes[which] = **text;
    if (std::optional<Message> m = dateBoxMessage(**text)) return refused(*m);
    if (std::optional<std::string> problem = dateProblem(option, *text))
      return usageError(*problem);
  }
  r.dateFrom = dateKey(from);
  r.dateTo = dateKey(to);
  return std::nullopt;
}

// The boxes and the tick: what is given, else what the database remembers.
std::optional<int> chooseBoxes(const Database& db, const ReportOptions& o, ReportRequest& r) {
  const HeaderRecord& h = db.header;
  const std::string length = o.length.value_or(boxNumber(h.statsReportLength()));
  if (o.length)
    if (std::optional<Message> m = reportLengthMessage(length)) return refused(*m);
  r.reportLength = storedNumber(length);
  r.goalQualify = numericValue(o.qualify.value_or(boxNumber(h.statsQualifyingAttempts())));
  const bool history = o.history.value_or(h.statsIncludeHistory() != 0);
  r.includeHistory = history && reportTypeInfo(r.reportType).takesHistory();
  return std::nullopt;
}

// The request the window would hand to the run after a user chose the same, checked in the
// order a user reaches the controls, so the first refusal is the window's first.
std::optional<int> buildRequest(const Database& db, const ReportOptions& o, ReportRequest& r) {
  const std::optional<ReportType> type = reportTypeAt(*o.type);
  if (!type)
    return usageError("--type takes a report type from 0 to " +
                      std::to_string(kReportTypeCount - 1));
  r.reportType = *type;
  ClubChoice club = rememberedClub(db);
  if (o.club) {
    if (!listOffers<ClubRecord>(db, *o.club, offersClub)) return noEntry("--club", "Club", *o.club);
    club = {*o.club == 0, *o.club};
  }
  r.clubFilter = club.club;
  if (auto e = chooseSubject(db, o, club, r)) return e;
  if (auto e = chooseRecord<ClubRecord>(db, "--vs", "Vs", o.vs, offersClub, r.opposingClubFilter))
    return e;
  if (auto e = chooseRecord<GroundRecord>(db, "--ground", "Played at", o.ground, offersGround,
                                          r.groundFilter))
    return e;
  r.gradeFilter = rememberedGrade(db);
  if (auto e =
          chooseRecord<GradeRecord>(db, "--grade", "Grade", o.grade, offersGrade, r.gradeFilter))
    return e;
  if (o.rating && (*o.rating < 0 || *o.rating > 5)) return usageError("--rating takes 0 to 5");
  r.ratingFilter = o.rating.value_or(0);
  if (auto e = chooseDates(db, o, r)) return e;
  return chooseBoxes(db, o, r);
}

OutputMode outputModeOf(Format format) {
  switch (format) {
    case Format::Csv:
      return OutputMode::Csv;
    case Format::Html:
      return OutputMode::Html;
    case Format::Json:
      return OutputMode::Json;
    case Format::Text:
      break;
  }
  return OutputMode::Viewer;
}

// Runs the report once as "Generate!" does, dressed as the viewer's save button of the format
// would dress it. Returns the report, or the message that stopped the run.
Result<ReportDocument> produce(const Database& db, const ReportRequest& request,
                               const ReportOptions& options, const std::string& today) {
  ReportDocument report;
  report.setToday(today);
  if (Result<void> run = runStatistics(db, request, report); !run) return run.failure();
  // With no file given, chooseHeaderFile goes by the report's page settings, so it comes after the
  // run that fills the document. A run that was stopped never gets this far.
  if (options.format == Format::Html) chooseHeaderFile(report, options.headerFile);
  return report;
}

}  // namespace

int runReport(const Args& args) {
  ReportOptions options;
  if (std::optional<int> status = parseOptions(args, options)) return *status;
  if (options.help) {
    std::cout << usageText();
    return kExitOk;
  }
  if (reportTypeAt(*options.type) == ReportType::WebPages) {
    printError("report type 24 writes a web site: use ovalbook-cli site DB.obd OUTDIR");
    return kExitUsage;
  }
  auto opened = openForCommand(options.database);
  if (!opened) return kExitUsage;
  const Database& db = opened->db;

  ReportRequest request;
  if (std::optional<int> status = buildRequest(db, options, request)) return *status;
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
