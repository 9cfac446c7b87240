#include "report/csv_renderer.h"

#include <ostream>
#include <string>
#include <vector>

#include "report/document_renderer.h"
#include "report/report_columns.h"

namespace ovalbook {

namespace {

constexpr std::string_view kRowEnd = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool needsCsvQuotes(std::string_view text) {
  return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

class CsvRenderer : public DocumentRenderer {
 public:
  CsvRenderer(const ReportDocument& document, std::ostream& out)
      : DocumentRenderer(document, kInCsv), out_(out) {
    columns_.setEncoding(document.textEncoding());
  }

 private:
  void start() override {
    if (document().textEncoding() == TextEncoding::Utf8) out_ << kByteOrderMark;
  }

  void writeCell(std::string_view text) {
    const std::string cell = spreadsheetCell(text);
    out_ << (needsCsvQuotes(cell) ? quotedCell(cell) : cell) << ',';
  }

  void heading(std::string_view line) override { tableStart(line); }
  void tableStart(std::string_view line) override {
    const std::vector<std::string> headings = columns_.setFromHeading(line);
    if (headings.empty()) return;  // a blank line: the report sets the columns itself
    for (const std::string& heading : headings) writeCell(heading);
    out_ << kRowEnd;
  }
  void columnStarts(const std::vector<int>& positions) override { columns_.setStarts(positions); }

  void line(std::string_view text) override {
    // An empty report line stays an empty row: the spreadsheet then keeps the gap the report
    // shows between its parts, as the HTML page does with its spacer.
    if (text.empty()) {
      out_ << kRowEnd;
      return;
    }
    columns_.cut(text, cells_);
    writeCells();
  }
  void row(const Part& part) override {
    fileCells(document(), part, columns_, cells_);
    writeCells();
  }
  void writeCells() {
    for (const std::string& cell : cells_) writeCell(cell);
    out_ << kRowEnd;
  }

  std::ostream& out_;
  ReportColumns columns_;
  std::vector<std::string> cells_;
};

}  // namespace

void renderCsv(const ReportDocument& document, std::ostream& out) {
  CsvRenderer(document, out).render();
}

}  // namespace ovalbook
