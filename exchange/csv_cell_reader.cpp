/*
 * Turns the cells of one CSV row into checked values for an import. The constructor tests the
 * row's shape, and the typed readers then convert one field each, returning nothing when a cell
 * cannot be used. Their messages go through error() into the preview's entry for this row, which
 * ok() reads back. Without a preview no message is kept, and a caller learns of a bad cell only
 * from the empty result.
 */
#include "exchange/csv_cell_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "matches/date_entry.h"
#include "store/formatting.h"
#include "store/outside_text.h"

namespace ovalbook {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for the negative values that bytes
// above 0x7F may have as plain char.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string twoDigits(int value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string inQuotes(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// A given preview must already have an entry at index, because ok() looks it up there.
CellReader::CellReader(const CsvTable& table, const CsvRow& row, const ColumnMapping& mapping,
                       ImportPreview* preview, std::size_t index)
    : table_(table), row_(row), mapping_(mapping), preview_(preview), index_(index) {
  const std::size_t columns = table.header.size();
  const std::size_t cells = row.cellCount;
  // Surplus cells count only when something is in them. Under a header of 5 columns a row of 7
  // cells passes if the last two are blank, while a row of 4 is malformed.
  bool extraFilled = false;
  for (std::size_t j = columns; j < cells; ++j)
    extraFilled = extraFilled || !trim(table.cell(row, j)).empty();
  malformed_ = cells < columns || extraFilled;
  if (malformed_)
    error(std::to_string(cells) + (cells == 1 ? " cell" : " cells") + " where the header names " +
          std::to_string(columns) + " columns");
}

void CellReader::error(const std::string& text) {
  if (preview_) preview_->addError(index_, "row " + std::to_string(row_.row) + ": " + text);
}

// Without a preview this is true even after a reader has failed.
bool CellReader::ok() const {
  return !preview_ || preview_->rows[index_].ok();
}

// Reads a whole number from low to high, both included. A blank cell gives blankValue, which is
// not checked against the range. A single digit outside the range falls through the shortcut to
// the full reading, so that it gets its message.
std::optional<std::int64_t> CellReader::whole(ImportField field, std::int64_t low,
                                              std::int64_t high, std::int64_t blankValue) {
  const std::string_view cell = view(field);
  if (cell.empty()) return blankValue;
  // Most counts in a file are a single digit.
  if (cell.size() == 1 && cell[0] >= '0' && cell[0] <= '9' && cell[0] - '0' >= low &&
      cell[0] - '0' <= high)
    return cell[0] - '0';
  std::int64_t value = 0;
  // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over: "+12"
  // reads as 12.
  const char* begin = cell.data() + (cell[0] == '+' ? 1 : 0);
  const char* end = cell.data() + cell.size();
  auto [at, problem] = std::from_chars(begin, end, value);
  if (problem == std::errc::result_out_of_range) {
    error(label(field) + " " + std::string(cell) + " is too big: the most it can be is " +
          std::to_string(high));
    return std::nullopt;
  }
  // Stopping short of the end is an error too, otherwise "12a" or "3.5" would pass as 12 or 3.
  if (problem != std::errc() || at != end) {
    error(label(field) + " " + inQuotes(cell) + " is not a whole number");
    return std::nullopt;
  }
  if (value > high) {
    error(label(field) + " " + std::string(cell) + " is too big: the most it can be is " +
          std::to_string(high));
    return std::nullopt;
  }
  if (value < low) {
    error(label(field) + " " + std::string(cell) + " is too small: the least it can be is " +
          std::to_string(low));
    return std::nullopt;
  }
  return value;
}

// Reads a decimal number and returns it times 100, so "12.5" gives 1250 and a blank cell 0. Only
// the lower bound is fixed here; the caller's limit must keep the result within 16 bits. The
// message cuts that limit to a whole number, so 99.5 would be shown as 99.
std::optional<int> CellReader::hundredths(ImportField field, double below) {
  const std::string cell = text(field);
  if (cell.empty()) return 0;
  double value = 0;
  const char* end = cell.data() + cell.size();
  auto [at, problem] = std::from_chars(cell.data() + (cell[0] == '+' ? 1 : 0), end, value);
  if (problem != std::errc() || at != end) {
    error(label(field) + " " + inQuotes(cell) + " is not a number");
    return std::nullopt;
  }
  // Kept as hundredths in 16 bits; the match window takes values below its limit only.
  if (value >= below || value * 100 < -32768) {
    error(label(field) + " " + cell + " does not fit: it must be below " +
          std::to_string(static_cast<int>(below)) + " and not below -327.68");
    return std::nullopt;
  }
  // Rounded, not cut off: 1.15 * 100 comes out just under 115 in a double, and a bare cast would
  // store 114.
  return static_cast<int>(std::nearbyint(value * 100));
}

std::optional<int> CellReader::wholeCount(ImportField field) {
  const std::optional<std::int64_t> value = whole(field, 0, 32767);
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

// Gives the day as DD/MM/YYYY whatever form was typed, so 5 March 1998 becomes 05/03/1998. Both
// year limits are included. An allowed blank returns an empty string, which is a success; only an
// empty optional means an error.
std::optional<std::string> CellReader::date(ImportField field, int firstYear, int lastYear,
                                            int latestTwoDigitYear, bool blankAllowed) {
  const std::string cell = text(field);
  if (cell.empty()) {
    if (blankAllowed) return std::string();
    error(label(field) + " is empty");
    return std::nullopt;
  }
  const std::optional<CalendarDate> day = readTypedDate(cell, latestTwoDigitYear);
  if (!day) {
    error(label(field) + " " + cell + " is not a day");
    return std::nullopt;
  }
  if (day->year < firstYear || day->year > lastYear) {
    error(label(field) + " " + cell + " lies outside the years " + std::to_string(firstYear) +
          " to " + std::to_string(lastYear));
    return std::nullopt;
  }
  return twoDigits(day->day) + "/" + twoDigits(day->month) + "/" + std::to_string(day->year);
}

// Compares in lower case, so "YES" and "Yes" both count. Any other word is an error and does not
// fall back to blankValue.
std::optional<bool> CellReader::yesNo(ImportField field, bool blankValue) {
  const std::string cell = lower(text(field));
  if (cell.empty()) return blankValue;
  // -1 is how older programs wrote "true".
  for (const char* yes : {"yes", "y", "true", "1", "-1", "active", "x"})
    if (cell == yes) return true;
  for (const char* no : {"no", "n", "false", "0", "inactive"})
    if (cell == no) return false;
  // Reads the cell again to quote it as the file has it, not in lower case.
  error(label(field) + " " + inQuotes(text(field)) + " is neither yes nor no");
  return std::nullopt;
}

std::optional<std::string> CellReader::stored(ImportField field, int width, TextEncoding encoding) {
  return storedText(view(field), importFieldInfo(field).label, width, encoding);
}

// Converts UTF-8 text to the bytes the field will hold, or fails; nothing is ever shortened to
// fit. Plain ASCII that is too long misses the shortcut and gets its message further down.
std::optional<std::string> CellReader::storedText(std::string_view utf8, std::string_view label,
                                                  int width, TextEncoding encoding) {
  // ASCII is stored as it is in either encoding.
  if (utf8.size() <= static_cast<std::size_t>(width) &&
      std::all_of(utf8.begin(), utf8.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(utf8);
  std::string what(label);
  if (!what.empty()) what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
  const Result<std::string> bytes = storableText(utf8, encoding, "The " + std::string(label));
  if (!bytes.ok()) {
    error(bytes.failure().text);
    return std::nullopt;
  }
  // The width is compared with the converted bytes, as a letter's length in UTF-8 need not be its
  // length in the stored encoding.
  if (bytes.value().size() > static_cast<std::size_t>(width)) {
    error(what + " " + inQuotes(utf8) + " is " + std::to_string(bytes.value().size()) +
          " bytes long, and the field holds " + std::to_string(width));
    return std::nullopt;
  }
  return bytes.value();
}

}  // namespace ovalbook
