/*
 * Holds the state and rules behind the window that edits one match, from filling its pick lists to
 * writing the record back. Choosing a team rebuilds the lists that depend on it, and scorecards,
 * typed points, penalty tries and walkovers flow through redraw into a score per side, from which
 * a result and bonus points are suggested. A value the user picked or typed is kept apart by flags
 * from a suggested one, so that later suggestions do not replace it. The edit context is shared
 * with the scorecard window, which is why scorecard numbers and clubs are kept there. Saving
 * checks the ranges first, then writes, and puts the match number and table count back if the
 * write fails.
 */
#include "matches/match_details.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "matches/bonus_rules.h"
#include "matches/scorecard_editor.h"
#include "reference/lookups.h"
#include "store/field_text.h"
#include "store/formatting.h"
#include "store/store_failure.h"

namespace ovalbook {

namespace {

// Blanks between a record's name and its number in the team, ground and grade lists.
constexpr int kEntryGap = 50;
// Scorecard rows past the players of a side are never read, whatever the header claims.
constexpr int kLastScorecardRow = ScorecardRecord::kRows - 1;

// Kept as double so that a typed value is compared before it is narrowed to an integer; converting
// an out-of-range double to int first would be undefined.
constexpr double kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr double kInt16Max = std::numeric_limits<std::int16_t>::max();

// The number at the end tells apart two records with the same name; the name loses its stored
// padding first, so the gap is the same for all entries.
std::string recordEntry(const std::string& storedName, int recordNumber) {
  return trimRight(storedName) + std::string(kEntryGap, ' ') + numberText(recordNumber);
}

const char* sideName(Side side) {
  return side == Side::Home ? "home team" : "away team";
}

}  // namespace

// Gives a fraction its leading zero: ".5" becomes "0.5", and "-.5" becomes "-0.5" by putting "-0"
// before what follows the sign.
std::string boxText(double value) {
  std::string s = trimLeft(numberText(value));
  if (s.starts_with(".")) return "0" + s;
  if (s.starts_with("-.")) return "-0" + s.substr(1);
  return s;
}

// Adds up rows 1 to the number of players per team. With 5 points for a try and 2 for a
// conversion, a row of two tries and one conversion adds 12. Penalty tries are not on the card;
// redraw adds them.
long long sidePoints(const Database& db, const ScorecardRecord& card) {
  const HeaderRecord& h = db.header;
  const int rows = std::min(h.playersPerTeam(), kLastScorecardRow);
  double total = 0;
  for (int j = 1; j <= rows; ++j) {
    // A row without a player (or naming one who is gone) still holds scores that the scorecard
    // shows as "(no player)" and every report counts: leaving it out here made the match
    // window's score the only one to differ.
    ScorecardRow row = card.row(j);
    // Single precision, as the points per score type are kept; the running total is made
    // whole after every row, halves going to the even number.
    float value = static_cast<float>(total) + row.tries * h.scorePoints(0) +
                  row.conversions * h.scorePoints(1) + row.penaltyGoals * h.scorePoints(2) +
                  row.dropGoals * h.scorePoints(3);
    total = std::nearbyint(static_cast<double>(value));
    // An infinite or NaN total would swallow every later row, so the sum starts again from 0.
    if (!std::isfinite(total)) total = 0;
  }
  // The clamp keeps the conversion to long long defined however large the stored figures are.
  return static_cast<long long>(std::clamp(total, -1e15, 1e15));
}

std::string describeMatch(const Database& db, const MatchRecord& m) {
  return trimRight(m.datePlayed()) + " " + entityName(db, kTeamName, m.homeTeam()) + " v " +
         entityName(db, kTeamName, m.awayTeam());
}

// Reuses the first record whose date ends in "0000" before growing the table. Returns 0 when the
// table is full. Growing raises the count before anything is written to the new slot, so the
// caller must put the count back if its write fails; saveMatch does.
int findMatchSlot(Database& db) {
  const int count = db.recordCount(TableKind::Matches);
  for (int n = 1; n <= count; ++n) {
    if (db.readRecord<MatchRecord>(n).datePlayed().ends_with("0000")) return n;
  }
  if (count >= HeaderRecord::maxCount(TableKind::Matches)) return 0;
  db.setRecordCount(TableKind::Matches, count + 1);
  return count + 1;
}

// A clock year outside 1800 to 2100 is replaced by 2002, keeping month and day. As 2002 has no 29
// February, 29 February 2104 becomes 28 February 2002.
CalendarDate defaultMatchDate(CalendarDate today) {
  if (today.year >= 1800 && today.year <= 2100) return today;
  CalendarDate date = today;
  date.year = 2002;
  if (date.month == 2 && date.day == 29) date.day = 28;
  return date;
}

MatchDetails::MatchDetails(Database& db, EditContext& context, CalendarDate today,
                           const TextOrder& order)
    : db_(db), context_(context), order_(order), leagueMode_(db.header.leagueModeOr(false)) {
  // The context outlives this window and may still hold the scorecards of the match edited before;
  // a new match must not take them over.
  context_.matchScorecards.fill(0);
  // A side shows neither its captain nor its points box until its team is chosen.
  captains_[0].visible = captains_[1].visible = false;
  date_ = defaultMatchDate(today);
  results_.enabled = false;
  // Must come before loadStoredMatch, which finds the stored ground, grade and teams by looking up
  // their record numbers in these lists.
  fillRecordLists();
  const int matchCount = db_.recordCount(TableKind::Matches);
  // A number outside the table is treated as a new match, so that no record is read that does not
  // exist.
  if (context_.currentMatch < 0 || context_.currentMatch > matchCount) context_.currentMatch = 0;
  if (context_.currentMatch > 0) loadStoredMatch(context_.currentMatch);
  // Loading uses the same choose methods as the user, and these set changed_; without the reset an
  // untouched match would ask for confirmation on closing.
  changed_ = false;
  redraw();
  // Named for what it holds when the window closes without OK: scorecards written from it.
  const int stored = context_.currentMatch;
  editing_.emplace(
      db_, stored > 0 ? "Edit Scorecard " + describeMatch(db_, db_.readRecord<MatchRecord>(stored))
                      : std::string("Scorecard of an Unsaved Match"));
}

// Record numbers count from 1 and come from the position in the table, so a skipped freed record
// leaves the numbers of the others as they are: with record 2 freed, the third still gets 3.
void MatchDetails::fillRecordLists() {
  std::vector<TeamRecord> teams = db_.readAll<TeamRecord>();
  for (std::size_t i = 0; i < teams.size(); ++i) {
    if (isFreedName(teams[i].name())) continue;
    const int n = static_cast<int>(i) + 1;
    std::string entry = recordEntry(teams[i].name(), n);
    teams_[0].add(entry, n);
    teams_[1].add(std::move(entry), n);
  }
  std::vector<GroundRecord> grounds = db_.readAll<GroundRecord>();
  for (std::size_t i = 0; i < grounds.size(); ++i) {
    std::string name = trimRight(grounds[i].name());
    if (name.empty() || name == "#") continue;
    const int n = static_cast<int>(i) + 1;
    grounds_.add(recordEntry(name, n), n);
  }
  std::vector<GradeRecord> grades = db_.readAll<GradeRecord>();
  for (std::size_t i = 0; i < grades.size(); ++i) {
    if (isFreedName(grades[i].name())) continue;
    const int n = static_cast<int>(i) + 1;
    grades_.add(recordEntry(grades[i].name(), n), n);
  }
  // Sorting moves entries, so it has to be done before any index into these lists is remembered as
  // the choice.
  for (PickList* list : {&teams_[0], &teams_[1], &grounds_, &grades_}) list->sort(order_);
}

std::string MatchDetails::dateText() const {
  // The qualifier is needed: inside the class the plain name finds this member, which takes no
  // argument, and hides the namespace function.
  return ovalbook::dateText(date_);
}

// Collects what the window shows at this moment, saved or not. Penalty tries go through
// matchDayFields, so the report gets the limited whole number rather than the typed text.
MatchReportData MatchDetails::reportData() const {
  MatchReportData data;
  data.groundName = listedName(grounds_.chosenText());
  data.gradeName = listedName(grades_.chosenText());
  data.date = dateText();
  data.result = results_.chosenText();
  data.round = round_;
  data.referee = referee_;
  data.comment = comment_;
  const std::string manOfMatch = manOfMatch_.chosenText();
  if (!trimRight(manOfMatch).empty()) data.manOfMatch = manOfMatchName(manOfMatch);
  for (Side side : {Side::Home, Side::Away}) {
    MatchReportSide& s = data.sides[at(side)];
    const PickList& team = teams(side);
    s.teamName = listedName(team.chosenText());
    s.team = team.hasChoice() ? team.chosenRecordNumber() : 0;
    s.captain = captains(side).chosenRecordNumber();
    const int slot = side == Side::Home ? MatchRecord::kHomeSlot : MatchRecord::kAwaySlot;
    s.scorecard = context_.matchScorecards[static_cast<std::size_t>(slot)];
    s.points = numericValue(pointsText(side));
    const MatchDayFields day = matchDayFields();
    s.penaltyTries = side == Side::Home ? day.homePenaltyTries : day.awayPenaltyTries;
  }
  data.walkover = walkover_;
  data.leagueMode = leagueMode_;
  return data;
}

// Slots 1 and 2 count as the home side and later ones as the away side, so slot 3 gives the away
// team.
std::string MatchDetails::teamEntryForSlot(int slot) const {
  return teams(slot <= 2 ? Side::Home : Side::Away).chosenText();
}

// The index is a position in the sorted list, not a record number. An index outside the list is
// refused and leaves the earlier choice alone, as in the other choose methods.
bool MatchDetails::chooseGround(int index) {
  if (index < 0 || index >= static_cast<int>(grounds_.entries.size())) return false;
  grounds_.chosen = index;
  changed_ = true;
  return true;
}

bool MatchDetails::chooseGrade(int index) {
  if (index < 0 || index >= static_cast<int>(grades_.entries.size())) return false;
  grades_.chosen = index;
  return true;
}

bool MatchDetails::chooseTeam(Side side, int index) {
  PickList& list = teams_[at(side)];
  if (index < 0 || index >= static_cast<int>(list.entries.size())) return false;
  list.chosen = index;
  teamChosen(side);
  return true;
}

// Drops the side's captain, the man of the match and, if both teams are chosen, the result, since
// all of them depend on who plays. Anything to be kept from a stored match must therefore be set
// after the teams, as loadStoredMatch does.
void MatchDetails::teamChosen(Side side) {
  PickList& captains = captains_[at(side)];
  changed_ = true;
  captains.clear();
  manOfMatch_.clear();
  rebuildResultList();
  if (!teams(side).hasChoice()) {
    captainShown_[at(side)] = false;
    captains.visible = false;
    return;
  }

  const int thisClub = clubOfTeam(db_, teams(side).chosenRecordNumber());
  const PickList& otherTeam = teams(other(side));
  const int otherClub = otherTeam.hasChoice() ? clubOfTeam(db_, otherTeam.chosenRecordNumber()) : 0;
  const int allowed = db_.header.allowedClub();

  // An allowed club of 0 puts no limit on the lists. With 4 allowed, a match of clubs 4 and 7 gets
  // its player lists, while one of clubs 7 and 9 leaves them empty.
  if (allowed == 0 || allowed == thisClub || allowed == otherClub) {
    // An existing match may name players who have since been made inactive.
    const bool everyone = context_.currentMatch > 0;
    std::vector<PlayerRecord> players = db_.readAll<PlayerRecord>();
    for (std::size_t i = 0; i < players.size(); ++i) {
      const PlayerRecord& p = players[i];
      if (p.reportName().starts_with("#")) continue;
      if (!everyone && p.active() <= 0) continue;
      const int n = static_cast<int>(i) + 1;
      if (p.club() == thisClub) captains.add(playerEntry(p, n), n);
      // One test for both clubs, so a player is listed once even when two teams of the same club
      // meet.
      if (p.club() == thisClub || p.club() == otherClub) manOfMatch_.add(playerEntry(p, n), n);
    }
    captains.sort(order_);
    manOfMatch_.sort(order_);
  }

  // Looks at this side's club alone: with club 4 allowed against club 7, side 4 gets a captain and
  // a score from its scorecard, and side 7 gets a points box. sideScore and sideTries rely on
  // these flags to choose their source.
  const bool recordedByPlayer = allowed == 0 || allowed == thisClub;
  captainShown_[at(side)] = recordedByPlayer;
  captains.visible = recordedByPlayer;
  pointsShown_[at(side)] = !recordedByPlayer;
}

void MatchDetails::rebuildResultList() {
  if (!teams_[0].hasChoice() || !teams_[1].hasChoice()) {
    results_.enabled = false;
    return;
  }
  results_.enabled = true;
  results_.entries = resultChoices(teams_[0].chosenText(), teams_[1].chosenText());
  // The entries are built from the team names, so an earlier choice no longer applies; clearing it
  // also lets suggestResult fill the list again.
  results_.chosen = -1;
  resultSuggested_ = false;
  // A walkover decides the result whichever teams play it.
  if (walkover_ != Walkover::None) suggestResult();
}

bool MatchDetails::chooseCaptain(Side side, int index) {
  PickList& list = captains_[at(side)];
  if (index < 0 || index >= static_cast<int>(list.entries.size())) return false;
  list.chosen = index;
  changed_ = true;
  return true;
}

bool MatchDetails::chooseManOfMatch(int index) {
  if (index < 0 || index >= static_cast<int>(manOfMatch_.entries.size())) return false;
  manOfMatch_.chosen = index;
  changed_ = true;
  return true;
}

bool MatchDetails::chooseResult(int index) {
  if (index < 0 || index >= static_cast<int>(results_.entries.size())) return false;
  results_.chosen = index;
  // Marks the result as the user's own, so that the redraw below and later score changes leave it
  // standing.
  resultSuggested_ = false;
  changed_ = true;
  redraw();
  return true;
}

void MatchDetails::chooseToss(Side side) {
  toss_ = side;
}

void MatchDetails::setDate(CalendarDate date) {
  date_ = date;
}

void MatchDetails::setRoundText(std::string text) {
  round_ = std::move(text);
  changed_ = true;
}

void MatchDetails::setRefereeText(std::string text) {
  referee_ = std::move(text);
}

void MatchDetails::setCommentText(std::string text) {
  comment_ = std::move(text);
}

void MatchDetails::setPointsText(Side side, std::string text) {
  points_[at(side)] = std::move(text);
  // Must be set before the suggestions run, because sideScore ignores a points box that nobody has
  // typed in.
  pointsTyped_[at(side)] = true;
  suggestResult();
  // A losing bonus needs only the points: a typed score suggests it as a scorecard does.
  suggestBonus();
}

void MatchDetails::setBonusText(Side side, std::string text) {
  bonus_[at(side)] = std::move(text);
  // From here on suggestBonus passes this side over, even if the text typed is "0"; the other side
  // can still be given a suggestion.
  bonusOwn_[at(side)] = true;
  bonusSuggested_[at(side)] = false;
  changed_ = true;
}

void MatchDetails::setPenaltyTriesText(Side side, std::string text) {
  penaltyTries_[at(side)] = std::move(text);
  // Tells writeMatch to store the match day fields even if the record had none before.
  matchDayEdited_ = true;
  changed_ = true;
  redraw();
}

void MatchDetails::chooseWalkover(Walkover walkover) {
  // The walkover decides the result: it follows the fixed score as a suggestion does, and the
  // scores again once the walkover is taken back (a stored one included).
  if (walkover != walkover_) resultSuggested_ = true;
  walkover_ = walkover;
  // Set for going back to no walkover as well, so that the removal is written and not just a new
  // walkover.
  matchDayEdited_ = true;
  changed_ = true;
  redraw();
}

PickList MatchDetails::walkoverChoices() const {
  PickList list;
  list.entries.push_back("No walkover");
  for (Side side : {Side::Home, Side::Away})
    list.entries.push_back("Walkover to " + listedName(teams(side).chosenText()));
  // The value of the walkover is used as the index, so the entries must stay in the order of the
  // enumeration's values.
  list.chosen = static_cast<int>(walkover_);
  list.enabled = teams_[0].hasChoice() && teams_[1].hasChoice();
  return list;
}

// Changes what a penalty try is worth in penaltyPoints, so labels and suggestions are worked out
// again. The mode in the database header is not touched.
void MatchDetails::useRugbyCode(bool leagueMode) {
  leagueMode_ = leagueMode;
  redraw();
}

// Turns the typed counts into whole numbers within the storable range: "-3" gives 0 and "2.5"
// gives 2, since halves go to the even number. The limiting serves the display; checkStoredRanges
// looks at the raw text and refuses such a negative count on saving.
MatchDayFields MatchDetails::matchDayFields() const {
  auto count = [](const std::string& text) {
    return static_cast<int>(std::clamp(std::nearbyint(numericValue(text)), 0.0,
                                       double{MatchDayFields::kMaxPenaltyTries}));
  };
  return MatchDayFields{count(penaltyTries_[0]), count(penaltyTries_[1]), walkover_};
}

long long MatchDetails::penaltyPoints(Side side) const {
  const MatchDayFields day = matchDayFields();
  const int tries = side == Side::Home ? day.homePenaltyTries : day.awayPenaltyTries;
  return static_cast<long long>(
      std::nearbyint(static_cast<double>(tries) * penaltyTryPoints(db_.header, leagueMode_)));
}

// Gives no value, rather than 0, when the side has a points box or no scorecard, because its tries
// are then unknown. Penalty tries count along with those on the card: three in the rows and one
// penalty try give 4.
std::optional<int> MatchDetails::sideTries(Side side) const {
  if (!captainShown_[at(side)]) return std::nullopt;
  const int slot = side == Side::Home ? MatchRecord::kHomeSlot : MatchRecord::kAwaySlot;
  const std::int32_t card = context_.matchScorecards[static_cast<std::size_t>(slot)];
  if (card <= 0) return std::nullopt;
  const ScorecardRecord record = readScorecard(db_, card);
  const int rows = std::min(db_.header.playersPerTeam(), kLastScorecardRow);
  long long tries =
      side == Side::Home ? matchDayFields().homePenaltyTries : matchDayFields().awayPenaltyTries;
  for (int j = 1; j <= rows; ++j) tries += record.row(j).tries;
  return static_cast<int>(std::clamp<long long>(tries, -1000000, 1000000));
}

// Leaves both boxes alone when the competition awards no bonus points. A walkover uses its own
// fixed bonus; otherwise both scores must be known, because a bonus can depend on the other side's
// score.
void MatchDetails::suggestBonus() {
  const CompetitionRules rules = db_.header.competitionRules();
  if (!awardsBonusPoints(rules)) return;
  std::optional<std::array<int, 2>> bonus;
  if (walkover_ != Walkover::None) {
    bonus = walkoverBonusPoints(rules, walkover_);
  } else {
    const std::optional<long long> home = sideScore(Side::Home);
    const std::optional<long long> away = sideScore(Side::Away);
    if (home && away)
      bonus = bonusPointsByRules(rules, {SideFigures{*home, sideTries(Side::Home)},
                                         SideFigures{*away, sideTries(Side::Away)}});
  }
  for (Side side : {Side::Home, Side::Away}) {
    if (bonusOwn_[at(side)]) continue;
    if (!bonus) {
      // The scores that gave the suggestion are gone: so is the suggestion.
      if (bonusSuggested_[at(side)]) bonus_[at(side)] = "0";
      bonusSuggested_[at(side)] = false;
      continue;
    }
    bonus_[at(side)] = boxText((*bonus)[at(side)]);
    bonusSuggested_[at(side)] = true;
  }
}

// Rounds to hundredths before comparing, as saving does: -327.684 becomes -32768 and passes, while
// -327.69 becomes -32769 and is refused.
std::optional<Message> MatchDetails::leaveBonusBox(Side side) const {
  const double value = numericValue(bonusText(side));
  if (value >= kBonusLimit) return criticalMessage("Value must be less than 300");
  // Kept in hundredths in a 16-bit field: a bonus below -327.68 cannot be stored.
  if (std::nearbyint(value * 100) < kInt16Min)
    return criticalMessage(std::string("Bonus Comp. Points for the ") + sideName(side) +
                           " must be at least -327.68");
  return std::nullopt;
}

// Gives 0 for both clubs until both teams are chosen, even if one already is.
std::array<int, 2> MatchDetails::chosenTeamClubs() const {
  if (!teams_[0].hasChoice() || !teams_[1].hasChoice()) return {0, 0};
  return {clubOfTeam(db_, teams_[0].chosenRecordNumber()),
          clubOfTeam(db_, teams_[1].chosenRecordNumber())};
}

Result<void> MatchDetails::pressDetails(Side side) {
  if (!teams_[0].hasChoice() || !teams_[1].hasChoice())
    return criticalMessage("Two teams must be selected");
  const std::array<int, 2> clubs = chosenTeamClubs();
  // The context has to describe the side before openScorecard runs, as that call is given nothing
  // else to tell it which scorecard is meant.
  context_.scorecardSlot = side == Side::Home ? MatchRecord::kHomeSlot : MatchRecord::kAwaySlot;
  context_.teamClubs = clubs;
  context_.scoringClub = clubs[at(side)];
  context_.opposingClub = clubs[at(other(side))];
  // The side's scorecard record is given out here, where a failure can still be shown, rather
  // than by the scorecard window as it opens.
  return reportStoreFailure([&] { openScorecard(db_, context_); });
}

// Works in a fixed order: labels from the scorecards, then a walkover's score over them, then the
// suggestions, which read those labels through sideScore. Suggesting earlier would use the scores
// from before the change.
void MatchDetails::redraw() {
  context_.teamClubs = chosenTeamClubs();
  for (int k = 1; k <= 4; ++k) {
    const std::int32_t card = context_.matchScorecards[static_cast<std::size_t>(k)];
    if (card <= 0) continue;
    long long points = sidePoints(db_, readScorecard(db_, card));
    // Penalty tries belong to the side, not to a card, so they are added to slots 1 and 3 only. A
    // home card worth 12 and one penalty try worth 7 show 19.
    if (k == MatchRecord::kHomeSlot) points += penaltyPoints(Side::Home);
    if (k == MatchRecord::kAwaySlot) points += penaltyPoints(Side::Away);
    pointsLabels_[static_cast<std::size_t>(k - 1)] = trimLeft(numberText(points));
  }
  if (walkover_ != Walkover::None) {
    const std::array<long long, 2> score = walkoverScore(db_.header.competitionRules(), walkover_);
    pointsLabels_[MatchRecord::kHomeSlot - 1] = trimLeft(numberText(score[0]));
    pointsLabels_[MatchRecord::kAwaySlot - 1] = trimLeft(numberText(score[1]));
  }
  suggestResult();
  suggestBonus();
}

// Takes the score from the first source that applies: the walkover, the scorecard label, or the
// typed points box. No value means the score is not known yet, which the suggestions must not take
// for 0.
std::optional<long long> MatchDetails::sideScore(Side side) const {
  if (walkover_ != Walkover::None)
    return walkoverScore(db_.header.competitionRules(), walkover_)[at(side)];
  if (captainShown_[at(side)]) {
    // Labels count from 0 and slots from 1, so home slot 1 is label 0 and away slot 3 is label 2.
    const std::string& label = pointsLabels_[side == Side::Home ? 0 : 2];
    if (label.empty()) return std::nullopt;
    return static_cast<long long>(numericValue(label));
  }
  // A points box starts at "0" before anyone has counted: only a typed score is a score.
  if (pointsShown_[at(side)] && pointsTyped_[at(side)])
    return static_cast<long long>(std::nearbyint(numericValue(points_[at(side)])));
  return std::nullopt;
}

void MatchDetails::suggestResult() {
  constexpr int kHomeWin = 1, kAwayWin = 2, kDrawn = 3;
  // The drawn entry has index 3, so a list of fewer than four entries cannot take every outcome.
  if (!results_.enabled || results_.entries.size() <= kDrawn) return;
  // A choice that is not marked as suggested came from the user or the stored match and is not
  // overwritten.
  if (results_.hasChoice() && !resultSuggested_) return;
  const std::optional<long long> home = sideScore(Side::Home);
  const std::optional<long long> away = sideScore(Side::Away);
  // Once a score is missing again, a result suggested from it is withdrawn.
  if (!home || !away) {
    if (resultSuggested_) results_.chosen = -1;
    resultSuggested_ = false;
    return;
  }
  // 20 to 13 picks entry 1, 13 to 20 entry 2 and 15 to 15 entry 3.
  results_.chosen = *home > *away ? kHomeWin : *home < *away ? kAwayWin : kDrawn;
  resultSuggested_ = true;
}

// Returns the first refusal, or nothing when all values fit. It checks the typed values
// themselves, because writeMatch narrows numbers and cuts texts without a message.
std::optional<Message> MatchDetails::checkStoredRanges() const {
  for (Side side : {Side::Home, Side::Away}) {
    if (std::optional<Message> refusal = leaveBonusBox(side)) return refusal;
    const double penaltyTries = std::nearbyint(numericValue(penaltyTriesText(side)));
    if (penaltyTries < 0 || penaltyTries > MatchDayFields::kMaxPenaltyTries)
      return criticalMessage(std::string("Penalty tries for the ") + sideName(side) +
                             " must be between 0 and " +
                             std::to_string(MatchDayFields::kMaxPenaltyTries));
    // Rounded as on saving, so 32767.4 passes as 32767 and 32768 is refused.
    const double points = std::nearbyint(numericValue(pointsText(side)));
    if (points < kInt16Min || points > kInt16Max)
      return criticalMessage(std::string("Points Scored for the ") + sideName(side) +
                             " must be between -32768 and 32767");
  }
  const TextEncoding encoding = db_.header.textEncoding();
  struct TextField {
    const std::string& text;
    std::size_t width;
    const char* label;
  };
  for (const TextField& field : {TextField{round_, kRoundLength, "The Round"},
                                 TextField{referee_, kRefereeLength, "The Referee"},
                                 TextField{comment_, kCommentLength, "The Comment"}})
    if (auto tooLong = fieldOverflow(trimRight(field.text), static_cast<int>(field.width),
                                     field.label, encoding))
      return tooLong;
  return std::nullopt;
}

// Checks everything that can be refused before the database is touched, so a refusal at this stage
// leaves nothing to undo.
Result<void> MatchDetails::saveMatch() {
  if (!teams_[0].hasChoice() || !teams_[1].hasChoice())
    return criticalMessage("Two teams must be selected");
  if (std::optional<Message> refusal = checkStoredRanges()) return *refusal;
  // For a new match, writeMatch sets the match number and may raise the table count before the
  // record is written. Without these copies, a failed save would leave the window pointing at a
  // record that was never stored, and the next OK would treat it as an existing match.
  const int matchBefore = context_.currentMatch;
  const std::int64_t countBefore = db_.recordCount(TableKind::Matches);
  Result<void> written = reportStoreFailure([&] { return writeMatch(); });
  // Whatever stopped the save, the match keeps the slot and the table the count it had.
  if (!written) {
    context_.currentMatch = matchBefore;
    db_.setRecordCount(TableKind::Matches, countBefore);
  }
  return written;
}

Result<void> MatchDetails::writeMatch() {
  // Remembered now, because currentMatch is about to get its slot and can no longer tell a new
  // match when the step is named below.
  const bool isNew = context_.currentMatch == 0;
  if (context_.currentMatch == 0) {
    const int slot = findMatchSlot(db_);
    if (slot == 0)
      return criticalMessage("The database holds as many matches as it can - Match not saved");
    context_.currentMatch = slot;
  }

  MatchRecord r;
  // Reserved fields stay as the match had them, another program's values included.
  r.copyReservedFrom(stored_);
  // A record that had no match day fields gets them only if the user edited them; otherwise saving
  // leaves that part as it was copied.
  if (matchDayEdited_ || stored_.recordedMatchDay()) r.setMatchDay(matchDayFields());
  r.setHomeTeam(teams_[0].chosenRecordNumber());
  r.setAwayTeam(teams_[1].chosenRecordNumber());
  r.setGrade(grades_.chosenRecordNumber());
  r.setDatePlayed(dateText());
  r.setGround(grounds_.chosenRecordNumber());
  r.setScorecard(0, 0);
  for (int k = 1; k <= 4; ++k)
    r.setScorecard(k, context_.matchScorecards[static_cast<std::size_t>(k)]);
  r.setResult(results_.chosen);
  // Applied after the chosen result, so that the stored result agrees with the walkover whatever
  // the list says.
  if (walkover_ == Walkover::ToHome) r.setResult(static_cast<int>(MatchResult::HomeWin));
  if (walkover_ == Walkover::ToAway) r.setResult(static_cast<int>(MatchResult::AwayWin));
  r.setHomeCaptain(captains_[0].chosenRecordNumber());
  r.setAwayCaptain(captains_[1].chosenRecordNumber());
  // Kept in hundredths: "1.5" is stored as 150, and loadStoredMatch divides by 100 to show 1.5
  // again.
  r.setHomeBonus(static_cast<int>(std::nearbyint(numericValue(bonus_[0]) * 100)));
  r.setAwayBonus(static_cast<int>(std::nearbyint(numericValue(bonus_[1]) * 100)));
  r.setAwayWonToss(toss_ == Side::Away ? -1 : 0);
  const TextEncoding encoding = db_.header.textEncoding();
  // The length check trims these texts first, so trailing blanks may still run past the field;
  // they are cut here.
  r.setMatchRound(cutToField(round_, static_cast<int>(kRoundLength), encoding));
  r.setReferee(cutToField(referee_, static_cast<int>(kRefereeLength), encoding));
  r.setManOfMatch(manOfMatch_.chosenRecordNumber());
  r.setHomePoints(static_cast<int>(std::nearbyint(numericValue(points_[0]))));
  r.setAwayPoints(static_cast<int>(std::nearbyint(numericValue(points_[1]))));
  r.setComment(cutToField(comment_, static_cast<int>(kCommentLength), encoding));

  db_.writeRecord(context_.currentMatch, r);
  // Comes after the write, so that a write that fails by throwing leaves the window still marked
  // as changed.
  changed_ = false;
  db_.markModified();
  // The window closes after OK: its step ends here, named for the match as it was saved.
  if (editing_) {
    editing_->rename((isNew ? "New Match " : "Edit Match ") + describeMatch(db_, r));
    editing_.reset();
  }
  return {};
}

// No message means the window may close at once.
std::optional<Message> MatchDetails::requestClose() const {
  if (!changed_) return std::nullopt;
  // Enter keeps the window and its changes: only a deliberate OK drops them.
  return Message{"Changes will not be kept",
                 MessageIcon::Warning,
                 MessageButtons::OkCancel,
                 {},
                 {},
                 Answer::Cancel};
}

// A number of 0 or less, or one past the player table, names nobody and leaves the list without a
// new choice.
void MatchDetails::chooseOrAddPlayer(PickList& list, int player) {
  if (player <= 0 || player > db_.recordCount(TableKind::Players)) return;
  int index = list.indexOfRecord(player);
  // A player who has since moved club is not in the list, but the match still names him.
  if (index < 0) index = list.insertSorted(playerEntry(db_, player), player, order_);
  list.chosen = index;
}

// The order matters: choosing a team clears the captains, the man of the match and the result, so
// these are restored after both teams. The second team chosen also refills the man of the match
// list with players of both clubs.
void MatchDetails::loadStoredMatch(int matchNumber) {
  const MatchRecord m = db_.readRecord<MatchRecord>(matchNumber);
  stored_ = m;

  if (m.ground() > 0) {
    int index = grounds_.indexOfRecord(m.ground());
    if (index >= 0) chooseGround(index);
  }
  if (m.grade() > 0) {
    int index = grades_.indexOfRecord(m.grade());
    if (index >= 0) chooseGrade(index);
  }

  date_ = pickerDateOf(m.datePlayed());

  round_ = trimRight(m.matchRound());
  referee_ = trimRight(m.referee());
  comment_ = trimRight(m.comment());
  toss_ = m.awayWonToss() != 0 ? Side::Away : Side::Home;

  const int teamCount = db_.recordCount(TableKind::Teams);
  const std::array<int, 2> stored_teams{m.homeTeam(), m.awayTeam()};
  for (Side side : {Side::Home, Side::Away}) {
    const int team = stored_teams[at(side)];
    if (team > teamCount) continue;
    int index = teams_[at(side)].indexOfRecord(team);
    if (index >= 0) chooseTeam(side, index);
  }

  chooseOrAddPlayer(captains_[0], m.homeCaptain());
  chooseOrAddPlayer(captains_[1], m.awayCaptain());
  chooseOrAddPlayer(manOfMatch_, m.manOfMatch());

  // The list is still empty if one of the teams could not be found, and the stored result is then
  // not chosen. A restored result is not marked as suggested, so the scores do not replace it.
  if (m.result() >= 0 && m.result() < static_cast<int>(results_.entries.size()))
    results_.chosen = m.result();

  for (int k = 1; k <= 4; ++k)
    context_.matchScorecards[static_cast<std::size_t>(k)] = m.scorecard(k);

  bonus_[0] = boxText(m.homeBonus() / 100.0);
  bonus_[1] = boxText(m.awayBonus() / 100.0);
  // A stored bonus other than 0 is treated as the user's own and kept; a stored 0 is left open to
  // a suggestion.
  bonusOwn_ = {m.homeBonus() != 0, m.awayBonus() != 0};
  const MatchDayFields day = m.matchDay();
  penaltyTries_ = {std::to_string(day.homePenaltyTries), std::to_string(day.awayPenaltyTries)};
  // Set directly rather than through chooseWalkover, which would mark the match day fields as
  // edited and turn the stored result into a suggestion.
  walkover_ = day.walkover;
  points_[0] = boxText(m.homePoints());
  points_[1] = boxText(m.awayPoints());
}

}  // namespace ovalbook
