#pragma once

#include <string>

namespace ovalbook {

// Points made whole and added up, for the reports that count each row's points rounded (the
// player's record, the game scores, the ladder, the match report). Sums are kept in double
// precision: every whole number a club could score is held exactly, and nothing overflows. Points
// of a setting beyond reason (3e38 a try) add up to an infinity and a setting that is no number
// gives NaN, which the reports then show as the ranked reports show their points.
//
// A row's points rounded to a whole number, halves to the even neighbour; infinities and NaN stay.
double wholePoints(float points);

// A sum of whole points as a report writes it: the number itself while it is held exactly (so
// " 42", "-3"), otherwise as the ranked reports write single-precision points (" 3E+38", " Inf",
// " NaN").
std::string wholePointsText(double points);

// The sum as a single-precision score for ranking; beyond the largest it is an infinity.
float rankingScore(double points);

}  // namespace ovalbook
