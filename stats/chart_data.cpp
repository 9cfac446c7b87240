#include "stats/chart_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>
#include <utility>

#include "stats/filter_heading.h"
#include "stats/player_rows.h"
#include "store/formatting.h"
#include "store/point_system.h"
#include "store/records.h"
#include "store/store_error.h"

namespace ovalbook {

namespace {

constexpr float kScorelessBar = 0.1F;

std::string playerLine(const Database& db, const PlayerRecord& player, const ReportRequest& r) {
  std::string line = trimRight(player.reportName());
  if (r.groundFilter > 0)
    line += " at " + chosenName(namesOf(db), FilterList::Ground, r.groundFilter);
  return line;
}

std::string filterLine(const Database& db, const ReportRequest& r) {
  const NameSource names = namesOf(db);
  std::string line =
      r.gradeFilter > 0 ? chosenName(names, FilterList::Grade, r.gradeFilter) : "All Grades";
  if (r.opposingClubFilter > 0)
    line += " Vs " + chosenName(names, FilterList::OpposingClub, r.opposingClubFilter);
  return line;
}

// One scorecard row of the player that passes the filters.
struct QualifyingRow {
  std::string dateKey;
  ScorecardRow row;
};

// The player's rows in match record order, then slot and row order.
std::vector<QualifyingRow> qualifyingRows(const Database& db, const ReportRequest& request,
                                          RunControl* control) {
  std::vector<QualifyingRow> rows;
  PlayerRows::walk(
      db, request, {},
      [&](const MatchView&, const std::string& key, int, const ScorecardRow& row) {
        rows.push_back({key, row});
      },
      control);
  return rows;
}

// The player record, or nothing when the request names no player of the table.
std::optional<PlayerRecord> chosenPlayer(const Database& db, const ReportRequest& request) {
  if (request.reportPlayer < 1 || request.reportPlayer > db.recordCount(TableKind::Players))
    return std::nullopt;
  return db.readRecord<PlayerRecord>(request.reportPlayer);
}

Message noPlayerMessage() {
  return criticalMessage("Select a player first");
}

// Bars in date order, matches of one date in the order they were met. The list keeps one pair
// more than the chart shows; a pair later than all of a full list is not kept.
std::vector<QualifyingRow> earliestRows(const std::vector<QualifyingRow>& rows, int length,
                                        const HeaderRecord& settings, std::vector<float>& points) {
  const std::size_t capacity = static_cast<std::size_t>(length) + 1;
  std::vector<std::pair<QualifyingRow, float>> kept;
  const PointSystem pointSystem(settings);
  for (const QualifyingRow& row : rows) {
    float p = pointSystem.wholePointsOf(row.row);
    if (p == 0) p = kScorelessBar;
    auto later = std::find_if(kept.begin(), kept.end(),
                              [&](const auto& k) { return k.first.dateKey > row.dateKey; });
    if (later == kept.end() && kept.size() >= capacity) continue;
    kept.insert(later, {row, p});
    if (kept.size() > capacity) kept.pop_back();
  }
  if (kept.size() > static_cast<std::size_t>(length)) kept.resize(static_cast<std::size_t>(length));
  std::vector<QualifyingRow> result;
  for (auto& [row, p] : kept) {
    result.push_back(row);
    points.push_back(p);
  }
  return result;
}

}  // namespace

int chartLength(std::string_view chartLengthText) {
  const double value = std::nearbyint(numericValue(chartLengthText));
  if (!(value >= kMinChartLength)) return kMinChartLength;
  return static_cast<int>(std::min<double>(value, kMaxChartLength));
}

ChartColour barColour(float points) {
  if (points >= 20) return {0, 255, 0};
  if (points >= 12) return {255, 0, 0};
  if (points >= 6) return {0, 0, 255};
  if (points >= 1) return {192, 192, 192};
  return {0, 128, 0};
}

namespace {

// A chart made where a cancel can stop it: nothing when it did, and a working file that cannot
// be read as the message the window shows.
template <typename Chart, typename Make>
Result<std::optional<Chart>> cancellableChart(const Make& make) {
  try {
    Result<Chart> chart = make();
    if (!chart) return chart.failure();
    return std::optional<Chart>(std::move(chart).value());
  } catch (const RunCancelled&) {
    return std::optional<Chart>();
  } catch (const StoreError& e) {
    return criticalMessage(std::string("The chart could not be drawn: ") + e.what());
  }
}

Result<BarChartData> makeBarChart(const Database& db, const ReportRequest& request,
                                  std::string_view chartLengthText, RunControl* control) {
  std::optional<PlayerRecord> player = chosenPlayer(db, request);
  if (!player) return noPlayerMessage();
  BarChartData chart;
  chart.titles = {"Points Scored by " + playerLine(db, *player, request), filterLine(db, request)};
  chart.encoding = db.header.textEncoding();
  chart.leftAxisTitle = "Points";
  chart.bottomAxisTitle = "Year";

  std::vector<float> points;
  const std::vector<QualifyingRow> rows = earliestRows(
      qualifyingRows(db, request, control), chartLength(chartLengthText), db.header, points);
  float total = 0;
  std::string previousYear;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string year = rows[i].dateKey.substr(0, 4);
    ChartBar bar;
    bar.dateKey = rows[i].dateKey;
    bar.points = points[i];
    if (i == 0 || year != previousYear)
      bar.label = year.size() >= 2 ? year.substr(year.size() - 2) : year;
    bar.colour = barColour(bar.points);
    previousYear = year;
    chart.bars.push_back(bar);
    if (bar.points >= 1) total += bar.points;
    chart.runningAverage.push_back(total / static_cast<float>(i + 1));
  }
  return chart;
}

Result<PieChartData> makePieChart(const Database& db, const ReportRequest& request,
                                  RunControl* control) {
  std::optional<PlayerRecord> player = chosenPlayer(db, request);
  if (!player) return noPlayerMessage();
  PieChartData pie;
  pie.titles = {"Score Types for " + playerLine(db, *player, request), filterLine(db, request)};
  pie.encoding = db.header.textEncoding();

  std::int64_t tries = 0, penalties = 0, conversions = 0, dropGoals = 0;
  for (const QualifyingRow& q : qualifyingRows(db, request, control)) {
    tries += q.row.tries;
    penalties += q.row.penaltyGoals;
    conversions += q.row.conversions;
    dropGoals += q.row.dropGoals;
  }
  const PieSlice candidates[] = {
      {"Drop Goals", dropGoals, {255, 255, 0}},
      {"Conversions", conversions, {255, 0, 255}},
      {"Penalties", penalties, {0, 255, 0}},
      {"Tries", tries, {255, 0, 0}},
  };
  for (const PieSlice& slice : candidates)
    if (slice.value > 0) pie.slices.push_back(slice);
  return pie;
}

}  // namespace

Result<BarChartData> barChartData(const Database& db, const ReportRequest& request,
                                  std::string_view chartLengthText) {
  return makeBarChart(db, request, chartLengthText, nullptr);
}

Result<PieChartData> pieChartData(const Database& db, const ReportRequest& request) {
  return makePieChart(db, request, nullptr);
}

Result<std::optional<BarChartData>> barChartData(const Database& db, const ReportRequest& request,
                                                 std::string_view chartLengthText,
                                                 RunControl& control) {
  return cancellableChart<BarChartData>(
      [&] { return makeBarChart(db, request, chartLengthText, &control); });
}

Result<std::optional<PieChartData>> pieChartData(const Database& db, const ReportRequest& request,
                                                 RunControl& control) {
  return cancellableChart<PieChartData>([&] { return makePieChart(db, request, &control); });
}

FileDialogRequest chartSaveDialog() {
  FileDialogRequest request;
  request.title = "Save Graph";
  request.filter = "Bitmap Files (*.jpg)|*.jpg";
  request.confirmOverwrite = true;
  return request;
}

std::string chartPictureName(std::string chosen) {
  if (chosen.find('.') == std::string::npos) chosen += ".jpg";
  return chosen;
}

Message chartSavedMessage() {
  return plainMessage("Graph has been saved");
}

std::string sliceMark(const PieChartData& pie, std::size_t slice) {
  if (slice >= pie.slices.size()) return {};
  const std::int64_t total =
      std::accumulate(pie.slices.begin(), pie.slices.end(), std::int64_t{0},
                      [](std::int64_t sum, const PieSlice& s) { return sum + s.value; });
  const double share =
      static_cast<double>(pie.slices[slice].value) * 100.0 / static_cast<double>(total);
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", share);
  std::string figure = text;
  figure.erase(figure.find_last_not_of('0') + 1);
  if (figure.back() == '.') figure.pop_back();
  return pie.slices[slice].label + " " + figure + "%";
}

}  // namespace ovalbook
