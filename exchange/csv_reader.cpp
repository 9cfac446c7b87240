#include "exchange/csv_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "store/outside_text.h"

namespace ovalbook {

namespace {

// The separator the header row uses: the one of comma and semicolon it holds more of outside
// quotes; a header of one column reads as comma-separated.
char separatorOf(std::string_view text) {
  int commas = 0;
  int semicolons = 0;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    if (c == ',') ++commas;
    if (c == ';') ++semicolons;
  }
  return semicolons > commas ? ';' : ',';
}

// Whether every byte is below 0x80, eight at a time.
bool isAscii(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    if (word & kHighBits) return false;
  }
  for (; at < bytes.size(); ++at)
    if (static_cast<unsigned char>(bytes[at]) >= 0x80) return false;
  return true;
}

// Reads records one after another, each cell appended to one text and its start noted: a file
// of a million rows is read without a string a cell.
class RecordReader {
 public:
  RecordReader(std::string_view text, char separator) : text_(text), separator_(separator) {
    for (char c : {separator, '\n', '\r', '"'}) ends_[static_cast<unsigned char>(c)] = true;
  }

  bool atEnd() const { return at_ >= text_.size(); }
  int line() const { return line_; }

  // The next record's cells onto cells and starts; false when a quoted cell runs to the end of
  // the text.
  bool next(std::string& cells, std::vector<std::uint32_t>& starts) {
    starts.push_back(static_cast<std::uint32_t>(cells.size()));
    bool quoted = false;
    const std::size_t size = text_.size();
    while (at_ < size) {
      if (quoted) {
        const std::size_t quote = text_.find('"', at_);
        const std::size_t end = quote == std::string_view::npos ? size : quote;
        line_ +=
            static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(at_),
                                        text_.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
        cells.append(text_.data() + at_, end - at_);
        if (quote == std::string_view::npos) {
          at_ = size;
          return false;
        }
        at_ = quote + 1;
        if (at_ < size && text_[at_] == '"') {
          cells += '"';
          ++at_;
        } else {
          quoted = false;
        }
        continue;
      }
      const std::size_t start = at_;
      while (at_ < size && !ends_[static_cast<unsigned char>(text_[at_])]) ++at_;
      cells.append(text_.data() + start, at_ - start);
      if (at_ >= size) break;
      const char c = text_[at_++];
      if (c == '"') {
        // A quote opens a quoted cell only at the cell's start; elsewhere it is a letter.
        if (cells.size() == starts.back())
          quoted = true;
        else
          cells += '"';
      } else if (c == separator_) {
        starts.push_back(static_cast<std::uint32_t>(cells.size()));
      } else {
        if (c == '\r' && at_ < size && text_[at_] == '\n') ++at_;
        ++line_;
        return true;
      }
    }
    return !quoted;
  }

 private:
  std::string_view text_;
  char separator_;
  std::array<bool, 256> ends_{};  // the bytes an unquoted cell stops at
  std::size_t at_ = 0;
  int line_ = 1;
};

}  // namespace

Result<CsvTable> readCsv(std::string_view bytes) {
  // Text of plain ASCII reads the same in every encoding the file may be in: it is read where it
  // lies, not copied first.
  OutsideText converted;
  std::string_view utf8 = bytes;
  if (!isAscii(bytes)) {
    converted = readOutsideText(bytes);
    utf8 = converted.utf8;
  }
  if (std::all_of(utf8.begin(), utf8.end(),
                  [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }))
    return criticalMessage("The file is empty: it has no header row naming its columns.");
  CsvTable table;
  table.encoding = converted.encoding;
  table.byteOrderMark = converted.byteOrderMark;
  table.separator = separatorOf(utf8);
  RecordReader reader(utf8, table.separator);
  table.cellText.reserve(utf8.size());
  const std::size_t lines = static_cast<std::size_t>(std::count(utf8.begin(), utf8.end(), '\n'));
  table.rows.reserve(lines);
  int row = 0;
  bool haveHeader = false;
  while (!reader.atEnd()) {
    const int startLine = reader.line();
    const std::size_t textMark = table.cellText.size();
    const std::size_t startsMark = table.cellStarts.size();
    if (!reader.next(table.cellText, table.cellStarts))
      return criticalMessage("Line " + std::to_string(startLine) +
                             ": a quoted cell is never closed (a \" is missing).");
    // A blank line is a row of the spreadsheet too: the rows keep the numbers it shows.
    ++row;
    const std::size_t count = table.cellStarts.size() - startsMark;
    const bool blank = count == 1 && table.cellText.size() == textMark;
    const bool isHeader = !blank && !haveHeader;
    if (isHeader) {
      haveHeader = true;
      for (std::size_t j = startsMark; j < table.cellStarts.size(); ++j) {
        const std::size_t end =
            j + 1 < table.cellStarts.size() ? table.cellStarts[j + 1] : table.cellText.size();
        table.header.push_back(
            table.cellText.substr(table.cellStarts[j], end - table.cellStarts[j]));
      }
      // Room for every row as wide as the header; never more cells than the file has bytes.
      table.cellStarts.reserve(std::min(table.header.size() * lines, utf8.size()) + 1);
    }
    if (blank || isHeader) {
      table.cellText.resize(textMark);
      table.cellStarts.resize(startsMark);
      continue;
    }
    table.rows.push_back(
        CsvRow{row, static_cast<std::uint32_t>(startsMark), static_cast<std::uint32_t>(count)});
  }
  table.cellStarts.push_back(static_cast<std::uint32_t>(table.cellText.size()));
  return table;
}

}  // namespace ovalbook
