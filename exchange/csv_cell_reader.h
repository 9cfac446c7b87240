#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/csv_columns.h"
#include "exchange/csv_import.h"
#include "exchange/csv_reader.h"
#include "store/text_encoding.h"

namespace ovalbook {

// The cells of one row of the file read as the fields they fill, each problem written into the
// row's errors in plain words ("row 14: date 31/02/2021 is not a day"). A value that does not
// fit its field is an error, never cut or wrapped round. The errors go to the preview's row
// index; with no preview the cells are only read (to show a row's words).
class CellReader {
 public:
  CellReader(const CsvTable& table, const CsvRow& row, const ColumnMapping& mapping,
             ImportPreview* preview, std::size_t index);

  // The row has another number of cells than the header has columns: nothing else of it is read.
  bool malformed() const { return malformed_; }
  bool has(ImportField field) const { return mapping_.has(field); }
  // The cell, blanks around it removed; "" for a field without a column.
  std::string text(ImportField field) const { return std::string(view(field)); }
  // The same, where it lies in the file's text.
  std::string_view view(ImportField field) const {
    const int column = mapping_.columnOf(field);
    if (column < 0 || static_cast<std::uint32_t>(column) >= row_.cellCount) return {};
    std::string_view cell = table_.cell(row_, static_cast<std::size_t>(column));
    while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
    return cell;
  }
  bool blank(ImportField field) const { return view(field).empty(); }

  // A whole number from low to high; a blank cell is 0 (blankValue).
  std::optional<std::int64_t> whole(ImportField field, std::int64_t low, std::int64_t high,
                                    std::int64_t blankValue = 0);
  // A number with decimals kept in hundredths (1.25 is 125), below `below`.
  std::optional<int> hundredths(ImportField field, double below);
  // A count kept in 16 bits: 0 to 32767.
  std::optional<int> count(ImportField field) {
    // Most counts in a file are a single digit.
    const std::string_view cell = view(field);
    if (cell.size() == 1 && cell[0] >= '0' && cell[0] <= '9') return cell[0] - '0';
    return wholeCount(field);
  }
  // A day of the calendar from firstYear to lastYear, in the forms a date box reads; blank
  // gives "" when allowed, else an error. The value is "dd/mm/yyyy".
  std::optional<std::string> date(ImportField field, int firstYear, int lastYear,
                                  int latestTwoDigitYear, bool blankAllowed);
  // Yes or no: yes, y, true, 1, active / no, n, false, 0, inactive; blank gives blankValue.
  std::optional<bool> yesNo(ImportField field, bool blankValue);
  // The text as the database stores it: its encoding's bytes, no wider than width bytes.
  std::optional<std::string> stored(ImportField field, int width, TextEncoding encoding);
  std::optional<std::string> storedText(std::string_view utf8, std::string_view label, int width,
                                        TextEncoding encoding);

  void error(const std::string& text);
  // The row has no error so far.
  bool ok() const;
  std::string label(ImportField field) const { return importFieldInfo(field).label; }

 private:
  std::optional<int> wholeCount(ImportField field);

  const CsvTable& table_;
  const CsvRow& row_;
  const ColumnMapping& mapping_;
  ImportPreview* preview_;
  std::size_t index_;
  bool malformed_ = false;
};

// "'Eastwod'": a value quoted in a message.
std::string inQuotes(std::string_view text);

}  // namespace ovalbook
