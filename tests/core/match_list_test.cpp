/*
 * Checks the match list against small databases built in memory: which rows it shows, how it
 * filters and sorts them, and what deleting, viewing or adding a match changes. A test builds a
 * database, puts a MatchList on it together with an EditContext, drives the list as a user would,
 * then compares the rows shown with the records stored. The context is the link to the details
 * window: the list sets currentMatch there and MatchDetails is built from the same object.
 * Deletion takes two steps, a press that returns the question and an answer that acts on it.
 */
#include "matches/match_list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "matches/match_details.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;

// Three teams, two grounds, and four matches on different dates with rounds "R1" to "R4".
struct Fixture {
  // Must stay the first member: the ids below are initialised in declaration order by calls on it.
  DatabaseBuilder b;
  int club = b.club("Wanderers");
  int wanderers = b.team("Wanderers", club);
  // Lower case on purpose: a plain byte comparison would sort it after "Wanderers", so the sort
  // test can tell that letter case is ignored.
  int rovers = b.team("rovers", club);
  int blues = b.team("Blues", club);
  int oval = b.ground("Oval");
  int park = b.ground("Park");
  int player = b.player("Smith");
  EditContext context;

  // Matches take numbers 1 to 4 in the order added, and the dates run in a different order, so
  // sorting by date cannot be mistaken for record order. Matches 3 and 4 have no ground, which
  // gives the sort two equal texts. Only match 4 has a player row.
  Fixture() {
    b.match(MatchSpec{.homeTeam = wanderers,
                      .awayTeam = rovers,
                      .date = "05/03/2006",
                      .ground = oval,
                      .round = "R1"});
    b.match(MatchSpec{.homeTeam = rovers,
                      .awayTeam = blues,
                      .date = "12/03/2005",
                      .ground = park,
                      .round = "R2"});
    b.match(
        MatchSpec{.homeTeam = blues, .awayTeam = wanderers, .date = "19/02/2006", .round = "R3"});
    b.match(MatchSpec{.homeTeam = wanderers,
                      .awayTeam = blues,
                      .date = "26/03/2006",
                      .home = {{player, 1, 0, 0, 0, 0}},
                      .round = "R4"});
  }
  Database& db() { return b.db(); }
};

// Reduces rows to their match numbers in display order, so one comparison checks both which
// matches are shown and how they are sorted.
std::vector<int> matchNumbers(const std::vector<MatchRow>& rows) {
  std::vector<int> numbers;
  for (const MatchRow& r : rows) numbers.push_back(r.matchNumber);
  return numbers;
}

TEST(MatchListFilter, ShowsTheRowsThatHoldTheText) {
  Fixture f;
  struct Case {
    std::string filter;
    std::vector<int> shown;
  };
  const Case cases[] = {
      {"", {1, 2, 3, 4}},   {"BLUES", {2, 3, 4}},  // a team, any letter case
      {"park", {2}},                               // a ground
      {"Mar-2006", {1, 4}},                        // a date as the list shows it
      {"/03/2006", {1, 4}},                        // a date as it is typed
      {"2006-03", {1, 4}},                         // a date year first
      {"r3", {3}},                                 // a round
      {"00003", {3}},                              // the record number
      {"Harbour", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    MatchList list(f.db(), f.context);
    list.setFilter(c.filter);
    EXPECT_EQ(matchNumbers(list.rows()), c.shown);
  }
}

// A UTF-8 database's team and ground names are folded as UTF-8: "kowhai" finds "Kōwhai".
TEST(MatchListFilter, FoldsAccentsOfAUtf8Database) {
  DatabaseBuilder b(false, TextEncoding::Utf8);
  // A hex escape runs on for as long as hex digits follow, so these literals work unsplit only
  // because the next letter (w, m or W) is not one.
  const int kowhai = b.team("K\xC5\x8Dwhai A", b.club("K\xC5\x8Dwhai"));
  const int rovers = b.team("Rovers A", b.club("Rovers"));
  const int ground = b.ground("T\xC4\x81maki Park");
  b.match(MatchSpec{.homeTeam = kowhai, .awayTeam = rovers, .ground = ground});
  // Rovers play on both sides here, yet the filter "rovers" must list the match once.
  b.match(MatchSpec{.homeTeam = rovers, .awayTeam = rovers});
  EditContext context;
  for (const auto& [filter, shown] : std::vector<std::pair<std::string, std::vector<int>>>{
           {"kowhai", {1}}, {"K\xC5\x8CWHAI", {1}}, {"tamaki", {1}}, {"rovers", {1, 2}}}) {
    SCOPED_TRACE(filter);
    MatchList list(b.db(), context);
    list.setFilter(filter);
    EXPECT_EQ(matchNumbers(list.rows()), shown);
  }
}

TEST(MatchListFilter, KeepsTheSortAndSurvivesDeletesAndReloads) {
  Fixture f;
  MatchList list(f.db(), f.context);
  list.clickColumnHeader(1);  // by date, latest first
  list.setFilter("wanderers");
  EXPECT_EQ(matchNumbers(list.rows()), (std::vector<int>{4, 1, 3}));
  // Selection is by position in the filtered, sorted rows, not by match number: row 1 of {4, 1, 3}
  // is match 1.
  list.selectRows({1});
  ASSERT_TRUE(list.pressDelete());
  ASSERT_TRUE(list.answerDelete(Answer::Yes).ok());
  EXPECT_EQ(matchNumbers(list.rows()), (std::vector<int>{4, 3}));
  list.setFilter("");
  EXPECT_EQ(matchNumbers(list.rows()), (std::vector<int>{4, 3, 2})) << "the deleted match is gone";
  // Blues play in all three remaining matches, so the rows look the same with or without the
  // filter; the check of filter() shows that the text outlived the reload.
  list.setFilter("blues");
  list.reloadRows();
  EXPECT_EQ(matchNumbers(list.rows()), (std::vector<int>{4, 3, 2}));
  EXPECT_EQ(list.filter(), "blues");
}

TEST(MatchListRows, FiveColumnsForEveryMatchInUse) {
  Fixture f;
  MatchRecord m = f.db().readRecord<MatchRecord>(3);
  // Team 0 is listed as empty text and a number past the table as "####", giving " Vs ####" below.
  m.setHomeTeam(0);   // the team was deleted in the list editor
  m.setAwayTeam(99);  // beyond the table
  f.db().writeRecord(3, m);
  // A freed slot stays in the table but gets no row, so match 4 moves up to rows[2] and keeps its
  // number.
  f.db().writeRecord(2, MatchRecord::freedRecord());
  std::vector<MatchRow> rows = listMatches(f.db());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].columns, (std::array<std::string, 5>{"Wanderers Vs rovers", "05-Mar-2006",
                                                         "00001", "R1   ", "Oval"}));
  EXPECT_EQ(rows[0].matchNumber, 1);
  EXPECT_EQ(rows[1].columns,
            (std::array<std::string, 5>{" Vs ####", "19-Feb-2006", "00003", "R3   ", ""}));
  EXPECT_EQ(rows[2].id(), "00004");
}

TEST(MatchListRows, ACountOfDeletedSlotsListsNothing) {
  Fixture f;
  // Deleting blanks the slots without shrinking the table, so the record count stays 4 while no
  // row is listed.
  deleteMatches(f.db(), {1, 2, 3, 4});
  EXPECT_TRUE(listMatches(f.db()).empty());
  EXPECT_EQ(f.db().recordCount(TableKind::Matches), 4);
}

TEST(MatchListDelete, DeletingSelectedRowsBlanksExactlyThoseSlots) {
  Fixture f;
  MatchList list(f.db(), f.context);
  list.selectRows({0, 2});
  EXPECT_EQ(list.pressDelete(),
            (Message{"Are you sure that you want to delete the selected match(es)?",
                     MessageIcon::Question,
                     MessageButtons::YesNo,
                     {},
                     {},
                     Answer::No}));
  static_cast<void>(list.answerDelete(Answer::No));
  EXPECT_EQ(list.rows().size(), 4u);
  EXPECT_FALSE(f.db().databaseModified);

  // The earlier No left the selection in place, so this answer deletes the same rows, matches 1
  // and 3, without a second press.
  static_cast<void>(list.answerDelete(Answer::Yes));
  EXPECT_EQ(matchNumbers(list.rows()), (std::vector<int>{2, 4}));
  EXPECT_TRUE(list.selection().empty());
  EXPECT_EQ(f.db().readRecord<MatchRecord>(1), MatchRecord::freedRecord());
  EXPECT_EQ(f.db().readRecord<MatchRecord>(3), MatchRecord::freedRecord());
  EXPECT_EQ(f.db().recordCount(TableKind::Matches), 4);
  // The one scorecard belongs to match 4, which was not selected.
  EXPECT_EQ(f.db().recordCount(TableKind::Scorecards), 1);
  EXPECT_TRUE(f.db().databaseModified);
  EXPECT_EQ(matchNumbers(listMatches(f.db())), (std::vector<int>{2, 4}));
}

TEST(MatchListDelete, NothingToDeleteAsksNothing) {
  Fixture f;
  MatchList list(f.db(), f.context);
  EXPECT_EQ(list.pressDelete(), std::nullopt);  // no row selected
  deleteAllMatches(f.db());
  MatchList empty(f.db(), f.context);
  EXPECT_EQ(empty.pressDeleteAll(), std::nullopt);
  EXPECT_FALSE(empty.view());
}

TEST(MatchListDelete, DelAllEmptiesTheTablesAndTheNextMatchIsNumberOne) {
  Fixture f;
  // Gives the table a count above zero, so that its fall to 0 below proves it was cleared too.
  f.db().setRecordCount(TableKind::SpecialEvents, 3);
  MatchList list(f.db(), f.context);
  EXPECT_EQ(list.pressDeleteAll(), (Message{"Are you sure that you want to delete all matches?",
                                            MessageIcon::Warning,
                                            MessageButtons::YesNo,
                                            {},
                                            {},
                                            Answer::No}));
  list.answerDeleteAll(Answer::No);
  EXPECT_EQ(f.db().recordCount(TableKind::Matches), 4);
  list.answerDeleteAll(Answer::Yes);
  EXPECT_TRUE(list.rows().empty());
  EXPECT_EQ(f.db().recordCount(TableKind::Matches), 0);
  EXPECT_EQ(f.db().recordCount(TableKind::Scorecards), 0);
  EXPECT_EQ(f.db().recordCount(TableKind::SpecialEvents), 0);
  EXPECT_TRUE(f.db().databaseModified);

  // Must come before MatchDetails is built, because it sets currentMatch to 0 in the shared
  // context, which makes the save add a match.
  list.newMatch();
  MatchDetails details(f.db(), f.context, {1, 7, 2026});
  details.chooseTeam(Side::Home, 0);
  details.chooseTeam(Side::Away, 1);
  ASSERT_TRUE(details.saveMatch().ok());
  // The match was saved through the details window, so the list has to be refilled before it is
  // checked.
  list.reloadRows();
  ASSERT_EQ(list.rows().size(), 1u);
  EXPECT_EQ(list.rows()[0].id(), "00001");
  EXPECT_EQ(list.rows()[0].date(), "01-Jul-2026");
}

TEST(MatchListSort, OneDirectionIsSharedByEveryColumn) {
  // The clicks run on one list, so each expected order depends on the clicks before it. Every
  // click after the first turns the direction round, even when the column changes. For "Ground"
  // descending, Park (2) and Oval (1) lead, and the blank grounds stay 3 before 4 as the previous
  // order {3, 2, 4, 1} had them.
  struct Click {
    int column;
    std::vector<int> expected;
  } clicks[] = {
      {1, {4, 1, 3, 2}},  // "Date": newest first
      {1, {2, 3, 1, 4}},  // oldest first
      {1, {4, 1, 3, 2}},  // newest first again
      {0, {3, 2, 4, 1}},  // "Match", ascending, ignoring letter case: one direction for all
      {4, {2, 1, 3, 4}},  // "Ground", descending; rows with equal text keep their order
      {2, {1, 2, 3, 4}},  // "ID", ascending
  };
  Fixture f;
  MatchList list(f.db(), f.context);
  EXPECT_EQ(matchNumbers(list.rows()), (std::vector<int>{1, 2, 3, 4}));
  for (const Click& c : clicks) {
    list.clickColumnHeader(c.column);
    EXPECT_EQ(matchNumbers(list.rows()), c.expected) << "column " << c.column;
  }
}

TEST(MatchListSort, RowsStaySortedWhenRefilledAndTheSelectionFollowsItsMatches) {
  Fixture f;
  MatchList list(f.db(), f.context);
  list.selectRows({1}, 1);  // match 2
  list.clickColumnHeader(1);
  // Match 2 has the oldest date, so the sort moves it from row 1 to row 3 and the selection moves
  // with it.
  EXPECT_EQ(list.selection(), std::vector<int>{3});
  ASSERT_TRUE(list.view());
  EXPECT_EQ(f.context.currentMatch, 2);
  list.reloadRows();
  EXPECT_EQ(matchNumbers(list.rows()), (std::vector<int>{4, 1, 3, 2}));
}

TEST(MatchListOpen, ViewAndNewSetTheMatchTheDetailsWindowOpens) {
  Fixture f;
  MatchList list(f.db(), f.context);
  EXPECT_FALSE(list.view());  // no row selected
  // With several rows selected, the second argument decides which one view() opens: row 2, match
  // 3, not the first selected.
  list.selectRows({0, 2}, 2);
  ASSERT_TRUE(list.view());
  EXPECT_EQ(f.context.currentMatch, 3);
  // Row 3 is not among the selected rows; a double click opens the row it lands on.
  ASSERT_TRUE(list.doubleClickRow(3));
  EXPECT_EQ(f.context.currentMatch, 4);
  list.newMatch();
  EXPECT_EQ(f.context.currentMatch, 0);
}

}  // namespace
}  // namespace ovalbook
