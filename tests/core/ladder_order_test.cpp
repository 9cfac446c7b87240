#include "stats/ladder_order.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "stats/top_list.h"
#include "store/whole_points.h"

namespace ovalbook {
namespace {

using C = LadderCriterion;

LadderTally team(int n, const std::string& name, float points, int wins, double pointsFor,
                 double against, long long tries = 0, long long triesAgainst = 0) {
  return LadderTally{n, name, points, wins, pointsFor, against, tries, triesAgainst};
}

HeadToHeadMatch game(int home, int away, float homeCompetitionPoints, float awayCompetitionPoints,
                     double homePoints, double awayPoints) {
  return {home, away, homeCompetitionPoints, awayCompetitionPoints, homePoints, awayPoints};
}

// Three teams level on 10 points. Each beat one of the others (a cycle): head-to-head leaves
// them level on competition points, and the margins of their games then decide. Team 4 is
// level on points with none of them.
const std::vector<LadderTally> kLevel = {
    team(1, "Abbey", 10, 2, 100, 90, 12, 10),   // F-A +10
    team(2, "Bridge", 10, 3, 95, 85, 9, 9),     // F-A +10
    team(3, "Castle", 10, 2, 120, 100, 14, 8),  // F-A +20
    team(4, "Dale", 6, 1, 50, 80, 5, 12),
};
// Abbey beat Bridge by 2, Bridge beat Castle by 10, Castle beat Abbey by 3; Dale lost to all.
const std::vector<HeadToHeadMatch> kGames = {
    game(1, 2, 4, 0, 12, 10),
    game(2, 3, 4, 0, 20, 10),
    game(3, 1, 4, 0, 13, 10),
    game(4, 1, 0, 4, 0, 30),
};

TEST(LadderOrder, EachCriterionOrdersTheTeamsTheOnesBeforeItLeftLevel) {
  struct Case {
    std::string name;
    std::vector<LadderCriterion> criteria;
    std::vector<int> order;
  };
  const Case cases[] = {
      {"today's order: points, then For - Against, then record order",
       {C::Points, C::PointsDifference},
       {3, 1, 2, 4}},
      {"points alone keep record order", {C::Points}, {1, 2, 3, 4}},
      {"wins", {C::Points, C::Wins}, {2, 1, 3, 4}},
      {"points for", {C::Points, C::PointsFor}, {3, 1, 2, 4}},
      {"tries scored", {C::Points, C::TriesScored}, {3, 1, 2, 4}},
      {"tries difference", {C::Points, C::TriesDifference}, {3, 1, 2, 4}},
      // Head-to-head among the three: 4 competition points each; For - Against between them:
      // Abbey +2 -3 = -1, Bridge -2 +10 = +8, Castle -10 +3 = -7. Dale's game is not looked at.
      {"head-to-head cycle decided by the margins among the level teams",
       {C::Points, C::HeadToHead},
       {2, 1, 3, 4}},
      {"wins first, head-to-head for the two level on wins",
       {C::Wins, C::HeadToHead},
       {2, 3, 1, 4}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(orderLadder(kLevel, kGames, c.criteria).teams, c.order) << c.name;
}

TEST(LadderOrder, HeadToHeadCountsOnlyTheGamesAmongTheTeamsStillLevel) {
  // Castle goes first on wins; Abbey and Bridge stay level, and only their own game counts:
  // Abbey won it. Among all three, Bridge's win over Castle would have put Bridge first.
  std::vector<LadderTally> tallies = kLevel;
  tallies[1].wins = 2;
  tallies[2].wins = 4;
  EXPECT_EQ(orderLadder(tallies, kGames, {C::Points, C::Wins, C::HeadToHead}).teams,
            (std::vector<int>{3, 1, 2, 4}));
  tallies[2].wins = 2;
  EXPECT_EQ(orderLadder(tallies, kGames, {C::Points, C::Wins, C::HeadToHead}).teams,
            (std::vector<int>{2, 1, 3, 4}));
}

TEST(LadderOrder, TiesBrokenByWhatTheTableCannotShowAreNoted) {
  EXPECT_TRUE(orderLadder(kLevel, kGames, {C::Points, C::PointsDifference}).notes.empty());
  EXPECT_EQ(
      orderLadder(kLevel, kGames, {C::Points, C::HeadToHead}).notes,
      (std::vector<std::string>{
          "Bridge ahead of Abbey on head-to-head (8 to -1 points difference between them)",
          "Abbey ahead of Castle on head-to-head (-1 to -7 points difference between them)"}));
  EXPECT_EQ(orderLadder(kLevel, kGames, {C::Points, C::PointsDifference, C::TriesScored}).notes,
            (std::vector<std::string>{"Abbey ahead of Bridge on tries scored (12 to 9)"}));
}

// The order the competition table has always had: its top list, points first, then For - Against.
TEST(LadderOrder, TheDefaultOrderIsTheTablesOrder) {
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    std::vector<LadderTally> tallies;
    TopList table(100);
    for (int t = 1; t <= 40; ++t) {
      LadderTally tally =
          team(t, "T", static_cast<float>(random() % 5) * 0.5f, 0,
               static_cast<double>(random() % 4), static_cast<double>(random() % 4));
      tallies.push_back(tally);
      table.enter(tally.points, t, ReportRow{},
                  rankingScore(tally.pointsFor - tally.pointsAgainst));
    }
    std::vector<int> expected;
    for (const TopListSlot& slot : table.slots()) expected.push_back(slot.subject);
    EXPECT_EQ(orderLadder(tallies, {}, CompetitionRules{}.ladderOrder).teams, expected);
  }
}

TEST(LadderOrder, TheTalliesMayComeInAnyOrder) {
  std::vector<LadderTally> reversed(kLevel.rbegin(), kLevel.rend());
  EXPECT_EQ(orderLadder(reversed, kGames, {C::Points}).teams, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace ovalbook
