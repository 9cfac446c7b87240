// The player and match lists find names with letter case and accents aside, and order them as
// the window asks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matches/match_list.h"
#include "matches/player_list.h"
#include "store/text_conversion.h"
#include "store/text_order.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::PlayerSpec;

// An order that lists by the text's second character, then its first: unlike any other.
struct SecondLetterOrder : TextOrder {
  bool before(std::string_view a, std::string_view b) const override {
    auto key = [](std::string_view s) {
      return s.size() < 2 ? std::string(s) : std::string{s[1], s[0]} + std::string(s.substr(2));
    };
    return key(a) < key(b);
  }
};

struct Names {
  DatabaseBuilder b;
  int wanderers = b.club("Wanderers");
  int muller = b.player(
      PlayerSpec{"J Muller", singleByteFromUtf8("M\u00fcller"), "Jan", wanderers, "04/07/1990"});
  int adams = b.player(PlayerSpec{"B Adams", "Adams", "Bill", wanderers});
  int owen = b.player(PlayerSpec{"T Owen", "Owen", "Tom", wanderers});
  int home = b.team("Avon", wanderers);
  int away = b.team(singleByteFromUtf8("\u00d6stersund"), wanderers);
  int ground = b.ground(singleByteFromUtf8("Pr\u00e9 Vert"));
  EditContext context;

  Names() {
    b.match(MatchSpec{.homeTeam = home, .awayTeam = away, .date = "05/03/2027", .round = "R1"});
    b.match(MatchSpec{
        .homeTeam = away, .awayTeam = home, .date = "12/03/2027", .ground = ground, .round = "R2"});
  }
};

std::vector<std::string> playerKeys(const PlayerList& list) {
  std::vector<std::string> keys;
  for (const PlayerTreeNode& club : list.shownNodes())
    for (const PlayerTreeNode& player : club.children) keys.push_back(player.key);
  return keys;
}

TEST(NameLists, PlayerListFiltersFoldedAndSortsInTheOrderGiven) {
  Names n;
  const SecondLetterOrder order;
  PlayerList list(n.b.db(), n.context, order);
  // "Adams", "Owen", "Müller": d, w, then the ü byte.
  EXPECT_EQ(playerKeys(list), (std::vector<std::string>{"P2", "P3", "P1"}));
  for (const std::string& typed :
       std::vector<std::string>{"mull", "MULL", singleByteFromUtf8("M\u00dcL"), "1990"}) {
    list.setFilter(typed);
    EXPECT_EQ(playerKeys(list), std::vector<std::string>{"P1"}) << typed;
  }
  // A player added later takes his place in the same order.
  list.setFilter("");
  n.context.currentPlayer = 0;
  list.newPlayer();
  n.b.player(PlayerSpec{"C Ames", "Ames", "Cy", n.wanderers});
  n.context.currentPlayer = 4;
  list.playerEditorClosed(true);
  EXPECT_EQ(playerKeys(list), (std::vector<std::string>{"P2", "P4", "P3", "P1"}));
}

TEST(NameLists, MatchListFiltersFoldedAndSortsNamesInTheOrderGiven) {
  Names n;
  const SecondLetterOrder order;
  MatchList list(n.b.db(), n.context, order);
  list.setFilter("oster");
  EXPECT_EQ(list.rows().size(), 2u);
  list.setFilter("PRE");
  ASSERT_EQ(list.rows().size(), 1u);
  EXPECT_EQ(list.rows()[0].matchNumber, 2);
  list.setFilter("");
  // The match column in the order given, here "Östersund Vs Avon" before "Avon Vs Östersund"
  // (s before v); the first click sorts down.
  list.clickColumnHeader(0);
  EXPECT_EQ(list.rows()[0].matchNumber, 1);
  // Dates by their digits, whatever the order.
  list.clickColumnHeader(1);
  EXPECT_EQ(list.rows()[0].matchNumber, 1);
  list.clickColumnHeader(1);
  EXPECT_EQ(list.rows()[0].matchNumber, 2);
}

}  // namespace
}  // namespace ovalbook
