#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "store/text_encoding.h"

namespace ovalbook {

// The columns of a report's table, and how its lines are cut into cells at them. A heading line
// sets them, or the report sets them itself; a data line is then cut at them by position alone.
// The CSV file, the HTML page and the viewer's copy all cut lines by this one rule, so a column
// holds the same cells in each.
class ReportColumns {
 public:
  // A table keeps the starts of this many columns ...
  static constexpr int kEntries = 40;
  // ... and cuts data lines into the first 38 of them; entry 39 only bounds the 38th cell.
  static constexpr int kDataColumns = 38;

  // Sets the columns from a heading line: a column begins at every non-blank that follows a
  // blank; the last one runs to the end of the line, so a one-letter last word joins the column
  // before it. Returns every heading cell, trailing blanks trimmed, those of columns past the
  // table's entries too (no data line reaches them). A blank line clears the columns and has no
  // cells: the report sets them itself.
  std::vector<std::string> setFromHeading(std::string_view line);
  // Columns the report sets itself, as 1-based character positions.
  void setStarts(const std::vector<int>& positions);
  void clear() { starts_.fill(0); }
  bool empty() const;
  // Positions count the text layout's columns (report/text_layout.h): bytes of a Windows-1252
  // report, characters of a UTF-8 one.
  void setEncoding(TextEncoding encoding) { encoding_ = encoding; }

  // The cells of a data line at these columns, trailing blanks trimmed; a cell past the end of
  // the line is empty. cells is refilled, so a caller cutting many lines reuses its memory.
  void cut(std::string_view line, std::vector<std::string>& cells) const;

 private:
  std::array<int, kEntries + 1> starts_{};  // entries 1 to 40: 1-based positions; 0 is none
  TextEncoding encoding_ = TextEncoding::Windows1252;
};

// A cell as a spreadsheet must be given it to read it as text: one beginning as a formula does
// ("=1+2", "@x", "-x") gets an apostrophe in front, so a player named "=1+2" stays a name.
// Numbers and "-" stay as they are, so they still add up.
std::string spreadsheetCell(std::string_view text);

// A cell in double quotes, each quote in it doubled, as CSV and tab-separated text quote a cell
// that holds their separator, a quote or a line break.
std::string quotedCell(std::string_view text);

}  // namespace ovalbook
