/*
 * Charts many players from a single walk over the scorecards, then hands the charts out by player
 * number. gather gives each valid listed player a slot, sends his rows to the accumulator in that
 * slot and turns the accumulators into charts at the end. The same slot indexes bars_ and pies_,
 * so both must be filled in slot order.
 */
#include "stats/chart_set.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "stats/chart_rows.h"
#include "stats/player_rows.h"
#include "store/point_system.h"
#include "store/records.h"

namespace ovalbook {

ChartSet ChartSet::gather(const Database& db, const ReportRequest& request,
                          std::string_view chartLengthText, const std::vector<int>& players,
                          RunControl* control) {
  ChartSet set;
  const int count = std::max(db.recordCount(TableKind::Players), 0);
  set.slotOfPlayer_.assign(static_cast<std::size_t>(count) + 1, -1);
  std::vector<int> listed;
  for (int player : players) {
    // Numbers outside the table and repeats are skipped: with 10 players, the list 7, 12, 3, 7
    // gives player 7 slot 0 and player 3 slot 1.
    if (player < 1 || player > count || set.slotOfPlayer_[static_cast<std::size_t>(player)] >= 0)
      continue;
    set.slotOfPlayer_[static_cast<std::size_t>(player)] = static_cast<int>(listed.size());
    listed.push_back(player);
  }
  if (listed.empty()) return set;

  std::vector<ChartRows> rows(listed.size(), ChartRows(chartLength(chartLengthText)));
  const PointSystem points(db.header);
  PlayerRows::walkEveryPlayer(
      db, request, {},
      [&](const MatchView&, const std::string& key, int, const ScorecardRow& row) {
        // A row numbered above the player count would index past the end of the slot table.
        if (row.player > count) return;
        const int slot = set.slotOfPlayer_[static_cast<std::size_t>(row.player)];
        if (slot >= 0) rows[static_cast<std::size_t>(slot)].add(key, row, points);
      },
      control);

  set.bars_.reserve(listed.size());
  set.pies_.reserve(listed.size());
  for (std::size_t slot = 0; slot < listed.size(); ++slot) {
    const ChartCaption caption =
        ChartRows::caption(db, db.readRecord<PlayerRecord>(listed[slot]), request);
    set.bars_.push_back(rows[slot].barChart(caption));
    set.pies_.push_back(rows[slot].pieChart(caption));
    rows[slot] = ChartRows(0);  // its rows are in the charts now
  }
  return set;
}

int ChartSet::slotOf(int player) const {
  if (player < 1 || static_cast<std::size_t>(player) >= slotOfPlayer_.size()) return -1;
  return slotOfPlayer_[static_cast<std::size_t>(player)];
}

const BarChartData* ChartSet::bar(int player) const {
  const int slot = slotOf(player);
  if (slot < 0) return nullptr;
  const BarChartData& chart = bars_[static_cast<std::size_t>(slot)];
  return chart.bars.empty() ? nullptr : &chart;
}

const PieChartData* ChartSet::pie(int player) const {
  const int slot = slotOf(player);
  if (slot < 0) return nullptr;
  const PieChartData& chart = pies_[static_cast<std::size_t>(slot)];
  // A player who never scored has bars, since a scoreless row still draws a sliver, but no slices,
  // so this can be null where bar is not.
  return chart.slices.empty() ? nullptr : &chart;
}

}  // namespace ovalbook
