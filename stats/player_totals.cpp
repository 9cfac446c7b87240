#include "stats/player_totals.h"

#include <algorithm>
#include <cmath>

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
  if (day < firstDay || firstDay == 0) firstDay = day;
  if (day > lastDay || lastDay == 0) lastDay = day;
}

PointSystem::PointSystem(const HeaderRecord& settings)
    : points_{settings.scorePoints(0), settings.scorePoints(1), settings.scorePoints(2),
              settings.scorePoints(3)} {}

float PointSystem::pointsOf(std::int64_t tries, std::int64_t conversions, std::int64_t penaltyGoals,
                            std::int64_t dropGoals) const {
  float p = static_cast<float>(tries) * points_[0];
  p += static_cast<float>(conversions) * points_[1];
  p += static_cast<float>(penaltyGoals) * points_[2];
  p += static_cast<float>(dropGoals) * points_[3];
  return p;
}

float PointSystem::pointsOf(const ScorecardRow& row) const {
  return pointsOf(row.tries, row.conversions, row.penaltyGoals, row.dropGoals);
}

float PointSystem::pointsOf(const PlayerTotals& t) const {
  return pointsOf(t.tries, t.conversions, t.penaltyGoals, t.dropGoals);
}

bool PointSystem::isSetUp(const HeaderRecord& settings) {
  double sum = 0;
  for (int k = 0; k < 8; ++k)
    sum = std::nearbyint(sum + static_cast<double>(settings.scorePoints(k)));
  return sum != 0;
}

std::int64_t roundedPoints(float points) {
  if (!std::isfinite(points)) return 0;
  // Far beyond any real score; keeps a garbled setting from overflowing the conversion.
  constexpr double kLimit = 1e15;
  return static_cast<std::int64_t>(
      std::nearbyint(std::clamp(static_cast<double>(points), -kLimit, kLimit)));
}

}  // namespace ovalbook
