// Letters typed into a scorecard line's closed player list, and the order the list offers its
// players in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matches/scorecard_editor.h"
#include "reference/lookups.h"
#include "store/text_conversion.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::PlayerSpec;

struct Side {
  DatabaseBuilder b;
  int wanderers = b.club("Wanderers");
  int rovers = b.club("Rovers");
  int wanderersA = b.team("Wanderers A", wanderers);
  int roversA = b.team("Rovers A", rovers);
  int obriain = b.player(PlayerSpec{.reportName = "S O Briain",
                                    .lastName = singleByteFromUtf8("\u00d3 Briain"),
                                    .firstName = singleByteFromUtf8("Se\u00e1n"),
                                    .club = wanderers});
  int owen = b.player(PlayerSpec{
      .reportName = "T Owen", .lastName = "Owen", .firstName = "Tom", .club = wanderers});
  int muller = b.player(PlayerSpec{.reportName = "J Muller",
                                   .lastName = singleByteFromUtf8("M\u00fcller"),
                                   .firstName = "Jan",
                                   .club = wanderers});
  int rover = b.player(
      PlayerSpec{.reportName = "R Oates", .lastName = "Oates", .firstName = "Ron", .club = rovers});
  EditContext context;

  Side() {
    b.header().setPlayersPerTeam(15);
    const int match = b.match(MatchSpec{.homeTeam = wanderersA, .awayTeam = roversA, .home = {}});
    context.matchScorecards[1] = b.db().readRecord<MatchRecord>(match).scorecard(1);
    context.scorecardSlot = 1;
    context.scoringClub = wanderers;
  }
};

TEST(ScorecardTypeAhead, LettersFindTheOfferedPlayersWithAccentsAside) {
  Side side;
  ScorecardEditor s(side.b.db(), side.context, "Wanderers A");
  // "O" finds the first name the list shows starting so, accent or none; typed again it steps
  // on to the next, and round.
  EXPECT_TRUE(s.typeInPlayerList(1, "o"));
  EXPECT_EQ(s.line(1).player.chosenRecordNumber(), side.owen);
  EXPECT_TRUE(s.changed());
  EXPECT_TRUE(s.typeInPlayerList(1, "oo"));
  EXPECT_EQ(s.line(1).player.chosenRecordNumber(), side.obriain);
  EXPECT_TRUE(s.typeInPlayerList(1, "ooo"));
  EXPECT_EQ(s.line(1).player.chosenRecordNumber(), side.owen);
  // A first name, a word inside a name, and letters that match nobody the list offers: Oates
  // plays for the Rovers, so the line keeps its player.
  EXPECT_TRUE(s.typeInPlayerList(2, "sean"));
  EXPECT_EQ(s.line(2).player.chosenRecordNumber(), side.obriain);
  EXPECT_TRUE(s.typeInPlayerList(3, "MUL"));
  EXPECT_EQ(s.line(3).player.chosenRecordNumber(), side.muller);
  EXPECT_FALSE(s.typeInPlayerList(3, "oat"));
  EXPECT_EQ(s.line(3).player.chosenRecordNumber(), side.muller);
  // "Global" offers him; record numbers are never matched as names.
  s.chooseFilter(PlayerFilter::Global);
  EXPECT_TRUE(s.typeInPlayerList(3, "oat"));
  EXPECT_EQ(s.line(3).player.chosenRecordNumber(), side.rover);
  EXPECT_FALSE(s.typeInPlayerList(4, "1"));
  // A hidden line takes nothing.
  EXPECT_FALSE(s.typeInPlayerList(16, "o"));
  EXPECT_TRUE(s.line(16).player.entries.empty());
  // The lines saved are the players found.
  ASSERT_TRUE(s.saveScorecard().ok());
  const ScorecardRecord card = side.b.db().readRecord<ScorecardRecord>(1);
  EXPECT_EQ(card.row(1).player, side.owen);
  EXPECT_EQ(card.row(3).player, side.rover);
  EXPECT_EQ(card.row(4).player, 0);
}

// The stored order puts the accented names after Z; a window passes its own.
TEST(ScorecardTypeAhead, TheListOffersItsPlayersInTheOrderGiven) {
  Side side;
  struct ReversedOrder : TextOrder {
    bool before(std::string_view a, std::string_view b) const override { return b < a; }
  } reversed;
  const std::string obriain = playerEntry(side.b.db(), side.obriain);
  const std::string owen = playerEntry(side.b.db(), side.owen);
  const std::string muller = playerEntry(side.b.db(), side.muller);
  EXPECT_EQ(playerChoices(side.b.db(), 0, "", PlayerFilter::Active, side.wanderers).entries,
            (std::vector<std::string>{"", muller, owen, obriain}));
  ScorecardEditor s(side.b.db(), side.context, "Wanderers A", reversed);
  s.openPlayerList(1);
  EXPECT_EQ(s.line(1).player.entries, (std::vector<std::string>{"", obriain, owen, muller}));
}

}  // namespace
}  // namespace ovalbook
