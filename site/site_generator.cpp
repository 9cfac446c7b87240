/*
 * Writes the pages of a statistics site from the database, handing the bytes of each to a writer
 * function given by the caller. The player index comes first, because it settles which players
 * have a page, and the links on later pages are decided by that. Reports, results, match pages,
 * debut orders and grade pages follow. On the way they leave behind what the end needs: reports
 * and matches for the home page's cards, and search entries for the assets. The home page and then
 * the assets therefore come last, and the whole runs once, start to finish.
 */
#include "site/site_generator.h"

#include <algorithm>
#include <map>
#include <set>

#include "reference/lookups.h"
#include "report/html_renderer.h"
#include "site/document_copy.h"
#include "site/match_page.h"
#include "site/page_pipeline.h"
#include "site/record_section.h"
#include "site/report_table.h"
#include "site/results_page.h"
#include "site/search_index.h"
#include "site/site_assets.h"
#include "site/site_markup.h"
#include "site/site_matches.h"
#include "site/site_names.h"
#include "site/site_page_renderer.h"
#include "site/site_privacy.h"
#include "site/svg_chart.h"
#include "stats/chart_set.h"
#include "stats/filter_heading.h"
#include "stats/individual_report.h"
#include "stats/season_by_season_report.h"
#include "store/formatting.h"
#include "store/records.h"

namespace ovalbook {

namespace {

// A ranked or team report of a section: its type, the name part of its file and its link text.
struct SectionReport {
  ReportType type;
  const char* page;
  const char* linkText;
};

// The order here is the order of the links in a section. The page names are also spelled out in
// leadersCard ("points", "tries", "goals") and in pageFrame ("points"), so a change to one here
// must be made there too, or those links lead to no page.
constexpr SectionReport kPointsReports[] = {
    {ReportType::MostPoints, "points", "Most points"},
    {ReportType::MostTries, "tries", "Most tries"},
    {ReportType::MostGoalKicks, "goals", "Most goal kicks"},
    {ReportType::MostMatches, "appearances", "Most matches played"},
};
// Kept apart from the lists above because it needs a grade; tablesCard builds its link from the
// same "ladder" name.
constexpr SectionReport kLadder{ReportType::CompetitionTable, "ladder", "Competition ladder"};
constexpr SectionReport kYoungest{ReportType::YoungestPlayers, "young", "Youngest players"};

// The rows the home page shows of each list.
constexpr std::size_t kLatestResults = 6;
constexpr std::size_t kNextFixtures = 6;
constexpr std::size_t kTopOfTable = 5;
constexpr std::size_t kLeaders = 5;
// Unlike the limits above, this one is given to the report as its length, so the report itself
// stops there and no rows are cut afterwards.
constexpr std::size_t kMilestonesComing = 5;

// A web address from the settings is linked only when it is one: "javascript:" and the like
// must not become a link on every visitor's screen.
bool isWebAddress(std::string_view text) {
  return text.starts_with("http://") || text.starts_with("https://");
}

// The text of a header field that may carry NUL padding: what stands before the first NUL,
// trimmed. "Ovals \0\0\0" gives "Ovals"; an empty field or one that begins with NUL gives "".
// Without a NUL, find returns npos and substr takes the whole field.
std::string settingText(const std::string& field) {
  if (field.empty() || field.front() == '\0') return "";
  return trim(field.substr(0, field.find('\0')));
}

// Union calls a drop goal by its name; the reports' shared headings keep league's "FGoals"
// for their saved files, so only the site's pages are told.
void speakTheCode(std::string& page, bool league) {
  if (league) return;
  // The angle brackets are part of the match, so that an element whose whole text is FGoals is
  // changed, and the same letters inside a longer text are left alone.
  const std::string from = ">FGoals<";
  const std::string to = ">Drop Goals<";
  // The search goes on after the text just put in, so each turn moves forward through the page and
  // the loop must end.
  for (auto at = page.find(from); at != std::string::npos; at = page.find(from, at + to.size()))
    page.replace(at, from.size(), to);
}

// One generation of a site. It keeps references to the caller's database, request, progress sink,
// writer and outcome, so these must outlive it. It is meant for a single run, since written_,
// search_ and the step count are not reset.
class SiteGenerator {
 public:
  SiteGenerator(Database& db, const SiteRequest& request, const ProgressSink& progress,
                const SiteFileWriter& writer, SiteOutcome& outcome)
      : db_(db),
        request_(request),
        progress_(progress),
        writer_(writer),
        outcome_(outcome),
        names_(outcome.prefix),
        privacy_(db, request.pages.datesOfBirth),
        markup_(db.header.textEncoding()),
        ourClub_(request.report.clubFilter > 0 ? request.report.clubFilter
                                               : db.header.allowedClub()) {}

  void run();

 private:
  // The context's link function captures this object, so a context must not be kept longer than
  // the generator.
  MatchPageContext matchContext() const;
  std::vector<SiteLink> writeSection(const ReportRequest& request, int grade, const SiteLink& up);
  std::optional<SiteLink> writeReportPage(const ReportRequest& request, const SectionReport& report,
                                          int grade, const std::vector<SiteLink>& trail);
  std::optional<SiteLink> writeResults(const ReportRequest& request, int grade,
                                       const std::vector<SiteLink>& trail);
  void writeSeasonPages(const SiteMatches& matches);
  void writeMatchPages(const SiteMatches& matches);
  std::optional<SiteLink> writePlayers();
  void writePlayerPages(const std::vector<int>& players);
  std::vector<SiteLink> writeDebutOrders();
  void writeGradeHome(int grade, const ReportRequest& request, const std::vector<SiteLink>& links);
  void writeHome(const std::vector<SiteLink>& links);
  std::string homeBody(const std::vector<SiteLink>& links);
  std::string latestResultsCard() const;
  std::string fixturesCard() const;
  std::string tablesCard();
  std::string leadersCard();
  std::string milestonesCard();
  std::string formCard();
  void writeAssets();

  ReportRequest requestFor(ReportType type) const;
  std::optional<ReportDocument> runPublished(const ReportRequest& request);
  SitePageFrame pageFrame(const std::string& pageTitle, const std::vector<SiteLink>& trail) const;
  std::string playerPage(int player) const;
  // The page a row of a report links to: its player's or its match's. On a player's own page
  // (ownPage), his own rows link nowhere, as they would lead to the page they are on.
  std::string recordPage(const RecordNumbers& row, int ownPage = 0) const;
  std::string render(const ReportDocument& document, const SitePageFrame& frame) const;
  void writeFile(const std::string& name, std::string_view bytes);
  void step();

  Database& db_;
  const SiteRequest& request_;
  const ProgressSink& progress_;
  const SiteFileWriter& writer_;
  SiteOutcome& outcome_;
  // Takes its prefix from the outcome, which must therefore be filled in before the generator is
  // made.
  SiteNames names_;
  SitePrivacy privacy_;
  SiteMarkup markup_;
  // The club the request filters by, or, without such a filter, the one the database header
  // allows.
  int ourClub_ = 0;
  // Set by writeResults for the site's own section. It stays empty when match pages are off or the
  // results report cannot be run, and the home page then leaves out its results and fixtures
  // cards.
  std::optional<SiteMatches> matches_;
  std::vector<bool> playerPages_;  // by player number: whether he has a page
  // The file names already handed to the writer. It keeps a name from being written twice and
  // tells the home page which ladder pages exist.
  std::set<std::string> written_;
  // Gathered while the pages are written and turned into files by writeAssets, so an entry added
  // after that is lost.
  std::vector<SearchEntry> search_;
  std::map<ReportType, ReportDocument> homeReports_;  // the reports the home page shows from
  // An estimate made at the start of run, and at least 1, as step divides by it.
  int steps_ = 1;
  int stepsDone_ = 0;
};

void SiteGenerator::run() {
  const SitePages& pages = request_.pages;
  // Pages that are not wanted count as none, so that the progress is measured against the work
  // that will be done.
  const int players = pages.players ? db_.recordCount(TableKind::Players) : 0;
  const int matches = pages.matches ? db_.recordCount(TableKind::Matches) : 0;
  // With 300 players and 200 matches this gives 524 steps. The number of reports run can differ
  // from the allowance, which is why step caps its percentage.
  steps_ = std::max(players + matches + 24, 1);

  const SiteLink home{names_.home(), "Home"};
  std::vector<SiteLink> links;
  // This must stay first: until it has run, playerPages_ is empty and playerPage answers "" for
  // everyone, so reports written earlier would carry no links to players.
  if (std::optional<SiteLink> index = writePlayers()) links.push_back(*index);
  // The site's own section, with the request's grade filter as it is. As the grade equals the
  // filter here, writeSection does not put home into the trail a second time.
  std::vector<SiteLink> section = writeSection(request_.report, request_.report.gradeFilter, home);
  links.insert(links.end(), section.begin(), section.end());
  if (pages.debutOrder) {
    std::vector<SiteLink> debuts = writeDebutOrders();
    links.insert(links.end(), debuts.begin(), debuts.end());
  }

  // When the request already filters by a grade, the section above is that grade's, and pages per
  // grade would repeat it.
  if (pages.perGrade && request_.report.gradeFilter == 0) {
    const std::vector<GradeRecord> grades = db_.readAll<GradeRecord>();
    for (std::size_t i = 0; i < grades.size(); ++i) {
      // A freed record keeps its place in the table, so it is skipped without renumbering the
      // grades after it.
      if (isFreedName(grades[i].name())) continue;
      // Records are numbered from 1 while the vector counts from 0: the grade at index 2 is grade
      // 3.
      const int grade = static_cast<int>(i) + 1;
      ReportRequest request = request_.report;
      request.gradeFilter = grade;
      const std::string name = trimRight(grades[i].name());
      const SiteLink gradeHome{names_.gradeHome(grade), markup_.text(name)};
      // The argument is evaluated before the call, so the grade's reports are written first and
      // its home page gets the links of those that came out.
      writeGradeHome(grade, request, writeSection(request, grade, gradeHome));
      links.push_back(gradeHome);
      // The outcome gets the trimmed name as stored, while the link above carries it as markup.
      outcome_.gradeHomePages.emplace_back(name, gradeHome.page);
    }
  }
  // Comes after the sections because its cards use what they left in matches_, homeReports_ and
  // written_.
  writeHome(links);
  // Comes last because the assets are made from search_, which writers up to this point still add
  // to.
  writeAssets();
  if (progress_) progress_(0);
}

MatchPageContext SiteGenerator::matchContext() const {
  return MatchPageContext{db_, privacy_, markup_, [this](int p) { return playerPage(p); },
                          ourClub_};
}

// An empty answer means "no page", and callers then show the name as plain text. Numbers of 0 or
// below, numbers past the table and players left off the site all give it. Pages being rendered in
// a pipeline ask through recordLink, so playerPages_ must not change while one is running.
std::string SiteGenerator::playerPage(int player) const {
  return player > 0 && static_cast<std::size_t>(player) < playerPages_.size() &&
                 playerPages_[static_cast<std::size_t>(player)]
             ? names_.player(player)
             : std::string();
}

std::string SiteGenerator::recordPage(const RecordNumbers& row, int ownPage) const {
  if (ownPage > 0 && row.player == ownPage && row.match <= 0) return std::string();
  if (row.player > 0) return playerPage(row.player);
  if (row.match > 0 && request_.pages.matches) return names_.match(row.match);
  return std::string();
}

// What every page has around its content. For names from the database, callers pass the title
// through markup_.utf8 and the trail's texts through markup_.text; keep the two apart, as the link
// texts are expected as markup.
SitePageFrame SiteGenerator::pageFrame(const std::string& pageTitle,
                                       const std::vector<SiteLink>& trail) const {
  SitePageFrame frame;
  frame.headerFile = request_.headerFile;
  frame.markupComment = request_.markupComment;
  std::string site = settingText(db_.header.databaseTitle());
  // A blank database title becomes "Statistics"; writeHome has the same fallback, so the two
  // should be changed together.
  frame.siteTitle = markup_.text(site.empty() ? std::string("Statistics") : site);
  frame.homeHref = names_.home();
  frame.pageTitle = pageTitle;
  // A trail of one step would only name the page itself, so breadcrumbs begin with two. The home
  // page passes an empty trail.
  frame.breadcrumbs = trail.size() > 1 ? breadcrumbMarkup(trail) : std::string();
  std::vector<SiteLink> nav{{names_.home(), "Home"}};
  if (request_.pages.players) nav.push_back({names_.players(), "Players"});
  // Section 0 is the site's own, so on a grade's pages too the navigation leads to the results of
  // the whole site.
  if (request_.pages.matches) nav.push_back({names_.sectionPage(0, "results"), "Results"});
  if (request_.pages.points) nav.push_back({names_.sectionPage(0, "points"), "Leaders"});
  frame.navigation = navigationMarkup(nav);
  // The function captures this object, so a frame is of use only while the generator lives.
  // writePlayerPages puts another in its place that knows whose page it is on.
  frame.recordLink = [this](const RecordNumbers& row) { return recordPage(row); };
  linkSiteAssets(frame, names_.prefix());
  return frame;
}

// Called from pipeline jobs as well as directly, so it must stay free of changes to the
// generator's members.
std::string SiteGenerator::render(const ReportDocument& document,
                                  const SitePageFrame& frame) const {
  std::string page = renderSitePage(document, frame);
  // Done on the finished page, so that the headings of tables in the frame's body are changed
  // along with those of the report.
  speakTheCode(page, request_.report.leagueMode);
  return page;
}

ReportRequest SiteGenerator::requestFor(ReportType type) const {
  ReportRequest request = request_.report;
  request.reportType = type;
  return request;
}

// A report as the site may publish it; nothing when the settings cannot give it (points with
// no point system), which leaves it out of the site.
std::optional<ReportDocument> SiteGenerator::runPublished(const ReportRequest& request) {
  ReportDocument report;
  if (!runStatistics(db_, request, report)) return std::nullopt;
  step();
  // The privacy rules are applied here, once for all callers. Code that calls runStatistics itself
  // has to see to them separately, as writePlayerPages does through its edits.
  return privacy_.published(report, request.today);
}

// Writes one set of reports and returns links to those that could be given. A grade equal to the
// request's filter marks the site's own section. With no filter, grade 0 is the site's own and
// grade 3 is a section under its grade home; with a filter of 3, grade 3 is the site's own.
std::vector<SiteLink> SiteGenerator::writeSection(const ReportRequest& request, int grade,
                                                  const SiteLink& up) {
  const SitePages& pages = request_.pages;
  std::vector<SiteLink> trail{{names_.home(), "Home"}};
  if (grade != request_.report.gradeFilter) trail.push_back(up);
  std::vector<SiteLink> links;
  auto add = [&](const SectionReport& report) {
    if (std::optional<SiteLink> link = writeReportPage(request, report, grade, trail))
      links.push_back(*link);
  };
  if (pages.matches)
    if (std::optional<SiteLink> link = writeResults(request, grade, trail)) links.push_back(*link);
  // A ladder belongs to one grade, so a site without a grade filter has none in its own section,
  // just in its grades' sections.
  if (pages.ladder && grade > 0) add(kLadder);
  if (pages.points)
    for (const SectionReport& report : kPointsReports) add(report);
  if (pages.youngest) add(kYoungest);
  return links;
}

std::optional<SiteLink> SiteGenerator::writeReportPage(const ReportRequest& base,
                                                       const SectionReport& section, int grade,
                                                       const std::vector<SiteLink>& trail) {
  ReportRequest request = base;
  request.reportType = section.type;
  std::optional<ReportDocument> report = runPublished(request);
  if (!report) return std::nullopt;
  // The site's own pages are numbered 0 even when the site is filtered to one grade. The
  // navigation and the home page rely on this, as they ask for section 0.
  const std::string page = grade == request_.report.gradeFilter
                               ? names_.sectionPage(0, section.page)
                               : names_.sectionPage(grade, section.page);
  std::vector<SiteLink> here = trail;
  here.push_back({page, section.linkText});
  writeFile(page, render(*report, pageFrame(section.linkText, here)));
  // Kept so that leadersCard need not run the same statistics again. A grade's report must not get
  // in here, as the home page speaks for the whole site.
  if (grade == request_.report.gradeFilter) homeReports_.emplace(section.type, *report);
  return SiteLink{page, section.linkText};
}

// The results with their scores: of every season on the section's page, of each season on a
// page of its own (the site's own section only), and a page per match.
std::optional<SiteLink> SiteGenerator::writeResults(const ReportRequest& base, int grade,
                                                    const std::vector<SiteLink>& trail) {
  ReportRequest request = base;
  request.reportType = ReportType::MatchResults;
  ReportDocument report;
  // Run without the privacy step, as just the match numbers and the subtitle are taken from it;
  // the table on the page is built from SiteMatches.
  if (!runStatistics(db_, request, report)) return std::nullopt;
  step();
  std::vector<int> listed;
  for (const ReportDocument::Part& part : report.parts())
    if (part.records.match > 0) listed.push_back(part.records.match);
  // The report has applied the request's filters, so passing on the numbers it listed ties the
  // matches shown to the same choice. Rows without a match number were left out above.
  SiteMatches matches(db_, request, listed);
  const bool own = grade == request_.report.gradeFilter;
  const std::string page =
      own ? names_.sectionPage(0, "results") : names_.sectionPage(grade, "results");
  std::vector<SiteLink> here = trail;
  here.push_back({page, "Results"});
  // The document carries just the title and page settings; the results table goes in through
  // frame.body.
  ReportDocument doc;
  doc.setPageSettings(db_.header);
  doc.setToday(request.today);
  // front() may not be called on an empty list, so a report without parts gets an empty subtitle.
  doc.writeTitle("Results", report.parts().empty() ? "" : report.subtitle(report.parts().front()));
  doc.endPage(kInHtml);
  SitePageFrame frame = pageFrame("Results", here);
  const MatchPageContext context = matchContext();
  // Season pages exist for the site's own section alone, so a grade's results page shows no links
  // to seasons. Where writeSeasonPages passes its year, 0 is passed here, as this page is not one
  // season's.
  frame.body = (own ? seasonNavigationMarkup(names_, matches.seasons(), 0) + "\n" : "") +
               resultsTableMarkup(context, names_, matches.results(), true, "All results");
  writeFile(page, render(doc, frame));
  if (own) {
    writeSeasonPages(matches);
    // Kept for the home page's cards. The move comes after the last use of matches in this block,
    // and from here on the matches of the site's own section must be read from matches_.
    matches_ = std::move(matches);
  }
  // Picks matches_ for the site's own section because the local object has been moved from by now.
  writeMatchPages(own ? *matches_ : matches);
  return SiteLink{page, "Match results"};
}

void SiteGenerator::writeSeasonPages(const SiteMatches& matches) {
  const auto seasons = matches.seasons();
  const MatchPageContext context = matchContext();
  for (const auto& [year, label] : seasons) {
    std::vector<SiteMatch> season;
    // Looks through all the results once for each season, keeping their order within it.
    for (const SiteMatch& m : matches.results())
      if (m.seasonYear == year) season.push_back(m);
    ReportDocument doc;
    doc.setPageSettings(db_.header);
    doc.setToday(request_.report.today);
    doc.writeTitle("Results " + label, "");
    doc.endPage(kInHtml);
    const std::string page = names_.seasonResults(year);
    SitePageFrame frame =
        pageFrame("Results " + label, {{names_.home(), "Home"},
                                       {names_.sectionPage(0, "results"), "Results"},
                                       {page, htmlEscaped(label)}});
    frame.body = seasonNavigationMarkup(names_, seasons, year) + "\n" +
                 resultsTableMarkup(context, names_, season, true, "Results " + label);
    writeFile(page, render(doc, frame));
  }
}

void SiteGenerator::writeMatchPages(const SiteMatches& matches) {
  const MatchPageContext context = matchContext();
  PagePipeline pipeline(
      [this](const std::string& name, std::string bytes) { writeFile(name, bytes); });
  for (const SiteMatch& match : matches.results()) {
    const std::string page = names_.match(match.number);
    // A match listed in a grade's section was often written already by the site's own section,
    // which runs first. Skipping it here also keeps it from getting a second search entry.
    if (written_.contains(page)) continue;
    const std::string title = match.teamNames[0] + " v " + match.teamNames[1];
    ReportDocument doc;
    doc.setPageSettings(db_.header);
    doc.setToday(request_.report.today);
    doc.writeTitle(title, match.gradeName + ", " + formatLongDate(match.date));
    doc.endPage(kInHtml);
    SitePageFrame frame =
        pageFrame(markup_.utf8(title), {{names_.home(), "Home"},
                                        {names_.sectionPage(0, "results"), "Results"},
                                        {page, markup_.text(title)}});
    // The body is made before the job is handed over, so that the job needs just its own document
    // and frame and leaves the match and the context alone.
    frame.body = matchPageBody(context, match);
    // The document and the frame are moved into the job, which may run after this turn of the loop
    // has ended and its locals are gone.
    pipeline.add(page, [this, doc = std::move(doc), frame = std::move(frame)] {
      return render(doc, frame);
    });
    search_.push_back({markup_.utf8(title), "match", page, formatLongDate(match.date)});
    step();
  }
  pipeline.finish();
}

std::optional<SiteLink> SiteGenerator::writePlayers() {
  // Sized before the early return, so that playerPage finds a false entry for every player when
  // player pages are off. The extra place lets a player's number serve directly as the index;
  // place 0 is not used.
  playerPages_.assign(static_cast<std::size_t>(db_.recordCount(TableKind::Players)) + 1, false);
  if (!request_.pages.players) return std::nullopt;
  const ReportRequest& r = request_.report;
  const std::vector<PlayerRecord> players = db_.readAll<PlayerRecord>();
  std::vector<std::pair<std::string, int>> listed;
  for (std::size_t i = 0; i < players.size(); ++i) {
    const PlayerRecord& player = players[i];
    const int n = static_cast<int>(i) + 1;
    // Whoever is skipped here keeps his false entry in playerPages_, so his name appears without a
    // link wherever a page shows it.
    if (isFreedName(player.reportName()) || privacy_.leftOff(n)) continue;
    if (r.clubFilter > 0 && player.club() != r.clubFilter) continue;
    listed.emplace_back(listName(player), n);
  }
  // Sorted by name alone, and stable, so that players of the same name stay in the order of their
  // numbers.
  std::stable_sort(listed.begin(), listed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> numbers;
  for (const auto& entry : listed) {
    numbers.push_back(entry.second);
    // Every flag is set before the first player page is made, so that links between players do not
    // depend on who is written first.
    playerPages_[static_cast<std::size_t>(entry.second)] = true;
  }

  ReportDocument index;
  index.setPageSettings(db_.header);
  index.setToday(r.today);
  index.writeTitle("Players",
                   filterHeading(namesOf(db_), headingFilters(r, false), r.dateFrom, r.dateTo));
  // Fixed-width text: its spacing has to match the name cell of 50 and the gap before the club in
  // the rows below.
  index.writeHeading("Name                                               Club");
  for (const auto& [name, n] : listed) {
    const int club = players[static_cast<std::size_t>(n - 1)].club();
    const std::string clubName = entityName(db_, kClubName, club);
    ReportRow row;
    row.add(textCell(name, 50, CellFit::Column)).add(spaced(textCell(clubName), 1));
    // This number is what recordPage turns into the link to the player's page.
    row.records.player = n;
    index.writeRow(row);
    search_.push_back({markup_.utf8(name), "player", names_.player(n), markup_.utf8(clubName)});
  }
  index.endPage(kInHtml);
  writePlayerPages(numbers);
  const std::vector<SiteLink> trail{{names_.home(), "Home"}, {names_.players(), "Players"}};
  writeFile(names_.players(), render(index, pageFrame("Players", trail)));
  return SiteLink{names_.players(), "Players"};
}

// Puts each player's page together from several reports, run over all the players at once: his
// complete statistics, his seasons, his rows of the overall records and his charts. Players must
// already be marked in playerPages_ for the links to come out.
void SiteGenerator::writePlayerPages(const std::vector<int>& players) {
  const SitePages& pages = request_.pages;
  // The records over every player, each run once: a page takes its player's row.
  std::vector<RecordSection> records;
  for (ReportType type : {ReportType::WinLossRecord, ReportType::Milestones, ReportType::Discipline,
                          ReportType::StartsAndReplacements}) {
    ReportRequest request = requestFor(type);
    // As long as the player table, so that no player's row is cut off by the length the request
    // asks for; at least 1 when the table is empty.
    request.reportLength = std::max(db_.recordCount(TableKind::Players), 1);
    ReportDocument report;
    // A report that cannot be run is left out, and the pages then lack that section.
    if (runStatistics(db_, request, report)) records.emplace_back(std::move(report));
    step();
  }
  const bool charts = pages.barCharts || pages.pieCharts;
  const ChartSet chartSet =
      charts ? ChartSet::gather(db_, requestFor(ReportType::IndividualCompleteStats),
                                request_.chartLengthText, players)
             : ChartSet();
  const ReportRequest complete = requestFor(ReportType::IndividualCompleteStats);
  // The reports copied below come straight from the statistics and not through runPublished, so
  // these edits apply the privacy rules as rows and texts are copied. Every copy onto a page must
  // be given them.
  DocumentEdit edit;
  edit.row = [this](ReportRow& row) {
    return privacy_.publishRow(row, false, request_.report.today);
  };
  edit.text = [this](std::string_view text) { return privacy_.publishText(text, false); };
  // Every player's seasons, then his record, each from one walk over the matches, not one walk
  // per player.
  std::vector<ReportDocument> bySeason(players.size());
  // Maps a player's number to his place in bySeason, with -1 for a player who got no report. If
  // player 7 comes first and 3 second, seasonOf[7] is 0 and seasonOf[3] is 1.
  std::vector<int> seasonOf(static_cast<std::size_t>(db_.recordCount(TableKind::Players)) + 1, -1);
  std::size_t next = 0;
  writeSeasonBySeasonReports(db_, requestFor(ReportType::SeasonBySeason), players,
                             [&](int player, ReportDocument&& report) {
                               seasonOf[static_cast<std::size_t>(player)] = static_cast<int>(next);
                               // bySeason has one place for each player asked for, so this relies
                               // on getting no more than one report for each of them.
                               bySeason[next++] = std::move(report);
                             });
  // Its title is his name, which heads the page already.
  DocumentEdit seasonEdit = edit;
  seasonEdit.sectionTitle = "Season by season";
  // The pages are rendered on every core and written in order, as one thread would write them.
  PagePipeline pipeline(
      [this](const std::string& name, std::string bytes) { writeFile(name, bytes); });
  writeIndividualReports(db_, complete, players, [&](int player, const ReportDocument& report) {
    ReportDocument page;
    // Must come before the sections, as it begins the page they are added to.
    copyReport(report, page, CopyAs::PageStart, edit);
    if (const int at = seasonOf[static_cast<std::size_t>(player)]; at >= 0) {
      copyReport(bySeason[static_cast<std::size_t>(at)], page, CopyAs::Section, seasonEdit);
      bySeason[static_cast<std::size_t>(at)] = ReportDocument();  // written: its memory back
    }
    for (const RecordSection& section : records) section.appendTo(page, player, edit);
    page.endPage(kInHtml);

    const std::string name = entityName(db_, kPlayerName, player);
    SitePageFrame frame =
        pageFrame(markup_.utf8(name), {{names_.home(), "Home"},
                                       {names_.players(), "Players"},
                                       {names_.player(player), markup_.text(name)}});
    // Replaces the general link function, so that a record row about this player does not link to
    // the page it stands on.
    frame.recordLink = [this, player](const RecordNumbers& row) { return recordPage(row, player); };
    // The charts are drawn with the page, on its thread; the chart set stays as it is meanwhile.
    const BarChartData* bar = pages.barCharts ? chartSet.bar(player) : nullptr;
    const PieChartData* pie = pages.pieCharts ? chartSet.pie(player) : nullptr;
    // The job owns its page and frame, and is mutable because it adds the charts to the frame's
    // body. bar and pie remain pointers got from chartSet, which must therefore live until the
    // pipeline has finished.
    pipeline.add(names_.player(player), [this, bar, pie, page = std::move(page),
                                         frame = std::move(frame)]() mutable {
      // A null pointer means that this kind of chart is off or that the player has none, and the
      // page then goes without.
      if (bar) frame.body += "<figure class=\"chart\">\n" + barChartSvg(*bar) + "\n</figure>\n";
      if (pie) frame.body += "<figure class=\"chart\">\n" + pieChartSvg(*pie) + "\n</figure>\n";
      return render(page, frame);
    });
    step();
  });
  // Has to come before the method returns, while chartSet and the other locals the jobs draw on
  // are still there.
  pipeline.finish();
}

// Each club's players in the order they first played for it: its heritage list.
std::vector<SiteLink> SiteGenerator::writeDebutOrders() {
  std::vector<SiteLink> links;
  const std::vector<ClubRecord> clubs = db_.readAll<ClubRecord>();
  for (std::size_t i = 0; i < clubs.size(); ++i) {
    const int club = static_cast<int>(i) + 1;
    if (isFreedName(clubs[i].name())) continue;
    if (request_.report.clubFilter > 0 && club != request_.report.clubFilter) continue;
    ReportRequest request = requestFor(ReportType::DebutOrder);
    request.clubFilter = club;
    // Long enough for every player, so that a heritage list is not cut to the length set for
    // ranked reports.
    request.reportLength = std::max(db_.recordCount(TableKind::Players), 1);
    ReportDocument report;
    if (!runStatistics(db_, request, report)) continue;
    step();
    // A club none of whose players has played has no list to show.
    bool rows = false;
    for (const ReportDocument::Part& part : report.parts())
      rows = rows || part.kind == ReportDocument::PartKind::Row;
    if (!rows) continue;
    const std::string name = trimRight(clubs[i].name());
    const std::string page = names_.debutOrder(club);
    const std::string text = "Debut order: " + markup_.text(name);
    // The check for rows was made on the report as run; the privacy rules are applied just to a
    // list that will be written.
    writeFile(page, render(privacy_.published(report, request.today),
                           pageFrame("Debut order: " + markup_.utf8(name),
                                     {{names_.home(), "Home"}, {page, text}})));
    search_.push_back({markup_.utf8(name), "team", page, "Debut order"});
    links.push_back({page, text});
  }
  return links;
}

// Called after the grade's section, whose links it lists; with none of the reports available the
// page still appears, with its title and an empty list.
void SiteGenerator::writeGradeHome(int grade, const ReportRequest& request,
                                   const std::vector<SiteLink>& links) {
  const ReportRequest& r = request;
  ReportDocument page;
  page.setPageSettings(db_.header);
  page.setToday(r.today);
  HeadingFilters filters = headingFilters(r, false);
  filters.grade = grade;
  const std::string name = trimRight(entityName(db_, kGradeName, grade));
  page.writeTitle(name, filterHeading(namesOf(db_), filters, r.dateFrom, r.dateTo));
  page.endPage(kInHtml);
  SitePageFrame frame = pageFrame(
      markup_.utf8(name), {{names_.home(), "Home"}, {names_.gradeHome(grade), markup_.text(name)}});
  frame.body = linkListMarkup(links);
  writeFile(names_.gradeHome(grade), render(page, frame));
  search_.push_back({markup_.utf8(name), "team", names_.gradeHome(grade), "Grade"});
}

void SiteGenerator::writeHome(const std::vector<SiteLink>& links) {
  ReportDocument page;
  page.setPageSettings(db_.header);
  page.setToday(request_.report.today);
  std::string title = settingText(db_.header.databaseTitle());
  if (title.empty()) title = "Statistics";
  // The filters' heading says nothing a visitor needs on the front page.
  page.writeTitle(title, "");
  page.endPage(kInHtml);
  // The empty trail leaves the front page without breadcrumbs.
  SitePageFrame frame = pageFrame(markup_.utf8(title), {});
  frame.body = homeBody(links);
  writeFile(names_.home(), render(page, frame));
  // The name alone, without the folder, as in outcome_.files.
  outcome_.homePage = names_.home();
}

std::string SiteGenerator::homeBody(const std::vector<SiteLink>& links) {
  std::string cards;
  // The order in the braces is the order on the page, and also the order in which the cards are
  // made. A card with nothing to show returns "" and is dropped.
  for (std::string card : {latestResultsCard(), fixturesCard(), tablesCard(), leadersCard(),
                           milestonesCard(), formCard()})
    if (!card.empty()) cards += card + "\n";
  // A copy, as the club's own address is added for this page alone.
  std::vector<SiteLink> all = links;
  const std::string clubSite = settingText(db_.header.htmlHomePageUrl());
  if (isWebAddress(clubSite)) all.push_back({clubSite, "Club home page"});
  std::string out;
  // With no cards the wrapper is left out too, and the page is just the list of links.
  if (!cards.empty()) out = "<div class=\"cards\">\n" + cards + "</div>\n";
  return out + cardMarkup("Everything else", linkListMarkup(all));
}

std::string SiteGenerator::latestResultsCard() const {
  if (!matches_) return "";
  // Turns a day-first date of ten characters into the form of dateKey, so that comparing text
  // compares dates: "25/08/2024" becomes "20240825". A date of any other length gives "", and the
  // test below then sets no limit by date.
  const std::string today = request_.report.today.size() == 10
                                ? request_.report.today.substr(6, 4) +
                                      request_.report.today.substr(3, 2) +
                                      request_.report.today.substr(0, 2)
                                : std::string();
  std::vector<SiteMatch> latest;
  // Walks from the end of the results, so the newest come first as long as results() is in date
  // order. Matches not played or dated after today are passed over and do not count towards the
  // limit.
  for (auto it = matches_->results().rbegin();
       it != matches_->results().rend() && latest.size() < kLatestResults; ++it)
    if (it->played() && (today.empty() || it->dateKey <= today)) latest.push_back(*it);
  if (latest.empty()) return "";
  return cardMarkup("Latest results",
                    resultsTableMarkup(matchContext(), names_, latest, true, "", true) +
                        "\n<p><a href=\"" + names_.sectionPage(0, "results") +
                        "\">All results</a></p>",
                    true);
}

std::string SiteGenerator::fixturesCard() const {
  if (!matches_ || matches_->fixtures().empty()) return "";
  // The smaller of the two counts keeps the end of the range inside the list: with 4 fixtures the
  // card shows 4, with 20 it shows 6.
  std::vector<SiteMatch> next(
      matches_->fixtures().begin(),
      matches_->fixtures().begin() +
          static_cast<std::ptrdiff_t>(std::min(kNextFixtures, matches_->fixtures().size())));
  return cardMarkup("Next fixtures",
                    resultsTableMarkup(matchContext(), names_, next, false, "", true), true);
}

// The top of each grade's table, with a link to the whole of it where the site has it.
std::string SiteGenerator::tablesCard() {
  if (!request_.pages.ladder) return "";
  std::vector<int> grades;
  // A site filtered to one grade shows that table alone; otherwise each grade still in use is
  // tried.
  if (request_.report.gradeFilter > 0) {
    grades.push_back(request_.report.gradeFilter);
  } else {
    const std::vector<GradeRecord> records = db_.readAll<GradeRecord>();
    for (std::size_t i = 0; i < records.size(); ++i)
      if (!isFreedName(records[i].name())) grades.push_back(static_cast<int>(i) + 1);
  }
  std::string inner;
  for (int grade : grades) {
    ReportRequest request = requestFor(ReportType::CompetitionTable);
    request.gradeFilter = grade;
    ReportDocument report;
    // A grade whose table cannot be run, or has no rows, is passed over without leaving a gap on
    // the card.
    if (!runStatistics(db_, request, report)) continue;
    const ReportTable table(report);
    if (table.rows().empty() || table.columns().empty()) continue;
    MarkupTable top;
    top.caption = markup_.utf8(entityName(db_, kGradeName, grade));
    // Of a table with 10 columns, the first 4 and the tenth are shown. With 4 or fewer they are
    // all shown, and points below is false, so the last column does not appear twice.
    const std::size_t shown = std::min<std::size_t>(table.columns().size(), 4);
    top.headings.assign(table.columns().begin(),
                        table.columns().begin() + static_cast<std::ptrdiff_t>(shown));
    // The competition points, the table's last column, after its first few.
    const bool points = shown < table.columns().size();
    if (points) top.headings.push_back(table.columns().back());
    for (std::size_t r = 0; r < table.rows().size() && r < kTopOfTable; ++r) {
      const ReportTable::Row& row = table.rows()[r];
      std::vector<std::string> cells;
      // A row with fewer cells than headings is filled up with empty ones, so that its points stay
      // under their heading.
      for (std::size_t c = 0; c < shown; ++c)
        cells.push_back(c < row.cells.size() ? markup_.text(row.cells[c]) : std::string());
      if (points) cells.push_back(markup_.text(row.cells.empty() ? "" : row.cells.back()));
      top.rows.push_back(std::move(cells));
    }
    inner += top.markup() + "\n";
    // Must follow the naming in writeReportPage, where a filtered site's ladder is section 0 and a
    // grade's ladder carries its number.
    const std::string whole = request_.report.gradeFilter > 0 ? names_.sectionPage(0, "ladder")
                                                              : names_.sectionPage(grade, "ladder");
    // Without a grade filter and without pages per grade no ladder page has been written, so the
    // card shows the top of the table with no link.
    if (written_.contains(whole) || (request_.pages.perGrade && request_.report.gradeFilter == 0))
      inner += "<p><a href=\"" + whole + "\">The whole table</a></p>\n";
  }
  if (inner.empty()) return "";
  return cardMarkup("Tables", inner);
}

std::string SiteGenerator::leadersCard() {
  struct Leader {
    ReportType type;
    const char* heading;
    const char* page;
  };
  const Leader leaders[] = {{ReportType::MostPoints, "Points", "points"},
                            {ReportType::MostTries, "Tries", "tries"},
                            {ReportType::MostGoalKicks, "Goals", "goals"}};
  std::string inner;
  for (const Leader& l : leaders) {
    // The report is there already when the points pages were written; otherwise it is run now, and
    // a type that cannot be run is left off the card.
    auto found = homeReports_.find(l.type);
    if (found == homeReports_.end()) {
      std::optional<ReportDocument> report = runPublished(requestFor(l.type));
      if (!report) continue;
      found = homeReports_.emplace(l.type, std::move(*report)).first;
    }
    const ReportTable table(found->second);
    MarkupTable top;
    top.caption = l.heading;
    top.headings = {"Player", l.heading};
    for (const ReportTable::Row& row : table.rows()) {
      // Counts the rows taken, not the rows looked at, so a row skipped below for having too few
      // cells does not use up one of the five places.
      if (top.rows.size() >= kLeaders) break;
      if (row.cells.size() < 2) continue;
      const std::string name = table.cell(row, "Name");
      const std::string page = playerPage(row.records.player);
      // The figure ranked by is taken from the row's last cell, whatever columns stand between it
      // and the name.
      top.rows.push_back({page.empty() ? markup_.text(name) : markup_.link(page, name),
                          markup_.text(row.cells.back())});
    }
    if (top.rows.empty()) continue;
    inner += top.markup() + "\n";
    // The page behind "More" is written just when the points pages are wanted.
    if (request_.pages.points)
      inner += "<p><a href=\"" + names_.sectionPage(0, l.page) + "\">More</a></p>\n";
  }
  if (inner.empty()) return "";
  return cardMarkup("Season leaders", inner);
}

std::string SiteGenerator::milestonesCard() {
  ReportRequest request = requestFor(ReportType::Milestones);
  request.reportLength = static_cast<int>(kMilestonesComing);
  std::optional<ReportDocument> report = runPublished(request);
  if (!report) return "";
  const ReportTable table(*report);
  MarkupTable list;
  // The card's headings are its own; the cells below are looked up by the report's headings, so
  // "Next" shows the column "Next Matches".
  list.headings = {"Player", "Matches", "Next", "To Go"};
  for (const ReportTable::Row& row : table.rows()) {
    const std::string name = table.cell(row, "Player");
    // A row without a player's name has nothing to show here and is skipped.
    if (name.empty()) continue;
    const std::string page = playerPage(row.records.player);
    list.rows.push_back({page.empty() ? markup_.text(name) : markup_.link(page, name),
                         markup_.text(table.cell(row, "Matches")),
                         markup_.text(table.cell(row, "Next Matches")),
                         markup_.text(table.cell(row, "To Go"))});
  }
  if (list.rows.empty()) return "";
  return cardMarkup("Milestones coming up", list.markup());
}

std::string SiteGenerator::formCard() {
  std::optional<ReportDocument> report = runPublished(requestFor(ReportType::TeamStreaks));
  if (!report) return "";
  const ReportTable table(*report);
  MarkupTable list;
  list.headings = {"Team", "Current", "Last 5"};
  for (const ReportTable::Row& row : table.rows()) {
    const std::string team = table.cell(row, "Team");
    if (team.empty()) continue;
    list.rows.push_back({markup_.text(team), markup_.text(table.cell(row, "Current")),
                         formMarkup(table.cell(row, "Last 5"))});
  }
  if (list.rows.empty()) return "";
  return cardMarkup("Form", list.markup());
}

void SiteGenerator::writeAssets() {
  for (const auto& [name, bytes] : siteAssetFiles(db_.header, search_, names_.prefix()))
    writeFile(name, bytes);
}

void SiteGenerator::writeFile(const std::string& name, std::string_view bytes) {
  // The name is taken before the write, so it counts as used even when the write fails.
  if (!written_.insert(name).second) return;
  const std::string path = outcome_.folder + name;
  if (const Result<void> written = writer_(path, bytes); !written)
    throw SiteWriteFailure("The web page " + path +
                           " could not be written: " + written.failure().text);
  outcome_.files.push_back(name);
}

void SiteGenerator::step() {
  // With 524 steps expected, the 131st reports 25 percent. The steps go on counting past the
  // estimate, but the figure passed on stays at 100.
  ++stepsDone_;
  if (progress_) progress_(std::min(stepsDone_ * 100 / steps_, 100));
}

}  // namespace

// Each call makes a new generator, so nothing carries over between generations except what is in
// outcome. A SiteWriteFailure passes through to the caller, with outcome holding what was done up
// to then.
void writeSitePages(Database& db, const SiteRequest& request, const ProgressSink& progress,
                    const SiteFileWriter& writeFile, SiteOutcome& outcome) {
  SiteGenerator(db, request, progress, writeFile, outcome).run();
}

}  // namespace ovalbook
