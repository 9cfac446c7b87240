#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "matches/edit_context.h"
#include "store/database.h"
#include "store/message.h"
#include "store/result.h"
#include "store/text_order.h"

namespace ovalbook {

// One row of the match list: the five columns "Match", "Date", "ID", "Round", "Ground".
struct MatchRow {
  static constexpr int kColumns = 5;
  std::array<std::string, kColumns> columns;
  int matchNumber = 0;  // the record the row shows (the value of its "ID" column)
  std::string dateKey;  // yyyymmdd: the date column sorts by it, the long date does not

  const std::string& match() const { return columns[0]; }  // "Home Vs Away"
  const std::string& date() const { return columns[1]; }   // 13-Mar-2027
  const std::string& id() const { return columns[2]; }     // record number, five digits
  const std::string& round() const { return columns[3]; }  // as stored, five characters
  const std::string& ground() const { return columns[4]; }
  bool operator==(const MatchRow&) const = default;
};

// A row for every match slot in use, in record order; deleted slots are left out.
std::vector<MatchRow> listMatches(const Database& db);

// Frees the slots of the given matches (numbers below 1 are passed over). The count stays, and
// so do the matches' scorecards, which nothing reaches any more.
void deleteMatches(Database& db, const std::vector<int>& matchNumbers);

// Empties the match, scorecard and special event tables by setting their counts to 0.
void deleteAllMatches(Database& db);

// The match list window ("Select Match") without its widgets: the rows as shown, the
// selection, the one sort direction shared by all columns, and one method per user event.
// Questions are returned as messages and answered with a follow-up call.
class MatchList {
 public:
  // Opening the window fills it in record order. The match, round and ground columns sort in
  // the given order of their texts.
  MatchList(Database& db, EditContext& context, const TextOrder& order = storedTextOrder());

  const std::vector<MatchRow>& rows() const { return rows_; }
  // Rows of the view, in view order.
  const std::vector<int>& selection() const { return selection_; }
  // -1 until a column header was clicked; rows then stay sorted by that column.
  int sortColumn() const { return sortColumn_; }
  bool sortDescending() const { return descending_; }

  // Refills the rows from the working store (after a match was saved), keeping the sort and
  // the filter.
  void reloadRows();

  // The filter box: only the rows that hold the text in a column (any letter case, with or
  // without accents) are shown;
  // a date matches as the list shows it (18-May-2024), as it is typed (18/05/2024) and year
  // first (2024-05-18). An empty text shows every row. The selection is cleared.
  void setFilter(std::string_view text);
  const std::string& filter() const { return filter_; }

  // The user selects rows (view order). focused is the row the window treats as the current
  // one; -1 takes the first selected row. Rows outside the list are ignored.
  void selectRows(std::vector<int> rows, int focused = -1);

  // A click on a column header: that column becomes the key and the direction reverses.
  void clickColumnHeader(int column);

  // "View" (or a double-click): true when the match details window opens, with
  // context.currentMatch set to the current row's match.
  bool view();
  bool doubleClickRow(int row);
  // "NEW": context.currentMatch = 0; the match details window opens.
  void newMatch();

  // "Delete": the question to ask, or nothing when there is nothing to delete.
  std::optional<Message> pressDelete() const;
  // The answer; Yes deletes the selected matches. A message says a write failed: the list then
  // shows the matches the working store still holds.
  Result<void> answerDelete(Answer answer);
  // "Del All": the question to ask, or nothing when there are no matches.
  std::optional<Message> pressDeleteAll() const;
  void answerDeleteAll(Answer answer);

 private:
  int currentRow() const;
  void applySort();
  void applyFilter();

  Database& db_;
  EditContext& context_;
  const TextOrder& order_;
  std::vector<MatchRow> allRows_;  // every match in use, in record order
  std::vector<MatchRow> rows_;     // those the filter leaves, in view order
  std::string filter_;
  std::vector<int> selection_;
  int focused_ = -1;
  int sortColumn_ = -1;
  bool descending_ = false;
};

}  // namespace ovalbook
