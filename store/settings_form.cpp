/*
 * Turns the settings in a database's header into text and list positions for a dialog to edit, and
 * back again. Loading fills the form and keeps a copy of the competition rules it read. While the
 * form is open, the ladder methods edit an ordered list of criteria and keep the chosen position
 * in step with it. Applying parses the text, clamps the numbers, turns positions back into counts
 * and record numbers, and writes the rules only when they differ from the loaded copy.
 */
#include "store/settings_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "store/database.h"
#include "store/field_text.h"
#include "store/formatting.h"
#include "store/records.h"
#include "store/undo_step.h"

namespace ovalbook {

namespace {

// The bowlers list starts from this number as well.
constexpr int kFirstPlayersPerTeam = 7;
// As many as a scorecard record has rows: a union match-day squad is 23.
constexpr int kLastPlayersPerTeam = ScorecardRecord::kRows - 1;
constexpr int kLastBowlersPerTeam = 14;
constexpr int kClubEntryGap = 50;  // spaces between a club's name and its record number

// The shortest text that reads back as the same single-precision number: 4, 2.5, 0.1.
std::string shortestText(float value) {
  // to_chars writes no terminating null, so the string's end comes from result.ptr.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::vector<std::string> countEntries(int first, int last) {
  std::vector<std::string> entries;
  for (int n = first; n <= last; ++n) entries.push_back(std::to_string(n));
  return entries;
}

// The position of value in a list made by countEntries: in a list from 7 to 30, 15 gives 8, while
// 31 gives -1, no entry chosen.
int countChoice(int value, int first, int last) {
  return value >= first && value <= last ? value - first : -1;
}

PickList clubEntries(const Database& db, const TextOrder& order) {
  struct Entry {
    std::string text;
    int recordNumber;
  };
  std::vector<Entry> entries{{SettingsForm::kAllClubs, 0}};
  std::vector<ClubRecord> clubs = db.readAll<ClubRecord>();
  for (std::size_t i = 0; i < clubs.size(); ++i) {
    std::string name = trim(clubs[i].name());
    // A club named "#" gets no entry but still uses up its record number: if the second of three
    // clubs is "#", the third is still listed with number 3.
    if (name == "#") continue;
    int number = static_cast<int>(i) + 1;
    std::string label = name + " only";
    entries.push_back({label + std::string(kClubEntryGap, ' ') + numberText(number), number});
  }
  sortByText(entries, order, [](const Entry& e) { return std::string_view(e.text); });
  PickList list;
  for (Entry& e : entries) list.add(std::move(e.text), e.recordNumber);
  return list;
}

// A typed competition points value, rounded half to even and kept inside the stored width.
int wholePoints(const std::string& text) {
  double value = std::nearbyint(numericValue(text));
  // Clamped while still a double, because converting a double too large for an int is undefined:
  // 40000 becomes 32767.
  value = std::clamp(value, double(std::numeric_limits<std::int16_t>::min()),
                     double(std::numeric_limits<std::int16_t>::max()));
  return static_cast<int>(value);
}

// The limits are applied in double, before the narrowing, so the cast never meets a number beyond
// what a float holds.
float realPoints(const std::string& text) {
  double limit = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(numericValue(text), -limit, limit));
}

// Reads the count from the entry's text rather than adding to the first count, so it works for
// both lists. With no entry chosen it gives 0, which countChoice shows as no choice on the next
// load.
int chosenCount(const std::vector<std::string>& entries, int choice) {
  if (choice < 0 || static_cast<std::size_t>(choice) >= entries.size()) return 0;
  return static_cast<int>(numericValue(entries[static_cast<std::size_t>(choice)]));
}

}  // namespace

std::string criterionName(LadderCriterion criterion) {
  switch (criterion) {
    case LadderCriterion::Points:
      return "Points";
    case LadderCriterion::Wins:
      return "Wins";
    case LadderCriterion::PointsDifference:
      return "Points difference";
    case LadderCriterion::PointsFor:
      return "Points for";
    case LadderCriterion::TriesScored:
      return "Tries scored";
    case LadderCriterion::TriesDifference:
      return "Tries difference";
    case LadderCriterion::HeadToHead:
      return "Head-to-head";
  }
  // Reached only by a value that is none of the cases above.
  return "";
}

std::vector<LadderCriterion> SettingsForm::criteriaLeft() const {
  std::vector<LadderCriterion> left;
  // Walks the codes from 1 up, so a criterion taken out of the order comes back at its usual place
  // here, not at the end.
  for (int code = 1; code <= kLastLadderCriterion; ++code) {
    const auto criterion = static_cast<LadderCriterion>(code);
    if (std::find(ladderOrder_.begin(), ladderOrder_.end(), criterion) == ladderOrder_.end())
      left.push_back(criterion);
  }
  return left;
}

void SettingsForm::chooseCriterion(int index) {
  chosenCriterion_ = validChoice(index, ladderOrder_.size());
}

// A code out of range, or a criterion already in the order, changes neither the order nor the
// choice, so adding never makes a duplicate.
void SettingsForm::addCriterion(LadderCriterion criterion) {
  const int code = static_cast<int>(criterion);
  if (code < 1 || code > kLastLadderCriterion) return;
  if (std::find(ladderOrder_.begin(), ladderOrder_.end(), criterion) != ladderOrder_.end()) return;
  ladderOrder_.push_back(criterion);
  chosenCriterion_ = static_cast<int>(ladderOrder_.size()) - 1;
}

void SettingsForm::removeCriterion(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= ladderOrder_.size()) return;
  ladderOrder_.erase(ladderOrder_.begin() + index);
  // Removing the last of three leaves two and chooses position 1, the new last one; removing the
  // sole criterion gives -1, none chosen.
  chosenCriterion_ =
      validChoice(std::min(index, static_cast<int>(ladderOrder_.size()) - 1), ladderOrder_.size());
}

void SettingsForm::moveCriterionUp(int index) {
  // The first criterion has nothing above it to swap with, and index - 1 would be negative.
  if (index < 1 || static_cast<std::size_t>(index) >= ladderOrder_.size()) return;
  std::swap(ladderOrder_[static_cast<std::size_t>(index)],
            ladderOrder_[static_cast<std::size_t>(index - 1)]);
  chosenCriterion_ = index - 1;
}

void SettingsForm::moveCriterionDown(int index) {
  if (index < 0 || static_cast<std::size_t>(index) + 1 >= ladderOrder_.size()) return;
  // Moving one down is moving the one below it up. That call leaves the other criterion chosen, at
  // index, so the choice must be set after it.
  moveCriterionUp(index + 1);
  chosenCriterion_ = index + 1;
}

// Numbers are rounded first and then clamped: a losing margin typed as 120 becomes 99, and 0
// becomes 1.
CompetitionRules SettingsForm::rules() const {
  auto number = [](const std::string& text, const NumberRange& range) {
    return static_cast<int>(
        std::clamp(std::nearbyint(numericValue(text)), range.lowest, range.highest));
  };
  CompetitionRules r;
  r.tryBonus = tryBonus;
  r.tryBonusTries = number(tryBonusTries, kRuleNumberRange);
  r.losingBonus = losingBonus;
  r.losingBonusMargin = number(losingBonusMargin, kRuleNumberRange);
  r.walkoverConcederLosesOne = walkoverConcederLosesOne;
  r.walkoverWinnerPoints = number(walkoverWinnerPoints, kWalkoverWinnerRange);
  r.walkoverLoserPoints = number(walkoverLoserPoints, kWalkoverLoserRange);
  // An empty order is today's: points, then For - Against.
  if (!ladderOrder_.empty()) r.ladderOrder = ladderOrder_;
  return r;
}

// loadedRules_ and rulesUnreadable_ are deliberately not copied: applySettingsForm must compare
// the rules taken over with those read from this form's own header.
void SettingsForm::takeRulesFrom(const SettingsForm& other) {
  tryBonus = other.tryBonus;
  tryBonusTries = other.tryBonusTries;
  losingBonus = other.losingBonus;
  losingBonusMargin = other.losingBonusMargin;
  walkoverConcederLosesOne = other.walkoverConcederLosesOne;
  walkoverWinnerPoints = other.walkoverWinnerPoints;
  walkoverLoserPoints = other.walkoverLoserPoints;
  ladderOrder_ = other.ladderOrder_;
  chosenCriterion_ = other.chosenCriterion_;
}

// Going back to separate goals does not bring the earlier penalty goal points back; the box stays
// at "0" until something is typed.
void SettingsForm::chooseGoals(bool separate) {
  separateGoals_ = separate;
  if (!separate) scorePoints[2] = "0";
}

SettingsForm loadSettingsForm(Database& db, bool showTips, const TextOrder& order) {
  HeaderRecord& h = db.header;
  SettingsForm form;
  form.playersPerTeam_ = countEntries(kFirstPlayersPerTeam, kLastPlayersPerTeam);
  form.playersPerTeamChoice_ =
      countChoice(h.playersPerTeam(), kFirstPlayersPerTeam, kLastPlayersPerTeam);
  form.bowlersPerTeam_ = countEntries(kFirstPlayersPerTeam, kLastBowlersPerTeam);
  form.bowlersPerTeamChoice_ =
      countChoice(h.bowlersPerTeam(), kFirstPlayersPerTeam, kLastBowlersPerTeam);
  form.showTips = showTips;
  for (int k = 0; k < SettingsForm::kScoreTypes; ++k)
    form.scorePoints[k] = shortestText(h.scorePoints(k));
  for (int k = 0; k < SettingsForm::kResultTypes; ++k)
    form.competitionPoints[k] = std::to_string(h.competitionPoints(k));
  // The title ends at its first null character; without one, find gives npos and substr keeps the
  // whole text.
  form.title = trimRight(h.databaseTitle().substr(0, h.databaseTitle().find('\0')));
  // Must follow the loop that fills scorePoints, which would otherwise overwrite the "0" set here.
  if (h.separateGoals() == 0) form.chooseGoals(false);
  if (h.twoYearSeasons() == 0) form.twoYearSeasons = false;

  const CompetitionRules rules = h.competitionRules();
  form.rulesUnreadable_ = h.competitionRulesUnreadable();
  // The baseline that applySettingsForm compares with to decide whether the rules are written.
  form.loadedRules_ = rules;
  form.tryBonus = rules.tryBonus;
  form.tryBonusTries = std::to_string(rules.tryBonusTries);
  form.losingBonus = rules.losingBonus;
  form.losingBonusMargin = std::to_string(rules.losingBonusMargin);
  form.walkoverConcederLosesOne = rules.walkoverConcederLosesOne;
  form.walkoverWinnerPoints = std::to_string(rules.walkoverWinnerPoints);
  form.walkoverLoserPoints = std::to_string(rules.walkoverLoserPoints);
  form.ladderOrder_ = rules.ladderOrder;

  form.clubs_ = clubEntries(db, order);
  int allowed = h.allowedClub();
  if (allowed < 1 || allowed > static_cast<int>(form.clubs_.entries.size())) {
    form.clubChoice_ = 0;
    h.setAllowedClub(0);
  } else {
    form.clubChoice_ = form.clubs_.indexOfRecord(allowed);
  }
  return form;
}

// showTips and keepBackup are not written here, being the user's choices rather than the
// database's.
void applySettingsForm(const SettingsForm& form, Database& db) {
  // Made before the first setter and alive until the function returns, so it spans all the
  // changes.
  const UndoStep step(db, "Settings");
  HeaderRecord& h = db.header;
  int club = form.clubChoice();
  // The list is sorted by text, so a position is not a record number and has to be looked up; no
  // choice means all clubs, 0.
  h.setAllowedClub(club < 0 ? 0 : form.clubs().recordAt(static_cast<std::size_t>(club)));
  h.setTwoYearSeasons(form.twoYearSeasons);
  h.setPlayersPerTeam(chosenCount(form.playersPerTeamEntries(), form.playersPerTeamChoice()));
  h.setBowlersPerTeam(chosenCount(form.bowlersPerTeamEntries(), form.bowlersPerTeamChoice()));
  // Trimmed before it is cut, so blanks around the title use up none of its length.
  h.setDatabaseTitle(cutToField(trim(form.title), SettingsForm::kTitleLength, h.textEncoding()));
  h.setSeparateGoals(form.separateGoals());
  for (int k = 0; k < SettingsForm::kResultTypes; ++k)
    h.setCompetitionPoints(k, wholePoints(form.competitionPoints[k]));
  for (int k = 0; k < SettingsForm::kScoreTypes; ++k)
    h.setScorePoints(k, realPoints(form.scorePoints[k]));
  // Combined goals leave no penalty goals to score, whatever the box was given.
  if (!form.separateGoals()) h.setScorePoints(2, 0.0f);
  // Rules left as they were keep their bytes: another program's stay unread and unchanged.
  if (form.rules() != form.loadedRules_) h.setCompetitionRules(form.rules());
  db.markModified();
}

}  // namespace ovalbook
