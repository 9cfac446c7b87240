#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/result.h"
#include "store/text_encoding.h"

namespace ovalbook {

// One record of a CSV file: the row a spreadsheet shows it on (the header is row 1), which a
// quoted cell spanning lines does not change, and where its cells lie in its table.
struct CsvRow {
  int row = 0;
  std::uint32_t firstCell = 0;
  std::uint32_t cellCount = 0;
};

// A CSV file as RFC 4180 writes it, read whole: a header row naming the columns, then the
// records. Cells are separated by commas or, as spreadsheets in much of Europe save them, by
// semicolons; the header row decides which. The text is read by its own encoding (UTF-8 with or
// without a byte-order mark, else Windows-1252) and given as UTF-8.
struct CsvTable {
  std::vector<std::string> header;
  std::vector<CsvRow> rows;
  // Cell j of a row, as UTF-8 with its quotes taken off. The cells of every row are kept end to
  // end in one text: a file of a million rows is ten million cells.
  std::string_view cell(const CsvRow& row, std::size_t j) const {
    const std::size_t n = row.firstCell + j;
    return std::string_view(cellText).substr(cellStarts[n], cellStarts[n + 1] - cellStarts[n]);
  }
  std::string cellText;
  std::vector<std::uint32_t> cellStarts;  // where each cell begins, and one past the last
  char separator = ',';
  TextEncoding encoding = TextEncoding::Utf8;  // what the bytes were read as
  bool byteOrderMark = false;
};

// Fails, saying where, on a file with nothing in it, no header, or a quote that is never closed.
// Blank lines are left out (they keep their row numbers); a line break ending the file starts
// no record.
Result<CsvTable> readCsv(std::string_view bytes);

}  // namespace ovalbook
