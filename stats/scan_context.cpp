/*
 * Applies a report request's filters to whole matches and passes a scan's progress on. A scan asks
 * for the date first, then builds the sides with their clubs, then tests the match against them.
 * The request and tables are held by reference, so both must outlive the context.
 */
#include "stats/scan_context.h"

#include <string>
#include <tuple>
#include <utility>

namespace ovalbook {

namespace {

// A filter below 1 lets any value through; a filter of 7 takes only the value 7.
bool passes(int filter, int value) {
  return filter < 1 || filter == value;
}
bool passesEither(int filter, int first, int second) {
  return filter < 1 || filter == first || filter == second;
}

}  // namespace

ScanContext::ScanContext(const ReportRequest& request, const RunTables& tables,
                         ProgressSink progress, ScanOptions options, RunControl* control)
    : request_(request),
      tables_(tables),
      points_(tables.settings()),
      options_(options),
      progress_(std::move(progress)),
      control_(control) {
  if (request.dateFrom.size() == 8 && request.dateTo.size() == 8)
    packedRange_.emplace(packDateKey(request.dateFrom), packDateKey(request.dateTo));
}

std::optional<PackedDate> ScanContext::datePassing(int match) const {
  const std::optional<PackedDate> key = tables_.liveDateOf(match);
  if (!key) return std::nullopt;
  if (packedRange_)
    return *key >= packedRange_->first && *key <= packedRange_->second ? key : std::nullopt;
  // Without two 8-character ends the comparison is by characters, where a longer text sorts after
  // its own prefix: "20190315" falls outside a dateTo of "2019".
  const std::string text = dateKeyText(*key);
  return text >= request_.dateFrom && text <= request_.dateTo ? key : std::nullopt;
}

MatchSides ScanContext::sidesOf(const MatchView& match) const {
  MatchSides sides{match.homeTeam(), match.awayTeam(), 0, 0};
  std::tie(sides.homeClub, sides.awayClub) = tables_.clubsOfTeams(sides.homeTeam, sides.awayTeam);
  return sides;
}

bool ScanContext::usesGroundAndGrade(const MatchView& match) const {
  return passes(request_.groundFilter, match.ground()) &&
         passes(request_.gradeFilter, match.grade());
}

bool ScanContext::usesMatch(const MatchView& match, const MatchSides& sides,
                            const ScanOptions& options) const {
  const ReportRequest& r = request_;
  // Either side may satisfy each test, even the same side for both clubs, so sideCounts must still
  // test each scorecard's side.
  return (!options.teamFilter || passesEither(r.teamFilter, sides.homeTeam, sides.awayTeam)) &&
         passesEither(r.opposingClubFilter, sides.homeClub, sides.awayClub) &&
         usesGroundAndGrade(match) &&
         (!options.clubChoosesMatches ||
          passesEither(r.clubFilter, sides.homeClub, sides.awayClub));
}

void ScanContext::reportProgress(int percent) const {
  // Every point, not only a new percent, so a cancel is seen within a record of the scan.
  if (control_) control_->reach(percent);
  // The first call gets through even at 0, since lastProgress_ starts at -1.
  if (percent == lastProgress_) return;
  lastProgress_ = percent;
  if (progress_) progress_(percent);
}

}  // namespace ovalbook
