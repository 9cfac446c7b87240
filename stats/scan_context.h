#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "stats/date_key.h"
#include "stats/player_totals.h"
#include "stats/report_request.h"
#include "stats/run_control.h"
#include "stats/run_tables.h"
#include "stats/statistics_run.h"
#include "store/records.h"

namespace ovalbook {

// The first and last dates (yyyymmdd) of the matches a report looked at, for its heading.
// Starting the wrong way round, a report over no match reads 01-Jan-2100 to 01-Jan-1800.
class DateSpan {
 public:
  void include(PackedDate key) {
    if (key < earliest_) earliest_ = key;
    if (key > latest_) latest_ = key;
  }
  std::string earliest() const { return dateKeyText(earliest_); }
  std::string latest() const { return dateKeyText(latest_); }

 private:
  PackedDate earliest_ = packDateKey("21000101");
  PackedDate latest_ = packDateKey("18000101");
};

// A match's teams and their clubs, seen from scorecard entry 1 or 2 (home) or 3 (away).
struct MatchSides {
  int homeTeam = 0;
  int awayTeam = 0;
  int homeClub = 0;
  int awayClub = 0;

  static bool isHome(int entry) { return entry == 1 || entry == 2; }
  int team(int entry) const { return isHome(entry) ? homeTeam : awayTeam; }
  int club(int entry) const { return isHome(entry) ? homeClub : awayClub; }
  int otherTeam(int entry) const { return isHome(entry) ? awayTeam : homeTeam; }
  int otherClub(int entry) const { return isHome(entry) ? awayClub : homeClub; }
};

// The ways the reports choose their matches and rows differently, on purpose. Every scan takes
// the date test and the Vs, ground and grade filters the same way; these say what else applies.
struct ScanOptions {
  // A team's matches and rows only, when a team is chosen. The player's record and his charts
  // leave the team filter out: the record's heading never names a team.
  bool teamFilter = true;
  // A match neither of whose teams belongs to the chosen club is passed over whole. The record
  // keeps such a match for its date span, which covers every match that passed the other tests
  // whether or not the player played, and the match scans test the club side by side instead;
  // a row still counts only for a side of the chosen club.
  bool clubChoosesMatches = true;
  // Scorecard entries 1 and 2 are the home side's, 3 and 4 the away side's. The ranked and
  // season scans read 1 to 3, the record and the charts 1 to 4; the match window fills only 1
  // and 3, so the difference shows only in a file written elsewhere.
  int lastScorecardEntry = 3;

  // The career, season and team-list scans.
  static constexpr ScanOptions ranked() { return {}; }
  // The match scans (best scores, margins, tries in a match).
  static constexpr ScanOptions matchScan() { return {true, false, 3}; }
  // The individual record and the charts of one player.
  static constexpr ScanOptions playerRecord() { return {false, false, 4}; }
};

// What every scan of one run shares: the request, the tables read for the run, the point
// system, the filters that decide which matches and scorecard rows count, and the progress.
// This is the one place that decides which matches and rows a report looks at.
class ScanContext {
 public:
  // control: the run's progress and its cancel, looked at in every reportProgress.
  ScanContext(const ReportRequest& request, const RunTables& tables, ProgressSink progress = {},
              ScanOptions options = ScanOptions::ranked(), RunControl* control = nullptr);

  const ReportRequest& request() const { return request_; }
  const RunTables& tables() const { return tables_; }
  const PointSystem& points() const { return points_; }
  const ScanOptions& options() const { return options_; }
  bool separateGoals() const { return tables_.settings().separateGoals() != 0; }

  // Match n's date key when the date lies in the requested range, both ends included. A freed
  // match never passes, whatever the range holds.
  std::optional<PackedDate> datePassing(int match) const;
  bool passesDateTest(int match) const { return datePassing(match).has_value(); }
  MatchSides sidesOf(const MatchView& match) const;
  // The team, opposing club, ground, grade and club filters of a whole match, as the options
  // (the context's own unless given) take them.
  bool usesMatch(const MatchView& match, const MatchSides& sides) const {
    return usesMatch(match, sides, options_);
  }
  bool usesMatch(const MatchView& match, const MatchSides& sides, const ScanOptions& options) const;
  // The ground and grade filters alone, for a scan that picks its teams by itself (the team
  // summary tallies every reported team of a match, whichever club it belongs to).
  bool usesGroundAndGrade(const MatchView& match) const;
  // The side of the scorecard in `entry` passes the team (as the options take it), Vs and
  // club filters.
  bool sideCounts(int entry, const MatchSides& sides) const {
    const ReportRequest& r = request_;
    return (!options_.teamFilter || r.teamFilter < 1 || r.teamFilter == sides.team(entry)) &&
           (r.opposingClubFilter < 1 || r.opposingClubFilter == sides.otherClub(entry)) &&
           (r.clubFilter < 1 || r.clubFilter == sides.club(entry));
  }
  // A row of the scorecard in `entry` counts for its player. The scans also pass over a row
  // whose player never came on (ScorecardView::cameOn), which only the card can tell.
  bool rowCounts(int entry, const ScorecardRow& row, const MatchSides& sides) const {
    return row.player >= 1 && row.player <= tables_.playerCount() && sideCounts(entry, sides);
  }

  // Progress from 0 to 100; the sink hears only changes. A progress point of the run: throws
  // RunCancelled once the run's control was asked to stop.
  void reportProgress(int percent) const;

 private:
  const ReportRequest& request_;
  const RunTables& tables_;
  PointSystem points_;
  ScanOptions options_;
  // The requested range packed, when both ends are whole keys; compared as text otherwise.
  std::optional<std::pair<PackedDate, PackedDate>> packedRange_;
  ProgressSink progress_;
  RunControl* control_;
  mutable int lastProgress_ = -1;
};

}  // namespace ovalbook
