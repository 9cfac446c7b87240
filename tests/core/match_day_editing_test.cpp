// Role and cards on the scorecard, penalty tries, walkovers and bonus points in the match
// window, and "Recalculate bonus points".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matches/bonus_recalculation.h"
#include "matches/match_details.h"
#include "matches/scorecard_editor.h"
#include "tests/support/database_builder.h"
#include "tests/support/two_clubs.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;

// A fixed date handed to the match window, so that the results do not depend on the day the tests
// are run.
constexpr CalendarDate kToday{15, 6, 2026};

// Union settings (a try 5, a conversion 2; a point for four tries, one for losing by seven).
struct Fixture : testing::TwoClubs {
  // A second grade, so that a selection by grade has a match to leave out.
  int reserves = b.grade("Reserves");
  // Each side has one scorer and the other figures are 0, so a side's points are five times its
  // tries. The result is passed on as given and not worked out from the tries: match(1, 0) still
  // carries the default 2, an away win, and -1 stands for no result yet.
  int match(int homeTries, int awayTries, const std::string& date = "01/04/2006", int inGrade = 1,
            int result = 2) {
    return b.match(MatchSpec{.homeTeam = wanderersA,
                             .awayTeam = roversA,
                             .date = date,
                             .grade = inGrade,
                             .result = result,
                             .home = {{smith, homeTries, 0, 0, 0, 0}},
                             .away = {{brown, awayTries, 0, 0, 0, 0}}});
  }
  MatchDetails open(int m) {
    // The current match has to be set before the window is built from the context.
    context.currentMatch = m;
    return MatchDetails(db(), context, kToday);
  }
};

TEST(ScorecardMarks, RoleAndCardsAreTypedKeyByKeyAndRefuseWhatCannotBeStored) {
  Fixture f;
  const int m = f.match(1, 0);
  f.context.matchScorecards[1] = f.db().readRecord<MatchRecord>(m).scorecard(1);
  f.context.scoringClub = f.wanderers;
  ScorecardEditor s(f.db(), f.context, "Wanderers A");
  struct Case {
    MarkColumn column;
    std::string typed;
    bool taken;
    std::string shown;
  };
  // The cases run in order on the same line, so a refused entry must leave the text of the last
  // accepted one: "x" and "SR" both leave "U". Small letters are shown as capitals, 15 is the
  // highest card count taken here and 16 is refused, and a typed 0 is shown as blank. The line
  // ends as "U", "2" and "15", which the save below relies on.
  const Case cases[] = {
      {MarkColumn::Role, "s", true, "S"},    {MarkColumn::Role, "R", true, "R"},
      {MarkColumn::Role, "u", true, "U"},    {MarkColumn::Role, "x", false, "U"},
      {MarkColumn::Role, "SR", false, "U"},  {MarkColumn::Yellow, "2", true, "2"},
      {MarkColumn::Yellow, "a", false, "2"}, {MarkColumn::Yellow, "16", false, "2"},
      {MarkColumn::Red, "1", true, "1"},     {MarkColumn::Red, "0", true, ""},
      {MarkColumn::Red, "15", true, "15"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s.setMarkText(1, c.column, c.typed), c.taken) << c.typed;
    EXPECT_EQ(s.line(1).mark(c.column), c.shown) << c.typed;
  }
  // The line scored a try: a replacement who did not come on cannot have.
  EXPECT_FALSE(s.saveScorecard());
  EXPECT_EQ(s.refusalFocus().line, 1);
  s.setBoxText(1, ScoreColumn::Tries, "0");
  ASSERT_TRUE(s.saveScorecard());
  EXPECT_EQ(readScorecard(f.db(), s.scorecardNumber()).rowMarks(1),
            (RowMarks{PlayerRole::UnusedReplacement, 2, 15}));

  // A second editor reads the line back from the database, which shows that the marks were stored
  // and not just held by the first editor.
  ScorecardEditor again(f.db(), f.context, "Wanderers A");
  EXPECT_EQ(again.line(1).marks, (std::array<std::string, 3>{"U", "2", "15"}));
  // A role on a line without a player is refused as figures without one are.
  ASSERT_TRUE(again.setMarkText(2, MarkColumn::Role, "R"));
  EXPECT_FALSE(again.saveScorecard());
  EXPECT_EQ(again.refusalFocus().line, 2);
}

TEST(ScorecardMarks, AnotherProgramsValuesStayUntilTheRowsMarksAreEdited) {
  Fixture f;
  const int m = f.match(1, 0);
  const std::int32_t number = f.db().readRecord<MatchRecord>(m).scorecard(1);
  ScorecardRecord card = readScorecard(f.db(), number);
  card.setRow(2, ScorecardRow{f.adams, 0, 0, 0, 0, 0});
  // Rows are 22 apart after the first 2, so this writes at offset 2 + 22 + 12 = 36 and the next
  // line at 2 + 44 + 18 = 64. Writing by offset gets in values that the editor does not show as
  // marks.
  card.setInt16At(2 + 22 * 1 + 12, 0x1234);  // row 1
  card.setInt16At(2 + 22 * 2 + 18, 77);      // row 2
  f.db().writeRecord(number, card);
  f.context.matchScorecards[1] = number;
  f.context.scoringClub = f.wanderers;

  ScorecardEditor s(f.db(), f.context, "Wanderers A");
  EXPECT_EQ(s.line(1).marks, (std::array<std::string, 3>{}));
  // Changes a figure on row 1 but none of its marks, so the save has to write the tries and still
  // carry the foreign value through.
  s.setBoxText(1, ScoreColumn::Tries, "3");
  ASSERT_TRUE(s.setMarkText(2, MarkColumn::Role, "S"));
  ASSERT_TRUE(s.saveScorecard());
  const ScorecardRecord saved = readScorecard(f.db(), number);
  EXPECT_EQ(saved.int16At(2 + 22 * 1 + 12), 0x1234) << "row 1's marks were not edited";
  EXPECT_EQ(saved.row(1).tries, 3);
  // Editing the role alone replaces the whole set of marks on row 2, and the cards left blank are
  // stored as 0.
  EXPECT_EQ(saved.recordedRowMarks(2), (RowMarks{PlayerRole::Started, 0, 0}));
}

TEST(MatchWindowMatchDay, PenaltyTriesCountInTheSidesPointsAndTheBonusIsSuggested) {
  Fixture f;
  // 4 tries (20) against 5 (25): the home side earns the try bonus and the losing bonus.
  MatchDetails m = f.open(f.match(4, 5, "01/04/2006", 1, -1));
  EXPECT_EQ(m.pointsLabel(0), "20");
  EXPECT_EQ(m.bonusText(Side::Home), "2");
  EXPECT_EQ(m.bonusText(Side::Away), "1");
  EXPECT_TRUE(m.bonusSuggested(Side::Home));
  EXPECT_EQ(m.results().chosen, 2);

  // A penalty try is 7 and a try for the bonus: 27 to 25, a home win with five tries.
  m.setPenaltyTriesText(Side::Home, "1");
  EXPECT_EQ(m.pointsLabel(0), "27");
  EXPECT_EQ(m.results().chosen, 1);
  // Home keeps the try bonus but, having won, loses the one for a narrow defeat. Away has five
  // tries and now loses by two, so it gets both.
  EXPECT_EQ(m.bonusText(Side::Home), "1");
  EXPECT_EQ(m.bonusText(Side::Away), "2");

  // What the user types is his own.
  m.setBonusText(Side::Away, "0.5");
  // Taking the penalty try away brings back 20 to 25, for which away's suggestion would be 1. The
  // typed 0.5 stays, while home, where nothing was typed, still follows the suggestion.
  m.setPenaltyTriesText(Side::Home, "0");
  EXPECT_EQ(m.bonusText(Side::Away), "0.5");
  EXPECT_FALSE(m.bonusSuggested(Side::Away));
  EXPECT_TRUE(m.bonusSuggested(Side::Home));

  // In league a penalty try is a try.
  m.useRugbyCode(true);
  // Each penalty try now adds the same 5 as the other tries: 20 + 2 x 5 = 30, where 7 apiece would
  // give 34.
  m.setPenaltyTriesText(Side::Home, "2");
  EXPECT_EQ(m.pointsLabel(0), "30");
}

TEST(MatchWindowMatchDay, AWalkoverGivesTheWinnerTheWinAndTheFixedScore) {
  Fixture f;
  CompetitionRules rules = CompetitionRules::unionDefaults();
  rules.walkoverConcederLosesOne = true;
  f.b.header().setCompetitionRules(rules);
  MatchDetails m = f.open(f.match(4, 1, "01/04/2006", 1, -1));
  // The tries on the cards stand at 20 to 5 for home, but the walkover overrides them for the
  // points, the result and the bonus. Home's four tries earn nothing, and its -1 comes from the
  // rule switched on above.
  m.chooseWalkover(Walkover::ToAway);
  EXPECT_EQ(m.pointsLabel(0), "0");
  EXPECT_EQ(m.pointsLabel(2), "28");
  EXPECT_EQ(m.results().chosen, 2);
  EXPECT_EQ(m.bonusText(Side::Home), "-1");
  EXPECT_EQ(m.bonusText(Side::Away), "0");
  ASSERT_TRUE(m.saveMatch());
  const MatchRecord saved = f.db().readRecord<MatchRecord>(1);
  EXPECT_EQ(saved.matchDay().walkover, Walkover::ToAway);
  EXPECT_EQ(saved.result(), 2);
  // Bonus points are stored in hundredths, so -1 becomes -100 and a half point can be kept as a
  // whole number.
  EXPECT_EQ(saved.homeBonus(), -100);
  EXPECT_EQ(storedMatchReportData(f.db(), 1).walkover, Walkover::ToAway);
}

TEST(MatchWindowMatchDay, WithoutRulesNothingIsSuggestedAndAForeignValueIsKept) {
  Fixture f;
  // Default-constructed rules award no bonus, unlike unionDefaults(). The same 4 to 5 score would
  // otherwise suggest 2 for home.
  f.b.header().setCompetitionRules(CompetitionRules{});
  const int n = f.match(4, 5, "01/04/2006", 1, -1);
  MatchRecord stored = f.db().readRecord<MatchRecord>(n);
  stored.setInt16At(kMatchDayOffset, 0x0101);
  f.db().writeRecord(n, stored);
  MatchDetails m = f.open(n);
  EXPECT_EQ(m.bonusText(Side::Home), "0");
  EXPECT_FALSE(m.bonusSuggested(Side::Home));
  EXPECT_EQ(m.penaltyTriesText(Side::Home), "0");
  // Edits an unrelated field, so that the save rewrites the record while the penalty tries and
  // walkover are left as they were. The foreign value must then survive, although the window shows
  // it as 0.
  m.setRoundText("3");
  ASSERT_TRUE(m.saveMatch());
  EXPECT_EQ(f.db().readRecord<MatchRecord>(n).int16At(kMatchDayOffset), 0x0101);
}

TEST(BonusRecalculation, PreviewsTheChangesOfTheChosenMatchesAndAppliesThemAsOneStep) {
  Fixture f;
  const int lossBy5 = f.match(4, 5, "05/04/2006");  // home 2, away 1
  // Each match from here on fails for one reason: its bonus is already right, its date is a day
  // after the range, its grade is another one, or it has no result.
  const int alreadyRight = f.match(1, 2, "12/04/2006");
  const int outsideDates = f.match(4, 5, "01/05/2006");
  const int otherGrade = f.match(4, 5, "12/04/2006", f.reserves);
  const int noResult = f.match(4, 5, "12/04/2006", f.grade, -1);
  MatchRecord right = f.db().readRecord<MatchRecord>(alreadyRight);
  // Home scored one try and lost by five, so the losing bonus alone is due. The stored 100 already
  // equals it, and the preview leaves the match out.
  right.setHomeBonus(100);  // lost 5 to 10
  f.db().writeRecord(alreadyRight, right);

  const BonusSelection selection{f.grade, CalendarDate{1, 4, 2006}, CalendarDate{30, 4, 2006}};
  const std::vector<BonusChange> preview = previewBonusRecalculation(f.db(), selection, false);
  ASSERT_EQ(preview.size(), 1u);
  EXPECT_EQ(preview[0].match, lossBy5);
  EXPECT_EQ(preview[0].before, (std::array<int, 2>{0, 0}));
  // Home lost 20 to 25 with four tries, which gives one point for the tries and one for the
  // margin, or 200 in hundredths. Away gets 100 for its five tries.
  EXPECT_EQ(preview[0].after, (std::array<int, 2>{200, 100}));
  EXPECT_EQ(preview[0].description, "05/04/2006 Wanderers A v Rovers A");

  const Result<int> applied = applyBonusRecalculation(f.db(), preview);
  ASSERT_TRUE(applied);
  EXPECT_EQ(applied.value(), 1);
  EXPECT_EQ(f.db().readRecord<MatchRecord>(lossBy5).homeBonus(), 200);
  for (int untouched : {outsideDates, otherGrade, noResult})
    EXPECT_EQ(f.db().readRecord<MatchRecord>(untouched).homeBonus(), 0) << untouched;
  EXPECT_EQ(f.db().undoHistory()->undoName(), "Recalculate Bonus Points");
  // One undo brings back the bonus from before the recalculation, and the check below depends on
  // that starting point of 0.
  ASSERT_TRUE(f.db().undoHistory()->undo());
  EXPECT_EQ(f.db().readRecord<MatchRecord>(lossBy5).homeBonus(), 0);
  // A match changed since the preview is left alone.
  MatchRecord changed = f.db().readRecord<MatchRecord>(lossBy5);
  // The stored 50 no longer equals the 0 that the preview recorded as the value before, so
  // applying the old preview skips the match and reports 0 changes.
  changed.setHomeBonus(50);
  f.db().writeRecord(lossBy5, changed);
  EXPECT_EQ(applyBonusRecalculation(f.db(), preview).value(), 0);
}

}  // namespace
}  // namespace ovalbook
