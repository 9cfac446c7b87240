/*
 * Works out again the bonus points of the matches in one grade and an optional date range, in two
 * steps. The preview only reads: it lists the matches whose stored bonuses differ from what the
 * competition rules give, with the values before and after. The apply step takes that list and
 * writes the new values as one undo step, passing over matches whose bonuses are no longer those
 * the preview saw.
 */
#include "matches/bonus_recalculation.h"

#include <cmath>

#include "matches/match_details.h"
#include "matches/match_report_data.h"
#include "reference/lookups.h"
#include "store/store_failure.h"
#include "store/undo_step.h"

namespace ovalbook {

namespace {

// Packs a date so that whole numbers compare in calendar order: 30 June 2025 becomes 20250630.
int dayNumber(CalendarDate d) {
  return d.year * 10000 + d.month * 100 + d.day;
}

bool inSelection(const MatchRecord& m, const BonusSelection& selection) {
  if (m.isFreed() || m.grade() != selection.grade) return false;
  const std::optional<CalendarDate> played = calendarDateOf(m.datePlayed());
  // A match without a usable date is taken only when the selection has no date limit at either
  // end.
  if (!played) return !selection.from && !selection.to;
  if (selection.from && dayNumber(*played) < dayNumber(*selection.from)) return false;
  if (selection.to && dayNumber(*played) > dayNumber(*selection.to)) return false;
  return true;
}

bool decided(const MatchRecord& m) {
  const int result = m.result();
  return result == static_cast<int>(MatchResult::HomeWin) ||
         result == static_cast<int>(MatchResult::AwayWin) ||
         result == static_cast<int>(MatchResult::Drawn);
}

}  // namespace

std::array<SideFigures, 2> storedSideFigures(const Database& db, const MatchRecord& m,
                                             bool leagueMode) {
  const int allowed = db.header.allowedClub();
  const MatchDayFields day = m.matchDay();
  const float penaltyTry = penaltyTryPoints(db.header, leagueMode);
  const std::array<int, 2> teams{m.homeTeam(), m.awayTeam()};
  const std::array<int, 2> slots{MatchRecord::kHomeSlot, MatchRecord::kAwaySlot};
  const std::array<int, 2> typed{m.homePoints(), m.awayPoints()};
  const std::array<int, 2> penaltyTries{day.homePenaltyTries, day.awayPenaltyTries};
  const int rows = std::min(db.header.playersPerTeam(), ScorecardRecord::kRows - 1);
  std::array<SideFigures, 2> sides;
  for (std::size_t s = 0; s < 2; ++s) {
    // An allowed club of 0 means both sides have scorecards to count. Otherwise a side from
    // another club keeps its typed points, and its tries are left unset.
    const bool recorded = allowed == 0 || clubOfTeam(db, teams[s]) == allowed;
    if (!recorded) {
      sides[s].points = typed[s];
      continue;
    }
    const ScorecardRecord card = readScorecard(db, m.scorecard(slots[s]));
    long long tries = penaltyTries[s];
    // Rows count from 1, so the cap of kRows - 1 keeps the last index inside the card. Penalty
    // tries are already in the sum: 2 of them and 3 in the rows make 5.
    for (int j = 1; j <= rows; ++j) tries += card.row(j).tries;
    sides[s].points =
        sidePoints(db, card) + static_cast<long long>(std::nearbyint(penaltyTries[s] * penaltyTry));
    // Without a scorecard nobody counted the side's tries.
    if (m.scorecard(slots[s]) > 0) sides[s].tries = static_cast<int>(tries);
  }
  return sides;
}

std::vector<BonusChange> previewBonusRecalculation(const Database& db,
                                                   const BonusSelection& selection,
                                                   bool leagueMode) {
  const CompetitionRules rules = db.header.competitionRules();
  std::vector<BonusChange> changes;
  if (!awardsBonusPoints(rules)) return changes;
  const int count = db.recordCount(TableKind::Matches);
  for (int n = 1; n <= count; ++n) {
    const MatchRecord m = db.readRecord<MatchRecord>(n);
    if (!inSelection(m, selection)) continue;
    const Walkover walkover = m.matchDay().walkover;
    std::array<int, 2> points{};
    if (walkover != Walkover::None)
      points = walkoverBonusPoints(rules, walkover);
    else if (decided(m))
      points = bonusPointsByRules(rules, storedSideFigures(db, m, leagueMode));
    else
      continue;
    const std::array<int, 2> before{m.homeBonus(), m.awayBonus()};
    // Records hold bonuses in hundredths, so 1 point by the rules is compared and stored as 100.
    const std::array<int, 2> after{points[0] * 100, points[1] * 100};
    if (before != after) changes.push_back({n, describeMatch(db, m), before, after});
  }
  return changes;
}

Result<int> applyBonusRecalculation(Database& db, const std::vector<BonusChange>& changes) {
  if (changes.empty()) return 0;
  const UndoStep step(db, "Recalculate Bonus Points");
  int written = 0;
  Result<void> done = reportStoreFailure([&] {
    for (const BonusChange& change : changes) {
      MatchRecord m = db.readRecord<MatchRecord>(change.match);
      // Keeps a bonus edited since the preview, and makes a repeated entry for the same match
      // harmless.
      if (std::array<int, 2>{m.homeBonus(), m.awayBonus()} != change.before) continue;
      m.setHomeBonus(change.after[0]);
      m.setAwayBonus(change.after[1]);
      db.writeRecord(change.match, m);
      ++written;
    }
  });
  if (!done) return done.failure();
  if (written > 0) db.markModified();
  return written;
}

}  // namespace ovalbook
