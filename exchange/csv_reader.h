#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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

// The text a table's cells lie in: a text of its own, or bytes handed over as they were read
// (a large file is not copied again).
class CsvText {
 public:
  CsvText() = default;
  explicit CsvText(std::string text) : text_(std::move(text)), size_(text_.size()) {}
  CsvText(std::unique_ptr<char[]> bytes, std::size_t size)
      : bytes_(std::move(bytes)), size_(size) {}
  char* data() { return bytes_ ? bytes_.get() : text_.data(); }
  const char* data() const { return bytes_ ? bytes_.get() : text_.data(); }
  std::size_t size() const { return size_; }
  // Keeps the first size bytes only.
  void shorten(std::size_t size) { size_ = std::min(size, size_); }

 private:
  std::string text_;
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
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
    return std::string_view(cellText.data() + cellStarts[n], cellStarts[n + 1] - cellStarts[n]);
  }
  CsvText cellText;
  std::vector<std::uint32_t> cellStarts;  // where each cell begins, and one past the last
  char separator = ',';
  TextEncoding encoding = TextEncoding::Utf8;  // what the bytes were read as
  bool byteOrderMark = false;
};

// Fails, saying where, on a file with nothing in it, no header, or a quote that is never closed.
// Blank lines are left out (they keep their row numbers); a line break ending the file starts
// no record.
Result<CsvTable> readCsv(std::string_view bytes);
// The same over bytes handed over, which the table then holds: a large file is read where it
// lies rather than copied first.
Result<CsvTable> readCsvInPlace(std::unique_ptr<char[]> bytes, std::size_t size);

}  // namespace ovalbook
