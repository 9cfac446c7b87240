#pragma once

#include <string>
#include <vector>

#include "report/report_document.h"

namespace ovalbook {

// One line of the report viewer as a row of a table.
struct CopyRow {
  enum class Kind {
    Text,     // a line outside the table (a title, a section heading): one cell, none if blank
    Heading,  // a table's column headings
    Cells,    // a data line cut at the table's columns
  };
  Kind kind = Kind::Text;
  std::vector<std::string> cells;
  bool operator==(const CopyRow&) const = default;
};

// A report's viewer lines as the rows of a table, one row for each line and in the same order,
// so that the lines a user picks in the viewer are the rows copied. Headings and data lines are
// cut into cells at the columns the report's files cut them at: its CSV file's, and for a
// report without one (a match report) its page's. Titles, section headings and lines outside a
// table are one cell each. Cells lose their surrounding blanks.
std::vector<CopyRow> copyRows(const ReportDocument& document);

// The rows as tab-separated text, the form spreadsheets read from the clipboard: cells as the
// CSV file gives them to a spreadsheet (so "=1+2" stays a name), one holding a tab, a line
// break or a quote in quotes with its quotes doubled, and every row CR LF ended.
std::string tabSeparatedText(const std::vector<CopyRow>& rows);

// The rows as an HTML table: headings in header cells, record text escaped, a blank line an
// empty row. Only the table: whoever puts it on the clipboard says how its text is encoded.
std::string htmlTable(const std::vector<CopyRow>& rows);

}  // namespace ovalbook
