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
// A file of tens of thousands of rows goes out in a few large writes, not a write per cell.
constexpr std::size_t kPendingLimit = 64 * 1024;

bool needsCsvQuotes(std::string_view text) {
  return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

class CsvRenderer : public DocumentRenderer {
 public:
  CsvRenderer(const ReportDocument& document, std::ostream& out)
      : DocumentRenderer(document, kInCsv), out_(out) {
    columns_.setEncoding(document.textEncoding());
    pending_.reserve(kPendingLimit + 4096);
  }

 private:
  void start() override {
    if (document().textEncoding() == TextEncoding::Utf8) pending_ += kByteOrderMark;
  }
  void finish() override { flush(); }

  void writeCell(std::string_view text) {
    const std::string cell = spreadsheetCell(text);
    pending_ += needsCsvQuotes(cell) ? quotedCell(cell) : cell;
    pending_ += ',';
  }
  void endRow() {
    pending_ += kRowEnd;
    if (pending_.size() >= kPendingLimit) flush();
  }
  void flush() {
    out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
    pending_.clear();
  }

  void heading(std::string_view line) override { tableStart(line); }
  void tableStart(std::string_view line) override {
    const std::vector<std::string> headings = columns_.setFromHeading(line);
    if (headings.empty()) return;  // a blank line: the report sets the columns itself
    for (const std::string& heading : headings) writeCell(heading);
    endRow();
  }
  void columnStarts(const std::vector<int>& positions) override { columns_.setStarts(positions); }

  void line(std::string_view text) override {
    // An empty report line stays an empty row: the spreadsheet then keeps the gap the report
    // shows between its parts, as the HTML page does with its spacer.
    if (text.empty()) {
      endRow();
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
    endRow();
  }

  std::ostream& out_;
  std::string pending_;  // rows not yet handed to out_
  ReportColumns columns_;
  std::vector<std::string> cells_;
};

}  // namespace

void renderCsv(const ReportDocument& document, std::ostream& out) {
  CsvRenderer(document, out).render();
}

}  // namespace ovalbook
