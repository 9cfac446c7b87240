/*
 * Checks the search for players entered twice and the merge of two of them. findDuplicatePlayers
 * gives pairs with a reason, while merging takes two steps: planPlayerMerge works out a
 * PlayerMerge with its preview lines and writes nothing, and applyPlayerMerge then writes it. The
 * tests follow that path through matches, scorecards, special events and the dictionary, back
 * again through one undo, and into the refusals. A plan holds good for the records it was made
 * from, so an edit between the two steps makes applying it fail.
 */
#include "exchange/duplicate_players.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "store/formatting.h"
#include "store/records.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::PlayerSpec;

TEST(DuplicatePlayers, ListsThePairsThatLookLikeOnePlayer) {
  DatabaseBuilder b;
  b.club("Riverside");
  // Case, accents, spaces and apostrophes do not keep last names apart here, and Mc equals Mac,
  // yet Green and Greene differ. With one last name and birth date the first names may differ, as
  // John and Johnny do. The byte \xfc is ü in Windows-1252.
  const struct {
    PlayerSpec first, second;
    std::optional<DuplicateReason> reason;
  } cases[] = {
      {{"J Smith", "Smith", "John", 1, "01/02/1990"},
       {"Jo Smith", "Smith", "Johnny", 1, "01/02/1990"},
       DuplicateReason::SameLastNameAndBirth},
      {{"I McDonald", "McDonald", "Ian"},
       {"I Mac Donald", "Mac Donald", "Ian"},
       DuplicateReason::SameNameOtherSpelling},
      {{"H M\xfcller", "M\xfcller", "Hans", 1, "03/03/1988"},
       {"H Muller2", "MULLER", "hans"},
       DuplicateReason::OneWithoutBirth},
      {{"T O'Neill", "O'Neill", "Tom", 1, "05/05/1995"},
       {"T ONeill", "ONeill", "Tom", 1, "05/05/1995"},
       DuplicateReason::SameLastNameAndBirth},
      // Two people of one name, born on other days, are not one player.
      {{"T Brown", "Brown", "Tom", 1, "01/01/1990"},
       {"T Brown2", "Brown", "Tom", 1, "02/02/1992"},
       std::nullopt},
      {{"A Green", "Green", "Al"}, {"A Greene", "Greene", "Al"}, std::nullopt},
  };
  std::vector<std::tuple<int, int, DuplicateReason>> expected;
  for (const auto& c : cases) {
    const int first = b.player(c.first);
    const int second = b.player(c.second);
    if (c.reason) expected.emplace_back(first, second, *c.reason);
  }
  // A freed record is no one's duplicate.
  b.player({"#", "Smith", "John", 1, "01/02/1990"});

  std::vector<std::tuple<int, int, DuplicateReason>> found;
  for (const DuplicatePair& pair : findDuplicatePlayers(b.db()))
    found.emplace_back(pair.first, pair.second, pair.reason);
  // Equality of the whole lists also checks the order of the pairs and rules out a pair across two
  // cases, or one with the freed record.
  EXPECT_EQ(found, expected);
  const DuplicatePair first = findDuplicatePlayers(b.db()).front();
  EXPECT_EQ(first.firstText, "J Smith: Smith, John, born 01/02/1990, Riverside");
  EXPECT_EQ(first.why, "same last name and date of birth");
}

// Two similar players and a third, numbered 1, 2 and 3 in the order added. The one to be dropped
// has the birth date that the other lacks and the earlier first year, while the kept one has the
// later last year, so the merged record must draw on both.
struct Club {
  DatabaseBuilder b;
  int keep = 0, drop = 0, other = 0;
  Club() {
    b.club("Riverside");
    b.club("Eastwood");
    b.team("Riverside A", 1);
    b.team("Eastwood A", 2);
    keep = b.player(PlayerSpec{.reportName = "J Smith",
                               .lastName = "Smith",
                               .histMatches = 10,
                               .histTries = 5,
                               .histPenalties = 70000,
                               .yearFirstMatch = 2001,
                               .yearLastMatch = 2005});
    drop = b.player(PlayerSpec{.reportName = "J Smyth",
                               .lastName = "Smyth",
                               .dateOfBirth = "04/04/1980",
                               .histMatches = 3,
                               .histTries = 2,
                               .histPenalties = 1,
                               .yearFirstMatch = 1999,
                               .yearLastMatch = 2003});
    other = b.player("K Brown");
  }
};

TEST(DuplicatePlayers, MergeMovesEveryReferenceAndFreesTheRecord) {
  Club c;
  const int keep = c.keep, drop = c.drop, other = c.other;
  DatabaseBuilder& b = c.b;
  b.match({.date = "01/04/2006",
           .home = {{other, 1, 0, 0, 0, 0}, {drop, 2, 1, 0, 0, 0}},
           .homeCaptain = drop,
           .manOfMatch = drop});
  // Both records in one side: one player, so one row with both counts.
  b.match({.date = "08/04/2006",
           .away = {{keep, 1, 0, 0, 0, 0}, {drop, 1, 2, 0, 1, 3}},
           .awayCaptain = keep});
  b.match({.date = "15/04/2006", .away = {{drop, 0, 0, 1, 0, 1}}, .awayCaptain = drop});
  // The 21 characters are two numbers of five characters and a text of eleven; the second number,
  // 2, is the player to be dropped.
  SpecialEventRecord event;
  event.setTextAt(0, 21, std::string(" 1   ") + " 2   " + "Hat Trick  ");
  b.db().setRecordCount(TableKind::SpecialEvents, 1);
  b.db().writeRecord(1, event);
  // The dictionary refers to a player by report name and not by number, so the merge must rewrite
  // its target to J Smith.
  b.dictionaryEntry("Pla", "Smythe", "J Smyth");

  const Result<PlayerMerge> merge = planPlayerMerge(b.db(), keep, drop);
  ASSERT_TRUE(merge.ok()) << merge.failure().text;
  // Three rows count as moved although one of them is joined to a row of the kept player.
  // Captaincies come to two, from matches 1 and 3, as match 2 already has the kept player as
  // captain.
  EXPECT_EQ(merge->rowsMoved, 3);
  EXPECT_EQ(merge->captaincies, 2);
  EXPECT_EQ(merge->menOfMatch, 1);
  EXPECT_EQ(merge->lines,
            (std::vector<std::string>{
                "Merge 'J Smyth' (player 2) into 'J Smith' (player 1)",
                "Match 01-Apr-2006 Riverside A v Eastwood A: scorecard row 2 moved, captain, man "
                "of the match",
                "Match 08-Apr-2006 Riverside A v Eastwood A: scorecard row 2 joined to row 1",
                "Match 15-Apr-2006 Riverside A v Eastwood A: scorecard row 1 moved, captain",
                "Moved: 3 scorecard rows, 2 captaincies, 1 man of the match, 1 special event",
                "Historical figures: matches 10 + 3 = 13, tries 5 + 2 = 7, penalty goals 70000 + 1 "
                "= 70001",
                "Date of birth 04/04/1980 taken from 'J Smyth'", "'J Smyth' (player 2) is freed"}));
  // The preview writes nothing.
  EXPECT_EQ(b.db().readRecord<MatchRecord>(1).homeCaptain(), drop);
  EXPECT_FALSE(b.db().databaseModified);

  ASSERT_TRUE(applyPlayerMerge(b.db(), merge.value()).ok());
  const Database& db = b.db();
  EXPECT_TRUE(db.databaseModified);
  for (const ScorecardRecord& card : db.readAll<ScorecardRecord>())
    for (int j = 1; j < ScorecardRecord::kRows; ++j) EXPECT_NE(card.row(j).player, drop);
  const auto m = db.readAll<MatchRecord>();
  EXPECT_EQ(std::make_tuple(m[0].homeCaptain(), m[0].manOfMatch(), m[1].awayCaptain(),
                            m[2].awayCaptain()),
            std::make_tuple(keep, keep, keep, keep));
  EXPECT_EQ(db.readRecord<ScorecardRecord>(m[0].scorecard(1)).row(2),
            (ScorecardRow{keep, 2, 1, 0, 0, 0}));
  // The two rows are added figure by figure: 1 + 1, 0 + 2, 0 + 0, 0 + 1 and 0 + 3. The row that
  // the dropped player had is left empty.
  EXPECT_EQ(db.readRecord<ScorecardRecord>(m[1].scorecard(3)).row(1),
            (ScorecardRow{keep, 2, 2, 0, 1, 3}));
  EXPECT_EQ(db.readRecord<ScorecardRecord>(m[1].scorecard(3)).row(2), ScorecardRow{});
  EXPECT_EQ(db.readRecord<SpecialEventRecord>(1).eventPlayer(), " 1   ");
  EXPECT_EQ(trimRight(db.readRecord<DictionaryRecord>(1).targetName()), "J Smith");

  const PlayerRecord kept = db.readRecord<PlayerRecord>(keep);
  // The years widen to the earlier first match, 1999 out of 2001 and 1999, and the later last
  // match, 2005 out of 2005 and 2003.
  EXPECT_EQ(std::make_tuple(kept.histMatches(), kept.histTries(), kept.histPenalties(),
                            kept.yearFirstMatch(), kept.yearLastMatch(), kept.dateOfBirth()),
            std::make_tuple(13, 7, 70001, 1999, 2005, std::string("04/04/1980")));
  // Freeing marks the record with # in its report name and leaves the last name, and the count
  // stays 3, so player 3 keeps his number.
  EXPECT_EQ(trimRight(db.readRecord<PlayerRecord>(drop).reportName()), "#");
  EXPECT_EQ(trimRight(db.readRecord<PlayerRecord>(drop).lastName()), "Smyth");
  EXPECT_EQ(db.recordCount(TableKind::Players), 3);

  // One Undo puts every record back.
  ASSERT_EQ(b.db().undoHistory()->undoName(), "Merge Player J Smyth into J Smith");
  ASSERT_TRUE(b.db().undoHistory()->undo().ok());
  EXPECT_EQ(db.readRecord<MatchRecord>(1).homeCaptain(), drop);
  EXPECT_EQ(trimRight(db.readRecord<PlayerRecord>(drop).reportName()), "J Smyth");
  EXPECT_EQ(db.readRecord<PlayerRecord>(keep).histMatches(), 10);
}

TEST(DuplicatePlayers, MergeRefusesWhatCannotBeMerged) {
  Club c;
  PlayerRecord big = c.b.db().readRecord<PlayerRecord>(c.other);
  // 32765 and the 5 tries of the player to be dropped make 32770, just past the field's limit, so
  // the merge must be refused whole and not cut to fit.
  big.setHistTries(32765);
  c.b.db().writeRecord(c.other, big);
  // The fixture holds three players, so this freed record becomes player 4, the number in the
  // message.
  const int freed = c.b.player(PlayerSpec{.reportName = "#", .lastName = "Gone"});
  const struct {
    int keep, drop;
    std::string message;
  } cases[] = {
      {c.keep, c.keep, "A player cannot be merged into himself."},
      {c.keep, freed, "Player 4 is not a player of this database."},
      {99, c.drop, "Player 99 is not a player of this database."},
      {c.other, c.keep,
       "The historical tries would come to 32770, more than the field holds (32767): nothing was "
       "merged."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.message);
    const Result<PlayerMerge> merge = planPlayerMerge(c.b.db(), k.keep, k.drop);
    ASSERT_FALSE(merge.ok());
    EXPECT_EQ(merge.failure().text, k.message);
  }
}

TEST(DuplicatePlayers, AMergeWorkedOutBeforeAnEditIsNotWritten) {
  Club c;
  const Result<PlayerMerge> merge = planPlayerMerge(c.b.db(), c.keep, c.drop);
  ASSERT_TRUE(merge.ok());
  // The plan was worked out from 10 matches and would write 13; with 11 now in the record that
  // total is out of date. Applying it must fail, and the dropped player must still have his name.
  PlayerRecord edited = c.b.db().readRecord<PlayerRecord>(c.keep);
  edited.setHistMatches(11);
  c.b.db().writeRecord(c.keep, edited);
  EXPECT_FALSE(applyPlayerMerge(c.b.db(), merge.value()).ok());
  EXPECT_EQ(trimRight(c.b.db().readRecord<PlayerRecord>(c.drop).reportName()), "J Smyth");
}

}  // namespace
}  // namespace ovalbook
