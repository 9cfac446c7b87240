#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "stats/chart_data.h"
#include "stats/report_request.h"
#include "store/database.h"
#include "store/point_system.h"
#include "store/records.h"
#include "store/text_encoding.h"

namespace ovalbook {

// What the titles of a player's two charts say: his name (at the chosen ground) and the chosen
// grade and Vs club, in the encoding of the database's texts.
struct ChartCaption {
  std::string playerLine;
  std::string filterLine;
  TextEncoding encoding = TextEncoding::Windows1252;
};

// What one player's two charts are drawn from, gathered as a walk meets his scorecard rows in
// match order: the earliest rows by date for the bars, the totals of each score type for the
// pie. The one-player charts and the set of many players' charts both build from it, so the two
// cannot draw a player differently.
class ChartRows {
 public:
  // length: the most bars the chart shows (see chartLength).
  explicit ChartRows(int length);

  static ChartCaption caption(const Database& db, const PlayerRecord& player,
                              const ReportRequest& request);

  void add(const std::string& dateKey, const ScorecardRow& row, const PointSystem& points);

  // The bars, in date order and matches of one date in the order they were met.
  BarChartData barChart(const ChartCaption& caption);
  PieChartData pieChart(const ChartCaption& caption) const;

 private:
  struct Kept {
    std::string dateKey;
    float points = 0;
  };
  std::size_t length_;
  // Never more than twice the length: the rows beyond the earliest length are let go in
  // batches, so a long career costs neither memory nor an insertion per row.
  std::vector<Kept> kept_;
  std::int64_t tries_ = 0;
  std::int64_t penalties_ = 0;
  std::int64_t conversions_ = 0;
  std::int64_t dropGoals_ = 0;

  void keepEarliest();
};

}  // namespace ovalbook
