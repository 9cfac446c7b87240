/*
 * Checks looking up records in both directions, from number to name and from name to number, and
 * the pruning of the name dictionary. The look-up tests share a small database that is rebuilt
 * before each test, so the record numbers they expect follow the order in which its records are
 * added. The dictionary test builds its own database, because each prune call works on what the
 * call before it left behind.
 */
#include "reference/lookups.h"

#include <gtest/gtest.h>

#include "reference/name_dictionary.h"
#include "reference/name_table.h"
#include "store/formatting.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::PlayerSpec;

class LookupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    b.club("Wanderers", "WAN");
    b.club("Rovers");  // no abbreviation
    b.grade("A Grade", "A");
    b.ground("Oval");
    b.team("Wanderers A", 1);
    b.team("Rovers A", 2);
    b.player(PlayerSpec{.reportName = "J Smith", .lastName = "Smith", .firstName = "John"});
    b.player(PlayerSpec{.reportName = "Bloggs"});
    // Overwrites team 2, so Rovers A is gone while its number still lies inside the table. That is
    // a different case from number 99, which is beyond the end.
    TeamRecord freed;
    freed.setName("#");
    b.db().writeRecord(2, freed);
  }
  DatabaseBuilder b;
};

TEST_F(LookupsTest, EntityNameByKind) {
  struct Case {
    int kind;
    int n;
    std::string expected;
  };
  // A missing abbreviation falls back to the full name, as club 2 and ground 1 show. Number 0
  // gives an empty string even for the unknown kind 7, while number 1 of that kind gives the same
  // "####" as a team number beyond the table.
  const Case cases[] = {
      {kClubName, 1, "Wanderers"},
      {kClubShortName, 1, "WAN"},
      {kClubShortName, 2, "Rovers"},
      {kGradeName, 1, "A Grade"},
      {kGradeShortName, 1, "A"},
      {kGroundName, 1, "Oval"},
      {kGroundShortName, 1, "Oval"},
      {kTeamName, 1, "Wanderers A"},
      {kTeamName, 2, "#"},
      {kPlayerName, 1, "J Smith"},
      {kClubName, 0, ""},
      {kTeamName, 99, "####"},
      {7, 1, "####"},
      {7, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.n));
    EXPECT_EQ(entityName(b.db(), c.kind, c.n), c.expected);
  }
}

// A list names a record on every row from one read of the table: it must name each record, a
// number below 1 and a number beyond the table exactly as a single look-up does.
TEST_F(LookupsTest, NameTableAgreesWithEntityName) {
  for (int kind :
       std::initializer_list<int>{kClubName, kClubShortName, kGradeName, kGradeShortName,
                                  kGroundName, kGroundShortName, kTeamName, kPlayerName, 7}) {
    const NameTable names(b.db(), kind);
    for (int n : {-1, 0, 1, 2, 3, 99}) {
      SCOPED_TRACE(std::to_string(kind) + "/" + std::to_string(n));
      EXPECT_EQ(names.name(n), entityName(b.db(), kind, n));
    }
  }
}

TEST_F(LookupsTest, FindersMatchTrimmedNamesExactly) {
  EXPECT_EQ(findClub(b.db(), "Rovers   "), 2);
  EXPECT_EQ(findClub(b.db(), "rovers"), 0);
  EXPECT_EQ(findClub(b.db(), ""), 0);
  EXPECT_EQ(findTeam(b.db(), "#"), 0) << "a freed record never matches";
  EXPECT_EQ(findPlayer(b.db(), "Bloggs"), 2);
  EXPECT_EQ(findGrade(b.db(), "A Grade"), 1);
  EXPECT_EQ(findGround(b.db(), "Park"), 0);
}

TEST_F(LookupsTest, ClubsOfTeams) {
  EXPECT_EQ(clubOfTeam(b.db(), 1), 1);
  EXPECT_EQ(clubOfTeam(b.db(), 3), 0);
  EXPECT_EQ(clubsOfTeams(b.db(), 0, 1), (std::pair<int, int>{0, 1}));
}

TEST_F(LookupsTest, PlayerEntriesCarryListNameAndNumber) {
  PlayerRecord smith = b.db().readRecord<PlayerRecord>(1);
  // The padded width depends on the first name: 11 + 21 = 32 characters here, but 6 + 24 = 30 for
  // Bloggs, who has none and so lacks the two characters of ", ".
  EXPECT_EQ(listName(smith), "Smith, John" + std::string(21, ' '));
  EXPECT_EQ(listName(b.db().readRecord<PlayerRecord>(2)), "Bloggs" + std::string(24, ' '));
  std::string entry = playerEntry(b.db(), 1);
  EXPECT_EQ(entry.size(), 52u);
  EXPECT_EQ(entry.substr(50), " 1");
  // The number comes back out of the entry's text, so it need not belong to a stored player: the
  // fixture has no player 12.
  EXPECT_EQ(entryRecordNumber(playerEntry(smith, 12)), 12);
}

TEST(NameDictionary, PruningRetiresMissingTargetsOfOneKindAndDropsOneFreeTail) {
  DatabaseBuilder b;
  b.club("Wanderers");
  b.team("Wanderers A", 1);
  b.dictionaryEntry("Clu", "Wand", "Wanderers");    // 1 kept
  b.dictionaryEntry("Clu", "Rov", "Rovers");        // 2 retired: no such club
  b.dictionaryEntry("Tea", "WA", "Old Team Name");  // 3 another kind: untouched
  b.dictionaryEntry("Clu", "Blank", "");            // 4 retired: blank target
  b.dictionaryEntry("   ", "", "");                 // 5 free, last
  auto codes = [&] {
    std::string all;
    for (const auto& e : b.db().readAll<DictionaryRecord>()) all += e.kindCode() + "|";
    return all;
  };
  // Entry 5 was already free and is dropped. Entry 4 becomes free in this same call, yet stays at
  // the end until the next one.
  pruneDictionary(b.db(), DictionaryKind::Clubs);
  EXPECT_EQ(codes(), "Clu|   |Tea|   |");
  pruneDictionary(b.db(), DictionaryKind::Grades);
  EXPECT_EQ(codes(), "Clu|   |Tea|") << "the entry retired last time is dropped by the next call";
  pruneDictionary(b.db(), DictionaryKind::Grades);
  EXPECT_EQ(codes(), "Clu|   |Tea|") << "a live entry of another kind at the end stays";
  // Entry 3 is retired because no team has its target name. Entries 2 and 3 are now both free at
  // the end, and the next two calls remove one each.
  pruneDictionary(b.db(), DictionaryKind::Teams);
  EXPECT_EQ(codes(), "Clu|   |   |");
  pruneDictionary(b.db(), DictionaryKind::Teams);
  pruneDictionary(b.db(), DictionaryKind::Teams);
  EXPECT_EQ(codes(), "Clu|") << "two free entries at the end need two calls";
  EXPECT_EQ(trimRight(b.db().readRecord<DictionaryRecord>(2).aliasName()), "Rov")
      << "retiring keeps the names";
}

}  // namespace
}  // namespace ovalbook
