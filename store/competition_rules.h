#pragma once

#include <array>
#include <vector>

namespace ovalbook {

// How a side earns a try bonus point.
enum class TryBonusKind {
  None = 0,
  AtLeast = 1,           // N or more tries
  MoreThanOpponent = 2,  // N more tries than the opponent
};

// The criteria a ladder can order level teams by, as the database keeps them.
enum class LadderCriterion {
  Points = 1,
  Wins = 2,
  PointsDifference = 3,  // For - Against
  PointsFor = 4,
  TriesScored = 5,
  TriesDifference = 6,
  HeadToHead = 7,  // among the level teams only: their competition points, then For - Against
};
inline constexpr int kLastLadderCriterion = 7;

// The competition's rules for bonus points, walkovers and the ladder's order. The defaults are
// what a database that records none means: bonus points typed by hand, a walkover 28-0, and the
// ladder ordered by points, then For - Against.
struct CompetitionRules {
  static constexpr int kMaxCriteria = 8;
  static constexpr int kDefaultWalkoverWinnerPoints = 28;

  TryBonusKind tryBonus = TryBonusKind::None;
  int tryBonusTries = 4;
  bool losingBonus = false;
  int losingBonusMargin = 7;
  bool walkoverConcederLosesOne = false;
  int walkoverWinnerPoints = kDefaultWalkoverWinnerPoints;
  int walkoverLoserPoints = 0;
  std::vector<LadderCriterion> ladderOrder{LadderCriterion::Points,
                                           LadderCriterion::PointsDifference};

  bool operator==(const CompetitionRules&) const = default;
  // A rugby union competition's rules today: a point for four or more tries, one for losing by
  // seven or fewer.
  static CompetitionRules unionDefaults();
};

inline CompetitionRules CompetitionRules::unionDefaults() {
  CompetitionRules rules;
  rules.tryBonus = TryBonusKind::AtLeast;
  rules.tryBonusTries = 4;
  rules.losingBonus = true;
  rules.losingBonusMargin = 7;
  return rules;
}

}  // namespace ovalbook
