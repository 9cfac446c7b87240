/*
 * Keeps the chosen grade and days, works out which matches would change, and hands that same list
 * back to be written. Every choice passes through dropPreview(), so a preview lasts only until the
 * next choice, the next preview() or apply(). preview() fills changes_, the values to write, and
 * lines_, their text for display, in the same order. apply() needs a preview() before it that
 * found at least one change.
 */
#include "matches/bonus_recalculation_form.h"

#include <charconv>

#include "matches/bonus_rules.h"
#include "reference/lookups.h"
#include "store/formatting.h"
#include "store/records.h"

namespace ovalbook {

namespace {

// Packs the day as year, month, day in decimal so that comparing numbers compares dates:
// 13/03/2027 becomes 20270313. The numbers have gaps between months, so they can't be subtracted
// to count days.
int dayNumber(CalendarDate d) {
  return d.year * 10000 + d.month * 100 + d.day;
}

// Dividing by 100.0 keeps the fraction, and to_chars writes the shortest form: 100 gives "1", 150
// gives "1.5".
std::string pointsText(int hundredths) {
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, hundredths / 100.0).ptr;
  return std::string(buffer, end);
}

std::string pairText(const std::array<int, 2>& bonus) {
  return pointsText(bonus[0]) + " - " + pointsText(bonus[1]);
}

std::string countText(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + (n == 1 ? one : many);
}

}  // namespace

DateRules BonusRecalculationForm::dayRules() {
  DateRules rules = matchDateRules();
  rules.blankAllowed = true;
  rules.cancelEmpties = true;
  return rules;
}

BonusRecalculationForm::BonusRecalculationForm(Database& db, bool leagueMode,
                                               const TextOrder& order)
    : db_(db), leagueMode_(leagueMode) {
  const std::vector<GradeRecord> grades = db.readAll<GradeRecord>();
  // Record numbers start at 1 and freed grades still take up a position, so the number is i + 1
  // even when earlier grades were skipped.
  for (std::size_t i = 0; i < grades.size(); ++i)
    if (!isFreedName(grades[i].name()))
      grades_.add(trimRight(grades[i].name()), static_cast<int>(i) + 1);
  grades_.sort(order);
  // Set after the sort, because chosen is a position in the sorted entries.
  if (grades_.entries.size() == 1) grades_.chosen = 0;
  selection_.grade = grades_.chosenRecordNumber();
}

void BonusRecalculationForm::chooseGrade(int index) {
  grades_.chosen =
      index >= 0 && static_cast<std::size_t>(index) < grades_.entries.size() ? index : -1;
  selection_.grade = grades_.chosenRecordNumber();
  dropPreview();
}

void BonusRecalculationForm::chooseFrom(std::optional<CalendarDate> day) {
  selection_.from = day;
  dropPreview();
}

void BonusRecalculationForm::chooseTo(std::optional<CalendarDate> day) {
  selection_.to = day;
  dropPreview();
}

void BonusRecalculationForm::dropPreview() {
  previewed_ = false;
  changes_.clear();
  lines_.clear();
}

std::optional<Message> BonusRecalculationForm::preview() {
  // Dropped before the checks, so that a refusal leaves no earlier preview to apply.
  dropPreview();
  if (selection_.grade == 0) return warningMessage("Choose the grade whose matches to look at.");
  if (selection_.from && selection_.to && dayNumber(*selection_.from) > dayNumber(*selection_.to))
    return warningMessage("The first day comes after the last: swap them.");
  if (!awardsBonusPoints(db_.header.competitionRules()))
    return warningMessage(
        "The competition's rules give no bonus points. Choose a try bonus or a losing bonus in "
        "Setup (Points) first.");
  changes_ = previewBonusRecalculation(db_, selection_, leagueMode_);
  for (const BonusChange& change : changes_) {
    const MatchRecord m = db_.readRecord<MatchRecord>(change.match);
    lines_.push_back({change.match, shownDate(m.datePlayed()),
                      entityName(db_, kTeamName, m.homeTeam()),
                      entityName(db_, kTeamName, m.awayTeam()), pairText(change.before),
                      pairText(change.after)});
  }
  previewed_ = true;
  return std::nullopt;
}

std::string BonusRecalculationForm::summary() const {
  if (!previewed_) return {};
  if (changes_.empty()) return "No match changes: every one has the bonus points the rules give.";
  return countText(changes_.size(), " match changes.", " matches change.");
}

Result<std::string> BonusRecalculationForm::apply() {
  if (!canApply()) return warningMessage("Preview the changes first.");
  Result<int> written = applyBonusRecalculation(db_, changes_);
  // Comes after the write, which still reads changes_, but before the result is tested, so a
  // failed write needs a new preview too.
  dropPreview();
  if (!written) return written.failure();
  return "Bonus points recalculated in " +
         countText(static_cast<std::size_t>(written.value()), " match.", " matches.");
}

}  // namespace ovalbook
