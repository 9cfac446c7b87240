#include "stats/chart_rows.h"

#include <algorithm>

#include "stats/filter_heading.h"
#include "store/formatting.h"

namespace ovalbook {

namespace {

// A row that scored nothing still shows as a sliver, so the match is seen on the chart.
constexpr float kScorelessBar = 0.1F;

// A run of rows this long is sorted and cut at least, so that short careers are never sorted
// twice.
constexpr std::size_t kSmallestBatch = 64;

}  // namespace

ChartRows::ChartRows(int length) : length_(static_cast<std::size_t>(std::max(length, 0))) {}

ChartCaption ChartRows::caption(const Database& db, const PlayerRecord& player,
                                const ReportRequest& request) {
  const NameSource names = namesOf(db);
  ChartCaption caption;
  caption.playerLine = trimRight(player.reportName());
  if (request.groundFilter > 0)
    caption.playerLine += " at " + chosenName(names, FilterList::Ground, request.groundFilter);
  caption.filterLine = request.gradeFilter > 0
                           ? chosenName(names, FilterList::Grade, request.gradeFilter)
                           : "All Grades";
  if (request.opposingClubFilter > 0)
    caption.filterLine +=
        " Vs " + chosenName(names, FilterList::OpposingClub, request.opposingClubFilter);
  caption.encoding = db.header.textEncoding();
  return caption;
}

void ChartRows::add(const std::string& dateKey, const ScorecardRow& row,
                    const PointSystem& points) {
  tries_ += row.tries;
  penalties_ += row.penaltyGoals;
  conversions_ += row.conversions;
  dropGoals_ += row.dropGoals;
  float p = points.wholePointsOf(row);
  if (p == 0) p = kScorelessBar;
  kept_.push_back({dateKey, p});
  if (kept_.size() >= std::max(2 * length_, kSmallestBatch)) keepEarliest();
}

// A stable sort keeps rows of one date in walk order: the rows kept from earlier batches were
// met before every row added since, so sorting them together orders them as one sort of all.
void ChartRows::keepEarliest() {
  std::stable_sort(kept_.begin(), kept_.end(),
                   [](const Kept& a, const Kept& b) { return a.dateKey < b.dateKey; });
  if (kept_.size() > length_) kept_.resize(length_);
}

BarChartData ChartRows::barChart(const ChartCaption& caption) {
  keepEarliest();
  BarChartData chart;
  chart.titles = {"Points Scored by " + caption.playerLine, caption.filterLine};
  chart.encoding = caption.encoding;
  chart.leftAxisTitle = "Points";
  chart.bottomAxisTitle = "Year";
  chart.bars.reserve(kept_.size());
  chart.runningAverage.reserve(kept_.size());
  float total = 0;
  std::string previousYear;
  for (std::size_t i = 0; i < kept_.size(); ++i) {
    const std::string year = kept_[i].dateKey.substr(0, 4);
    ChartBar bar;
    bar.dateKey = kept_[i].dateKey;
    bar.points = kept_[i].points;
    if (i == 0 || year != previousYear)
      bar.label = year.size() >= 2 ? year.substr(year.size() - 2) : year;
    bar.colour = barColour(bar.points);
    previousYear = year;
    if (bar.points >= 1) total += bar.points;
    chart.bars.push_back(std::move(bar));
    chart.runningAverage.push_back(total / static_cast<float>(i + 1));
  }
  return chart;
}

PieChartData ChartRows::pieChart(const ChartCaption& caption) const {
  PieChartData pie;
  pie.titles = {"Score Types for " + caption.playerLine, caption.filterLine};
  pie.encoding = caption.encoding;
  const PieSlice candidates[] = {
      {"Drop Goals", dropGoals_, {255, 255, 0}},
      {"Conversions", conversions_, {255, 0, 255}},
      {"Penalties", penalties_, {0, 255, 0}},
      {"Tries", tries_, {255, 0, 0}},
  };
  for (const PieSlice& slice : candidates)
    if (slice.value > 0) pie.slices.push_back(slice);
  return pie;
}

}  // namespace ovalbook
