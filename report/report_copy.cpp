#include "report/report_copy.h"

#include <string_view>
#include <utility>

#include "report/report_columns.h"
#include "report/report_renderer.h"
#include "store/formatting.h"

namespace ovalbook {

namespace {

constexpr std::string_view kRowEnd = "\r\n";

// Walks a document as the viewer shows it, line by line, while keeping the columns as its files
// set them: a part that only a file shows may set the columns of the lines the viewer shows.
class RowWriter {
 public:
  explicit RowWriter(const ReportDocument& document) : document_(document) {
    columns_.setEncoding(document.textEncoding());
  }

  std::vector<CopyRow> rows() {
    for (const ReportDocument::Part& part : document_.parts()) add(part);
    return std::move(rows_);
  }

 private:
  void add(const ReportDocument::Part& part) {
    using PartKind = ReportDocument::PartKind;
    const bool shown = (part.renderings & kInViewer) != 0;
    // A report's CSV file and its page cut lines at the same columns; a match report, which has
    // no CSV file, sets them for its page alone.
    const bool inFiles = (part.renderings & (kInCsv | kInHtml)) != 0;
    const std::string_view text = document_.text(part);
    switch (part.kind) {
      case PartKind::Title:
        if (!shown) return;
        addText(text);
        if (!document_.subtitle(part).empty()) addText(document_.subtitle(part));
        rows_.emplace_back();
        return;
      case PartKind::Heading: {
        std::vector<std::string> headings;
        if (inFiles) headings = columns_.setFromHeading(text);
        if (shown) addHeading(std::move(headings), text);
        return;
      }
      case PartKind::TableStart:
        if (inFiles) columns_.setFromHeading(text);
        return;
      case PartKind::ColumnStarts:
        if (inFiles) columns_.setStarts(document_.columnStarts(part));
        return;
      case PartKind::Line:
        if (shown) addLine(text);
        return;
      case PartKind::Row:
        // The row's cells as its files give them (report/document_renderer.h).
        if (shown) addLine(document_.lineText(part));
        return;
      case PartKind::SectionHeading:
        if (!shown) return;
        addText(text);
        rows_.emplace_back();
        return;
      default:
        return;  // parts of a page only: no line in the viewer, no columns
    }
  }

  void addText(std::string_view text) {
    CopyRow row;
    const std::string cell = trim(text);
    if (!cell.empty()) row.cells.push_back(cell);
    rows_.push_back(std::move(row));
  }

  // A heading only the viewer shows sets no columns and stays one cell.
  void addHeading(std::vector<std::string> headings, std::string_view line) {
    if (headings.empty()) {
      addText(line);
      return;
    }
    CopyRow row;
    row.kind = CopyRow::Kind::Heading;
    for (std::string& heading : headings) row.cells.push_back(trim(heading));
    rows_.push_back(std::move(row));
  }

  void addLine(std::string_view line) {
    if (trim(line).empty() || columns_.empty()) {
      addText(line);
      return;
    }
    CopyRow row;
    row.kind = CopyRow::Kind::Cells;
    columns_.cut(line, row.cells);
    for (std::string& cell : row.cells) cell = trimLeft(cell);
    rows_.push_back(std::move(row));
  }

  const ReportDocument& document_;
  ReportColumns columns_;
  std::vector<CopyRow> rows_;
};

bool needsQuotes(std::string_view cell) {
  return cell.find_first_of("\t\r\n\"") != std::string_view::npos;
}

}  // namespace

std::vector<CopyRow> copyRows(const ReportDocument& document) {
  return RowWriter(document).rows();
}

std::string tabSeparatedText(const std::vector<CopyRow>& rows) {
  std::string out;
  for (const CopyRow& row : rows) {
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      if (i > 0) out += '\t';
      const std::string cell = spreadsheetCell(row.cells[i]);
      out += needsQuotes(cell) ? quotedCell(cell) : cell;
    }
    out += kRowEnd;
  }
  return out;
}

std::string htmlTable(const std::vector<CopyRow>& rows) {
  std::string out = "<table>";
  out += kRowEnd;
  for (const CopyRow& row : rows) {
    out += "<tr>";
    const char* cell = row.kind == CopyRow::Kind::Heading ? "th" : "td";
    for (const std::string& text : row.cells) {
      out += std::string("<") + cell + ">" + htmlEscaped(text) + "</" + cell + ">";
    }
    if (row.cells.empty()) out += "<td></td>";
    out += "</tr>";
    out += kRowEnd;
  }
  out += "</table>";
  out += kRowEnd;
  return out;
}

}  // namespace ovalbook
