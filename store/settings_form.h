#pragma once

#include <array>
#include <string>
#include <vector>

#include "store/competition_rules.h"
#include "store/number_range.h"
#include "store/pick_list.h"
#include "store/text_order.h"

namespace ovalbook {

class Database;

// What the settings dialog shows and lets the user change, as plain values. The dialog copies
// these into its controls and writes typed text straight back into the public text fields;
// choices that carry a rule go through the methods.
class SettingsForm {
 public:
  static constexpr const char* kAllClubs = ".all clubs.";
  static constexpr int kTitleLength = 40;
  static constexpr int kScorePointsLength = 4;
  static constexpr int kCompetitionPointsLength = 3;
  static constexpr int kScoreTypes = 4;   // try, conversion (goal), penalty goal, drop goal
  static constexpr int kResultTypes = 4;  // win, draw, defeat, no result
  // What the points boxes take: points per score type with a fraction where a score is worth
  // one, competition points as whole numbers or halves, which are rounded when stored.
  static constexpr NumberRange kScorePointsRange{0, 9999, 2};
  static constexpr NumberRange kCompetitionPointsRange{0, 999, 1};

  // Text boxes, as typed (single-byte text).
  std::string title;
  std::array<std::string, kScoreTypes> scorePoints;
  std::array<std::string, kResultTypes> competitionPoints;
  bool showTips = true;
  // Whether a save keeps the file it replaces as NAME.bak: the user's choice, for every database.
  bool keepBackup = true;

  // The competition's rules: bonus points, walkovers and the order of level teams on the ladder.
  static constexpr NumberRange kRuleNumberRange{1, 99, 0};
  static constexpr NumberRange kWalkoverWinnerRange{1, 999, 0};
  static constexpr NumberRange kWalkoverLoserRange{0, 999, 0};
  TryBonusKind tryBonus = TryBonusKind::None;
  std::string tryBonusTries = "4";
  bool losingBonus = false;
  std::string losingBonusMargin = "7";
  bool walkoverConcederLosesOne = false;
  std::string walkoverWinnerPoints = "28";
  std::string walkoverLoserPoints = "0";
  // The ladder's criteria, first to last; team record order settles what they leave level.
  const std::vector<LadderCriterion>& ladderOrder() const { return ladderOrder_; }
  // Criteria not in the order yet, in their usual sequence, for the list to add from.
  std::vector<LadderCriterion> criteriaLeft() const;
  // The chosen criterion follows what is done to it: an added one is chosen, a moved one stays
  // chosen, and after a removal the one that took its place is.
  int chosenCriterion() const { return chosenCriterion_; }  // -1: none
  void chooseCriterion(int index);
  void addCriterion(LadderCriterion criterion);
  void removeCriterion(int index);
  void moveCriterionUp(int index);  // the first stays first
  void moveCriterionDown(int index);
  bool canMoveChosenUp() const { return chosenCriterion_ > 0; }
  bool canMoveChosenDown() const {
    return chosenCriterion_ >= 0 && chosenCriterion_ + 1 < static_cast<int>(ladderOrder_.size());
  }
  // The rules as the boxes stand, numbers read with numericValue and kept in their ranges.
  CompetitionRules rules() const;
  // The header held rules another program wrote: they are left as they are unless changed here.
  bool rulesUnreadable() const { return rulesUnreadable_; }
  // A number of tries or points means something only with the bonus it belongs to.
  bool tryBonusTriesEnabled() const { return tryBonus != TryBonusKind::None; }
  bool losingBonusMarginEnabled() const { return losingBonus; }
  // The rules as another form of the same database stands: the boxes and the order typed there,
  // while what was read from the header stays this form's own.
  void takeRulesFrom(const SettingsForm& other);

  // "yyyy/yy" (true) or "yyyy" (false).
  bool twoYearSeasons = true;
  void chooseTwoYearSeasons(bool chosen) { twoYearSeasons = chosen; }

  // "Separate Conversions and Penalties" (true) or "Combine all as Goals" (false). Combining
  // renames the conversion box, disables the penalty goal box and sets it to 0, so that penalty
  // goals score nothing.
  bool separateGoals() const { return separateGoals_; }
  void chooseGoals(bool separate);
  std::string conversionLabel() const { return separateGoals_ ? "Conversion" : "Goal"; }
  bool penaltyGoalEnabled() const { return separateGoals_; }

  // "Allow Players for ": ".all clubs." and one entry per live club, sorted by text.
  // The allowed-club list: each entry carries its record number at its end, and its shownName()
  // is the part a person reads ("Riverside only").
  const PickList& clubs() const { return clubs_; }
  int clubChoice() const { return clubChoice_; }  // -1: none
  void chooseClub(int index) { clubChoice_ = validChoice(index, clubs_.entries.size()); }

  // "Players per team" ("7" to "30") and the hidden per-team list ("7" to "14"). A value
  // outside the list (an old file's) is shown with no entry chosen.
  const std::vector<std::string>& playersPerTeamEntries() const { return playersPerTeam_; }
  int playersPerTeamChoice() const { return playersPerTeamChoice_; }
  void choosePlayersPerTeam(int index) {
    playersPerTeamChoice_ = validChoice(index, playersPerTeam_.size());
  }
  const std::vector<std::string>& bowlersPerTeamEntries() const { return bowlersPerTeam_; }
  int bowlersPerTeamChoice() const { return bowlersPerTeamChoice_; }
  void chooseBowlersPerTeam(int index) {
    bowlersPerTeamChoice_ = validChoice(index, bowlersPerTeam_.size());
  }

 private:
  friend SettingsForm loadSettingsForm(Database& db, bool showTips, const TextOrder& order);
  friend void applySettingsForm(const SettingsForm& form, Database& db);

  static int validChoice(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size ? index : -1;
  }

  bool separateGoals_ = true;
  std::vector<LadderCriterion> ladderOrder_{CompetitionRules{}.ladderOrder};
  int chosenCriterion_ = -1;
  CompetitionRules loadedRules_;
  bool rulesUnreadable_ = false;
  PickList clubs_;
  int clubChoice_ = -1;
  std::vector<std::string> playersPerTeam_;
  int playersPerTeamChoice_ = -1;
  std::vector<std::string> bowlersPerTeam_;
  int bowlersPerTeamChoice_ = -1;
};

// Opening the dialog: the values of the open database's settings. An "Allow Players for" club
// outside the list is reset to all clubs in the header at once, whatever the user does next.
// showTips is the per-user "Show Tips at Startup" choice; the club choices are listed in order.
SettingsForm loadSettingsForm(Database& db, bool showTips,
                              const TextOrder& order = storedTextOrder());

// A ladder criterion as the settings and the ladder's note name it: "Points", "Wins",
// "Points difference", "Points for", "Tries scored", "Tries difference", "Head-to-head".
std::string criterionName(LadderCriterion criterion);

// OK: the values entered become the database's settings, unvalidated (numbers are read with
// numericValue), and the database is marked modified.
void applySettingsForm(const SettingsForm& form, Database& db);

}  // namespace ovalbook
