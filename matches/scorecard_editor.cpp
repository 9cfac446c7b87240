/*
 * Holds one side's scorecard as lines of editable text and writes it back as a single record.
 * Construction finds or allocates the record and loads its rows; choosing players and typing
 * scores or marks then changes only the lines in memory and sets changed_. Saving runs a fixed
 * series of checks, and the first refusal ends it, leaving in refusal_ the line and, where one is
 * to blame, the column. What passes is built into a new record, with help from stored_, the record
 * as it was read. Lines are numbered from 1 throughout.
 */
#include "matches/scorecard_editor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "reference/lookups.h"
#include "store/field_text.h"
#include "store/formatting.h"
#include "store/store_failure.h"
#include "store/text_fold.h"
#include "store/undo_step.h"

namespace ovalbook {

namespace {

// The start of a list entry, never cut inside a character.
std::string firstChars(std::string_view text, std::size_t count, TextEncoding encoding) {
  return cutToField(text, static_cast<int>(count), encoding);
}

// An entry of spaces alone is blank too. findListedTwice() relies on this to let several lines
// stay without a player.
bool isBlankEntry(const std::string& entry) {
  return trimRight(entry).empty();
}

std::string columnName(ScoreColumn column, bool goalsCombined) {
  switch (column) {
    case ScoreColumn::Tries:
      return "Tries";
    case ScoreColumn::Conversions:
      return goalsCombined ? "Goals" : "Conversions";
    case ScoreColumn::PenaltyGoals:
      return "Penalty Goals";
    case ScoreColumn::KickAttempts:
      return "Kick Attempts";
    case ScoreColumn::DropGoals:
      return "Drop Goals";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

// A box's value as the 16-bit count it is stored as: rounded half to even.
double storedCount(const std::string& text) {
  // "2.5" gives 2 and "3.5" gives 4 under the default rounding mode. "0.4" gives 0, so the checks
  // below treat such a box as holding no score.
  return std::nearbyint(numericValue(text));
}

// Tested on the double, before any conversion to an integer, because converting a value the
// integer can't hold is undefined. 32767.4 has been rounded to 32767 and fits; 32767.5 has become
// 32768 and doesn't.
bool fitsCount(double value) {
  return value >= std::numeric_limits<std::int16_t>::min() &&
         value <= std::numeric_limits<std::int16_t>::max();
}

// A player entry fits the list name to 50 characters before the record number; type-ahead
// reads the name only, so that typed digits never find a record number.
constexpr std::size_t kEntryNameLength = 50;

// Each figure is compared with zero rather than summed, since stored counts may be negative: 1 try
// and -1 conversions still count as figures.
bool hasFigures(const ScorecardRow& row) {
  return row.tries != 0 || row.conversions != 0 || row.penaltyGoals != 0 || row.dropGoals != 0 ||
         row.kickAttempts != 0;
}

bool hasMarks(const ScorecardEditor::Line& line) {
  return std::any_of(line.marks.begin(), line.marks.end(),
                     [](const std::string& mark) { return !mark.empty(); });
}

// No cards is shown as an empty text, which is what lets hasMarks() take any text that isn't empty
// as a mark.
std::string cardText(int cards) {
  return cards == 0 ? "" : std::to_string(cards);
}

}  // namespace

std::string roleLetter(PlayerRole role) {
  switch (role) {
    case PlayerRole::Started:
      return "S";
    case PlayerRole::Replacement:
      return "R";
    case PlayerRole::UnusedReplacement:
      return "U";
    case PlayerRole::NotRecorded:
      break;
  }
  return "";
}

// An empty text is a valid answer, NotRecorded, while nullopt means the text is no role at all.
// Callers must keep the two apart: setMarkText() refuses only the second.
std::optional<PlayerRole> roleOfLetter(std::string_view text) {
  if (text.empty()) return PlayerRole::NotRecorded;
  if (text.size() != 1) return std::nullopt;
  switch (text[0]) {
    case 'S':
    case 's':
      return PlayerRole::Started;
    case 'R':
    case 'r':
      return PlayerRole::Replacement;
    case 'U':
    case 'u':
      return PlayerRole::UnusedReplacement;
    default:
      return std::nullopt;
  }
}

std::int32_t openScorecard(Database& db, EditContext& context) {
  // A reference into the context, so the assignment at the end is what records the new number
  // there. A slot outside the array throws.
  std::int32_t& card = context.matchScorecards.at(static_cast<std::size_t>(context.scorecardSlot));
  if (card > 0) return card;
  // Allocated at once so the side has a record to save into; the match stores the number
  // only when it is saved itself.
  // Written before it is counted, so a failed write leaves the table as it was.
  const std::int32_t number = db.recordCount(TableKind::Scorecards) + 1;
  db.writeRecord(number, ScorecardRecord());
  db.setRecordCount(TableKind::Scorecards, number);
  // Set only after both writes have succeeded. If either throws, the slot still holds no number,
  // and the next call tries again.
  card = number;
  return card;
}

// Builds the list in three parts: the current player under the entry text passed in, whatever the
// filter says; the other players in use whom the filter admits; and, after sorting, a blank entry
// with record number 0 in front.
PickList playerChoices(const Database& db, int currentPlayer, std::string_view currentEntry,
                       PlayerFilter filter, int scoringClub, const TextOrder& order) {
  std::vector<std::pair<std::string, int>> offered;
  // A negative number, as for the "(no player)" entry, counts as no current player.
  const int current = std::max(currentPlayer, 0);
  if (current > 0) offered.emplace_back(std::string(currentEntry), current);
  std::vector<PlayerRecord> players = db.readAll<PlayerRecord>();
  for (std::size_t i = 0; i < players.size(); ++i) {
    const PlayerRecord& p = players[i];
    const int n = static_cast<int>(i) + 1;
    // The current player is already in the list, so he is skipped here to avoid offering him
    // twice.
    if (isFreedName(p.reportName()) || n == current) continue;
    bool admitted = false;
    switch (filter) {
      case PlayerFilter::Active:
        admitted = p.club() == scoringClub && p.active() > 0;
        break;
      case PlayerFilter::All:
        admitted = p.club() == scoringClub;
        break;
      case PlayerFilter::Global:
        admitted = true;
        break;
    }
    if (admitted) offered.emplace_back(playerEntry(p, n), n);
  }
  // Sorted before the blank entry is added, so that the blank is at index 0 in any text order.
  // openPlayerList() inserts right behind it.
  sortByText(offered, order, [](const auto& entry) { return std::string_view(entry.first); });
  PickList list;
  list.add("", 0);
  for (auto& [entry, number] : offered) list.add(std::move(entry), number);
  return list;
}

// Returns the position, from 1, of an entry that occurs elsewhere too, or 0 when there is none.
// Later finds overwrite earlier ones: for A, B, A the pair (1, 3) reports 3, then (3, 1) reports
// 1, which is returned.
int findListedTwice(const std::vector<std::string>& entries) {
  const int n = static_cast<int>(entries.size());
  int reported = 0;
  for (int j = 1; j <= n; ++j) {
    for (int k = 1; k <= n; ++k) {
      const std::string& a = entries[static_cast<std::size_t>(j - 1)];
      if (j != k && !isBlankEntry(a) && a == entries[static_cast<std::size_t>(k - 1)]) reported = k;
    }
  }
  return reported;
}

ScorecardEditor::ScorecardEditor(Database& db, EditContext& context, std::string_view teamEntry,
                                 const TextOrder& order)
    : db_(db), context_(context), order_(order) {
  caption_ = trimRight(firstChars(teamEntry, 40, db_.header.textEncoding()));
  goalsCombined_ = db_.header.separateGoals() == 0;
  // The clamp keeps a header value that is negative or too large from taking the loops over the
  // used lines outside the lines there are.
  linesUsed_ = std::clamp(db_.header.playersPerTeam(), 0, kLines);
  for (int j = 1; j <= kLines; ++j) lineRef(j).visible = j <= linesUsed_;
  // Must come before loadLines(), which reads the record of this number.
  scorecard_ = openScorecard(db_, context_);
  loadLines();
  changed_ = false;
}

void ScorecardEditor::loadLines() {
  const ScorecardRecord card = readScorecard(db_, scorecard_);
  // Kept for saveScorecard(), which takes the reserved bytes and the unedited row marks from it.
  stored_ = card;
  const int playerCount = db_.recordCount(TableKind::Players);
  for (int j = 1; j <= linesUsed_; ++j) {
    const ScorecardRow row = card.row(j);
    std::optional<PlayerRecord> player;
    // A number outside the table names no player, so it is never used to read a record.
    if (row.player >= 1 && row.player <= playerCount)
      player = db_.readRecord<PlayerRecord>(row.player);
    if (player && isFreedName(player->reportName())) player.reset();
    // Figures without a player are shown as they are, so that what every total counts can be
    // seen and put right here.
    if (!player && !hasFigures(row)) continue;
    Line& line = lineRef(j);
    line.player.clear();
    if (player) {
      line.player.add(playerEntry(*player, row.player), row.player);
    } else {
      line.player.add(kNoPlayerEntry, kNoPlayerRecord);
      line.openedWithoutPlayer = true;
    }
    // The list holds just this one entry until openPlayerList() fills it.
    line.player.chosen = 0;
    // Kick attempts come before drop goals, as setBoxText() indexes the boxes by ScoreColumn.
    // ScorecardRow takes the two the other way round when saving.
    line.boxes = {std::to_string(row.tries), std::to_string(row.conversions),
                  std::to_string(row.penaltyGoals), std::to_string(row.kickAttempts),
                  std::to_string(row.dropGoals)};
    const RowMarks marks = card.rowMarks(j);
    line.marks = {roleLetter(marks.role), cardText(marks.yellowCards), cardText(marks.redCards)};
  }
}

// Kick attempts earn nothing. If the header gave 5, 2, 3 and 3 points, 2 tries, 1 conversion and 1
// penalty goal would make 10 + 2 + 3 = 15.
double ScorecardEditor::total() const {
  const HeaderRecord& h = db_.header;
  double sum = 0;
  for (int j = 1; j <= linesUsed_; ++j) {
    const Line& l = line(j);
    sum += numericValue(l.box(ScoreColumn::Tries)) * h.scorePoints(0) +
           numericValue(l.box(ScoreColumn::Conversions)) * h.scorePoints(1) +
           numericValue(l.box(ScoreColumn::PenaltyGoals)) * h.scorePoints(2) +
           numericValue(l.box(ScoreColumn::DropGoals)) * h.scorePoints(3);
  }
  return sum;
}

void ScorecardEditor::openPlayerList(int j) {
  if (!validLine(j)) return;
  Line& line = lineRef(j);
  PickList& list = line.player;
  // Read before the list is replaced. The choice is found again by record number below, since its
  // index may differ in the new list.
  const int current = list.chosenRecordNumber();
  list = playerChoices(db_, current, list.chosenText(), filter_, context_.scoringClub, order_);
  if (line.openedWithoutPlayer) {
    // Right under the blank entry, wherever the names sort.
    list.entries.insert(list.entries.begin() + 1, kNoPlayerEntry);
    // Entries and records are parallel, so both take the insertion at the same index.
    list.records.insert(list.records.begin() + 1, kNoPlayerRecord);
  }
  list.chosen = list.indexOfRecord(current);
}

bool ScorecardEditor::choosePlayer(int j, int index) {
  if (!validLine(j)) return false;
  Line& line = lineRef(j);
  PickList& list = line.player;
  if (index < 0 || index >= static_cast<int>(list.entries.size())) return false;
  list.chosen = index;
  if (list.chosenRecordNumber() == 0) {
    line.boxes = {};
    line.marks = {};
    // Marks the clearing as an edit, so that saving writes the empty marks instead of copying the
    // row's old bytes.
    line.marksEdited = true;
  }
  changed_ = true;
  return true;
}

bool ScorecardEditor::typeInPlayerList(int j, std::string_view typed) {
  if (!validLine(j) || !line(j).visible) return false;
  // Refilled first, so the typed text is sought among all players the filter offers, and the index
  // found is valid for choosePlayer().
  openPlayerList(j);
  const PickList& list = line(j).player;
  std::vector<std::string> names;
  names.reserve(list.entries.size());
  for (const std::string& entry : list.entries)
    names.push_back(firstChars(entry, kEntryNameLength, db_.header.textEncoding()));
  const int found = findTyped(names, typed, list.chosen, db_.header.textEncoding());
  if (found < 0) return false;
  // Finding the entry already chosen succeeds without marking the scorecard as changed.
  if (found != list.chosen) choosePlayer(j, found);
  return true;
}

// The text is kept as typed; its value is judged only when the scorecard is saved.
void ScorecardEditor::setBoxText(int j, ScoreColumn column, std::string text) {
  if (!validLine(j)) return;
  lineRef(j).boxes[static_cast<std::size_t>(column)] = std::move(text);
  changed_ = true;
}

// Returns false and leaves the line untouched when the text is not acceptable. Accepted text is
// stored in one form: "s" becomes "S", and "00" becomes an empty text.
bool ScorecardEditor::setMarkText(int j, MarkColumn column, std::string text) {
  if (!validLine(j)) return false;
  if (column == MarkColumn::Role) {
    const std::optional<PlayerRole> role = roleOfLetter(text);
    if (!role) return false;
    text = roleLetter(*role);
  } else if (!text.empty()) {
    // Only digits, and at most two of them, reach std::stoi, so it can neither throw nor overflow.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        text.size() > 2)
      return false;
    const int cards = std::stoi(text);
    if (cards > RowMarks::kMaxCards) return false;
    text = cardText(cards);
  }
  Line& line = lineRef(j);
  line.marks[static_cast<std::size_t>(column)] = std::move(text);
  line.marksEdited = true;
  changed_ = true;
  return true;
}

RowMarks ScorecardEditor::marksOf(int j) const {
  const Line& l = line(j);
  auto cards = [](const std::string& text) { return text.empty() ? 0 : std::stoi(text); };
  return RowMarks{roleOfLetter(l.mark(MarkColumn::Role)).value_or(PlayerRole::NotRecorded),
                  cards(l.mark(MarkColumn::Yellow)), cards(l.mark(MarkColumn::Red))};
}

bool ScorecardEditor::didNotComeOn(int j) const {
  return validLine(j) && !marksOf(j).cameOn();
}

// Locks the boxes only while all of them round to zero. A player who did not come on but has a
// score keeps his boxes open, so that the score which checkUnusedDidNotScore() refuses can be
// removed.
bool ScorecardEditor::scoresLocked(int j) const {
  if (!didNotComeOn(j)) return false;
  const Line& l = line(j);
  return std::all_of(l.boxes.begin(), l.boxes.end(),
                     [](const std::string& box) { return storedCount(box) == 0; });
}

void ScorecardEditor::pressNewPlayer() {
  context_.currentPlayer = 0;
}

// Refills the list of every used line, so that players added or changed in the editor are offered.
void ScorecardEditor::playerEditorClosed() {
  for (int j = 1; j <= linesUsed_; ++j) openPlayerList(j);
}

std::optional<Message> ScorecardEditor::checkFiguresHavePlayers() {
  for (int j = 1; j <= linesUsed_; ++j) {
    const Line& l = line(j);
    // The "(no player)" entry has a number other than 0 and passes, so old figures without a
    // player can be saved again. Only the blank entry is held to the check.
    if (l.player.chosenRecordNumber() != 0) continue;
    const bool figures = std::any_of(l.boxes.begin(), l.boxes.end(),
                                     [](const std::string& box) { return storedCount(box) != 0; });
    if (!figures && !hasMarks(l)) continue;
    refusal_ = Focus{j, std::nullopt};
    return criticalMessage("Line" + numberText(j) +
                           " has scores but no player - choose the player or clear the line"
                           " - Data not saved");
  }
  return std::nullopt;
}

std::optional<Message> ScorecardEditor::checkUnusedDidNotScore() {
  for (int j = 1; j <= linesUsed_; ++j) {
    const Line& l = line(j);
    if (roleOfLetter(l.mark(MarkColumn::Role)) != PlayerRole::UnusedReplacement) continue;
    const auto scored = std::find_if(l.boxes.begin(), l.boxes.end(),
                                     [](const std::string& box) { return storedCount(box) != 0; });
    if (scored == l.boxes.end()) continue;
    // To the first score, which is what must go.
    refusal_ = Focus{j, static_cast<ScoreColumn>(scored - l.boxes.begin())};
    return criticalMessage("Line" + numberText(j) +
                           " is a replacement who did not come on but has scores - Data not saved");
  }
  return std::nullopt;
}

// Has to pass before saveScorecard() converts the counts to int.
std::optional<Message> ScorecardEditor::checkStoredRanges() {
  for (int j = 1; j <= linesUsed_; ++j) {
    for (int c = 0; c < kColumns; ++c) {
      const auto column = static_cast<ScoreColumn>(c);
      if (fitsCount(storedCount(line(j).box(column)))) continue;
      refusal_ = Focus{j, column};
      return criticalMessage(columnName(column, goalsCombined_) + " on line " + std::to_string(j) +
                             " must be between -32768 and 32767 - Data not saved");
    }
  }
  return std::nullopt;
}

Result<void> ScorecardEditor::saveScorecard() {
  // Clears the focus left by an earlier refused save.
  refusal_ = Focus{};
  // "(no player)" on several lines is no player listed twice.
  std::vector<std::string> entries;
  for (int j = 1; j <= linesUsed_; ++j)
    entries.push_back(line(j).player.chosenRecordNumber() > 0 ? line(j).player.chosenText() : "");
  if (int k = findListedTwice(entries); k > 0) {
    refusal_ = Focus{k, std::nullopt};
    return criticalMessage("Player" + numberText(k) + " is listed twice - Data not saved");
  }
  if (std::optional<Message> refusal = checkFiguresHavePlayers()) return *refusal;
  if (std::optional<Message> refusal = checkUnusedDidNotScore()) return *refusal;
  if (std::optional<Message> refusal = checkStoredRanges()) return *refusal;

  // Starts empty rather than as a copy of stored_, so whatever must survive a save has to be
  // carried over explicitly.
  ScorecardRecord card;
  // The record's reserved fields stay as read: another program may keep something there.
  for (auto [offset, width] : {std::pair{0, 2}, std::pair{684, 16}})
    for (int i = offset; i < offset + width; ++i) card.setByteAt(i, stored_.byteAt(i));
  for (int j = 1; j <= linesUsed_; ++j) {
    const Line& l = line(j);
    auto count = [&](ScoreColumn c) { return static_cast<int>(storedCount(l.box(c))); };
    // A "(no player)" row is stored with player 0: a freed slot it named goes to the next new
    // player, who must not inherit these figures.
    const int player = std::max(l.player.chosenRecordNumber(), 0);
    card.setRow(j, ScorecardRow{player, count(ScoreColumn::Tries), count(ScoreColumn::Conversions),
                                count(ScoreColumn::PenaltyGoals), count(ScoreColumn::DropGoals),
                                count(ScoreColumn::KickAttempts)});
    // Marks are written when they were edited here or the row already had some recorded. Otherwise
    // the row's reserved bytes are copied, so that saving scores alone doesn't turn a row without
    // recorded marks into one with them.
    if (l.marksEdited || stored_.recordedRowMarks(j))
      card.setRowMarks(j, marksOf(j));
    else
      card.copyRowReservedFrom(j, stored_);
  }
  // Within the match window this joins the step of the whole match.
  const UndoStep step(db_, "Edit Scorecard " + caption_);
  // On failure this returns before changed_ is cleared, so requestClose() still warns about the
  // unsaved changes.
  if (Result<void> written = reportStoreFailure([&] { db_.writeRecord(scorecard_, card); });
      !written)
    return written;
  changed_ = false;
  db_.markModified();
  return {};
}

// Nothing returned means the window may close without asking.
std::optional<Message> ScorecardEditor::requestClose() const {
  if (!changed_) return std::nullopt;
  // Enter keeps the window and its changes: only a deliberate OK drops them.
  return Message{"Changes will not be kept",
                 MessageIcon::Warning,
                 MessageButtons::OkCancel,
                 {},
                 {},
                 Answer::Cancel};
}

}  // namespace ovalbook
