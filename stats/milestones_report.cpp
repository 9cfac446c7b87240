#include "stats/milestones_report.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "stats/appearance_walk.h"
#include "stats/player_totals.h"
#include "stats/ranked_reports.h"
#include "stats/record_table.h"
#include "stats/top_list.h"
#include "store/whole_points.h"

namespace ovalbook {

namespace {

constexpr std::array<RecordColumn, 13> kColumns = {{{"#", 5},
                                                    {"Player", 19},
                                                    {"Matches", 8},
                                                    {"Reached", 8},
                                                    {"Reached On", 12},
                                                    {"Next Matches", 13},
                                                    {"To Go", 6},
                                                    {"Tries", 6},
                                                    {"Next Tries", 11},
                                                    {"Tries To Go", 12},
                                                    {"Points", 8},
                                                    {"Next Points", 12},
                                                    {"Points To Go", 12}}};

int widthOf(std::size_t column) {
  return kColumns[column].width;
}

constexpr std::int64_t kMatchStep = 50;
constexpr std::int64_t kTryStep = 25;
constexpr double kPointStep = 100;

// The first multiple of step above value, for a history that may hold any number.
std::int64_t nextMultiple(std::int64_t value, std::int64_t step) {
  std::int64_t below = value / step;
  if (value % step != 0 && value < 0) --below;
  return (below + 1) * step;
}

// A player's career as the ranked reports count it, and the match of the appearance that last
// made his matches a multiple of 50.
struct Career {
  PlayerTotals totals;
  int reachedIn = 0;  // match record number; 0 while no appearance reached a milestone

  void add(const Appearance& a) {
    totals.addRow(a.scores, 0);
    if (totals.matches > 0 && totals.matches % kMatchStep == 0) reachedIn = a.match;
  }
};

// The next hundred of a player's whole points and how far off it is; nothing for points that
// are no number or beyond every number.
struct PointsAhead {
  std::optional<double> next;
  std::optional<double> toGo;
};

PointsAhead pointsAhead(float points) {
  const double whole = wholePoints(points);
  if (!std::isfinite(whole)) return {};
  const double next = (std::floor(whole / kPointStep) + 1) * kPointStep;
  return {next, next - whole};
}

ReportCell pointsCell(const std::optional<double>& value, int width) {
  return value ? doubleCell(*value, NumberForm::Trimmed, width, CellFit::Place) : emptyCell(width);
}

ReportRow placeRow(const ScanContext& context, int player, const Career& career, float points,
                   const PointsAhead& ahead) {
  const RunTables& tables = context.tables();
  const PlayerTotals& t = career.totals;
  const std::int64_t reached = t.matches / kMatchStep * kMatchStep;
  const std::int64_t nextMatches = nextMultiple(t.matches, kMatchStep);
  const std::int64_t nextTries = nextMultiple(t.tries, kTryStep);
  ReportRow row;
  row.cells.reserve(kColumns.size());
  row.add(spaced(textCell(tables.player(player).storedReportName(), widthOf(1) - 1, CellFit::Cut),
                 0, 1))
      .add(recordCount(t.matches, widthOf(2)))
      .add(reached > 0 ? recordCount(reached, widthOf(3)) : emptyCell(widthOf(3)))
      .add(reached > 0 && career.reachedIn > 0
               ? recordDate(tables.match(career.reachedIn).datePlayed(), widthOf(4))
               : emptyCell(widthOf(4)))
      .add(recordCount(nextMatches, widthOf(5)))
      .add(recordCount(nextMatches - t.matches, widthOf(6)))
      .add(recordCount(t.tries, widthOf(7)))
      .add(recordCount(nextTries, widthOf(8)))
      .add(recordCount(nextTries - t.tries, widthOf(9)))
      .add(floatCell(points, NumberForm::Trimmed, widthOf(10), CellFit::Place))
      .add(pointsCell(ahead.next, widthOf(11)))
      .add(pointsCell(ahead.toGo, widthOf(12)));
  endRecordRow(row);
  row.records.player = player;
  return row;
}

}  // namespace

void writeMilestonesReport(const ScanContext& context, ReportDocument& report) {
  const RunTables& tables = context.tables();
  const int players = tables.playerCount();
  std::vector<Career> careers(static_cast<std::size_t>(players) + 1);
  // History first, as the career reports start a career with it.
  if (context.request().includeHistory)
    for (int p = 1; p <= players; ++p)
      if (!tables.player(p).storedReportName().starts_with('#'))
        careers[static_cast<std::size_t>(p)].totals = PlayerTotals::fromHistory(tables.player(p));
  const DateSpan dates = walkAppearances(context, [&](const Appearance& a) {
    careers[static_cast<std::size_t>(a.scores.player)].add(a);
  });

  // Nearest to the next 50 matches first, then nearest to the next hundred points; players
  // equal in both stay in record order.
  TopList list(context.request().reportLength);
  for (int p = 1; p <= players; ++p) {
    const Career& career = careers[static_cast<std::size_t>(p)];
    if (career.totals.matches < 1 || tables.player(p).active() != 1 || !playerOffered(context, p))
      continue;
    const float points = totalPoints(context.points(), career.totals);
    const PointsAhead ahead = pointsAhead(points);
    // The list keeps scores above -1: how far past the last milestone, rather than how far off
    // the next one.
    const auto score = static_cast<float>(
        kMatchStep - (nextMultiple(career.totals.matches, kMatchStep) - career.totals.matches));
    const float tie = ahead.toGo ? static_cast<float>(kPointStep - *ahead.toGo) : -1.0f;
    if (list.wouldEnter(score, tie))
      list.enter(score, p, placeRow(context, p, career, points, ahead), tie);
  }

  report.writeTitle("Milestones", rankedSubtitle(context, dates));
  writeRecordHeading(report, kColumns);
  writeRecordPlaces(report, list);
}

}  // namespace ovalbook
