#include "exchange/csv_reader.h"

#include <algorithm>
#include <array>
#include <bit>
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

// How many line breaks text holds: memchr looks at many bytes at a time, where a count byte by
// byte would take as long as reading the records.
std::size_t lineBreaks(std::string_view text) {
  std::size_t count = 0;
  const char* at = text.data();
  const char* const end = at + text.size();
  while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
    ++count;
    at = static_cast<const char*>(found) + 1;
  }
  return count;
}

// Reads records one after another out of text, in place: each cell's bytes, quotes taken off,
// are moved down to follow the cell before, which a cell never overtakes as the separators and
// quotes between them are left out. A file of a million rows is read without a string a cell,
// and without a second buffer of its size.
class RecordReader {
 public:
  RecordReader(CsvText& text, char separator)
      : text_(text.data()),
        size_(text.size()),
        separator_(separator),
        separatorWord_(kLowBits * static_cast<unsigned char>(separator)) {
    for (char c : {separator, '\n', '\r', '"'}) ends_[static_cast<unsigned char>(c)] = true;
  }

  bool atEnd() const { return at_ >= size_; }

  // Moves the bytes of an unquoted cell down from at to out, up to the next byte it stops at
  // (or the end), and gives where that byte is; out follows. Eight bytes are looked at a time
  // while the cell's bytes are at least eight behind, so that a word written never reaches a
  // byte not yet read.
  std::size_t copyPlain(std::size_t at, std::size_t& out) const {
    char* const text = text_;
    for (;;) {
      if constexpr (std::endian::native == std::endian::little) {
        if (at + 8 <= size_ && at - out >= 8) {
          std::uint64_t word = 0;
          std::memcpy(&word, text + at, sizeof word);
          std::memcpy(text + out, &word, sizeof word);
          const std::uint64_t stops = stopsIn(word);
          if (stops == 0) {
            at += 8;
            out += 8;
            continue;
          }
          const auto plain = static_cast<std::size_t>(std::countr_zero(stops) / 8);
          out += plain;
          return at + plain;
        }
      }
      if (at >= size_ || ends_[static_cast<unsigned char>(text[at])]) return at;
      text[out++] = text[at++];
    }
  }
  int line() const { return line_; }
  // Where the next cell's bytes go: the cells read so far end there.
  std::size_t written() const { return out_; }
  // Leaves out what was written since mark (a header or blank line).
  void dropFrom(std::size_t mark) { out_ = mark; }

  // The next record's cells' starts onto starts; false when a quoted cell runs to the end of
  // the text.
  bool next(std::vector<std::uint32_t>& starts) {
    starts.push_back(static_cast<std::uint32_t>(out_));
    bool quoted = false;
    char* const text = text_;
    const std::size_t size = size_;
    std::size_t at = at_;
    std::size_t out = out_;
    bool ended = false;
    while (at < size) {
      if (quoted) {
        const void* found = std::memchr(text + at, '"', size - at);
        const std::size_t end =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - text) : size;
        line_ += static_cast<int>(std::count(text + at, text + end, '\n'));
        std::memmove(text + out, text + at, end - at);
        out += end - at;
        if (!found) {
          at = size;
          break;
        }
        at = end + 1;
        if (at < size && text[at] == '"') {
          text[out++] = '"';
          ++at;
        } else {
          quoted = false;
        }
        continue;
      }
      at = copyPlain(at, out);
      if (at >= size) break;
      const char c = text[at++];
      if (c == '"') {
        // A quote opens a quoted cell only at the cell's start; elsewhere it is a letter.
        if (out == starts.back())
          quoted = true;
        else
          text[out++] = '"';
      } else if (c == separator_) {
        starts.push_back(static_cast<std::uint32_t>(out));
      } else {
        if (c == '\r' && at < size && text[at] == '\n') ++at;
        ++line_;
        ended = true;
        break;
      }
    }
    at_ = at;
    out_ = out;
    return ended || !quoted;
  }

 private:
  // A high bit in each byte of word that is one the cells stop at; exact up to the first one,
  // which is all that is asked of it.
  std::uint64_t stopsIn(std::uint64_t word) const {
    return zeroBytes(word ^ separatorWord_) | zeroBytes(word ^ kNewlines) |
           zeroBytes(word ^ kReturns) | zeroBytes(word ^ kQuotes);
  }
  static std::uint64_t zeroBytes(std::uint64_t x) { return (x - kLowBits) & ~x & kHighBits; }
  static constexpr std::uint64_t kLowBits = 0x0101010101010101ull;
  static constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  static constexpr std::uint64_t kNewlines = kLowBits * '\n';
  static constexpr std::uint64_t kReturns = kLowBits * '\r';
  static constexpr std::uint64_t kQuotes = kLowBits * '"';

  char* text_;
  std::size_t size_;
  char separator_;
  std::uint64_t separatorWord_;
  std::array<bool, 256> ends_{};  // the bytes an unquoted cell stops at
  std::size_t at_ = 0;
  std::size_t out_ = 0;
  int line_ = 1;
};

// The bytes read; owned, when given, holds them and is read in place unless they need
// converting.
Result<CsvTable> readCsvText(std::string_view bytes, CsvText* owned) {
  // Text of plain ASCII reads the same in every encoding the file may be in.
  OutsideText converted;
  std::string_view utf8 = bytes;
  const bool ascii = isAscii(bytes);
  if (!ascii) {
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
  const std::size_t lines = lineBreaks(utf8);
  const std::size_t textSize = utf8.size();
  // The text is read in place: a converted text or the bytes handed over are taken over, others
  // copied.
  if (!ascii)
    table.cellText = CsvText(std::move(converted.utf8));
  else if (owned)
    table.cellText = std::move(*owned);
  else
    table.cellText = CsvText(std::string(utf8));
  RecordReader reader(table.cellText, table.separator);
  table.rows.reserve(lines);
  int row = 0;
  bool haveHeader = false;
  while (!reader.atEnd()) {
    const int startLine = reader.line();
    const std::size_t textMark = reader.written();
    const std::size_t startsMark = table.cellStarts.size();
    if (!reader.next(table.cellStarts))
      return criticalMessage("Line " + std::to_string(startLine) +
                             ": a quoted cell is never closed (a \" is missing).");
    // A blank line is a row of the spreadsheet too: the rows keep the numbers it shows.
    ++row;
    const std::size_t count = table.cellStarts.size() - startsMark;
    const bool blank = count == 1 && reader.written() == textMark;
    const bool isHeader = !blank && !haveHeader;
    if (isHeader) {
      haveHeader = true;
      for (std::size_t j = startsMark; j < table.cellStarts.size(); ++j) {
        const std::size_t end =
            j + 1 < table.cellStarts.size() ? table.cellStarts[j + 1] : reader.written();
        table.header.emplace_back(table.cellText.data() + table.cellStarts[j],
                                  end - table.cellStarts[j]);
      }
      // Room for every row as wide as the header; never more cells than the file has bytes.
      table.cellStarts.reserve(std::min(table.header.size() * lines, textSize) + 1);
    }
    if (blank || isHeader) {
      reader.dropFrom(textMark);
      table.cellStarts.resize(startsMark);
      continue;
    }
    table.rows.push_back(
        CsvRow{row, static_cast<std::uint32_t>(startsMark), static_cast<std::uint32_t>(count)});
  }
  table.cellText.shorten(reader.written());
  table.cellStarts.push_back(static_cast<std::uint32_t>(table.cellText.size()));
  return table;
}

}  // namespace

Result<CsvTable> readCsv(std::string_view bytes) {
  return readCsvText(bytes, nullptr);
}

Result<CsvTable> readCsvInPlace(std::unique_ptr<char[]> bytes, std::size_t size) {
  CsvText owned(std::move(bytes), size);
  return readCsvText(std::string_view(owned.data(), size), &owned);
}

}  // namespace ovalbook
