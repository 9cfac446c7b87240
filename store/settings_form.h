#pragma once

#include <array>
#include <string>
#include <vector>

#include "store/number_range.h"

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
  static constexpr int kScoreTypes = 4;  // try, conversion (goal), penalty goal, drop goal
  static constexpr int kResultTypes = 4;  // win, draw, defeat, no result
  // What the points boxes take: points per score type with a fraction where a score is worth
  // one, competition points as whole numbers or halves, which are rounded when stored.
  static constexpr NumberRange kScorePointsRange{0, 9999, 2};
  static constexpr NumberRange kCompetitionPointsRange{0, 999, 1};

  // One line of a drop-down list and the record it stands for (0 for none). The text carries
  // the record number at its end; the label is the part a person reads.
  struct Entry {
    std::string text;
    int recordNumber = 0;
    std::string label;
    bool operator==(const Entry&) const = default;
  };

  // Text boxes, as typed (single-byte text).
  std::string title;
  std::array<std::string, kScoreTypes> scorePoints;
  std::array<std::string, kResultTypes> competitionPoints;
  bool showTips = true;
  // Whether a save keeps the file it replaces as NAME.bak: the user's choice, for every database.
  bool keepBackup = true;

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
  const std::vector<Entry>& clubs() const { return clubs_; }
  int clubChoice() const { return clubChoice_; }  // -1: none
  void chooseClub(int index) { clubChoice_ = validChoice(index, clubs_.size()); }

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
  friend SettingsForm loadSettingsForm(Database& db, bool showTips);
  static int validChoice(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size ? index : -1;
  }

  bool separateGoals_ = true;
  std::vector<Entry> clubs_;
  int clubChoice_ = -1;
  std::vector<std::string> playersPerTeam_;
  int playersPerTeamChoice_ = -1;
  std::vector<std::string> bowlersPerTeam_;
  int bowlersPerTeamChoice_ = -1;
};

// Opening the dialog: the values of the open database's settings. An "Allow Players for" club
// outside the list is reset to all clubs in the header at once, whatever the user does next.
// showTips is the per-user "Show Tips at Startup" choice.
SettingsForm loadSettingsForm(Database& db, bool showTips);

// OK: the values entered become the database's settings, unvalidated (numbers are read with
// numericValue), and the database is marked modified.
void applySettingsForm(const SettingsForm& form, Database& db);

}  // namespace ovalbook
