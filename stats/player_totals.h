#pragma once

#include <cstdint>

#include "store/header_record.h"
#include "store/point_system.h"
#include "store/records.h"

namespace ovalbook {

// What a scan has counted for one player. Counts are 64-bit: a long career summed from 16-bit
// scorecard fields (and the side's tries added once per row) passes 32767 easily, and the
// products the reports take of them must not wrap either.
struct PlayerTotals {
  std::int64_t matches = 0;
  std::int64_t tries = 0;
  std::int64_t conversions = 0;
  std::int64_t penaltyGoals = 0;
  std::int64_t kickAttempts = 0;
  std::int64_t dropGoals = 0;
  std::int64_t teamTries = 0;  // the side's tries, added once for every counted row
  std::int64_t firstDay = 0;   // day numbers of the first and last match counted; 0 = none yet
  std::int64_t lastDay = 0;
  std::int64_t capNoResultOrDrawn = 0;
  std::int64_t capWins = 0;
  std::int64_t capLosses = 0;

  // The player record's historical figures, the start of a career when history is included.
  static PlayerTotals fromHistory(const PlayerView& player);
  // One counted scorecard row of a side whose counted rows scored sideTries tries.
  void addRow(const ScorecardRow& row, std::int64_t sideTries);
  // A match on day number `day` for the career span.
  void addDay(std::int64_t day);
};

// A player's points: his counts times the points of each score type.
float totalPoints(const PointSystem& points, const PlayerTotals& totals);

}  // namespace ovalbook
