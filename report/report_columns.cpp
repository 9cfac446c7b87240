/*
 * Finds where a table's columns start, cuts lines into cells there and prepares cell text for
 * spreadsheets. setFromHeading and setStarts each clear the old starts and fill starts_ from entry
 * 1, leaving entry 0 unused. cut then reads those starts for each data line, so the columns and
 * the encoding must be set before it runs.
 */
#include "report/report_columns.h"

#include <algorithm>

#include "report/text_layout.h"
#include "store/formatting.h"

namespace ovalbook {

namespace {

// A number as a report prints it: optional sign, digits with optional decimals, optional "%".
bool isPlainNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  auto skipDigits = [&] {
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
  };
  skipDigits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    skipDigits();
  }
  if (i < text.size() && text[i] == '%') ++i;
  // Digits on both sides of the point share one count, so "5." and ".5" pass while "." and "-"
  // fail. Stopping before the end, as "1-2" does, fails too.
  return digits > 0 && i == text.size();
}

bool startsLikeAFormula(std::string_view text) {
  // Numbers must be let through before the first character is looked at: "-3.5%" is left alone,
  // while "-x" goes on to match the minus.
  if (text.empty() || text == "-" || isPlainNumber(text)) return false;
  return std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

}  // namespace

std::vector<std::string> ReportColumns::setFromHeading(std::string_view line) {
  clear();
  std::vector<std::string> headings;
  const auto firstIndex = line.find_first_not_of(' ');
  if (firstIndex == std::string_view::npos) return headings;

  const auto length = static_cast<int>(line.size());
  const int first = static_cast<int>(firstIndex) + 1;
  int start = first;
  int columns = 0;
  bool previousBlank = false;
  for (int j = first; j <= length; ++j) {
    const bool last = j == length;
    const bool blank = line[static_cast<std::size_t>(j - 1)] == ' ';
    // A column is closed when the next one begins or the line ends. In "Name  Pts" the P at 7
    // closes "Name" (start 1), and the last character, at 9, closes "Pts" (start 7) with end 10,
    // one past the line.
    if ((last || !blank) && (last || previousBlank)) {
      const int end = last ? length + 1 : j;
      ++columns;
      if (columns <= kEntries) starts_[static_cast<std::size_t>(columns)] = start;
      headings.push_back(trimRight(
          line.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start))));
      start = j;
    }
    previousBlank = blank && !last;
  }
  return headings;
}

void ReportColumns::setStarts(const std::vector<int>& positions) {
  clear();
  const auto n = std::min<std::size_t>(positions.size(), kEntries);
  for (std::size_t i = 0; i < n; ++i) starts_[i + 1] = positions[i];
}

bool ReportColumns::empty() const {
  return std::all_of(starts_.begin(), starts_.end(), [](int start) { return start == 0; });
}

void ReportColumns::cut(std::string_view line, std::vector<std::string>& cells) const {
  std::size_t count = 0;
  const int length = textColumns(line, encoding_);
  for (int k = 1; k <= kDataColumns; ++k) {
    const int start = starts_[static_cast<std::size_t>(k)];
    if (start == 0) continue;
    int cellLength = starts_[static_cast<std::size_t>(k + 1)] - start;
    // With no next start the difference is negative. For starts 1 and 19 and a line of 25 columns,
    // the second cell gets 25 - 19 + 1 = 7; a line of 10 gives -8, hence an empty cell.
    if (cellLength < 1) cellLength = length - start + 1;  // the last column runs to the end
    if (count == cells.size()) cells.emplace_back();
    std::string& cell = cells[count++];
    cell.assign(cellLength > 0 ? columnPiece(line, start, cellLength, encoding_)
                               : std::string_view());
    // In an all-blank cell the search returns npos, and adding 1 wraps it to 0, so the whole cell
    // is erased.
    cell.erase(cell.find_last_not_of(' ') + 1);
  }
  // Drops cells left over from an earlier call that filled more of them.
  cells.resize(count);
}

std::string spreadsheetCell(std::string_view text) {
  if (startsLikeAFormula(text)) return "'" + std::string(text);
  return std::string(text);
}

// Quotes whatever it is given, so the caller decides whether quoting is needed. The text a"b
// becomes "a""b", and line breaks pass through unchanged.
std::string quotedCell(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace ovalbook
