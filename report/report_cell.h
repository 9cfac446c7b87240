#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ovalbook {

// What a cell of a report's table holds.
enum class CellKind : std::uint8_t {
  Empty,    // nothing: blanks in the text layout, an empty cell in a file
  Text,     // a name or a label, kept whole however narrow its column
  Integer,  // a count
  Real,     // a figure, an average or points that may not be whole
  Date,     // a day, kept as "dd/mm/yyyy" and shown as the reports' long date
};

// How a cell's shown text takes its column in the fixed-width text layout.
enum class CellFit : std::uint8_t {
  Column,   // exactly the width: cut or blank-padded, and a cell reading "0" shows " -"
  Cut,      // exactly the width: cut or blank-padded, as written
  Natural,  // as written, whatever its length
  Place,    // blank-padded to the width and never cut, with at least one blank after it
};

// How a number is written.
enum class NumberForm : std::uint8_t {
  Plain,        // a blank before a number that is not negative: " 12", "-3", " 2.5"
  Trimmed,      // the same without the blank
  Figure,       // two decimals, cut rather than rounded: "  7.00", " 12.34"
  WholePoints,  // a sum of whole points (store/whole_points.h)
  OneDecimal,   // rounded to one decimal, shown with it: "50.0", "33.3"
};

// One cell of a table row: the value as data, and where it stands in the report's fixed-width
// text line. The text renderer lays a row out from its cells alone; every other rendering takes
// the value itself, so a name cut to its column in the text is whole in the data.
struct ReportCell {
  CellKind kind = CellKind::Empty;
  CellFit fit = CellFit::Natural;
  NumberForm form = NumberForm::Plain;
  bool singlePrecision = false;  // a real that was a float, which is written with 7 digits
  std::uint8_t before = 0;       // blanks before the cell in the text line
  std::uint8_t after = 0;        // blanks after it
  std::int16_t width = 0;        // columns of the text line the cell takes (see fit)
  std::int64_t integer = 0;
  double real = 0;
  std::string text;  // a text, or a date as "dd/mm/yyyy"

  // Reals compare by their bits: a report of a setting that is no number holds NaN, and the
  // same report made twice must still compare equal.
  bool operator==(const ReportCell& other) const;

  // Decimals a real is shown with: two for a figure, otherwise as many as it needs (-1).
  int decimals() const { return kind == CellKind::Real && form == NumberForm::Figure ? 2 : -1; }
  // The text the cell shows before it is fitted to its column.
  std::string shownText() const;
};

// The records a row stands for, 0 where none: a published page links the row to the record's
// own page, and data outputs carry the numbers.
struct RecordNumbers {
  int player = 0;
  int match = 0;
  int team = 0;
  bool operator==(const RecordNumbers&) const = default;
  bool any() const { return player > 0 || match > 0 || team > 0; }
};

// A line of a report's table as cells.
struct ReportRow {
  std::vector<ReportCell> cells;
  RecordNumbers records;

  bool empty() const { return cells.empty(); }
  ReportRow& add(ReportCell cell) {
    cells.push_back(std::move(cell));
    return *this;
  }
  ReportRow& append(const ReportRow& more) {
    cells.insert(cells.end(), more.cells.begin(), more.cells.end());
    return *this;
  }
  bool operator==(const ReportRow&) const = default;
};

// Cells as the reports make them. width, fit and the blanks around a cell are its place in the
// text line; the rest is the value.
ReportCell textCell(std::string_view text, int width = 0, CellFit fit = CellFit::Natural);
ReportCell integerCell(std::int64_t value, int width = 0, CellFit fit = CellFit::Natural,
                       NumberForm form = NumberForm::Plain);
// A single-precision real: points, averages and percentages the reports reckon in floats.
ReportCell floatCell(float value, NumberForm form, int width = 0, CellFit fit = CellFit::Natural);
// A double-precision real: sums of whole points and figures read back from text.
ReportCell doubleCell(double value, NumberForm form, int width = 0, CellFit fit = CellFit::Natural);
ReportCell dateCell(std::string_view ddmmyyyy);
ReportCell emptyCell(int width);

// The same cell with blanks around it in the text line.
ReportCell spaced(ReportCell cell, int before, int after = 0);

}  // namespace ovalbook
