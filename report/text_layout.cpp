/*
 * Measures, cuts and pads text in screen columns so that report rows line up. textColumns,
 * leadingColumns and columnPiece walk UTF-8 text through stepAt; Windows-1252 text skips the walk,
 * since there a byte is a column. The padding functions build on the cutting ones, and rowText
 * joins the cells that appendCellText lays out.
 */
#include "report/text_layout.h"

#include <algorithm>
#include <cstddef>

#include "store/formatting.h"
#include "store/text_conversion.h"

namespace ovalbook {

namespace {

// One character of a UTF-8 text at `at`: its length in bytes and columns. A byte that starts
// no well-formed character stands for itself, as a Windows-1252 character, one column.
struct Step {
  std::size_t bytes;
  int columns;
};

Step stepAt(std::string_view text, std::size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x80) return {1, 1};
  if (auto decoded = utf8CharacterAt(text, at))
    return {decoded->second, characterColumns(decoded->first)};
  // Taking one byte keeps the callers' loops moving forward, and decoding starts afresh at the
  // next byte.
  return {1, 1};
}

}  // namespace

int textColumns(std::string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::Windows1252) return static_cast<int>(text.size());
  int columns = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Step step = stepAt(text, at);
    columns += step.columns;
    at += step.bytes;
  }
  return columns;
}

std::string_view leadingColumns(std::string_view text, int columns, TextEncoding encoding) {
  if (columns <= 0) return {};
  if (encoding == TextEncoding::Windows1252)
    return text.substr(0, std::min(text.size(), static_cast<std::size_t>(columns)));
  int used = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const Step step = stepAt(text, at);
    // Stopping before the step keeps a wide character whole: with 3 columns and two wide
    // characters, the second would make 4, so only 2 are used. A mark of no width still fits when
    // the columns are full, so it stays with its letter.
    if (used + step.columns > columns) break;
    used += step.columns;
    at += step.bytes;
  }
  return text.substr(0, at);
}

std::string_view columnPiece(std::string_view line, int start, int length, TextEncoding encoding) {
  // Columns before the line use up length: start -1 with length 5 covers -1 to 3, which becomes
  // start 1, length 3.
  if (start < 1) {
    length -= 1 - start;
    start = 1;
  }
  if (length <= 0) return {};
  if (encoding == TextEncoding::Windows1252) {
    const auto size = static_cast<int>(line.size());
    if (start > size) return {};
    return line.substr(static_cast<std::size_t>(start - 1),
                       static_cast<std::size_t>(std::min(length, size - start + 1)));
  }
  // The characters whose first column lies in [start, start + length).
  int column = 1;
  std::size_t at = 0;
  std::size_t from = std::string_view::npos;
  while (at < line.size()) {
    if (column >= start + length) break;
    const Step step = stepAt(line, at);
    // A character belongs to the piece its first column falls in, so adjoining pieces neither
    // share nor lose one. A wide character at columns 3 and 4 goes whole to a piece of columns 1
    // to 3.
    if (from == std::string_view::npos && column >= start) from = at;
    column += step.columns;
    at += step.bytes;
  }
  if (from == std::string_view::npos) return {};
  return line.substr(from, at - from);
}

std::string cutToColumns(std::string_view text, int columns, TextEncoding encoding) {
  if (columns <= 0) return {};
  const std::string_view kept = leadingColumns(text, columns, encoding);
  std::string out(kept);
  out.append(static_cast<std::size_t>(columns - textColumns(kept, encoding)), ' ');
  return out;
}

std::string fitColumn(std::string_view text, int width, TextEncoding encoding) {
  if (encoding == TextEncoding::Windows1252) return fitText(text, width);
  if (width <= 0) return {};
  std::string_view digits = text;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  // digits serves only the test; other text keeps its leading blanks.
  return cutToColumns(digits == "0" ? std::string_view(" -") : text, width, encoding);
}

void appendCellText(std::string& line, const ReportCell& cell, TextEncoding encoding) {
  line.append(cell.before, ' ');
  const std::string shown = cell.shownText();
  switch (cell.fit) {
    case CellFit::Column:
      line += fitColumn(shown, cell.width, encoding);
      break;
    case CellFit::Cut:
      line += cutToColumns(shown, cell.width, encoding);
      break;
    case CellFit::Natural:
      line += shown;
      break;
    case CellFit::Place: {
      const int columns = textColumns(shown, encoding);
      line += shown;
      // At least one blank follows, even after text that fills or passes the width: 12 columns in
      // a width of 10 stay uncut and take 13.
      line.append(static_cast<std::size_t>(std::max<int>(cell.width - columns, 1)), ' ');
      break;
    }
  }
  line.append(cell.after, ' ');
}

std::string rowText(std::span<const ReportCell> cells, TextEncoding encoding) {
  std::string line;
  for (const ReportCell& cell : cells) appendCellText(line, cell, encoding);
  return line;
}

}  // namespace ovalbook
