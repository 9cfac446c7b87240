/*
 * Works out points by multiplying counts of scores by values copied from the settings at
 * construction, so a later change of settings needs a new PointSystem.
 */
#include "store/point_system.h"

#include <algorithm>
#include <cmath>

namespace ovalbook {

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

float PointSystem::wholePointsOf(const ScorecardRow& row) const {
  const float points = pointsOf(row);
  if (!std::isfinite(points)) return 0;
  // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  return std::nearbyint(points);
}

bool PointSystem::isSetUp(const HeaderRecord& settings) {
  double sum = 0;
  // Rounding at each step drops small values: 0.4 and 0.4 leave 0, not 0.8, and count as not set
  // up.
  for (int k = 0; k < 8; ++k)
    sum = std::nearbyint(sum + static_cast<double>(settings.scorePoints(k)));
  return sum != 0;
}

}  // namespace ovalbook
