// A side recorded by its points alone: the points typed for it reach the bonus rules as a
// scorecard's points do, whichever was entered first.
#include <gtest/gtest.h>

#include "matches/match_details.h"
#include "store/competition_rules.h"
#include "tests/support/database_builder.h"
#include "tests/support/two_clubs.h"

namespace ovalbook {
namespace {

using testing::MatchSpec;

constexpr CalendarDate kToday{15, 6, 2026};

TEST(MatchWindowTypedPoints, TheTypedScoreSuggestsTheBonusEvenWhenTypedLast) {
  testing::TwoClubs f;
  HeaderRecord& h = f.b.header();
  h.setAllowedClub(f.wanderers);  // Rovers are kept by their points
  h.setCompetitionRules(CompetitionRules::unionDefaults());
  const int match = f.b.match(MatchSpec{
      .homeTeam = f.wanderersA, .awayTeam = f.roversA, .home = {{f.smith, 2, 0, 0, 0, 0}}});
  f.context.currentMatch = match;
  MatchDetails m(f.db(), f.context, kToday);
  ASSERT_TRUE(m.pointsBoxShown(Side::Away));
  ASSERT_FALSE(m.penaltyTriesShown(Side::Away));
  ASSERT_TRUE(m.penaltyTriesShown(Side::Home));
  EXPECT_FALSE(m.bonusSuggested(Side::Home)) << "the stored 0 is nobody's score yet";

  struct Case {
    const char* typed;
    const char* homeBonus;  // 10 points, two tries
    const char* awayBonus;  // its tries unknown: a losing bonus only
  };
  const Case cases[] = {{"15", "1", "0"}, {"4", "0", "1"}, {"10", "0", "0"}};
  for (const Case& c : cases) {
    m.setPointsText(Side::Away, c.typed);
    EXPECT_EQ(m.bonusText(Side::Home), c.homeBonus) << c.typed;
    EXPECT_EQ(m.bonusText(Side::Away), c.awayBonus) << c.typed;
    EXPECT_TRUE(m.bonusSuggested(Side::Home)) << c.typed;
    EXPECT_TRUE(m.bonusSuggested(Side::Away)) << c.typed;
  }
}

}  // namespace
}  // namespace ovalbook
