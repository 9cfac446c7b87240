/*
 * Runs the site command: the arguments become a SiteOptions, the options work the controls of a
 * StatisticsForm, and the form yields the SiteRequest that generateSiteOnDisk writes out. A club,
 * grade or history choice that was not given is left as the form has it. Parsing and applying hand
 * back an optional exit status in which nothing means carry on, so runSite stops at the first
 * status it gets. Today's date, the rugby code, the pages, the header file and the comment are set
 * on the request itself, and so must follow siteRequestOf.
 */
#include "cli/site_command.h"

#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "matches/calendar_date.h"
#include "report/header_file_consent.h"
#include "site/site_output.h"
#include "stats/statistics_form.h"
#include "store/formatting.h"

namespace ovalbook::cli {

namespace {

constexpr const char* kUsage =
    "usage: ovalbook-cli site DB.obd OUTDIR [options]\n"
    "  Writes the web site that \"Generate Web Pages\" writes, into OUTDIR (which must "
    "exist),\n"
    "  its files named by the database's HTML file prefix.\n"
    "  --grade N  --club N               record numbers; 0 chooses the list's \"all\" entry\n"
    "  --from DD/MM/YYYY --to DD/MM/YYYY the two date boxes (default: the remembered range)\n"
    "  --history | --no-history          the \"Include History\" box (default: remembered)\n"
    "  --pages LIST                      comma-separated parts, of players, matches, ladder,\n"
    "                                    points, young, bar, pie, grades, debut (default: the\n"
    "                                    remembered \"Include Web Pages\" boxes, debut with\n"
    "                                    players)\n"
    "  --dates-of-birth                  \"Show dates of birth\": players' dates of birth on\n"
    "                                    their pages and the youngest players' list (default:\n"
    "                                    none published, ages in years only)\n"
    "  --prefix P                        the file prefix, up to 3 characters (default: the\n"
    "                                    database's HTML file prefix)\n"
    "  --code league|union               rugby code, for position names (default: the\n"
    "                                    database's own, else union)\n"
    "  --today DD/MM/YYYY                today's date (ages, page foot); default the system date\n"
    "  --                                ends the options (for a name that begins with -)\n"
    "The site: a home page of the latest results with scores, the next fixtures, each grade's\n"
    "table, the season's leaders, milestones coming up and each team's form; the results of\n"
    "all seasons and of each season; a page per match with both line-ups, scorers,\n"
    "replacements and cards; a page per player with his record, season by season, win/loss\n"
    "home and away, next milestones, cards and starts and his charts (SVG); a debut order\n"
    "page per club; a search of players, teams and matches. A player marked \"Leave off the\n"
    "web site\" has no page and is shown as \"Player\".\n"
    "Exit status: 0 written, 1 usage or file error, 2 refused with the program's message.\n";

// What the command line said, before any of it is applied. An empty optional means the option was
// not given, which differs from a given value: --club 0 holds 0 and is still applied to the form,
// while no --club leaves the form's choice alone.
struct SiteOptions {
  std::string database;
  std::string folder;
  std::optional<int> grade, club;
  std::optional<std::string> from, to, today, prefix;
  std::optional<bool> history;
  std::optional<SitePages> pages;
  std::optional<bool> league;
  // A plain bool, unlike history: its default is fixed at false and does not come from a
  // remembered setting.
  bool datesOfBirth = false;
  bool help = false;
};

// The cli:: is needed: inside this namespace a plain usageError finds this one-argument form,
// which hides the two-argument one.
int usageError(const std::string& text) {
  return cli::usageError("site", text);
}

// Pairs each word of --pages with the SitePages member it switches on. A new part needs its entry
// here and its name in both kUsage and the error text of --pages, which are written out by hand.
constexpr std::pair<const char*, bool SitePages::*> kPageNames[] = {
    {"players", &SitePages::players},  {"matches", &SitePages::matches},
    {"ladder", &SitePages::ladder},    {"points", &SitePages::points},
    {"young", &SitePages::youngest},   {"bar", &SitePages::barCharts},
    {"pie", &SitePages::pieCharts},    {"grades", &SitePages::perGrade},
    {"debut", &SitePages::debutOrder},
};

// Nothing when a word is none of the parts, or when no part is named at all: an empty list
// (an unset variable) would write a site of nothing but its home page.
std::optional<SitePages> parsePages(std::string_view list) {
  // Starts from a fresh SitePages, so a given list replaces the remembered boxes and does not add
  // to them.
  SitePages pages;
  bool named = false;
  while (!list.empty()) {
    const auto comma = list.find(',');
    // Without a comma find gives npos, and substr then takes the whole rest as the last word.
    const std::string_view word = list.substr(0, comma);
    bool known = false;
    for (const auto& [name, field] : kPageNames) {
      if (word == name) {
        pages.*field = true;
        known = true;
      }
    }
    // Empty words are passed over, so "players,,matches" and "players," are accepted;
    // "players,foo" fails as a whole. A list of commas alone gets through here but names nothing,
    // and is turned away after the loop.
    if (!known && !word.empty()) return std::nullopt;
    named = named || known;
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  if (!named) return std::nullopt;
  return pages;
}

// Fills o from the arguments and returns an exit status only for a usage error. Help also returns
// nothing, with o.help set, so the caller must look at help before it uses the database or folder,
// which may still be empty.
std::optional<int> parseOptions(const Args& args, SiteOptions& o) {
  bool namesOnly = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // Help ends the parsing at once, so it works without DB.obd and OUTDIR. An error in an earlier
    // word is still reported first.
    if (!namesOnly && (word == "--help" || word == "-h")) {
      o.help = true;
      return std::nullopt;
    }
    // From here on every word is a name, even one like "-old.obd"; a second "--" is then a name
    // too.
    if (!namesOnly && word == "--") {
      namesOnly = true;
      continue;
    }
    if (!namesOnly && word == "--dates-of-birth") {
      o.datesOfBirth = true;
      continue;
    }
    if (!namesOnly && (word == "--history" || word == "--no-history")) {
      // The last of the two wins: "--history --no-history" stores false.
      o.history = word == "--history";
      continue;
    }
    // Names may stand between options; the first fills the database, the second the folder, and a
    // third is an error.
    if (namesOnly || !looksLikeOption(word)) {
      if (o.database.empty()) {
        o.database = word;
      } else if (o.folder.empty()) {
        o.folder = word;
      } else {
        return usageError("unexpected argument \"" + word + "\"");
      }
      continue;
    }
    // The options without a value have been dealt with above, so whatever reaches this point needs
    // a following word.
    if (i + 1 >= args.size()) return usageError(word + " needs a value");
    // Steps i over the value, so that the loop does not read it again as a word of its own. It is
    // taken whatever it looks like: in "--from --to" the text "--to" becomes the from date.
    const std::string& value = args[++i];
    if (word == "--grade" || word == "--club") {
      std::optional<int> n = wholeNumber(value);
      if (!n) return usageError(word + " takes a whole number, not \"" + value + "\"");
      (word == "--grade" ? o.grade : o.club) = n;
    } else if (word == "--from" || word == "--to" || word == "--today") {
      (word == "--from" ? o.from : word == "--to" ? o.to : o.today) = value;
    } else if (word == "--prefix") {
      // Every file of the site begins with it: "-x" would make names taken for options.
      if (value.size() > 3 || looksLikeOption(value))
        return usageError("--prefix takes up to 3 characters and may not begin with \"-\"");
      o.prefix = value;
    } else if (word == "--pages") {
      o.pages = parsePages(value);
      if (!o.pages)
        return usageError(
            "--pages takes players, matches, ladder, points, young, bar, pie, "
            "grades, debut, separated by commas");
    } else if (word == "--code") {
      if (value != "league" && value != "union") return usageError("--code takes league or union");
      o.league = value == "league";
    } else {
      return usageError("unknown option \"" + word + "\"");
    }
  }
  // Checked only after the loop, since the names may come last.
  if (o.database.empty() || o.folder.empty()) return usageError("site needs DB.obd and OUTDIR");
  // The today date never passes through the form, so it is checked here; the from and to dates are
  // left to applyDates.
  if (std::optional<std::string> problem = dateProblem("--today", o.today))
    return usageError(*problem);
  return std::nullopt;
}

// Works the window's controls as a user would, so its rules apply.
std::optional<int> applyOptions(StatisticsForm& form, const SiteOptions& o) {
  form.chooseReportType(ReportType::WebPages);
  // A number the list does not have is an error, not a fall back to the form's current choice,
  // which would write a site for the wrong club.
  if (o.club && !form.chooseByRecordNumber(ComboId::Club, *o.club))
    return usageError("--club " + std::to_string(*o.club) + ": no club has that record number");
  if (o.grade && !form.chooseByRecordNumber(ComboId::Grade, *o.grade))
    return usageError("--grade " + std::to_string(*o.grade) + ": no grade has that record number");
  if (auto e = applyDates(form, o.from, o.to, "site")) return e;
  if (o.history) form.setIncludeHistory(*o.history);
  return std::nullopt;
}

}  // namespace

int runSite(const Args& args) {
  SiteOptions options;
  if (std::optional<int> status = parseOptions(args, options)) return *status;
  // Must come before the database is opened, as help may have been asked for without naming one.
  if (options.help) {
    std::cout << kUsage;
    return kExitOk;
  }
  auto opened = openForCommand(options.database);
  if (!opened) return kExitUsage;
  // A reference into opened, which therefore has to live until the site is written.
  Database& db = opened->db;

  // The private copy takes the prefix; the database file is not written.
  if (options.prefix) db.header.setHtmlFilePrefix(*options.prefix);
  StatisticsForm form(db);
  if (std::optional<int> status = applyOptions(form, options)) return *status;
  SiteRequest request = siteRequestOf(form, options.folder);
  request.report.today = options.today.value_or(dateText(clockToday()));
  request.report.leagueMode = reportLeagueMode(db.header, options.league);
  // Replaces the whole SitePages, including its datesOfBirth; the next assignment has to come
  // after it or the option would be lost.
  if (options.pages) request.pages = *options.pages;
  // Set in either case, so without --dates-of-birth the request says false whatever siteRequestOf
  // put there.
  request.pages.datesOfBirth = options.datesOfBirth;
  HeaderFileConsentFile consent(HeaderFileConsentFile::userFile());
  request.headerFile = permittedHeaderFile(db.header, consent, nullptr);
  request.markupComment = permittedComment(db.header, consent, nullptr);

  SiteDiskOptions disk;
  // Given as a callback, so the hold is asked for path by path during the writing and not once
  // around the whole site.
  disk.hold = [](const std::string& path) { return holdOffTermination(path); };
  Result<SiteOutcome> result = generateSiteOnDisk(db, request, {}, disk);
  if (!result) return refused(result.failure());
  printMessage(siteCompletionMessage(result.value()));
  return kExitOk;
}

}  // namespace ovalbook::cli
