// Role, cards, penalty tries, walkovers, the competition's rules and points deductions, kept in
// fields older files hold as zero, and what the editors and the file do with them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "matches/match_details.h"
#include "matches/scorecard_editor.h"
#include "store/formatting.h"
#include "store/points_deduction.h"
#include "store/settings_form.h"
#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"
#include "tests/support/two_clubs.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;

// Both runs of enterMatch use this one day, so the stored match date cannot be a difference
// between the two files compared at the end.
constexpr CalendarDate kToday{15, 6, 2026};

TEST(MatchDayFields, WhatThisProgramWritesReadsBackAndAnythingElseIsRecognisedAsForeign) {
  for (const RowMarks& marks :
       {RowMarks{}, RowMarks{PlayerRole::Started, 0, 0}, RowMarks{PlayerRole::Replacement, 2, 1},
        RowMarks{PlayerRole::UnusedReplacement, 0, 0}, RowMarks{PlayerRole::NotRecorded, 15, 15}}) {
    ScorecardRecord card;
    card.setRowMarks(7, marks);
    EXPECT_EQ(card.recordedRowMarks(7), marks);
    EXPECT_EQ(card.row(7), ScorecardRow{}) << "the scores are not touched";
  }
  // A card nobody wrote marks to has zero words there, and these decode to a plain RowMarks{}
  // rather than to std::nullopt. Zeros mean nothing recorded, not foreign data.
  EXPECT_EQ(ScorecardRecord().recordedRowMarks(1), RowMarks{}) << "zero: nothing recorded";
  struct Foreign {
    std::string name;
    std::array<int, 5> words;
  };
  // The first word has to carry the right mark and leave its spare bits zero, and the words after
  // it have to be zero too. 0xA001 alone has the mark, but a 9 in the last word spoils it. Zeros
  // are accepted only when all five words are zero, hence the case {0, 1, 0, 0, 0}.
  for (const Foreign& f :
       {Foreign{"no mark", {3, 0, 0, 0, 0}}, Foreign{"another mark", {0x5001, 0, 0, 0, 0}},
        Foreign{"bits kept zero are set", {0xA401, 0, 0, 0, 0}},
        Foreign{"a word after the first", {0xA001, 0, 0, 0, 9}},
        Foreign{"only a later word", {0, 1, 0, 0, 0}}})
    EXPECT_EQ(decodeRowMarks(f.words), std::nullopt) << f.name;

  // The first number is the home side's penalty tries and the second the away side's. Each field
  // is also set alone, so a value that spilled into its neighbour would show.
  for (const MatchDayFields& day :
       {MatchDayFields{}, MatchDayFields{1, 0, Walkover::None},
        MatchDayFields{0, 15, Walkover::None}, MatchDayFields{0, 0, Walkover::ToHome},
        MatchDayFields{2, 3, Walkover::ToAway}}) {
    MatchRecord m;
    m.setMatchDay(day);
    EXPECT_EQ(m.recordedMatchDay(), day);
  }
  // The cast keeps the bit pattern in a signed 16-bit word: 0xA300 is 41728 and becomes -23808.
  // Decoding has to look at the bits and not at the sign.
  for (int word : {1, -1, 0x7000, 0xA300, 0xA800})
    EXPECT_EQ(decodeMatchDay(static_cast<std::int16_t>(word)), std::nullopt) << word;
}

TEST(MatchDayFields, CompetitionRulesReadBackAndForeignBytesReadAsNone) {
  // The flag picks the starting rules: false gives the union defaults, true gives plain
  // CompetitionRules{}.
  EXPECT_EQ(HeaderRecord::newDatabaseValues(false, "2.3").competitionRules(),
            CompetitionRules::unionDefaults());
  EXPECT_EQ(HeaderRecord::newDatabaseValues(true, "2.3").competitionRules(), CompetitionRules{});
  HeaderRecord old;
  EXPECT_EQ(old.recordedCompetitionRules(), CompetitionRules{}) << "an older file's zeros";

  CompetitionRules rules;
  rules.tryBonus = TryBonusKind::MoreThanOpponent;
  rules.tryBonusTries = 3;
  rules.walkoverConcederLosesOne = true;
  rules.walkoverWinnerPoints = 20;
  rules.walkoverLoserPoints = 5;
  rules.ladderOrder = {LadderCriterion::Points, LadderCriterion::HeadToHead,
                       LadderCriterion::TriesDifference};
  HeaderRecord h;
  h.setCompetitionRules(rules);
  EXPECT_EQ(h.recordedCompetitionRules(), rules);
  // Plain rules are written as zeros without a mark, so setting them also wipes the rules stored
  // just before, and the header equals a fresh one again.
  h.setCompetitionRules(CompetitionRules{});
  EXPECT_EQ(h, HeaderRecord()) << "rules of an older file are kept as zeros";

  struct Foreign {
    std::string name;
    // Counted from kCompetitionRulesOffset: 0 is the mark, 1 the kind of try bonus, and the bytes
    // from 10 to 13 touched below belong to the ladder order.
    int offset;
    int value;
  };
  for (const Foreign& f :
       {Foreign{"another mark", 0, 0x41}, Foreign{"no mark", 0, 0},
        Foreign{"an unknown try bonus", 1, 3}, Foreign{"an unknown criterion", 10, 8},
        Foreign{"a criterion twice", 11, 1}, Foreign{"a gap", 12, 0}}) {
    HeaderRecord foreign;
    // Valid rules go in first and one byte is spoiled afterwards, so a refusal can only come from
    // that byte.
    foreign.setCompetitionRules(rules);
    foreign.setByteAt(HeaderRecord::kCompetitionRulesOffset + f.offset, f.value);
    // A zero at offset 12 alone could pass as the end of a shorter list. A criterion at 13, behind
    // the zero, is what makes it a gap.
    if (f.name == "a gap") foreign.setByteAt(HeaderRecord::kCompetitionRulesOffset + 13, 4);
    EXPECT_TRUE(foreign.competitionRulesUnreadable()) << f.name;
    EXPECT_EQ(foreign.competitionRules(), CompetitionRules{}) << f.name;
  }
}

// Rules that cannot be read are shown as plain ones, but applying the untouched form must not
// write those over the stored bytes. Only an edit replaces them.
TEST(MatchDayFields, TheSettingsKeepForeignRulesUntilTheUserChangesThem) {
  DatabaseBuilder b;
  HeaderRecord& h = b.header();
  h.setByteAt(HeaderRecord::kCompetitionRulesOffset, 0x41);
  h.setByteAt(HeaderRecord::kCompetitionRulesOffset + 5, 0x99);
  const HeaderRecord before = h;
  SettingsForm form = loadSettingsForm(b.db(), true);
  EXPECT_TRUE(form.rulesUnreadable());
  applySettingsForm(form, b.db());
  EXPECT_EQ(b.header(), before);

  form.tryBonus = TryBonusKind::AtLeast;
  form.tryBonusTries = "5";
  form.addCriterion(LadderCriterion::Wins);
  // The form began with Points and PointsDifference, so the added Wins stands at index 2 and moves
  // up to index 1. The result is Points, Wins, PointsDifference.
  form.moveCriterionUp(2);
  applySettingsForm(form, b.db());
  // Starting from plain rules shows that nothing of the foreign bytes, such as the 0x99, survives
  // once the user's rules are written.
  CompetitionRules expected;
  expected.tryBonus = TryBonusKind::AtLeast;
  expected.tryBonusTries = 5;
  expected.ladderOrder = {LadderCriterion::Points, LadderCriterion::Wins,
                          LadderCriterion::PointsDifference};
  EXPECT_EQ(b.header().recordedCompetitionRules(), expected);
}

TEST(PointsDeductions, KeptPerTeamAndGradeWithTheirReason) {
  DatabaseBuilder b;
  const int club = b.club("Wanderers");
  const int team = b.team("Wanderers A", club);
  const int first = b.grade("First Grade");
  const int reserves = b.grade("Reserves");
  // Deductions are given in hundredths of a point: 200 and 150 for the same grade add up to 3.5.
  ASSERT_TRUE(addPointsDeduction(b.db(), team, {first, 200, "fielded an ineligible player"}));
  ASSERT_TRUE(addPointsDeduction(b.db(), team, {first, 150, "late to the ground"}));
  const TeamRecord record = b.db().readRecord<TeamRecord>(team);
  EXPECT_EQ(deductedPoints(record, first), 3.5);
  EXPECT_EQ(deductedPoints(record, reserves), 0);
  EXPECT_EQ(deductionsOf(record)[0].reason, "fielded an ineligible player");
  EXPECT_EQ(trimRight(record.name()), "Wanderers A") << "the team's own fields are untouched";

  struct Refused {
    std::string name;
    int team;
    PointsDeduction deduction;
  };
  // A team has two slots shared by all its grades, so a deduction for another grade is refused as
  // well once both are taken.
  for (const Refused& r : {Refused{"both slots taken", team, {reserves, 100, "x"}},
                           Refused{"no such team", 9, {first, 100, "x"}}})
    EXPECT_FALSE(addPointsDeduction(b.db(), r.team, r.deduction)) << r.name;
  // Frees a slot first, so that the two refusals below come from the grade 0 and the 45-character
  // reason and not from a full team.
  ASSERT_TRUE(removePointsDeduction(b.db(), team, 0));
  EXPECT_FALSE(addPointsDeduction(b.db(), team, {0, 100, "x"})) << "a grade must be chosen";
  EXPECT_FALSE(addPointsDeduction(b.db(), team, {first, 100, std::string(45, 'x')}));
  // One undo brings back the removed 2 points, giving 3.5 again: the refused additions left no
  // step of their own to undo.
  ASSERT_TRUE(b.db().undoHistory()->undo());
  EXPECT_EQ(deductedPoints(b.db().readRecord<TeamRecord>(team), first), 3.5);

  // A slot another program filled is left as it is and not counted.
  TeamRecord foreign = record;
  // Spoils the first slot, the one with 200. Only the second is then counted: 150 hundredths, or
  // 1.5.
  foreign.setByteAt(TeamRecord::kDeductionsOffset, 'Z');
  EXPECT_EQ(foreign.deductionState(0), TeamRecord::SlotState::Unreadable);
  EXPECT_EQ(deductedPoints(foreign, first), 1.5);
}

using MatchFixture = testing::TwoClubs;

// The list has to be opened before the player can be looked up in it. A failed ASSERT leaves only
// this helper, and the caller carries on.
void pickPlayer(ScorecardEditor& s, int line, int player) {
  s.openPlayerList(line);
  const int index = s.line(line).player.indexOfRecord(player);
  ASSERT_GE(index, 0);
  ASSERT_TRUE(s.choosePlayer(line, index));
}

// The match entered through the windows, once with roles, cards, penalty tries and rules and
// once without: the file is the same outside the reserved fields those use.
std::string enterMatch(MatchFixture& f, bool withMatchDay) {
  if (withMatchDay) {
    CompetitionRules rules = CompetitionRules::unionDefaults();
    rules.ladderOrder = {LadderCriterion::Points, LadderCriterion::HeadToHead};
    f.b.header().setCompetitionRules(rules);
    TeamRecord team = f.db().readRecord<TeamRecord>(f.wanderersA);
    // Written to the second slot while the first stays empty, so the comparison also covers a
    // deduction that does not begin the reserved area.
    team.setDeduction(1, PointsDeduction{f.grade, 100, "fielded an ineligible player"});
    f.db().writeRecord(f.wanderersA, team);
  } else {
    f.b.header().setCompetitionRules(CompetitionRules{});
  }
  MatchDetails m(f.db(), f.context, kToday);
  m.chooseTeam(Side::Home, m.teams(Side::Home).indexOfRecord(f.wanderersA));
  m.chooseTeam(Side::Away, m.teams(Side::Away).indexOfRecord(f.roversA));
  m.chooseGrade(m.grades().indexOfRecord(f.grade));
  for (Side side : {Side::Home, Side::Away}) {
    // Sets the context's scorecard slot, which the editor is built from on the next line. The
    // order cannot be swapped.
    EXPECT_TRUE(m.pressDetails(side));
    ScorecardEditor s(f.db(), f.context, m.teamEntryForSlot(f.context.scorecardSlot));
    const std::vector<int> players =
        side == Side::Home ? std::vector<int>{f.smith, f.adams} : std::vector<int>{f.brown};
    for (std::size_t i = 0; i < players.size(); ++i) {
      const int line = static_cast<int>(i) + 1;
      pickPlayer(s, line, players[i]);
      s.setBoxText(line, ScoreColumn::Tries, "2");
      if (withMatchDay) {
        EXPECT_TRUE(s.setMarkText(line, MarkColumn::Role, line == 1 ? "s" : "r"));
        EXPECT_TRUE(s.setMarkText(line, MarkColumn::Yellow, "1"));
        EXPECT_TRUE(s.setMarkText(line, MarkColumn::Red, line == 1 ? "1" : ""));
      }
    }
    EXPECT_TRUE(s.saveScorecard());
    // Makes the match window take up the card the editor has just saved.
    m.redraw();
  }
  if (withMatchDay) m.setPenaltyTriesText(Side::Away, "1");
  // Result and bonus points are entered by hand in both runs, so nothing worked out from penalty
  // tries or rules can make the files differ there.
  m.chooseResult(1);
  m.setBonusText(Side::Home, "1");
  m.setBonusText(Side::Away, "0");
  EXPECT_TRUE(m.saveMatch());
  return testing::readFileBytes(f.b.save());
}

TEST(MatchDayFields, ASavedFileDiffersOnlyInTheReservedFieldsTheyUse) {
  MatchFixture plain, marked;
  const std::string without = enterMatch(plain, false);
  const std::string with = enterMatch(marked, true);
  ASSERT_EQ(with.size(), without.size());

  const HeaderRecord h(std::span(reinterpret_cast<const std::uint8_t*>(with.data()), 1652));
  std::set<std::size_t> reserved;
  auto allow = [&](std::int64_t from, int length) {
    for (int i = 0; i < length; ++i) reserved.insert(static_cast<std::size_t>(from + i));
  };
  allow(HeaderRecord::kCompetitionRulesOffset, HeaderRecord::kCompetitionRulesLength);
  // Table starts count bytes from 1, hence the - 1 for an index into the string. With a start of
  // 2001 and slots of 100 bytes, record 3 would begin at 2000 + 200 = 2200.
  auto recordAt = [&](TableKind table, int n) {
    return h.start(table) - 1 + static_cast<std::int64_t>(n - 1) * tableInfo(table).slotLength;
  };
  // A card has 2 bytes before its rows of 22 bytes each. A row's first 12 bytes are its player and
  // scores and must match; the last 10 are the five words of the marks. For the second row those
  // are bytes 36 to 45 of the record.
  for (int n = 1; n <= h.count(TableKind::Scorecards); ++n)
    for (int j = 0; j < ScorecardRecord::kRows; ++j)
      allow(recordAt(TableKind::Scorecards, n) + 2 + 22 * j + 12, 10);
  for (int n = 1; n <= h.count(TableKind::Matches); ++n)
    allow(recordAt(TableKind::Matches, n) + kMatchDayOffset, 2);
  for (int n = 1; n <= h.count(TableKind::Teams); ++n)
    allow(recordAt(TableKind::Teams, n) + TeamRecord::kDeductionsOffset, 100);

  int differences = 0;
  for (std::size_t i = 0; i < with.size(); ++i) {
    if (with[i] == without[i]) continue;
    ++differences;
    EXPECT_TRUE(reserved.count(i)) << "byte " << i << " differs outside the reserved fields";
  }
  // Guards against an empty success: had no marks been stored, the files would be equal and the
  // loop would have had nothing to object to.
  EXPECT_GT(differences, 0) << "the match day's data was stored";

  const MatchRecord match = marked.db().readRecord<MatchRecord>(1);
  EXPECT_EQ(match.matchDay(), (MatchDayFields{0, 1, Walkover::None}));
  EXPECT_EQ(readScorecard(marked.db(), match.scorecard(1)).rowMarks(2),
            (RowMarks{PlayerRole::Replacement, 1, 0}));
}

}  // namespace
}  // namespace ovalbook
