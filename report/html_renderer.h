#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/document_renderer.h"
#include "report/report_cell.h"
#include "report/report_columns.h"
#include "report/report_document.h"

namespace ovalbook {

inline constexpr const char* kProducerHomePage = "https://www.ovalbook.org";

// The report as an HTML page in the document's page settings, written to out as it is made.
// Headings become a table's heading row and each line a row of cells at the heading's columns
// (report/document_renderer.h). The page declares the document's encoding.
//
// Text that comes from records or report lines is escaped. The header file and the comment
// setting may be the page author's own markup: they are copied as they are only once the user
// allowed them on this machine (report/header_file_consent); otherwise the header file is left
// out and the comment is written as plain text.
void renderHtml(const ReportDocument& document, std::ostream& out);

// The HTML page renderer. A page of a published site (site/site_page_renderer.h) is the same
// page with a few parts of its own, which it answers through the hooks below.
class HtmlPageRenderer : public DocumentRenderer {
 public:
  HtmlPageRenderer(const ReportDocument& document, std::ostream& out)
      : HtmlPageRenderer(document, out, document.headerFile(), document.markupComment()) {}

 protected:
  static constexpr std::string_view kDataTableTag =
      "<table style=\"font-size: x-small\" border=0 cellpadding=3 cellspacing=1>";
  static constexpr std::string_view kLabelValueTableTag =
      "<table style=\"font-size: x-small\" border=0 width=290 cellspacing=1 cellpadding=2>";

  // headerFile and markupComment: what the page may copy, as the user allowed it.
  HtmlPageRenderer(const ReportDocument& document, std::ostream& out,
                   std::optional<std::string> headerFile, std::optional<std::string> markupComment);

  void emit(std::string_view line);
  // Hands what is still pending to the stream; the page's last part does it too.
  void flush();

  void title(std::string_view title, std::string_view subtitle) override;
  void heading(std::string_view line) override { tableStart(line); }
  void tableStart(std::string_view line) override;
  void columnStarts(const std::vector<int>& positions) override { columns_.setStarts(positions); }
  void line(std::string_view text) override;
  void row(const Part& part) override;
  void sectionHeading(std::string_view text) override;
  void labelValueTableStart() override;
  void labelValueTableEnd() override;
  void tableEnd() override { emit("</table>"); }
  void pageEnd() override;
  void pageFoot() override;
  void finish() override { flush(); }

  // The first line of the page.
  virtual void writeProducerLine();
  // Lines of the head after its encoding, and rules of the style sheet after the fonts.
  virtual void writeHeadLines() {}
  virtual void writeStyleRules() {}
  // Markup under the title block.
  virtual void writeNavigation() {}
  virtual void openTable(std::string_view tableTag) { emit(tableTag); }
  // Before a section heading, and before a row outside any table.
  virtual void closeOpenTable() {}
  virtual void openTableForRow() {}
  // A blank report line: a spacer between rows.
  virtual void writeBlankRow() { emit("&nbsp;"); }
  // Where a row's first cell links to, "" for nowhere.
  virtual std::string rowLink(const RecordNumbers& /*records*/) const { return {}; }

 private:
  const HeaderRecord& settings() const;
  void writePageHead(std::string_view title);
  void copyHeaderFile();
  void writeTitleBlock(std::string_view title, std::string_view subtitle);
  // Opens a data row; false for a blank line, which is a spacer, not a row.
  bool beginRow(bool blank, const RecordNumbers& records);
  void writeCells();
  void writeDataCell(const std::string& text);
  // Ends the pending line, and passes the pending output on once it is large.
  void endLine();

  static constexpr std::size_t kPendingLimit = 64 * 1024;

  std::ostream& out_;
  std::string pending_;                   // written lines not yet handed to out_
  std::array<std::string, 2> rowStarts_;  // a data row's opening tag: even, odd rows
  const HeaderRecord* settings_;
  std::optional<std::string> headerFile_;
  std::optional<std::string> markupComment_;
  ReportColumns columns_;
  std::vector<std::string> cells_;  // the data line being written, cut at the columns
  int rowCounter_ = 0;              // data rows since the last table began
  std::string rowLink_;             // where the current row's first cell links to
};

// Record text made safe for HTML content and attribute values.
std::string htmlEscaped(std::string_view text);

// Whether a page may take a background image from this address: a web address (http or https)
// or a file name relative to the page. An address of any other scheme (javascript:, data:,
// vbscript:, file:, ...) is left out of pages, however it is spelt: a database may come from
// anyone, and what such an address holds would run in every visitor's browser.
bool isPageImageAddress(std::string_view address);

// UTF-8 text as a page in this encoding holds it: as it is on a UTF-8 page; on a Windows-1252
// page in that code page, with every character it lacks written as a numeric character
// reference ("&#4316;"), which a browser shows as the character.
std::string pageText(std::string_view utf8, TextEncoding encoding);

}  // namespace ovalbook
