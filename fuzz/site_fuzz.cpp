// Writes the web site and match reports of arbitrary bytes opened as a database file.
//
// What must hold for every input that opens:
// - neither the site generator nor a match report crashes, hangs, throws or trips a sanitizer;
// - the site is written only as files named by the prefix, of letters, digits, "-", "_" and one
//   extension, straight inside the folder asked for: no record text reaches a file name and no
//   name leads out of the folder;
// - the same database and request give the same files with the same bytes;
// - no page and no HTML match report carries markup from the database that the user did not
//   allow (none is allowed here): no script element, and no "javascript:" address in a tag.
//
// The site request is the statistics window's on "Generate Web Pages", with its club, grade,
// dates, history tick, chart length and "Include Web Pages" boxes read from the input's last
// bytes (fuzz_choices.h); a database without a usable file prefix mostly gets one, as
// `ovalbook-cli site --prefix` gives it. The charts are the pages' own SVG. The match reports are
// those of a few matches the input chooses, in text and HTML.
//
// Built with libFuzzer (-fsanitize=fuzzer) or, without clang, with replay_main.cpp, which runs it
// over the kept regression inputs and the seed databases.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <string_view>

#include "fuzz/fuzz_choices.h"
#include "fuzz/fuzz_support.h"
#include "matches/match_report_data.h"
#include "report/match_report.h"
#include "report/report_renderer.h"
#include "site/site_names.h"
#include "site/site_output.h"
#include "site/site_request.h"
#include "stats/statistics_form.h"
#include "store/database.h"
#include "store/database_file.h"
#include "store/records.h"

namespace {

using ovalbook::Database;
using ovalbook::fuzz::Choices;
using ovalbook::fuzz::fail;
using ovalbook::fuzz::require;

// Match reports written for each input, besides the first and last match.
constexpr int kChosenMatches = 3;

// One scratch folder, one database and one site folder for the whole process.
struct Workspace {
  Workspace() { std::filesystem::create_directories(site); }
  ovalbook::fuzz::Scratch scratch;
  Database db{scratch.folder("work")};
  std::string site = scratch.file("site");
};

Workspace& workspace() {
  static Workspace instance;
  return instance;
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// An attribute value a browser would take as a script address: "javascript:" at its start,
// once the blanks and control bytes it skips there and inside the scheme are left out.
bool isScriptAddress(std::string_view tag, std::size_t valueStart) {
  std::size_t i = valueStart;
  while (i < tag.size() && static_cast<unsigned char>(tag[i]) <= ' ') ++i;
  char quote = 0;
  if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) quote = tag[i++];
  std::string scheme;
  for (; i < tag.size() && scheme.size() < 11; ++i) {
    const char c = tag[i];
    if (c == quote || (!quote && (c == ' ' || c == '>'))) break;
    if (static_cast<unsigned char>(c) > ' ') scheme += c;
  }
  return scheme == "javascript:" || scheme.starts_with("vbscript:");
}

// Markup the database may not put into a page: a script element, or an attribute whose value
// is a script address. Record text is escaped, so every "<" left in a page opens real markup.
// The one script a site page loads, its own file beside it, is the page frame's and not the
// database's: it is taken out before the page is looked at.
std::string withoutOwnScript(std::string page) {
  static const std::regex own(R"(<script src="[a-z0-9_-]*site\.js" defer></script>)");
  return std::regex_replace(page, own, "");
}

void checkNoForeignMarkup(std::string_view html, const std::string& what) {
  const std::string page = withoutOwnScript(lowerCase(html));
  require(page.find("<script") == std::string::npos, what + " holds a script element");
  for (std::size_t open = page.find('<'); open != std::string::npos;
       open = page.find('<', open + 1)) {
    const std::size_t close = page.find('>', open);
    const std::string_view tag = std::string_view(page).substr(
        open, close == std::string::npos ? std::string_view::npos : close - open);
    for (std::size_t equals = tag.find('='); equals != std::string_view::npos;
         equals = tag.find('=', equals + 1))
      require(!isScriptAddress(tag, equals + 1), what + " holds a script address in a tag");
  }
}

bool isSiteFileName(const std::string& name, const std::string& prefix) {
  // The index files, named as search engines and feed readers look for them.
  if (name == "sitemap.xml" || name == "feed.xml") return true;
  if (!name.starts_with(prefix) || name.size() <= prefix.size()) return false;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot <= prefix.size()) return false;
  const std::string extension = name.substr(dot);
  if (extension != ".htm" && extension != ".css" && extension != ".js" && extension != ".json")
    return false;
  return std::all_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(dot), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

using Files = std::map<std::string, std::string>;

// The site as the request asks for it, its files kept in memory; the message that refused it
// stands as a file of its own, so that two runs compare whole.
Files writeSite(Database& db, const ovalbook::SiteRequest& request, const std::string& folder) {
  Files files;
  const ovalbook::Result<ovalbook::SiteOutcome> outcome =
      ovalbook::generateSite(db, request, {}, [&](const std::string& path, std::string_view bytes) {
        require(path.starts_with(folder), "a site file outside its folder: " + path);
        files[path.substr(folder.size())] = std::string(bytes);
        return ovalbook::Result<void>();
      });
  if (!outcome) files["(refused)"] = outcome.failure().text;
  return files;
}

void checkSite(Database& db, Choices& choices, const std::string& site) {
  if (!ovalbook::checkSitePrefix(db.header) || choices.below(4) != 0)
    db.header.setHtmlFilePrefix(choices.flag() ? "fz" : "Z-_");
  ovalbook::StatisticsForm form(db);
  form.chooseReportType(ovalbook::ReportType::WebPages);
  ovalbook::fuzz::chooseFromInput(form, choices);
  for (ovalbook::CheckId box :
       {ovalbook::CheckId::WebPlayers, ovalbook::CheckId::WebMatches, ovalbook::CheckId::WebLadder,
        ovalbook::CheckId::WebIndividualPoints, ovalbook::CheckId::WebBarCharts,
        ovalbook::CheckId::WebPieCharts, ovalbook::CheckId::WebYoungestPlayers,
        ovalbook::CheckId::WebPagePerGrade})
    form.setWebOption(box, choices.flag());
  ovalbook::SiteRequest request = ovalbook::siteRequestOf(form, site);
  request.report.today = ovalbook::fuzz::todayFrom(choices);
  request.report.leagueMode = choices.flag();

  const std::string folder = site + "/";
  const Files first = writeSite(db, request, folder);
  require(writeSite(db, request, folder) == first, "the same site written twice differs");
  const ovalbook::Result<std::string> prefix = ovalbook::checkSitePrefix(db.header);
  for (const auto& [name, bytes] : first) {
    if (name == "(refused)") continue;
    require(prefix && isSiteFileName(name, prefix.value()), "a site file named " + name);
    if (name.ends_with(".htm")) checkNoForeignMarkup(bytes, "site page " + name);
  }
}

void checkMatchReport(const Database& db, int match, const std::string& today) {
  if (match < 1 || match > db.recordCount(ovalbook::TableKind::Matches)) return;
  if (db.readRecord<ovalbook::MatchRecord>(match).isFreed()) return;
  ovalbook::ReportDocument report;
  report.setToday(today);
  ovalbook::writeMatchReport(db, ovalbook::storedMatchReportData(db, match), report);
  const std::string what = "match report " + std::to_string(match);
  for (ovalbook::OutputMode mode : {ovalbook::OutputMode::Viewer, ovalbook::OutputMode::Html}) {
    const std::string bytes = ovalbook::renderReport(report, mode);
    require(ovalbook::renderReport(report, mode) == bytes, what + " differs when rendered again");
    if (mode == ovalbook::OutputMode::Html) checkNoForeignMarkup(bytes, what);
  }
}

void checkMatchReports(const Database& db, Choices& choices) {
  const int matches = db.recordCount(ovalbook::TableKind::Matches);
  const std::string today = ovalbook::fuzz::todayFrom(choices);
  checkMatchReport(db, 1, today);
  checkMatchReport(db, matches, today);
  for (int i = 0; i < kChosenMatches; ++i) checkMatchReport(db, 1 + choices.below(matches), today);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Workspace& w = workspace();
  if (!ovalbook::fuzz::openInput(w.db, w.scratch, data, size)) return 0;
  Choices choices(data, size);
  checkMatchReports(w.db, choices);
  checkSite(w.db, choices, w.site);
  return 0;
}
