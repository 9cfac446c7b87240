/*
 * Gathers one player's counts row by row, optionally on top of his historical figures, and turns
 * them into points.
 */
#include "stats/player_totals.h"
namespace ovalbook {

PlayerTotals PlayerTotals::fromHistory(const PlayerView& player) {
  PlayerTotals t;
  t.matches = player.histMatches();
  t.tries = player.histTries();
  t.conversions = player.histConversions();
  // The field is 32 bits wide; kept whole here rather than cut to 16 bits.
  t.penaltyGoals = player.histPenalties();
  t.kickAttempts = player.histAttempts();
  t.dropGoals = player.histFieldGoals();
  return t;
}

// sideTries is the whole side's count: rows of 1 try out of 4 and 2 out of 5 leave tries at 3 and
// teamTries at 9.
void PlayerTotals::addRow(const ScorecardRow& row, std::int64_t sideTries) {
  matches += 1;
  tries += row.tries;
  conversions += row.conversions;
  penaltyGoals += row.penaltyGoals;
  dropGoals += row.dropGoals;
  kickAttempts += row.kickAttempts;
  teamTries += sideTries;
}

void PlayerTotals::addDay(std::int64_t day) {
  // Days may come in any order: 700 sets both ends, then 650 moves only firstDay.
  if (day < firstDay || firstDay == 0) firstDay = day;
  if (day > lastDay || lastDay == 0) lastDay = day;
}

float totalPoints(const PointSystem& points, const PlayerTotals& t) {
  return points.pointsOf(t.tries, t.conversions, t.penaltyGoals, t.dropGoals);
}

}  // namespace ovalbook
