#pragma once

#include <cstdint>
#include <vector>

#include "stats/scan_context.h"

namespace ovalbook {

// A side of a match that the match scan looks at.
struct ScannedSide {
  int entry = 0;  // scorecard entry: 1 or 2 the home side, 3 the away side
  // For the team game scores and margins (0 in the player reports), the side's points: the
  // rows of its scorecard, each rounded (whole points, store/whole_points), when the side's club
  // may have players recorded; otherwise the points entered with the match.
  double points = 0;
};

// A match the match scan uses, with the sides it looks at in entry order.
struct ScannedMatch {
  int match = 0;  // record number
  MatchSides sides;
  std::vector<ScannedSide> lookedAt;

  // The points of a side, 0 when that side was not looked at.
  double pointsOf(int entry) const;
};

struct MatchScan {
  std::vector<ScannedMatch> matches;  // in match record order
  DateSpan dates;                     // of the matches used
};

// The match scan of "Most Points/Tries in a Match" and the team game scores and margins: the
// matches that pass the filters in record order, and in each the sides the report type looks at.
MatchScan scanMatches(const ScanContext& context);

}  // namespace ovalbook
