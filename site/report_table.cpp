/*
 * Walks a report's parts in order and turns its rows into trimmed cells that can be looked up by
 * column name or player number. Headings and column starts met on the way set how the rows after
 * them are cut, so the order of the parts matters. The lookups only read what the constructor
 * gathered.
 */
#include "site/report_table.h"

#include "report/document_renderer.h"
#include "report/report_columns.h"
#include "store/formatting.h"

namespace ovalbook {

ReportTable::ReportTable(const ReportDocument& report) {
  using Kind = ReportDocument::PartKind;
  ReportColumns columns;
  columns.setEncoding(report.textEncoding());
  std::vector<std::string> cells;
  for (const ReportDocument::Part& part : report.parts()) {
    // Column names are taken whatever rendering they are marked for; other parts count only when
    // they are in the HTML.
    if ((part.renderings & kInHtml) == 0 && part.kind != Kind::ColumnNames) continue;
    switch (part.kind) {
      case Kind::Heading:
      case Kind::TableStart: {
        std::vector<std::string> names = columns.setFromHeading(report.text(part));
        // A heading that yields no names leaves the earlier ones standing.
        if (!names.empty()) {
          columns_.clear();
          for (const std::string& n : names) columns_.push_back(trim(n));
        }
        break;
      }
      case Kind::ColumnStarts:
        columns.setStarts(report.columnStarts(part));
        break;
      case Kind::ColumnNames:
        columns_ = report.columnNames(part);
        break;
      case Kind::Row:
        fileCells(report, part, columns, cells);
        rows_.push_back(Row{{}, part.records});
        for (const std::string& c : cells) rows_.back().cells.push_back(trim(c));
        if (const int p = part.records.player; p > 0) {
          if (rowOfPlayer_.size() <= static_cast<std::size_t>(p))
            rowOfPlayer_.resize(static_cast<std::size_t>(p) + 1, -1);
          // A player's first row wins. The row was pushed just above, so its index is the size
          // less one.
          if (rowOfPlayer_[static_cast<std::size_t>(p)] < 0)
            rowOfPlayer_[static_cast<std::size_t>(p)] = static_cast<int>(rows_.size()) - 1;
        }
        break;
      default:
        break;
    }
  }
}

int ReportTable::column(std::string_view name) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i] == name) return static_cast<int>(i);
  return -1;
}

std::string ReportTable::cell(const Row& row, std::string_view name) const {
  const int at = column(name);
  // A row may hold fewer cells than there are columns.
  if (at < 0 || static_cast<std::size_t>(at) >= row.cells.size()) return "";
  return row.cells[static_cast<std::size_t>(at)];
}

// The pointer leads into rows_, so it must not outlive the table.
const ReportTable::Row* ReportTable::playerRow(int player) const {
  if (player < 1 || static_cast<std::size_t>(player) >= rowOfPlayer_.size()) return nullptr;
  const int at = rowOfPlayer_[static_cast<std::size_t>(player)];
  return at < 0 ? nullptr : &rows_[static_cast<std::size_t>(at)];
}

}  // namespace ovalbook
