/*
 * Checks bonus points, walkover results and the worth of a penalty try against the rules and
 * settings that govern them. One table runs scores and tries through bonusPointsByRules; the rules
 * helper builds the rule sets that differ from the union defaults.
 */
#include "matches/bonus_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace ovalbook {
namespace {

CompetitionRules rules(TryBonusKind tryBonus, int tries, bool losing, int margin) {
  CompetitionRules r;
  r.tryBonus = tryBonus;
  r.tryBonusTries = tries;
  r.losingBonus = losing;
  r.losingBonusMargin = margin;
  return r;
}

TEST(BonusRules, PointsEachSideEarnsByTheRules) {
  const CompetitionRules unionRules = CompetitionRules::unionDefaults();
  const CompetitionRules threeMore = rules(TryBonusKind::MoreThanOpponent, 3, false, 0);
  struct Case {
    std::string name;
    CompetitionRules rules;
    SideFigures home, away;
    std::array<int, 2> bonus;
  };
  // Figures are score, then tries; bonus is home, then away. In the first row the home side has
  // one point for four tries and one for losing 20 to 25. The margin lies at 7: 20 to 27 still
  // earns the point, 20 to 28 does not.
  const Case cases[] = {
      {"four tries and a loss by five: both bonus points", unionRules, {20, 4}, {25, 2}, {2, 0}},
      {"the winner's four tries", unionRules, {30, 4}, {10, 1}, {1, 0}},
      {"a loss by exactly the margin", unionRules, {20, 2}, {27, 3}, {1, 0}},
      {"a loss by one more than the margin", unionRules, {20, 2}, {28, 3}, {0, 0}},
      {"a draw earns no losing bonus", unionRules, {20, 4}, {20, 4}, {1, 1}},
      {"tries unknown: only the losing bonus", unionRules, {20, std::nullopt}, {24, 5}, {1, 1}},
      {"three more tries than the opponent", threeMore, {30, 5}, {10, 2}, {1, 0}},
      {"two more is not enough", threeMore, {30, 4}, {10, 2}, {0, 0}},
      {"the opponent's tries unknown", threeMore, {30, 5}, {10, std::nullopt}, {0, 0}},
      {"no rules", CompetitionRules{}, {30, 9}, {25, 0}, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bonusPointsByRules(c.rules, {c.home, c.away}), c.bonus) << c.name;
}

TEST(BonusRules, AWalkoverGivesTheFixedScoreAndCostsTheConcederWhenTheRulesSaySo) {
  CompetitionRules r = CompetitionRules::unionDefaults();
  EXPECT_EQ(walkoverScore(r, Walkover::ToHome), (std::array<long long, 2>{28, 0}));
  EXPECT_EQ(walkoverScore(r, Walkover::ToAway), (std::array<long long, 2>{0, 28}));
  EXPECT_EQ(walkoverBonusPoints(r, Walkover::ToAway), (std::array<int, 2>{0, 0}));
  r.walkoverConcederLosesOne = true;
  r.walkoverWinnerPoints = 20;
  // A walkover to the away side means the home side conceded, so the home side loses the point.
  EXPECT_EQ(walkoverBonusPoints(r, Walkover::ToAway), (std::array<int, 2>{-1, 0}));
  EXPECT_EQ(walkoverBonusPoints(r, Walkover::ToHome), (std::array<int, 2>{0, -1}));
  EXPECT_EQ(walkoverScore(r, Walkover::ToHome), (std::array<long long, 2>{20, 0}));
  EXPECT_TRUE(awardsBonusPoints(rules(TryBonusKind::None, 0, false, 0)) == false);
}

TEST(BonusRules, APenaltyTryIsATryAndItsConversionInUnionATryInLeague) {
  HeaderRecord unionSettings = HeaderRecord::newDatabaseValues(false, "2.3");
  EXPECT_EQ(penaltyTryPoints(unionSettings, false), 7.0f);
  // Index 0 is the try and 1 the conversion: 4 and 2 give 6, so the 7 above is not fixed.
  unionSettings.setScorePoints(0, 4);
  unionSettings.setScorePoints(1, 2);
  EXPECT_EQ(penaltyTryPoints(unionSettings, false), 6.0f) << "follows the settings";
  const HeaderRecord league = HeaderRecord::newDatabaseValues(true, "2.3");
  // In league the try's points stand alone, with no conversion added.
  EXPECT_EQ(penaltyTryPoints(league, true), league.scorePoints(0));
}

}  // namespace
}  // namespace ovalbook
