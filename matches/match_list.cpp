#include "matches/match_list.h"

#include <algorithm>
#include <set>

#include "matches/date_entry.h"
#include "reference/lookups.h"
#include "reference/name_table.h"
#include "store/formatting.h"
#include "store/records.h"
#include "store/store_failure.h"

namespace ovalbook {

namespace {

// The list sorts as text without regard to letter case, as its column sort always has.
int compareText(const std::string& a, const std::string& b) {
  auto lower = [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
  };
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned x = lower(a[i]);
    const unsigned y = lower(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string fiveDigits(int n) {
  std::string s = std::to_string(n);
  return s.size() < 5 ? std::string(5 - s.size(), '0') + s : s;
}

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

bool rowHolds(const MatchRow& row, std::string_view text) {
  if (text.empty()) return true;
  for (const std::string& column : row.columns)
    if (containsText(column, text)) return true;
  const std::string& key = row.dateKey;  // yyyymmdd
  if (key.size() != 8) return false;
  const std::string typed = key.substr(6, 2) + "/" + key.substr(4, 2) + "/" + key.substr(0, 4);
  const std::string yearFirst = key.substr(0, 4) + "-" + key.substr(4, 2) + "-" + key.substr(6, 2);
  return containsText(typed, text) || containsText(yearFirst, text);
}

}  // namespace

std::vector<MatchRow> listMatches(const Database& db) {
  std::vector<MatchRow> rows;
  const NameTable teams(db, kTeamName);
  const NameTable grounds(db, kGroundName);
  std::vector<MatchRecord> matches = db.readAll<MatchRecord>();
  rows.reserve(matches.size());
  for (std::size_t i = 0; i < matches.size(); ++i) {
    if (matches[i].isFreed()) continue;
    rows.push_back(rowOf(teams, grounds, matches[i], static_cast<int>(i) + 1));
  }
  return rows;
}

void deleteMatches(Database& db, const std::vector<int>& matchNumbers) {
  const MatchRecord freed = MatchRecord::freedRecord();
  for (int n : matchNumbers) {
    if (n < 1) continue;
    db.writeRecord(n, freed);
    db.markModified();
  }
}

void deleteAllMatches(Database& db) {
  db.setRecordCount(TableKind::Matches, 0);
  db.setRecordCount(TableKind::Scorecards, 0);
  db.setRecordCount(TableKind::SpecialEvents, 0);
  db.markModified();
}

MatchList::MatchList(Database& db, EditContext& context) : db_(db), context_(context) {
  reloadRows();
}

void MatchList::reloadRows() {
  allRows_ = listMatches(db_);
  applyFilter();
}

void MatchList::setFilter(std::string_view text) {
  std::string wanted = trim(text);
  if (wanted == filter_) return;
  filter_ = std::move(wanted);
  applyFilter();
}

void MatchList::applyFilter() {
  rows_.clear();
  for (const MatchRow& row : allRows_)
    if (rowHolds(row, filter_)) rows_.push_back(row);
  selection_.clear();
  focused_ = -1;
  if (sortColumn_ >= 0) applySort();
}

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
  return selection_.empty() ? -1 : selection_.front();
}

void MatchList::clickColumnHeader(int column) {
  if (column < 0 || column >= MatchRow::kColumns) return;
  sortColumn_ = column;
  descending_ = !descending_;
  applySort();
}

void MatchList::applySort() {
  // The selection follows its matches to their new places.
  std::set<int> selected;
  for (int r : selection_) selected.insert(rows_[static_cast<std::size_t>(r)].matchNumber);
  const int focusedMatch =
      focused_ >= 0 ? rows_[static_cast<std::size_t>(focused_)].matchNumber : 0;

  const auto column = static_cast<std::size_t>(sortColumn_);
  auto key = [&](const MatchRow& row) -> const std::string& {
    return column == 1 ? row.dateKey : row.columns[column];
  };
  std::stable_sort(rows_.begin(), rows_.end(), [&](const MatchRow& a, const MatchRow& b) {
    const int c = compareText(key(a), key(b));
    return descending_ ? c > 0 : c < 0;
  });

  selection_.clear();
  focused_ = -1;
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
                 {}};
}

Result<void> MatchList::answerDelete(Answer answer) {
  if (answer != Answer::Yes || !pressDelete()) return {};
  // Row by row from the end, so that a failed write leaves listed exactly the matches that
  // are still there.
  focused_ = -1;
  while (!selection_.empty()) {
    const auto row = static_cast<std::size_t>(selection_.back());
    const int number = static_cast<int>(numericValue(rows_[row].id()));
    if (Result<void> deleted = reportStoreFailure([&] { deleteMatches(db_, {number}); }); !deleted)
      return deleted;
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
                 {}};
}

void MatchList::answerDeleteAll(Answer answer) {
  if (answer != Answer::Yes || !pressDeleteAll()) return;
  deleteAllMatches(db_);
  reloadRows();
}

}  // namespace ovalbook
