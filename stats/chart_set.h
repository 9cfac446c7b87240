#pragma once

#include <string_view>
#include <vector>

#include "stats/chart_data.h"
#include "stats/report_request.h"
#include "stats/run_control.h"
#include "store/database.h"

namespace ovalbook {

// The two charts of many players, gathered in one walk over the matches and scorecards: what
// barChartData and pieChartData give for each player, without a walk per player. A site with
// thousands of player pages needs this; the statistics window's one chart does not.
class ChartSet {
 public:
  // The charts of every listed player under the request's filters (its player is not read).
  // control: the progress of the walk and the cancel that stops it, which throws RunCancelled;
  // a working file that cannot be read throws its StoreError, as the walk does.
  static ChartSet gather(const Database& db, const ReportRequest& request,
                         std::string_view chartLengthText, const std::vector<int>& players,
                         RunControl* control = nullptr);

  // The player's charts, or nullptr when he was not listed or has nothing to chart (no bars,
  // no slices). The data stay as long as the set; reading them from many threads is safe.
  const BarChartData* bar(int player) const;
  const PieChartData* pie(int player) const;

 private:
  // Where a player's charts are in bars_ and pies_, by player number; -1 for one not listed.
  std::vector<int> slotOfPlayer_;
  std::vector<BarChartData> bars_;
  std::vector<PieChartData> pies_;

  int slotOf(int player) const;
};

}  // namespace ovalbook
