/*
 * Turns a report document into one JSON object by collecting first and writing last. The base
 * class's render drives the renderer's hooks: titles, column names and rows are each stored as
 * finished JSON fragments, and finish joins them into the stream. Rows are keyed by the columns in
 * force when they arrive, so a table's heading has to come before its rows. Stored text is
 * converted to UTF-8 before it is quoted.
 */
#include "report/json_renderer.h"

#include <cmath>
#include <ostream>
#include <vector>

#include "report/document_renderer.h"
#include "store/formatting.h"
#include "store/outside_text.h"

namespace ovalbook {

namespace {

bool allDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A number as the reports write it ("-.5", "1.234568E+07") in JSON's spelling ("-0.5").
std::string jsonNumberText(std::string text) {
  text = trim(text);
  // Finds where the digits begin, after a minus sign if there is one: "-.5" gets its zero at
  // position 1, ".25" at position 0. An exponent such as "E+07" is already valid JSON and stays.
  const std::size_t digitsAt = !text.empty() && text.front() == '-' ? 1 : 0;
  if (digitsAt < text.size() && text[digitsAt] == '.') text.insert(digitsAt, "0");
  return text;
}

std::string realValue(const ReportCell& cell) {
  const double value = cell.singlePrecision ? static_cast<float>(cell.real) : cell.real;
  // JSON has no spelling for infinity or NaN. The test uses the value at the precision it will be
  // written in.
  if (!std::isfinite(value)) return "null";
  if (cell.form == NumberForm::Figure) {
    // The figure as the report shows it, cut to two decimals; one too large for its column
    // ("######") as the number it is.
    const std::string shown = trim(formatFigure(static_cast<float>(cell.real)));
    if (shown.find('#') == std::string::npos) return jsonNumberText(shown);
  }
  return jsonNumberText(cell.singlePrecision ? numberText(static_cast<float>(cell.real))
                                             : numberText(cell.real));
}

// "dd/mm/yyyy" as "yyyy-mm-dd"; null for a text that is no such date.
std::string dateValue(std::string_view ddmmyyyy) {
  // Checks length, slashes and digits only: "05/11/1998" gives "1998-11-05", while "5/11/1998" is
  // one character short and gives null. The result holds just digits and dashes, so it is quoted
  // without escaping.
  if (ddmmyyyy.size() != 10 || ddmmyyyy[2] != '/' || ddmmyyyy[5] != '/') return "null";
  const std::string_view day = ddmmyyyy.substr(0, 2);
  const std::string_view month = ddmmyyyy.substr(3, 2);
  const std::string_view year = ddmmyyyy.substr(6, 4);
  if (!allDigits(day) || !allDigits(month) || !allDigits(year)) return "null";
  return "\"" + std::string(year) + "-" + std::string(month) + "-" + std::string(day) + "\"";
}

class JsonRenderer : public DocumentRenderer {
 public:
  JsonRenderer(const ReportDocument& document, std::ostream& out)
      : DocumentRenderer(document, kInJson), out_(out) {}

 private:
  // The result is already quoted and escaped; passing it through jsonString again would escape it
  // twice.
  std::string text(std::string_view stored) const {
    return jsonString(utf8FromStored(stored, document().textEncoding()));
  }

  // The first title is kept and later ones are ignored.
  void title(std::string_view title, std::string_view subtitle) override {
    if (titled_) return;
    titled_ = true;
    title_ = text(trimRight(title));
    subtitle_ = text(trimRight(subtitle));
  }
  void heading(std::string_view line) override { tableStart(line); }
  // A heading that yields no names leaves the previous columns in force.
  void tableStart(std::string_view line) override {
    ReportColumns columns;
    const std::vector<std::string> names = columns.setFromHeading(line);
    if (!names.empty()) setColumns(names);
  }
  void columnNames(const std::vector<std::string>& names) override { setColumns(names); }
  // Each new set of names replaces the keys for the rows that follow, but the "columns" list keeps
  // the first set that was not empty.
  void setColumns(const std::vector<std::string>& names) {
    columns_.clear();
    for (const std::string& name : names) columns_.push_back(text(trim(name)));
    if (shownColumns_.empty()) shownColumns_ = columns_;
  }

  void row(const Part& part) override {
    std::string object = "{";
    const auto cells = document().cells(part);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) object += ", ";
      // A cell beyond the named columns is keyed by its position: with two names, the third cell
      // becomes "column 3".
      object += i < columns_.size() ? columns_[i] : jsonString("column " + std::to_string(i + 1));
      object += ": ";
      object += jsonValue(cells[i], document().textEncoding());
    }
    // Columns the row has no cell for are written as null, so their keys are still present.
    for (std::size_t i = cells.size(); i < columns_.size(); ++i)
      object += (i > 0 ? ", " : "") + columns_[i] + ": null";
    // A number of zero or below means no such record, and its key is left out. A size above 1
    // shows that something follows the opening brace, so a comma is needed.
    auto record = [&](const char* key, int number) {
      if (number <= 0) return;
      if (object.size() > 1) object += ", ";
      object += std::string("\"") + key + "\": " + std::to_string(number);
    };
    record("player", part.records.player);
    record("match", part.records.match);
    record("team", part.records.team);
    object += "}";
    rows_.push_back(std::move(object));
  }

  // Nothing reaches the stream before this point. Separators go in front of every item but the
  // first, so no trailing comma can arise, and a report without rows ends in "[]".
  void finish() override {
    const std::optional<int> type = document().reportType();
    out_ << "{\n  \"type\": " << (type ? std::to_string(*type) : "null") << ",\n";
    out_ << "  \"title\": " << (titled_ ? title_ : "\"\"") << ",\n";
    out_ << "  \"subtitle\": " << (titled_ ? subtitle_ : "\"\"") << ",\n";
    out_ << "  \"columns\": [";
    for (std::size_t i = 0; i < shownColumns_.size(); ++i)
      out_ << (i > 0 ? ", " : "") << shownColumns_[i];
    out_ << "],\n  \"rows\": [";
    for (std::size_t i = 0; i < rows_.size(); ++i)
      out_ << (i > 0 ? ",\n    " : "\n    ") << rows_[i];
    out_ << (rows_.empty() ? "]\n}\n" : "\n  ]\n}\n");
  }

  std::ostream& out_;
  bool titled_ = false;
  // Until a title arrives these are empty, which is not valid JSON, so finish writes a quoted
  // empty string in their place.
  std::string title_, subtitle_;
  std::vector<std::string> columns_;       // the columns the rows are keyed by, quoted
  std::vector<std::string> shownColumns_;  // the report's first table's columns
  std::vector<std::string> rows_;
};

}  // namespace

std::string jsonValue(const ReportCell& cell, TextEncoding encoding) {
  switch (cell.kind) {
    case CellKind::Empty:
      return "null";
    case CellKind::Text:
      return jsonString(utf8FromStored(trim(cell.text), encoding));
    case CellKind::Integer:
      return std::to_string(cell.integer);
    case CellKind::Real:
      return realValue(cell);
    case CellKind::Date:
      return dateValue(cell.text);
  }
  // Reached only if the kind holds a value outside the cases above.
  return "null";
}

std::string jsonString(std::string_view utf8) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "\"";
  out.reserve(utf8.size() + 2);
  for (char c : utf8) {
    // Plain char may be signed; without the cast the bytes of a multi-byte character would be
    // negative and be taken for control characters.
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (code < 0x20) {
      out += "\\u00";
      out += kDigits[code >> 4];
      out += kDigits[code & 15];
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

void renderJson(const ReportDocument& document, std::ostream& out) {
  JsonRenderer(document, out).render();
}

}  // namespace ovalbook
