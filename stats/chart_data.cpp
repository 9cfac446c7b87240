/*
 * Gathers one player's scorecard rows into the data behind his bar and pie charts, and supplies
 * the small texts that go with them. Both charts take the same path: the player's record is read,
 * a walk over the matches feeds the qualifying rows to a ChartRows, and that object then gives the
 * finished chart. Each chart has two public forms over one shared maker, without a run control or
 * with the caller's.
 */
#include "stats/chart_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>
#include <utility>

#include "stats/chart_rows.h"
#include "stats/player_rows.h"
#include "store/formatting.h"
#include "store/point_system.h"
#include "store/records.h"
#include "store/store_error.h"

namespace ovalbook {

namespace {

// The player record, or nothing when the request names no player of the table.
std::optional<PlayerRecord> chosenPlayer(const Database& db, const ReportRequest& request) {
  // Record numbers start at 1 and the count itself is the last valid one, so the read below is
  // reached only with a number inside the table.
  if (request.reportPlayer < 1 || request.reportPlayer > db.recordCount(TableKind::Players))
    return std::nullopt;
  return db.readRecord<PlayerRecord>(request.reportPlayer);
}

// The chosen player's qualifying rows, gathered for his charts.
ChartRows chartRowsOf(const Database& db, const ReportRequest& request, int length,
                      RunControl* control) {
  ChartRows rows(length);
  const PointSystem points(db.header);
  PlayerRows::walk(
      db, request, {},
      [&](const MatchView&, const std::string& key, int, const ScorecardRow& row) {
        rows.add(key, row, points);
      },
      control);
  return rows;
}

Message noPlayerMessage() {
  return criticalMessage("Select a player first");
}

}  // namespace

int chartLength(std::string_view chartLengthText) {
  // Halves round to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
  const double value = std::nearbyint(numericValue(chartLengthText));
  // Written as a negated comparison so that a NaN, which fails every comparison, also ends at the
  // minimum.
  if (!(value >= kMinChartLength)) return kMinChartLength;
  // The upper limit is applied while the value is still a double, because converting one too large
  // for an int is undefined; 1e12 gives 500.
  return static_cast<int>(std::min<double>(value, kMaxChartLength));
}

// The highest threshold is tested first, so each line needs only its lower bound: 19.5 fails the
// first test and takes the second colour. The 0.1 of a scoreless row falls through to the last.
// The SVG legend finds its colours by passing the lowest points of each band here, so thresholds
// changed here must change there too.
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
  // An empty optional is a successful result without a chart, so callers must test the Result
  // first and then the optional.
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
  // The walk starts only once the player is known, so a request without one costs no pass over the
  // matches.
  ChartRows rows = chartRowsOf(db, request, chartLength(chartLengthText), control);
  return rows.barChart(ChartRows::caption(db, *player, request));
}

Result<PieChartData> makePieChart(const Database& db, const ReportRequest& request,
                                  RunControl* control) {
  std::optional<PlayerRecord> player = chosenPlayer(db, request);
  if (!player) return noPlayerMessage();
  // The pie needs only the totals; one bar is as many as it keeps.
  const ChartRows rows = chartRowsOf(db, request, kMinChartLength, control);
  return rows.pieChart(ChartRows::caption(db, *player, request));
}

}  // namespace

Result<BarChartData> barChartData(const Database& db, const ReportRequest& request,
                                  std::string_view chartLengthText) {
  // Nothing is caught on this path, so an error thrown while reading reaches the caller.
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
  // The division relies on a total above 0, which holds while only slices above 0 are stored.
  const double share =
      static_cast<double>(pie.slices[slice].value) * 100.0 / static_cast<double>(total);
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", share);
  std::string figure = text;
  // The decimal point stops the trimming, so whole figures keep their own zeros: 5 of 8 goes from
  // 62.50 to 62.5, and 1 of 1 from 100.00 to "100.", which then loses its point.
  figure.erase(figure.find_last_not_of('0') + 1);
  if (figure.back() == '.') figure.pop_back();
  return pie.slices[slice].label + " " + figure + "%";
}

}  // namespace ovalbook
