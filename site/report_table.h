#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/report_document.h"

namespace ovalbook {

// A report's table as its files show it: the heading's column names and each row cut into
// cells at its columns (report/report_columns.h), trimmed, with the records it stands for. The
// site picks the columns it shows on a page by their names, so a report may add a column
// without a page showing the wrong one.
class ReportTable {
 public:
  struct Row {
    std::vector<std::string> cells;
    RecordNumbers records;
  };

  // The rows of every table of the report, under the columns of the last heading before each.
  explicit ReportTable(const ReportDocument& report);

  const std::vector<std::string>& columns() const { return columns_; }
  const std::vector<Row>& rows() const { return rows_; }
  // The column of that name (its trimmed heading), or -1.
  int column(std::string_view name) const;
  // The row's cell in the column of that name; "" when there is none.
  std::string cell(const Row& row, std::string_view name) const;
  // The first row standing for the player, or nullptr.
  const Row* playerRow(int player) const;

 private:
  std::vector<std::string> columns_;  // of the last heading
  std::vector<Row> rows_;
  std::vector<int> rowOfPlayer_;  // by player number, -1 for none
};

}  // namespace ovalbook
