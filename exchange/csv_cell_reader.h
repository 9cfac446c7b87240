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
// fit its field is an error, never cut or wrapped round.
class CellReader {
 public:
  CellReader(const CsvTable& table, const CsvRow& row, const ColumnMapping& mapping,
             ImportRow& out);

  // The row has another number of cells than the header has columns: nothing else of it is read.
  bool malformed() const { return malformed_; }
  bool has(ImportField field) const { return mapping_.has(field); }
  // The cell, blanks around it removed; "" for a field without a column.
  std::string text(ImportField field) const { return std::string(view(field)); }
  // The same, where it lies in the file's text.
  std::string_view view(ImportField field) const;
  bool blank(ImportField field) const { return view(field).empty(); }

  // A whole number from low to high; a blank cell is 0 (blankValue).
  std::optional<std::int64_t> whole(ImportField field, std::int64_t low, std::int64_t high,
                                    std::int64_t blankValue = 0);
  // A number with decimals kept in hundredths (1.25 is 125), below `below`.
  std::optional<int> hundredths(ImportField field, double below);
  // A count kept in 16 bits: 0 to 32767.
  std::optional<int> count(ImportField field);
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
  std::string label(ImportField field) const { return importFieldInfo(field).label; }

 private:
  const CsvTable& table_;
  const CsvRow& row_;
  const ColumnMapping& mapping_;
  ImportRow& out_;
  bool malformed_ = false;
};

// "'Eastwod'": a value quoted in a message.
std::string inQuotes(std::string_view text);

}  // namespace ovalbook
