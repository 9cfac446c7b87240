#include "store/whole_points.h"

#include <cmath>
#include <limits>

#include "store/formatting.h"

namespace ovalbook {

namespace {

// 2^53: up to here a double holds every whole number.
constexpr double kExactlyHeld = 9007199254740992.0;

}  // namespace

double wholePoints(float points) {
  return std::nearbyint(static_cast<double>(points));
}

std::string wholePointsText(double points) {
  // NaN fails the comparison and is written as the real it is.
  if (std::abs(points) <= kExactlyHeld) return numberText(static_cast<long long>(points));
  return numberText(rankingScore(points));
}

float rankingScore(double points) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (points > kLargest) return std::numeric_limits<float>::infinity();
  if (points < -kLargest) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(points);  // NaN stays NaN
}

}  // namespace ovalbook
