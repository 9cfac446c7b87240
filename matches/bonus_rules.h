#pragma once

#include <array>
#include <optional>

#include "store/competition_rules.h"
#include "store/header_record.h"
#include "store/records.h"

namespace ovalbook {

// What the bonus rules look at of one side: its points, and its tries (penalty tries included)
// when they are known.
struct SideFigures {
  long long points = 0;
  std::optional<int> tries;
};

// Whether the rules give any bonus point at all; without one, bonus points are typed by hand.
bool awardsBonusPoints(const CompetitionRules& rules);

// The bonus points each side (home, away) earns by the rules in a match played. A side whose
// tries are not known earns no try bonus; nor does either side under "more tries than the
// opponent" unless both are known.
std::array<int, 2> bonusPointsByRules(const CompetitionRules& rules,
                                      const std::array<SideFigures, 2>& sides);

// A walkover's bonus points: the side that conceded loses one when the rules say so.
std::array<int, 2> walkoverBonusPoints(const CompetitionRules& rules, Walkover walkover);

// The score a walkover stands for, home and away.
std::array<long long, 2> walkoverScore(const CompetitionRules& rules, Walkover walkover);

// The points of one penalty try: a try and its conversion in union (no kick is taken), a try in
// league (where the conversion is kicked and counted as any other).
float penaltyTryPoints(const HeaderRecord& settings, bool leagueMode);

}  // namespace ovalbook
