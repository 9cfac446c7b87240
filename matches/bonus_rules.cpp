/*
 * Turns the competition's rules into bonus points and scores for a match played or a walkover. The
 * functions keep no state, and their pairs hold home first, then away.
 */
#include "matches/bonus_rules.h"

namespace ovalbook {

bool awardsBonusPoints(const CompetitionRules& rules) {
  return rules.tryBonus != TryBonusKind::None || rules.losingBonus ||
         rules.walkoverConcederLosesOne;
}

// Each side is judged separately and can earn both bonuses, so the result runs from 0 to 2, in
// whole points.
std::array<int, 2> bonusPointsByRules(const CompetitionRules& rules,
                                      const std::array<SideFigures, 2>& sides) {
  std::array<int, 2> bonus{0, 0};
  for (std::size_t s = 0; s < 2; ++s) {
    const SideFigures& own = sides[s];
    const SideFigures& other = sides[1 - s];
    switch (rules.tryBonus) {
      case TryBonusKind::None:
        break;
      case TryBonusKind::AtLeast:
        if (own.tries && *own.tries >= rules.tryBonusTries) ++bonus[s];
        break;
      case TryBonusKind::MoreThanOpponent:
        if (own.tries && other.tries && *own.tries - *other.tries >= rules.tryBonusTries)
          ++bonus[s];
        break;
    }
    // Positive only for the loser, so a winner or a drawn side gets no losing bonus. With a losing
    // margin of 7, a 20-25 defeat gives 5 and earns it; 20-28 gives 8 and does not.
    const long long margin = other.points - own.points;
    if (rules.losingBonus && margin > 0 && margin <= rules.losingBonusMargin) ++bonus[s];
  }
  return bonus;
}

std::array<int, 2> walkoverBonusPoints(const CompetitionRules& rules, Walkover walkover) {
  if (walkover == Walkover::None || !rules.walkoverConcederLosesOne) return {0, 0};
  // A walkover to one side was conceded by the other, so ToHome takes the point from away.
  return walkover == Walkover::ToHome ? std::array<int, 2>{0, -1} : std::array<int, 2>{-1, 0};
}

std::array<long long, 2> walkoverScore(const CompetitionRules& rules, Walkover walkover) {
  const long long won = rules.walkoverWinnerPoints;
  const long long lost = rules.walkoverLoserPoints;
  switch (walkover) {
    case Walkover::ToHome:
      return {won, lost};
    case Walkover::ToAway:
      return {lost, won};
    case Walkover::None:
      break;
  }
  return {0, 0};
}

float penaltyTryPoints(const HeaderRecord& settings, bool leagueMode) {
  return leagueMode ? settings.scorePoints(0) : settings.scorePoints(0) + settings.scorePoints(1);
}

}  // namespace ovalbook
