#include "site/site_generator.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "matches/calendar_date.h"
#include "matches/match_report_data.h"
#include "reference/lookups.h"
#include "report/match_report.h"
#include "report/report_renderer.h"
#include "site/site_names.h"
#include "site/site_page_renderer.h"
#include "stats/filter_heading.h"
#include "stats/individual_report.h"
#include "store/formatting.h"
#include "store/records.h"
#include "store/safe_file.h"

namespace ovalbook {

namespace {

// A ranked or team report of a section: its type, the name part of its file and its link text.
struct SectionReport {
  ReportType type;
  const char* page;
  const char* linkText;
};

constexpr SectionReport kPointsReports[] = {
    {ReportType::MostPoints, "points", "Most points"},
    {ReportType::MostTries, "tries", "Most tries"},
    {ReportType::MostGoalKicks, "goals", "Most goal kicks"},
    {ReportType::MostMatches, "appearances", "Most matches played"},
};
constexpr SectionReport kResults{ReportType::MatchResults, "results", "Match results"};
constexpr SectionReport kLadder{ReportType::CompetitionTable, "ladder", "Competition ladder"};
constexpr SectionReport kYoungest{ReportType::YoungestPlayers, "young", "Youngest players"};

struct Link {
  std::string page;
  std::string text;
};

// The pages centre their body; the list is centred as one block so that each bullet stays
// beside its link.
std::string linkList(const std::vector<Link>& links) {
  std::string markup = "<ul style=\"display: inline-block; text-align: left\">";
  for (const Link& link : links) {
    markup += "\r\n<li><a href=\"" + htmlEscaped(link.page) + "\">" + htmlEscaped(link.text) +
              "</a></li>";
  }
  return markup + "\r\n</ul>";
}

std::string navigation(const std::vector<Link>& links) {
  std::string markup = "<p>";
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (i > 0) markup += " | ";
    markup +=
        "<a href=\"" + htmlEscaped(links[i].page) + "\">" + htmlEscaped(links[i].text) + "</a>";
  }
  return markup + "</p>";
}

// A web address from the settings is linked only when it is one: "javascript:" and the like
// must not become a link on every visitor's screen.
bool isWebAddress(std::string_view text) {
  return text.starts_with("http://") || text.starts_with("https://");
}

std::string settingText(const std::string& field) {
  if (field.empty() || field.front() == '\0') return "";
  return trim(field.substr(0, field.find('\0')));
}

class SiteGenerator {
 public:
  SiteGenerator(Database& db, const SiteRequest& request, ChartImageWriter* charts,
                const ProgressSink& progress, const SiteFileWriter& writer, SiteOutcome& outcome)
      : db_(db),
        request_(request),
        charts_(charts),
        progress_(progress),
        writer_(writer),
        outcome_(outcome),
        names_(outcome.prefix) {}

  void run();

 private:
  // The pages of the whole site (grade 0) or of one grade; the links they make.
  std::vector<Link> writeSection(const ReportRequest& request, int grade, const Link& up);
  std::optional<Link> writeReportPage(const ReportRequest& request, const SectionReport& report,
                                      int grade, const std::vector<Link>& nav);
  std::optional<Link> writePlayers(const std::vector<Link>& nav);
  std::string chartMarkup(int player);
  void writeMatchPages(const ReportDocument& results, const std::vector<Link>& nav);
  void writeHome(const std::vector<Link>& links);
  void writeGradeHome(int grade, const ReportRequest& request, const std::vector<Link>& links);
  ReportRequest requestFor(ReportType type) const;
  SitePageFrame pageFrame() const;
  ReportRequest gradeRequest(int grade) const;
  void writeFile(const std::string& name, std::string_view bytes);
  void step();

  Database& db_;
  const SiteRequest& request_;
  ChartImageWriter* charts_;
  const ProgressSink& progress_;
  const SiteFileWriter& writer_;
  SiteOutcome& outcome_;
  SiteNames names_;
  std::set<int> matchPagesWritten_;
  int steps_ = 0;
  int stepsDone_ = 0;
};

void SiteGenerator::run() {
  const SitePages& pages = request_.pages;
  const int players = pages.players ? db_.recordCount(TableKind::Players) : 0;
  const int matches = pages.matches ? db_.recordCount(TableKind::Matches) : 0;
  steps_ = std::max(players + matches + 16, 1);

  const Link home{names_.home(), "Home"};
  std::vector<Link> links;
  if (std::optional<Link> index = writePlayers({home})) links.push_back(*index);
  std::vector<Link> section = writeSection(request_.report, request_.report.gradeFilter, home);
  links.insert(links.end(), section.begin(), section.end());

  if (pages.perGrade && request_.report.gradeFilter == 0) {
    const std::vector<GradeRecord> grades = db_.readAll<GradeRecord>();
    for (std::size_t i = 0; i < grades.size(); ++i) {
      if (isFreedName(grades[i].name())) continue;
      const int grade = static_cast<int>(i) + 1;
      const ReportRequest request = gradeRequest(grade);
      const std::string name = trimRight(grades[i].name());
      const Link gradeHome{names_.gradeHome(grade), name};
      writeGradeHome(grade, request, writeSection(request, grade, gradeHome));
      links.push_back(gradeHome);
      outcome_.gradeHomePages.emplace_back(name, gradeHome.page);
    }
  }
  writeHome(links);
  if (progress_) progress_(0);
}

SitePageFrame SiteGenerator::pageFrame() const {
  SitePageFrame frame;
  frame.headerFile = request_.headerFile;
  frame.markupComment = request_.markupComment;
  return frame;
}

ReportRequest SiteGenerator::requestFor(ReportType type) const {
  ReportRequest request = request_.report;
  request.reportType = type;
  return request;
}

ReportRequest SiteGenerator::gradeRequest(int grade) const {
  ReportRequest request = request_.report;
  request.gradeFilter = grade;
  return request;
}

std::vector<Link> SiteGenerator::writeSection(const ReportRequest& request, int grade,
                                              const Link& up) {
  const SitePages& pages = request_.pages;
  const Link home{names_.home(), "Home"};
  std::vector<Link> nav{home};
  if (grade != request_.report.gradeFilter) nav.push_back(up);
  std::vector<Link> links;
  auto add = [&](const SectionReport& report) {
    if (std::optional<Link> link = writeReportPage(request, report, grade, nav))
      links.push_back(*link);
  };
  if (pages.matches) add(kResults);
  if (pages.ladder && grade > 0) add(kLadder);
  if (pages.points)
    for (const SectionReport& report : kPointsReports) add(report);
  if (pages.youngest) add(kYoungest);
  return links;
}

std::optional<Link> SiteGenerator::writeReportPage(const ReportRequest& base,
                                                   const SectionReport& section, int grade,
                                                   const std::vector<Link>& nav) {
  ReportRequest request = base;
  request.reportType = section.type;
  ReportDocument report;
  // A report the settings cannot give (points with no point system) is left out of the site.
  if (!runStatistics(db_, request, report)) return std::nullopt;
  step();
  const std::string page = grade == request_.report.gradeFilter
                               ? names_.sectionPage(0, section.page)
                               : names_.sectionPage(grade, section.page);
  SitePageFrame frame = pageFrame();
  frame.navigation = navigation(nav);
  if (section.type == ReportType::MatchResults && request_.pages.matches) {
    writeMatchPages(report, {nav.front(), Link{page, section.linkText}});
    frame.recordLink = [this](const RecordNumbers& row) {
      return row.match > 0 ? names_.match(row.match) : std::string();
    };
  }
  writeFile(page, renderSitePage(report, frame));
  return Link{page, section.linkText};
}

void SiteGenerator::writeMatchPages(const ReportDocument& results, const std::vector<Link>& nav) {
  SitePageFrame frame = pageFrame();
  frame.navigation = navigation(nav);
  for (const ReportDocument::Part& part : results.parts()) {
    const int match = part.records.match;
    if (match < 1 || !matchPagesWritten_.insert(match).second) continue;
    ReportDocument report;
    report.setToday(request_.report.today);
    writeMatchReport(db_, storedMatchReportData(db_, match), report);
    writeFile(names_.match(match), renderSitePage(report, frame));
    step();
  }
}

std::optional<Link> SiteGenerator::writePlayers(const std::vector<Link>& nav) {
  if (!request_.pages.players) return std::nullopt;
  const ReportRequest& r = request_.report;
  const std::vector<PlayerRecord> players = db_.readAll<PlayerRecord>();
  std::vector<std::pair<std::string, int>> listed;
  for (std::size_t i = 0; i < players.size(); ++i) {
    const PlayerRecord& player = players[i];
    if (isFreedName(player.reportName())) continue;
    if (r.clubFilter > 0 && player.club() != r.clubFilter) continue;
    listed.emplace_back(listName(player), static_cast<int>(i) + 1);
  }
  std::stable_sort(listed.begin(), listed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

  ReportDocument index;
  index.setPageSettings(db_.header);
  index.setToday(r.today);
  index.writeTitle("Players",
                   filterHeading(namesOf(db_), headingFilters(r, false), r.dateFrom, r.dateTo));
  index.writeHeading("Name                                               Club");
  std::vector<int> numbers;
  for (const auto& [name, n] : listed) {
    const int club = players[static_cast<std::size_t>(n - 1)].club();
    ReportRow row;
    row.add(textCell(name, 50, CellFit::Column))
        .add(spaced(textCell(entityName(db_, kClubName, club)), 1));
    row.records.player = n;
    index.writeRow(row);
    numbers.push_back(n);
  }
  index.endPage(kInHtml);

  std::vector<Link> playerNav = nav;
  playerNav.push_back(Link{names_.players(), "Players"});
  SitePageFrame frame = pageFrame();
  frame.navigation = navigation(playerNav);
  // Every player's record from one walk over the matches, not one walk per player.
  writeIndividualReports(db_, requestFor(ReportType::IndividualCompleteStats), numbers,
                         [&](int player, const ReportDocument& report) {
                           frame.body = chartMarkup(player);
                           writeFile(names_.player(player), renderSitePage(report, frame));
                           step();
                         });

  SitePageFrame indexFrame = pageFrame();
  indexFrame.navigation = navigation(nav);
  indexFrame.recordLink = [this](const RecordNumbers& row) {
    return row.player > 0 ? names_.player(row.player) : std::string();
  };
  writeFile(names_.players(), renderSitePage(index, indexFrame));
  return Link{names_.players(), "Players"};
}

std::string SiteGenerator::chartMarkup(int player) {
  const SitePages& pages = request_.pages;
  if (charts_ == nullptr || (!pages.barCharts && !pages.pieCharts)) return "";
  const bool large = db_.header.htmlLargeCharts() != 0;
  const int width = large ? kLargeChartWidth : kChartPictureWidth;
  const int height = large ? kLargeChartHeight : kChartPictureHeight;
  ReportRequest request = requestFor(ReportType::IndividualCompleteStats);
  request.reportPlayer = player;
  std::string markup;
  auto picture = [&](const std::string& name, const std::string& bytes, const char* alt) {
    if (bytes.empty()) return;
    writeFile(name, bytes);
    outcome_.pictures = true;
    markup += "<p><img src=\"" + name + "\" width=" + std::to_string(width) +
              " height=" + std::to_string(height) + " alt=\"" + alt + "\"></p>\r\n";
  };
  if (pages.barCharts) {
    auto data = barChartData(db_, request, request_.chartLengthText);
    if (data.ok() && !data->bars.empty())
      picture(names_.barChart(player), charts_->barChartJpeg(data.value(), width, height),
              "Points per match");
  }
  if (pages.pieCharts) {
    auto data = pieChartData(db_, request);
    if (data.ok() && !data->slices.empty())
      picture(names_.pieChart(player), charts_->pieChartJpeg(data.value(), width, height),
              "Score types");
  }
  if (!markup.empty() && markup.ends_with("\r\n")) markup.resize(markup.size() - 2);
  return markup;
}

void SiteGenerator::writeGradeHome(int grade, const ReportRequest& request,
                                   const std::vector<Link>& links) {
  const ReportRequest& r = request;
  ReportDocument page;
  page.setPageSettings(db_.header);
  page.setToday(r.today);
  HeadingFilters filters = headingFilters(r, false);
  filters.grade = grade;
  page.writeTitle(trimRight(entityName(db_, kGradeName, grade)),
                  filterHeading(namesOf(db_), filters, r.dateFrom, r.dateTo));
  page.endPage(kInHtml);
  SitePageFrame frame = pageFrame();
  frame.navigation = navigation({Link{names_.home(), "Home"}});
  frame.body = linkList(links);
  writeFile(names_.gradeHome(grade), renderSitePage(page, frame));
}

void SiteGenerator::writeHome(const std::vector<Link>& links) {
  const ReportRequest& r = request_.report;
  ReportDocument page;
  page.setPageSettings(db_.header);
  page.setToday(r.today);
  std::string title = settingText(db_.header.databaseTitle());
  if (title.empty()) title = "Statistics";
  page.writeTitle(title,
                  filterHeading(namesOf(db_), headingFilters(r, false), r.dateFrom, r.dateTo));
  page.endPage(kInHtml);
  SitePageFrame frame = pageFrame();
  const std::string clubSite = settingText(db_.header.htmlHomePageUrl());
  if (isWebAddress(clubSite)) frame.navigation = navigation({Link{clubSite, "Club home page"}});
  frame.body = linkList(links);
  writeFile(names_.home(), renderSitePage(page, frame));
  outcome_.homePage = names_.home();
}

void SiteGenerator::writeFile(const std::string& name, std::string_view bytes) {
  const std::string path = outcome_.folder + name;
  if (const Result<void> written = writer_(path, bytes); !written)
    throw SiteWriteFailure("The web page " + path +
                           " could not be written: " + written.failure().text);
  outcome_.files.push_back(name);
}

void SiteGenerator::step() {
  ++stepsDone_;
  if (progress_) progress_(std::min(stepsDone_ * 100 / steps_, 100));
}

}  // namespace

void writeSitePages(Database& db, const SiteRequest& request, ChartImageWriter* charts,
                    const ProgressSink& progress, const SiteFileWriter& writeFile,
                    SiteOutcome& outcome) {
  SiteGenerator(db, request, charts, progress, writeFile, outcome).run();
}

}  // namespace ovalbook
