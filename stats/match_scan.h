#pragma once

#include <cstdint>
#include <vector>

#include "stats/scan_context.h"

namespace ovalbook {

// A side of a match that the match scan looks at.
struct ScannedSide {
  int entry = 0;  // scorecard entry: 1 or 2 the home side, 3 the away side
  // For the team game scores and margins (0 in the player reports), the side's points as
  // sidePoints gives them.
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

// The points of penalty tries, made whole: a try and its conversion each in union, a try in
// league, as the match window counts them.
double penaltyTriesPoints(const ScanContext& context, int penaltyTries);

// The points of the side in scorecard entry `entry` (1 or 2 home, 3 away): the rows of its
// scorecard, each made whole (store/whole_points), and the side's penalty tries, when the side's
// club may have players recorded; otherwise the points entered with the match. A walkover gives
// the sides the rules' fixed score instead.
double sidePoints(const ScanContext& context, const MatchView& match, int entry,
                  const MatchSides& sides);

// The match scan of "Most Points/Tries in a Match" and the team game scores and margins: the
// matches that pass the filters in record order, and in each the sides the report type looks at.
// A walkover's sides are not looked at: nothing was played.
MatchScan scanMatches(const ScanContext& context);

}  // namespace ovalbook
