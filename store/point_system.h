#pragma once

#include <cstdint>

#include "store/header_record.h"
#include "store/records.h"

namespace ovalbook {

// The points each score type is worth, from the database's settings: the one formula every
// report, chart and match report counts points with.
class PointSystem {
 public:
  explicit PointSystem(const HeaderRecord& settings);

  // tries, conversions, penalty goals and drop goals times their points, in single precision,
  // added in that order.
  float pointsOf(std::int64_t tries, std::int64_t conversions, std::int64_t penaltyGoals,
                 std::int64_t dropGoals) const;
  float pointsOf(const ScorecardRow& row) const;
  // A row's points rounded half to even; 0 for points beyond a real.
  float wholePointsOf(const ScorecardRow& row) const;

  // The setup check: the points of the first eight score types added in turn, the running
  // sum rounded after each addition. A result of 0 means no point system was set up.
  static bool isSetUp(const HeaderRecord& settings);

 private:
  float points_[4];
};

}  // namespace ovalbook
