/*
 * Reads the match table into display rows and runs the list window on them: filtering, sorting,
 * selecting and deleting. Data flows one way, from the store into allRows_, through the filter
 * into rows_, then through the sort. The selection and the focus are positions in rows_, so
 * whatever rebuilds or reorders rows_ must clear or remap them. Deletions write to the store
 * inside an undo step, and match numbers rather than row positions tie a row to its record.
 */
#include "matches/match_list.h"

#include <algorithm>
#include <set>

#include "matches/date_entry.h"
#include "matches/match_details.h"
#include "reference/lookups.h"
#include "reference/name_table.h"
#include "store/formatting.h"
#include "store/records.h"
#include "store/store_failure.h"
#include "store/text_fold.h"
#include "store/undo_step.h"

namespace ovalbook {

namespace {

// Leading zeros make the text order of the ID column agree with the numeric order up to 99999: 42
// becomes 00042 and sorts before 00107. A longer number is left as it is.
std::string fiveDigits(int n) {
  std::string s = std::to_string(n);
  return s.size() < 5 ? std::string(5 - s.size(), '0') + s : s;
}

// The date is cut at the fixed places of dd/mm/yyyy: 18/05/2024 gives the key 20240518, whose text
// order is the order of the days.
MatchRow rowOf(const NameTable& teams, const NameTable& grounds, const MatchRecord& m, int n) {
  const std::string date = m.datePlayed();
  MatchRow row;
  row.matchNumber = n;
  row.columns[0] = teams.name(m.homeTeam()) + " Vs " + teams.name(m.awayTeam());
  row.columns[1] = shownDate(date);
  row.dateKey = date.substr(6, 4) + date.substr(3, 2) + date.substr(0, 2);
  row.columns[2] = fiveDigits(n);
  row.columns[3] = m.matchRound();
  row.columns[4] = grounds.name(m.ground());
  return row;
}

// Both the row and the typed text are in the database's encoding.
bool rowHolds(const MatchRow& row, std::string_view text, TextEncoding encoding) {
  if (text.empty()) return true;
  for (const std::string& column : row.columns)
    if (holdsFolded(column, text, encoding)) return true;
  const std::string& key = row.dateKey;  // yyyymmdd
  // A stored date that is too short gives a shorter key; the cuts below rely on all eight digits.
  if (key.size() != 8) return false;
  const std::string typed = key.substr(6, 2) + "/" + key.substr(4, 2) + "/" + key.substr(0, 4);
  const std::string yearFirst = key.substr(0, 4) + "-" + key.substr(4, 2) + "-" + key.substr(6, 2);
  return holdsFolded(typed, text, encoding) || holdsFolded(yearFirst, text, encoding);
}

}  // namespace

std::vector<MatchRow> listMatches(const Database& db) {
  std::vector<MatchRow> rows;
  const NameTable teams(db, kTeamName);
  const NameTable grounds(db, kGroundName);
  std::vector<MatchRecord> matches = db.readAll<MatchRecord>();
  rows.reserve(matches.size());
  for (std::size_t i = 0; i < matches.size(); ++i) {
    // A deleted slot still takes up a number, so the record number comes from the slot's index and
    // not from the count of rows so far.
    if (matches[i].isFreed()) continue;
    rows.push_back(rowOf(teams, grounds, matches[i], static_cast<int>(i) + 1));
  }
  return rows;
}

namespace {

// "Delete Match 12/03/2027 Riverside v Eastwood", or "Delete 3 Matches".
std::string deleteStepName(const Database& db, const std::vector<int>& matchNumbers) {
  // Numbers below 1 are dropped here just as deleteMatches passes over them, so {0, 7} is named as
  // the single match 7.
  std::vector<int> live;
  for (int n : matchNumbers)
    if (n >= 1) live.push_back(n);
  if (live.size() != 1) return "Delete " + std::to_string(live.size()) + " Matches";
  try {
    return "Delete Match " + describeMatch(db, db.readRecord<MatchRecord>(live.front()));
  } catch (const StoreError&) {
    return "Delete Match";  // the delete itself will say what is wrong
  }
}

}  // namespace

void deleteMatches(Database& db, const std::vector<int>& matchNumbers) {
  // The name is built before the first write, since describing the match needs the record that is
  // about to be overwritten.
  const UndoStep step(db, deleteStepName(db, matchNumbers));
  const MatchRecord freed = MatchRecord::freedRecord();
  for (int n : matchNumbers) {
    if (n < 1) continue;
    db.writeRecord(n, freed);
    // Set after each write, so that the records already freed are marked as a change even if a
    // later write throws.
    db.markModified();
  }
}

// Unlike deleteMatches, which keeps the slots and the count, this drops the counts of the three
// tables together, so no scorecard or event stays counted once the matches are gone.
void deleteAllMatches(Database& db) {
  const UndoStep step(db, "Delete All Matches");
  db.setRecordCount(TableKind::Matches, 0);
  db.setRecordCount(TableKind::Scorecards, 0);
  db.setRecordCount(TableKind::SpecialEvents, 0);
  db.markModified();
}

MatchList::MatchList(Database& db, EditContext& context, const TextOrder& order)
    : db_(db), context_(context), order_(order) {
  reloadRows();
}

void MatchList::reloadRows() {
  allRows_ = listMatches(db_);
  applyFilter();
}

void MatchList::setFilter(std::string_view text) {
  std::string wanted = trim(text);
  // Text that differs only in outer blanks leaves the rows, and with them the selection,
  // untouched.
  if (wanted == filter_) return;
  filter_ = std::move(wanted);
  applyFilter();
}

void MatchList::applyFilter() {
  rows_.clear();
  for (const MatchRow& row : allRows_)
    if (rowHolds(row, filter_, db_.header.textEncoding())) rows_.push_back(row);
  // Cleared before sorting, because applySort looks up rows_ by these positions and they belonged
  // to the previous rows.
  selection_.clear();
  focused_ = -1;
  if (sortColumn_ >= 0) applySort();
}

// Leaves the selection ascending and free of duplicates, which answerDelete needs to delete from
// the end. With five rows, {4, 2, 2, 9} becomes {2, 4}, and a focus on 9 becomes -1 because that
// row is not selected.
void MatchList::selectRows(std::vector<int> rows, int focused) {
  const int size = static_cast<int>(rows_.size());
  std::erase_if(rows, [&](int r) { return r < 0 || r >= size; });
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  selection_ = std::move(rows);
  focused_ =
      std::find(selection_.begin(), selection_.end(), focused) != selection_.end() ? focused : -1;
}

int MatchList::currentRow() const {
  if (focused_ >= 0) return focused_;
  // The selection is ascending, so its front is the topmost selected row.
  return selection_.empty() ? -1 : selection_.front();
}

void MatchList::clickColumnHeader(int column) {
  if (column < 0 || column >= MatchRow::kColumns) return;
  sortColumn_ = column;
  // The direction flips on every valid click, even on a different column; it starts as ascending,
  // so the first click sorts descending.
  descending_ = !descending_;
  applySort();
}

void MatchList::applySort() {
  // The selection follows its matches to their new places.
  std::set<int> selected;
  for (int r : selection_) selected.insert(rows_[static_cast<std::size_t>(r)].matchNumber);
  // Match numbers of listed rows start at 1, which leaves 0 free to mean that no row has the
  // focus.
  const int focusedMatch =
      focused_ >= 0 ? rows_[static_cast<std::size_t>(focused_)].matchNumber : 0;

  const auto column = static_cast<std::size_t>(sortColumn_);
  // Dates (by their yyyymmdd key) and record numbers sort by their digits; the names of the
  // match, round and ground columns in the window's order, letter case aside.
  const TextOrder& order = column == 1 || column == 2 ? storedTextOrder() : order_;
  // The keys are views into the strings of rows_, so the ranks must be computed before the rows
  // are moved out below.
  std::vector<std::string_view> keys;
  keys.reserve(rows_.size());
  for (const MatchRow& row : rows_) keys.push_back(column == 1 ? row.dateKey : row.columns[column]);
  const std::vector<std::size_t> rank = order.ranks(keys);
  std::vector<std::size_t> positions(rows_.size());
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
  // Positions are sorted instead of rows, so each rank stays with its row. Descending swaps the
  // comparison rather than reversing the result, so ties keep their earlier order both ways: ranks
  // 1, 0, 1 give positions 1, 0, 2 ascending and 0, 2, 1 descending.
  std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
    return descending_ ? rank[a] > rank[b] : rank[a] < rank[b];
  });
  std::vector<MatchRow> sorted;
  sorted.reserve(rows_.size());
  for (std::size_t i : positions) sorted.push_back(std::move(rows_[i]));
  rows_ = std::move(sorted);

  selection_.clear();
  focused_ = -1;
  // Walking the new order from the top refills the selection in ascending order, as selectRows
  // leaves it.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (selected.contains(rows_[i].matchNumber)) selection_.push_back(static_cast<int>(i));
    if (focusedMatch != 0 && rows_[i].matchNumber == focusedMatch) focused_ = static_cast<int>(i);
  }
}

bool MatchList::view() {
  if (db_.recordCount(TableKind::Matches) == 0) return false;
  const int row = currentRow();
  if (row < 0) return false;
  context_.currentMatch = static_cast<int>(numericValue(rows_[static_cast<std::size_t>(row)].id()));
  return true;
}

bool MatchList::doubleClickRow(int row) {
  // A row outside the list leaves nothing selected, so view then returns false and the context
  // keeps its match.
  selectRows({row}, row);
  return view();
}

void MatchList::newMatch() {
  context_.currentMatch = 0;
}

std::optional<Message> MatchList::pressDelete() const {
  if (db_.recordCount(TableKind::Matches) == 0 || selection_.empty()) return std::nullopt;
  return Message{"Are you sure that you want to delete the selected match(es)?",
                 MessageIcon::Question,
                 MessageButtons::YesNo,
                 {},
                 {},
                 Answer::No};
}

Result<void> MatchList::answerDelete(Answer answer) {
  // Asking pressDelete again applies the same conditions to the answer, so a Yes with nothing
  // selected does nothing.
  if (answer != Answer::Yes || !pressDelete()) return {};
  // Row by row from the end, so that a failed write leaves listed exactly the matches that
  // are still there. The matches go in one step, undone together.
  std::vector<int> numbers;
  for (int row : selection_) numbers.push_back(rows_[static_cast<std::size_t>(row)].matchNumber);
  // Held across the whole loop, so that the step each deleteMatches call opens falls within this
  // one.
  const UndoStep step(db_, deleteStepName(db_, numbers));
  focused_ = -1;
  while (!selection_.empty()) {
    const auto row = static_cast<std::size_t>(selection_.back());
    const int number = static_cast<int>(numericValue(rows_[row].id()));
    if (Result<void> deleted = reportStoreFailure([&] { deleteMatches(db_, {number}); }); !deleted)
      return deleted;
    // allRows_ goes first, because the comparison still reads the row that is then erased from
    // rows_. Erasing the highest selected position leaves the lower ones valid.
    std::erase_if(allRows_,
                  [&](const MatchRow& r) { return r.matchNumber == rows_[row].matchNumber; });
    rows_.erase(rows_.begin() + selection_.back());
    selection_.pop_back();
  }
  return {};
}

std::optional<Message> MatchList::pressDeleteAll() const {
  if (db_.recordCount(TableKind::Matches) == 0) return std::nullopt;
  return Message{"Are you sure that you want to delete all matches?",
                 MessageIcon::Warning,
                 MessageButtons::YesNo,
                 {},
                 {},
                 Answer::No};
}

void MatchList::answerDeleteAll(Answer answer) {
  if (answer != Answer::Yes || !pressDeleteAll()) return;
  // Acts on the tables and not on the rows shown, so matches hidden by the filter go too.
  deleteAllMatches(db_);
  reloadRows();
}

}  // namespace ovalbook
