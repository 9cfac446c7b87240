#include "store/settings_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "store/database.h"
#include "store/formatting.h"
#include "store/records.h"
#include "store/undo_step.h"

namespace ovalbook {

namespace {

constexpr int kFirstPlayersPerTeam = 7;
// As many as a scorecard record has rows: a union match-day squad is 23.
constexpr int kLastPlayersPerTeam = ScorecardRecord::kRows - 1;
constexpr int kLastBowlersPerTeam = 14;
constexpr int kClubEntryGap = 50;  // spaces between a club's name and its record number

// The shortest text that reads back as the same single-precision number: 4, 2.5, 0.1.
std::string shortestText(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::vector<std::string> countEntries(int first, int last) {
  std::vector<std::string> entries;
  for (int n = first; n <= last; ++n) entries.push_back(std::to_string(n));
  return entries;
}

int countChoice(int value, int first, int last) {
  return value >= first && value <= last ? value - first : -1;
}

// Sorted lists order their entries alphabetically, ignoring letter case.
bool sortsBefore(const std::string& a, const std::string& b) {
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [&](char x, char y) { return lower(static_cast<unsigned char>(x)) <
                                   lower(static_cast<unsigned char>(y)); });
}

std::vector<SettingsForm::Entry> clubEntries(const Database& db) {
  std::vector<SettingsForm::Entry> entries{
      {SettingsForm::kAllClubs, 0, SettingsForm::kAllClubs}};
  std::vector<ClubRecord> clubs = db.readAll<ClubRecord>();
  for (std::size_t i = 0; i < clubs.size(); ++i) {
    std::string name = trim(clubs[i].name());
    if (name == "#") continue;
    int number = static_cast<int>(i) + 1;
    std::string label = name + " only";
    entries.push_back({label + std::string(kClubEntryGap, ' ') + numberText(number), number, label});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return sortsBefore(a.text, b.text); });
  return entries;
}

// A typed competition points value, rounded half to even and kept inside the stored width.
int wholePoints(const std::string& text) {
  double value = std::nearbyint(numericValue(text));
  value = std::clamp(value, double(std::numeric_limits<std::int16_t>::min()),
                     double(std::numeric_limits<std::int16_t>::max()));
  return static_cast<int>(value);
}

float realPoints(const std::string& text) {
  double limit = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(numericValue(text), -limit, limit));
}

int chosenCount(const std::vector<std::string>& entries, int choice) {
  if (choice < 0 || static_cast<std::size_t>(choice) >= entries.size()) return 0;
  return static_cast<int>(numericValue(entries[static_cast<std::size_t>(choice)]));
}

}  // namespace

void SettingsForm::chooseGoals(bool separate) {
  separateGoals_ = separate;
  if (!separate) scorePoints[2] = "0";
}

SettingsForm loadSettingsForm(Database& db, bool showTips) {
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
  form.title = trimRight(h.databaseTitle().substr(0, h.databaseTitle().find('\0')));
  if (h.separateGoals() == 0) form.chooseGoals(false);
  if (h.twoYearSeasons() == 0) form.twoYearSeasons = false;

  form.clubs_ = clubEntries(db);
  int allowed = h.allowedClub();
  if (allowed < 1 || allowed > static_cast<int>(form.clubs_.size())) {
    form.clubChoice_ = 0;
    h.setAllowedClub(0);
  } else {
    auto it = std::find_if(form.clubs_.begin(), form.clubs_.end(),
                           [&](const auto& e) { return e.recordNumber == allowed; });
    form.clubChoice_ = it == form.clubs_.end() ? -1 : static_cast<int>(it - form.clubs_.begin());
  }
  return form;
}

void applySettingsForm(const SettingsForm& form, Database& db) {
  const UndoStep step(db, "Settings");
  HeaderRecord& h = db.header;
  int club = form.clubChoice();
  h.setAllowedClub(club < 0 ? 0 : form.clubs()[static_cast<std::size_t>(club)].recordNumber);
  h.setTwoYearSeasons(form.twoYearSeasons ? -1 : 0);
  h.setPlayersPerTeam(chosenCount(form.playersPerTeamEntries(), form.playersPerTeamChoice()));
  h.setBowlersPerTeam(chosenCount(form.bowlersPerTeamEntries(), form.bowlersPerTeamChoice()));
  h.setDatabaseTitle(trim(form.title).substr(0, SettingsForm::kTitleLength));
  h.setSeparateGoals(form.separateGoals() ? -1 : 0);
  for (int k = 0; k < SettingsForm::kResultTypes; ++k)
    h.setCompetitionPoints(k, wholePoints(form.competitionPoints[k]));
  for (int k = 0; k < SettingsForm::kScoreTypes; ++k)
    h.setScorePoints(k, realPoints(form.scorePoints[k]));
  // Combined goals leave no penalty goals to score, whatever the box was given.
  if (!form.separateGoals()) h.setScorePoints(2, 0.0f);
  db.markModified();
}

}  // namespace ovalbook
