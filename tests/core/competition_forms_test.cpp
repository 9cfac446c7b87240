// The models of the windows that set a competition's rules: the tie-breakers' list in the
// settings, the points deductions window and the bonus points recalculation, and what each
// refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matches/bonus_recalculation_form.h"
#include "reference/points_deductions_form.h"
#include "store/points_deduction.h"
#include "store/settings_form.h"
#include "store/undo_history.h"
#include "tests/support/database_builder.h"
#include "tests/support/two_clubs.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;
using C = LadderCriterion;

TEST(LadderOrderList, EachEditKeepsTheChoiceOnTheCriterionItMoved) {
  // The edit is a plain function pointer, so the lambdas below cannot capture anything. A chosen
  // value of -1 means no criterion is chosen.
  struct Case {
    std::string name;
    void (*edit)(SettingsForm&);
    std::vector<C> order;
    int chosen;
  };
  // Every case starts from points, then For - Against, with nothing chosen.
  const Case cases[] = {
      {"an added one goes last and is chosen",
       [](SettingsForm& f) { f.addCriterion(C::Wins); },
       {C::Points, C::PointsDifference, C::Wins},
       2},
      {"one already listed is not added twice",
       [](SettingsForm& f) { f.addCriterion(C::Points); },
       {C::Points, C::PointsDifference},
       -1},
      {"moved up, it stays chosen",
       [](SettingsForm& f) { f.moveCriterionUp(1); },
       {C::PointsDifference, C::Points},
       0},
      {"the first goes no higher",
       [](SettingsForm& f) { f.moveCriterionUp(0); },
       {C::Points, C::PointsDifference},
       -1},
      {"the last goes no lower",
       [](SettingsForm& f) { f.moveCriterionDown(1); },
       {C::Points, C::PointsDifference},
       -1},
      {"moved down, it stays chosen",
       [](SettingsForm& f) { f.moveCriterionDown(0); },
       {C::PointsDifference, C::Points},
       1},
      {"removing the last chooses the one before",
       [](SettingsForm& f) { f.removeCriterion(1); },
       {C::Points},
       0},
      {"removing every one chooses none",
       [](SettingsForm& f) {
         // Index 0 twice, because the second criterion moves up to 0 once the first is gone.
         f.removeCriterion(0);
         f.removeCriterion(0);
       },
       {},
       -1},
      {"an index outside the list changes nothing",
       [](SettingsForm& f) {
         // The list has indexes 0 and 1, so 5, -1 and 7 all fall outside it, and each of the three
         // calls must leave both the order and the choice alone.
         f.removeCriterion(5);
         f.moveCriterionUp(-1);
         f.chooseCriterion(7);
       },
       {C::Points, C::PointsDifference},
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DatabaseBuilder b;
    SettingsForm form = loadSettingsForm(b.db(), true);
    c.edit(form);
    EXPECT_EQ(form.ladderOrder(), c.order);
    EXPECT_EQ(form.chosenCriterion(), c.chosen);
    EXPECT_EQ(form.canMoveChosenUp(), c.chosen > 0);
    // The test for 0 or more is needed because -1 + 1 is less than the size of any list that is
    // not empty, which would let a list with nothing chosen move down.
    EXPECT_EQ(form.canMoveChosenDown(),
              c.chosen >= 0 && c.chosen + 1 < static_cast<int>(c.order.size()));
  }
}

TEST(LadderOrderList, AnEmptyListIsTheUsualOrderAndARuleCarriesOverAConversion) {
  DatabaseBuilder b(false);
  SettingsForm form = loadSettingsForm(b.db(), true);
  // Both starting criteria are removed, so the form's list is empty, yet rules() still gives the
  // usual order. Applying the form must then leave the recorded rules as they were.
  form.removeCriterion(0);
  form.removeCriterion(0);
  EXPECT_EQ(form.rules().ladderOrder, (std::vector<C>{C::Points, C::PointsDifference}));
  // A copy, taken before the form is applied, so there is something to compare the changed header
  // with.
  const HeaderRecord before = b.header();
  applySettingsForm(form, b.db());
  EXPECT_EQ(b.header().recordedCompetitionRules(), before.recordedCompetitionRules());

  // What was typed survives the database's texts being read again after a conversion.
  form.tryBonus = TryBonusKind::None;
  form.losingBonusMargin = "5";
  // The list is empty by now, so this criterion lands at index 0 and is chosen. A form just loaded
  // has two criteria and none chosen, so the 0 expected at the end shows that takeRulesFrom()
  // carries the choice over as well as the rules.
  form.addCriterion(C::HeadToHead);
  SettingsForm reread = loadSettingsForm(b.db(), true);
  reread.takeRulesFrom(form);
  EXPECT_FALSE(reread.tryBonusTriesEnabled());
  EXPECT_EQ(reread.rules(), form.rules());
  EXPECT_EQ(reread.chosenCriterion(), 0);
}

// Two teams, two grades, and a third team with both its deductions taken.
struct Deductions : testing::TwoClubs {
  // Members are set up in order after the TwoClubs base, so the grade and the team exist before
  // the constructor body uses their numbers.
  int reserves = b.grade("Reserves");
  int wanderersB = b.team("Wanderers B", wanderers);
  Deductions() {
    // Points are stored in hundredths: 100 is listed as 1 and 300 as 3. EXPECT is used because
    // gtest's ASSERT macros return from the function, which a constructor does not allow.
    EXPECT_TRUE(addPointsDeduction(db(), wanderersB, {grade, 100, "late"}));
    EXPECT_TRUE(addPointsDeduction(db(), wanderersB, {reserves, 300, "forfeit"}));
  }
  PointsDeductionsForm form() { return PointsDeductionsForm(db()); }
  // Picks the team and grade by name and types the rest, as a user would. A name that is not
  // listed, such as the empty one in the refusal cases, becomes index -1, which leaves nothing
  // chosen.
  static void fill(PointsDeductionsForm& f, const std::string& team, const std::string& grade,
                   std::string points, std::string reason) {
    f.chooseTeam(indexOf(f.teams(), team));
    f.chooseGrade(indexOf(f.grades(), grade));
    f.points = std::move(points);
    f.reason = std::move(reason);
  }
  static int indexOf(const PickList& list, const std::string& entry) {
    for (std::size_t i = 0; i < list.entries.size(); ++i)
      if (list.entries[i] == entry) return static_cast<int>(i);
    return -1;
  }
};

TEST(PointsDeductionsForm, ListsEveryTeamsDeductionsAndSaysWhenATeamIsFull) {
  Deductions d;
  ASSERT_TRUE(
      addPointsDeduction(d.db(), d.roversA, {d.grade, 250, "fielded an ineligible player"}));
  PointsDeductionsForm f = d.form();
  // Rovers A's deduction was added last but is listed first, so the order is not that of adding.
  // The second value numbers the deductions within a team from 0, and 250 hundredths read 2.5.
  EXPECT_EQ(f.lines(),
            (std::vector<DeductionLine>{
                {d.roversA, 0, "Rovers A", "First Grade", "2.5", "fielded an ineligible player"},
                {d.wanderersB, 0, "Wanderers B", "First Grade", "1", "late"},
                {d.wanderersB, 1, "Wanderers B", "Reserves", "3", "forfeit"},
            }));
  f.chooseTeam(Deductions::indexOf(f.teams(), "Wanderers B"));
  EXPECT_EQ(f.fullNote(),
            "Wanderers B holds two deductions, as many as a team can: remove one to add another.");
  f.chooseTeam(Deductions::indexOf(f.teams(), "Rovers A"));
  EXPECT_EQ(f.fullNote(), "");
}

TEST(PointsDeductionsForm, RefusesWhatCannotBeStoredAndWritesNothing) {
  // Each case names the choices made, whether they go through edit() or add(), and the exact
  // message expected.
  struct Case {
    std::string name;
    std::string team, grade, points, reason;
    bool edit;  // Edit over Wanderers B's first deduction rather than Add
    std::string message;
  };
  // Exactly the 44 bytes the reason field holds, so one more letter makes the shortest reason that
  // is refused.
  const std::string fits(44, 'x');
  const Case cases[] = {
      {"no team", "", "First Grade", "2", "", false,
       "Choose the team the points are deducted from."},
      {"no grade", "Rovers A", "", "2", "", false, "Choose the grade the points are deducted in."},
      {"no points", "Rovers A", "First Grade", "", "", false,
       "Enter the points deducted: more than 0."},
      {"three decimals", "Rovers A", "First Grade", "0.001", "", false,
       "The points deducted: Numbers from 0 to 327 only."},
      {"beyond the field", "Rovers A", "First Grade", "400", "", false,
       "The points deducted: Numbers from 0 to 327 only."},
      {"a reason a byte too long", "Rovers A", "First Grade", "2", fits + "y", false,
       "The reason is too long: it takes 45 characters, and its field holds 44."},
      {"a full team", "Wanderers B", "First Grade", "2", "", false,
       "Wanderers B already has as many deductions as it can hold - remove one first"},
      {"an edit refused as an add is", "Wanderers B", "First Grade", "0", "", true,
       "Enter the points deducted: more than 0."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Deductions d;
    // The name of the latest undo step is kept so that a refusal which still recorded a step would
    // be noticed.
    const std::string undoBefore = d.db().undoHistory()->undoName();
    PointsDeductionsForm f = d.form();
    if (c.edit) f.chooseLine(0);
    Deductions::fill(f, c.team, c.grade, c.points, c.reason);
    const Result<void> done = c.edit ? f.edit() : f.add();
    ASSERT_FALSE(done);
    EXPECT_EQ(done.failure().text, c.message);
    EXPECT_EQ(f.lines().size(), 2u);
    EXPECT_EQ(d.db().undoHistory()->undoName(), undoBefore);
  }

  // A deduction moved to a team with no room stays where it was.
  Deductions d;
  ASSERT_TRUE(addPointsDeduction(d.db(), d.roversA, {d.grade, 100, "x"}));
  PointsDeductionsForm f = d.form();
  f.chooseLine(0);  // Rovers A's
  Deductions::fill(f, "Wanderers B", "First Grade", "1", "x");
  const Result<void> moved = f.edit();
  ASSERT_FALSE(moved);
  EXPECT_NE(moved.failure().text.find("Wanderers B holds two deductions"), std::string::npos);
  // A new form reads the database again, so this compares what is stored with what the open form
  // shows after the refusal.
  EXPECT_EQ(d.form().lines(), f.lines());
  EXPECT_EQ(f.lines()[0].team, d.roversA);
  EXPECT_FALSE(PointsDeductionsForm(d.db()).remove()) << "nothing chosen to remove";
}

TEST(PointsDeductionsForm, ARefusedReasonCountsBytesInAUtf8Database) {
  DatabaseBuilder b;
  b.header().setTextEncoding(TextEncoding::Utf8);
  const int club = b.club("Wanderers");
  b.team("Wanderers A", club);
  b.grade("First Grade");
  PointsDeductionsForm f(b.db());
  // 27 bytes, since each accented letter takes two in UTF-8. This fills one of the team's two
  // places, so the refusal below comes from the reason and not from a full team.
  Deductions::fill(f, "Wanderers A", "First Grade", "1",
                   std::string(21, 'x') + "\u00e9\u00e9\u00e9");
  ASSERT_TRUE(f.add()) << "21 + 6 bytes fit";
  Deductions::fill(f, "Wanderers A", "First Grade", "1",
                   std::string(40, 'x') + "\u00e9\u00e9\u00e9");
  // The reason has 43 characters, which would pass a count of characters, but 40 + 6 = 46 bytes.
  const Result<void> refused = f.add();
  ASSERT_FALSE(refused);
  // Finding the text at position 0 checks how the message starts and leaves anything after it
  // open.
  EXPECT_EQ(refused.failure().text.rfind("The reason is too long: it takes 46 bytes, and its field "
                                         "holds 44.",
                                         0),
            0u);
}

struct Recalculation : testing::TwoClubs {
  int reserves = b.grade("Reserves");
  Recalculation() { b.header().setCompetitionRules(CompetitionRules::unionDefaults()); }
  // Adds a match that the home side loses by four tries to five. No bonus points are set, so under
  // the rules above a recalculation has 2 for the home side and 1 for the away side to add.
  int match(const std::string& date, int inGrade) {
    return b.match(MatchSpec{.homeTeam = wanderersA,
                             .awayTeam = roversA,
                             .date = date,
                             .grade = inGrade,
                             .result = 2,
                             .home = {{smith, 4, 0, 0, 0, 0}},
                             .away = {{brown, 5, 0, 0, 0, 0}}});
  }
};

TEST(BonusRecalculationForm, RefusesUntilThereIsSomethingToLookAtAndDropsAStalePreview) {
  Recalculation r;
  r.match("05/04/2006", r.grade);
  BonusRecalculationForm f(r.db(), false);
  EXPECT_EQ(f.grades().chosen, -1) << "two grades: the user chooses";
  // preview() returns a message when it refuses and nothing when it succeeds, so ASSERT_FALSE on
  // it further down means that the preview worked.
  std::optional<Message> refused = f.preview();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text, "Choose the grade whose matches to look at.");

  // The argument is a position in the form's list, not a record number.
  f.chooseGrade(0);  // First Grade
  f.chooseFrom(CalendarDate{30, 4, 2006});
  f.chooseTo(CalendarDate{1, 4, 2006});
  refused = f.preview();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text, "The first day comes after the last: swap them.");

  // 5 April lies after the first day, and with no last day nothing shuts it out, so the one match
  // is found.
  f.chooseFrom(CalendarDate{1, 4, 2006});
  f.chooseTo(std::nullopt);  // open at the end
  ASSERT_FALSE(f.preview());
  EXPECT_EQ(f.lines(), (std::vector<BonusChangeLine>{
                           {1, "05-Apr-2006", "Wanderers A", "Rovers A", "0 - 0", "2 - 1"}}));
  EXPECT_EQ(f.summary(), "1 match changes.");
  EXPECT_TRUE(f.canApply());
  // Choosing another grade drops the preview made for the first, with its lines and summary, so
  // changes worked out for one grade cannot be applied under another.
  f.chooseGrade(1);
  EXPECT_FALSE(f.canApply());
  EXPECT_TRUE(f.lines().empty());
  EXPECT_EQ(f.summary(), "");
  EXPECT_FALSE(f.apply()) << "no preview, nothing applied";
  // Reserves has no matches, so the preview succeeds with nothing to change, and there is still
  // nothing to apply.
  ASSERT_FALSE(f.preview());
  EXPECT_EQ(f.summary(), "No match changes: every one has the bonus points the rules give.");
  EXPECT_FALSE(f.canApply());

  // The form was opened before the rules changed, so preview() has to look at the current rules
  // each time.
  r.b.header().setCompetitionRules(CompetitionRules{});
  refused = f.preview();
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->text.find("give no bonus points"), std::string::npos);
  // Still 0 although an earlier preview showed 2: previews work out the changes without writing
  // them.
  EXPECT_EQ(r.db().readRecord<MatchRecord>(1).homeBonus(), 0);
}

}  // namespace
}  // namespace ovalbook
