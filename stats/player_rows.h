#pragma once

#include <functional>
#include <string>

#include "stats/report_request.h"
#include "stats/run_control.h"
#include "store/database.h"
#include "store/records.h"

namespace ovalbook {

// The chosen player's scorecard rows over the matches that pass the statistics window's date,
// Vs, ground and grade tests, with the side rules of the player reports: a side counts when it
// plays against the Vs club and belongs to the chosen club. The individual report and the charts
// walk the same rows, chosen by the run's own scan engine with the record's options
// (ScanOptions::playerRecord).
class PlayerRows {
 public:
  // Every match that passes the tests, with its date key, whether or not the player played.
  using MatchVisitor = std::function<void(const MatchView&, const std::string& key)>;
  // Each of the player's rows, in match record order, then slot (1 to 4) and row order.
  using RowVisitor =
      std::function<void(const MatchView&, const std::string& key, int slot, const ScorecardRow&)>;

  // control: the progress of the walk over the matches, and the cancel that stops it there.
  static void walk(const Database& db, const ReportRequest& request, const MatchVisitor& onMatch,
                   const RowVisitor& onRow, RunControl* control = nullptr);
  // The same walk visiting the rows of every player, for work on many players at once.
  static void walkEveryPlayer(const Database& db, const ReportRequest& request,
                              const MatchVisitor& onMatch, const RowVisitor& onRow,
                              RunControl* control = nullptr);

 private:
  static void walkRows(const Database& db, const ReportRequest& request, bool everyPlayer,
                       const MatchVisitor& onMatch, const RowVisitor& onRow, RunControl* control);
};

}  // namespace ovalbook
