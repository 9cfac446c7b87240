#include "stats/match_scan.h"

#include <array>

#include "matches/bonus_rules.h"
#include "stats/report_request.h"
#include "store/whole_points.h"

namespace ovalbook {

namespace {

// The first two tests hold even with no club chosen: a side whose opponents' club number equals
// the club filter, or whose own club equals the opposing club filter, is left out.
bool excludedByFilters(const ReportRequest& r, int entry, const MatchSides& sides) {
  if (reportTypeInfo(r.reportType).ranksMargins()) return false;
  return r.clubFilter == sides.otherClub(entry) || r.opposingClubFilter == sides.club(entry) ||
         (r.teamFilter >= 1 && r.teamFilter != sides.team(entry)) ||
         (r.clubFilter >= 1 && r.clubFilter != sides.club(entry)) ||
         (r.opposingClubFilter >= 1 && r.opposingClubFilter != sides.otherClub(entry));
}

// Typed points belong to the kHomeSlot and kAwaySlot entries alone; the remaining entry gives 0,
// so a side's typed score is not counted twice.
int enteredPoints(const MatchView& match, int entry) {
  if (entry == MatchRecord::kHomeSlot) return match.homePoints();
  if (entry == MatchRecord::kAwaySlot) return match.awayPoints();
  return 0;
}

bool isLookedAt(const ReportRequest& r, const MatchView& match, int entry,
                const MatchSides& sides) {
  if (excludedByFilters(r, entry, sides)) return false;
  // A walkover was not played: its fixed score is no game score, and nobody on its cards
  // scored in it.
  if (match.isWalkover()) return false;
  if (match.scorecard(entry) > 0) return true;
  // A side with points typed in but no scorecard still scored in a team report.
  return reportTypeInfo(r.reportType).ranksTeamScores() && enteredPoints(match, entry) > 0;
}

}  // namespace

double ScannedMatch::pointsOf(int entry) const {
  for (const ScannedSide& side : lookedAt)
    if (side.entry == entry) return side.points;
  return 0;
}

double penaltyTriesPoints(const ScanContext& context, int penaltyTries) {
  if (penaltyTries == 0) return 0;
  return wholePoints(static_cast<float>(penaltyTries) *
                     penaltyTryPoints(context.tables().settings(), context.request().leagueMode));
}

double sidePoints(const ScanContext& context, const MatchView& match, int entry,
                  const MatchSides& sides) {
  const MatchDayFields day = match.matchDay();
  if (day.walkover != Walkover::None) {
    if (entry != MatchRecord::kHomeSlot && entry != MatchRecord::kAwaySlot) return 0;
    const std::array<long long, 2> score =
        walkoverScore(context.tables().settings().competitionRules(), day.walkover);
    return static_cast<double>(score[entry == MatchRecord::kHomeSlot ? 0 : 1]);
  }
  const RunTables& tables = context.tables();
  const int allowedClub = tables.settings().allowedClub();
  const bool recorded = allowedClub == 0 ||
                        (entry == MatchRecord::kHomeSlot && sides.homeClub == allowedClub) ||
                        (entry == MatchRecord::kAwaySlot && sides.awayClub == allowedClub);
  // Points typed for a side not recorded player by player are its whole score already.
  if (!recorded) return enteredPoints(match, entry);
  const ScorecardView card = tables.scorecard(match.scorecard(entry));
  double points = 0;
  // Every row the scorecard shows counts, a row whose player is missing included: the scorecard
  // shows it as "(no player)" with its figures, and the match window, the match report and the
  // ladder count it, so a game score that left it out would disagree with all of them.
  for (int j = 1; j <= tables.playersPerTeam(); ++j)
    points += wholePoints(context.points().pointsOf(card.row(j)));
  // Penalty tries are the side's, kept with the match: its first card and the away card carry
  // them, as the match window counts them.
  if (entry == MatchRecord::kHomeSlot) points += penaltyTriesPoints(context, day.homePenaltyTries);
  if (entry == MatchRecord::kAwaySlot) points += penaltyTriesPoints(context, day.awayPenaltyTries);
  return points;
}

MatchScan scanMatches(const ScanContext& context) {
  const RunTables& tables = context.tables();
  const ReportRequest& r = context.request();
  MatchScan scan;
  const int matches = tables.matchCount();
  for (int i = 1; i <= matches; ++i) {
    context.reportProgress(i * 100 / matches);
    const MatchView match = tables.match(i);
    const std::optional<PackedDate> date = context.datePassing(i);
    if (!date) continue;
    const MatchSides sides = context.sidesOf(match);
    if (!context.usesMatch(match, sides, ScanOptions::matchScan())) continue;
    scan.dates.include(*date);
    ScannedMatch used{i, sides, {}};
    const bool teamScores = reportTypeInfo(r.reportType).ranksTeamScores();
    for (int entry = 1; entry <= ScanOptions::matchScan().lastScorecardEntry; ++entry)
      if (isLookedAt(r, match, entry, sides))
        used.lookedAt.push_back({entry, teamScores ? sidePoints(context, match, entry, sides) : 0});
    scan.matches.push_back(std::move(used));
  }
  return scan;
}

}  // namespace ovalbook
