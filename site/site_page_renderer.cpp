#include "site/site_page_renderer.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "report/document_renderer.h"
#include "report/header_file_consent.h"
#include "report/html_renderer.h"
#include "report/report_columns.h"
#include "store/formatting.h"
#include "store/outside_text.h"
#include "store/text_conversion.h"

namespace ovalbook {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr const char* kTitleId = "page-title";

// Text between tags where only markup must not start: quotes stay as they are, so a comment
// without markup is written byte for byte as typed.
std::string contentText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

// The generator's markup and texts as UTF-8: as they are when they are UTF-8 already (a chart's
// text), otherwise read as Windows-1252 (a name copied from such a database).
std::string utf8Markup(std::string_view markup) {
  return isWellFormedUtf8(markup) ? std::string(markup) : utf8FromSingleByte(markup);
}

// A fixed-width setting as typed: what comes before a NUL (a field never written), without the
// blanks it is padded with.
std::string settingText(const std::string& field) {
  return trimRight(std::string_view(field).substr(0, field.find('\0')));
}

// "dd/mm/yyyy" as "yyyy-mm-dd", which sorts as the day does; "" for anything else.
std::string isoDate(std::string_view ddmmyyyy) {
  if (ddmmyyyy.size() != 10 || ddmmyyyy[2] != '/' || ddmmyyyy[5] != '/') return "";
  return std::string(ddmmyyyy.substr(6, 4)) + "-" + std::string(ddmmyyyy.substr(3, 2)) + "-" +
         std::string(ddmmyyyy.substr(0, 2));
}

std::string numberText(double value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

// Whether a cell's text reads as a number as it stands ("12", "-3", "2.50", "40%").
bool readsAsNumber(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);
  bool digits = false;
  bool point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

// What a sortable column sorts a cell by when its text does not sort as it is: a day by its ISO
// form, a count shown as "-" by its number. "" when the text serves.
std::string sortValue(const ReportCell& cell, std::string_view shown) {
  switch (cell.kind) {
    case CellKind::Date:
      return isoDate(cell.text);
    case CellKind::Integer:
      return shown == std::to_string(cell.integer) ? "" : std::to_string(cell.integer);
    case CellKind::Real:
      return readsAsNumber(shown) ? "" : numberText(cell.real);
    case CellKind::Empty:
    case CellKind::Text:
      break;
  }
  return "";
}

bool isNumber(const ReportCell& cell) {
  return cell.kind == CellKind::Integer || cell.kind == CellKind::Real;
}

// The report's document walked into a page of the site. Every table sits in a box of its own
// that scrolls sideways on a narrow screen, is labelled by the heading above it and is closed
// before the next one opens; the page has one foot, at its end, whatever the report asked for
// on the way.
class SitePageRenderer : public DocumentRenderer {
 public:
  SitePageRenderer(const ReportDocument& document, const SitePageFrame& frame)
      : DocumentRenderer(document, kInHtml), frame_(frame) {
    columns_.setEncoding(document.textEncoding());
  }

  std::string take() { return std::move(out_); }

 private:
  enum class TableKind { Data, Pairs };

  void emit(std::string_view line) {
    out_ += line;
    out_ += kLineEnd;
  }
  // A text of the document, made UTF-8 and safe for content and attribute values.
  std::string text(std::string_view stored) const {
    return htmlEscaped(utf8FromStored(stored, document().textEncoding()));
  }
  const HeaderRecord& settings() const {
    static const HeaderRecord kNeverWritten;
    return document().pageSettings() ? *document().pageSettings() : kNeverWritten;
  }

  void start() override {
    writeHead();
    emit("<body>");
    emit("<a class=\"skip\" href=\"#main\">Skip to content</a>");
    copyHeaderFile();
    writeHeader();
    if (!frame_.navigation.empty())
      emit("<nav class=\"site-nav\" aria-label=\"Site\">" + utf8Markup(frame_.navigation) +
           "</nav>");
    if (!frame_.breadcrumbs.empty())
      emit("<nav class=\"breadcrumbs\" aria-label=\"Breadcrumb\">" +
           utf8Markup(frame_.breadcrumbs) + "</nav>");
    emit("<main id=\"main\">");
  }

  // The document's first title, as UTF-8, for the page's head and its one h1.
  std::string documentTitle() const {
    for (const Part& part : document().parts()) {
      if (part.kind == ReportDocument::PartKind::Title && (part.renderings & kInHtml) != 0)
        return utf8FromStored(document().text(part), document().textEncoding());
    }
    return "";
  }
  std::string pageTitle() const {
    std::string title = frame_.pageTitle.empty() ? documentTitle() : utf8Markup(frame_.pageTitle);
    if (trim(title).empty()) title = "Statistics";
    return htmlEscaped(title);
  }

  void writeHead() {
    emit("<!DOCTYPE html>");
    emit(std::string("<!-- Produced by Ovalbook, ") + kProducerHomePage + " -->");
    emit("<html lang=\"en\">");
    emit("<head>");
    emit("<meta charset=\"utf-8\">");
    emit("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    emit("<meta name=\"color-scheme\" content=\"light dark\">");
    emit("<meta name=\"generator\" content=\"Ovalbook\">");
    emit("<title>" + pageTitle() + "</title>");
    if (!frame_.stylesheetHref.empty())
      emit("<link rel=\"stylesheet\" href=\"" + htmlEscaped(frame_.stylesheetHref) + "\">");
    if (!frame_.scriptHref.empty())
      emit("<script src=\"" + htmlEscaped(frame_.scriptHref) + "\" defer></script>");
    emit("</head>");
  }

  // The site's name and its search box. The box is hidden until the script takes it over: a
  // page read without the script offers no control that does nothing.
  void writeHeader() {
    emit("<header class=\"site-header\">");
    if (!frame_.siteTitle.empty()) {
      const std::string name = utf8Markup(frame_.siteTitle);
      emit(frame_.homeHref.empty() ? "<p class=\"site-title\">" + name + "</p>"
                                   : "<p class=\"site-title\"><a href=\"" +
                                         htmlEscaped(frame_.homeHref) + "\">" + name + "</a></p>");
    }
    if (!frame_.searchIndexHref.empty() && !frame_.scriptHref.empty()) {
      emit("<form class=\"search\" role=\"search\" data-index=\"" +
           htmlEscaped(searchScriptHref(frame_.searchIndexHref)) + "\" hidden>");
      emit("<label for=\"site-search\">Search players, teams and matches</label>");
      emit(
          "<input id=\"site-search\" type=\"search\" name=\"q\" autocomplete=\"off\" "
          "spellcheck=\"false\" aria-controls=\"site-search-results\">");
      emit(
          "<ul id=\"site-search-results\" class=\"search-results\" aria-live=\"polite\" "
          "hidden></ul>");
      emit("</form>");
    }
    emit("</header>");
  }

  // Only as the user allowed it (SitePageFrame::headerFile).
  void copyHeaderFile() {
    if (!frame_.headerFile) return;
    for (const std::string& line : headerFileLines(*frame_.headerFile)) emit(line);
  }

  void title(std::string_view title, std::string_view subtitle) override {
    closeTable();
    std::string shown = text(title);
    if (trim(shown).empty()) shown = pageTitle();
    if (!titled_) {
      emit(std::string("<h1 id=\"") + kTitleId + "\">" + shown + "</h1>");
      labelId_ = kTitleId;
      titled_ = true;
    } else {
      sectionHeading(title);
    }
    if (!subtitle.empty()) emit("<p class=\"subtitle\">" + text(subtitle) + "</p>");
  }

  void sectionHeading(std::string_view heading) override {
    closeTable();
    labelId_ = "section-" + std::to_string(++sections_);
    emit("<h2 id=\"" + labelId_ + "\">" + text(heading) + "</h2>");
  }

  void heading(std::string_view line) override { tableStart(line); }
  void tableStart(std::string_view line) override {
    const std::vector<std::string> headings = columns_.setFromHeading(line);
    // A blank heading: the report sets the columns itself, and the lines are labels and values.
    if (headings.empty()) {
      openTable(TableKind::Pairs);
      return;
    }
    openTable(TableKind::Data);
    emit("<thead>");
    emit("<tr>");
    for (const std::string& heading : headings)
      emit("<th scope=\"col\">" + text(heading) + "</th>");
    emit("</tr>");
    emit("</thead>");
  }
  void columnStarts(const std::vector<int>& positions) override { columns_.setStarts(positions); }
  void labelValueTableStart() override { openTable(TableKind::Pairs); }
  void labelValueTableEnd() override { closeTable(); }
  void tableEnd() override { closeTable(); }
  void pageEnd() override { closeTable(); }
  void pageFoot() override {}

  void openTable(TableKind kind) {
    closeTable();
    const std::string label = labelId_.empty() ? "" : " aria-labelledby=\"" + labelId_ + "\"";
    // Focusable, so a keyboard can scroll a table wider than the screen.
    emit("<div class=\"table-wrap\" role=\"region\" tabindex=\"0\"" + label + ">");
    std::string classes = kind == TableKind::Data ? "data" : "pairs";
    if (kind == TableKind::Data && frame_.sortable) classes += " sortable";
    emit("<table class=\"" + classes + "\"" + label + ">");
    tableKind_ = kind;
    tableOpen_ = true;
    bodyOpen_ = false;
    bodyRows_ = 0;
  }
  void closeTable() {
    if (!tableOpen_) return;
    if (bodyOpen_) emit("</tbody>");
    emit("</table>");
    emit("</div>");
    tableOpen_ = false;
  }

  // A blank line spaces groups of rows apart: the next row starts a group of its own, which a
  // sort keeps together.
  void line(std::string_view text) override {
    if (text.empty()) {
      if (bodyRows_ > 0) {
        emit("</tbody>");
        bodyOpen_ = false;
        bodyRows_ = 0;
      }
      return;
    }
    columns_.cut(text, cells_);
    writeRow({}, RecordNumbers{});
  }
  void row(const Part& part) override {
    fileCells(document(), part, columns_, cells_);
    writeRow(document().cells(part), part.records);
  }

  // The cells of a row; typed are the row's own cells where they stand one to a column, which
  // tell a number, a day and the name to link.
  void writeRow(std::span<const ReportCell> typed, const RecordNumbers& records) {
    if (!tableOpen_) openTable(TableKind::Pairs);
    if (!bodyOpen_) {
      emit("<tbody>");
      bodyOpen_ = true;
    }
    ++bodyRows_;
    if (typed.size() != cells_.size()) typed = {};
    const std::string link = records.any() && frame_.recordLink ? frame_.recordLink(records) : "";
    const std::size_t linked = link.empty() ? cells_.size() : linkedCell(typed);
    std::string markup = "<tr>";
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      const std::string shown = trimLeft(cells_[i]);
      std::string content = text(shown);
      if (i == linked) content = "<a href=\"" + htmlEscaped(link) + "\">" + content + "</a>";
      // A label of a table of labels and values heads its row.
      const bool rowHeader = tableKind_ == TableKind::Pairs && i == 0 && !shown.empty();
      std::string attributes;
      if (!typed.empty()) {
        if (isNumber(typed[i])) attributes += " class=\"num\"";
        const std::string value = sortValue(typed[i], shown);
        if (!value.empty()) attributes += " data-sort-value=\"" + htmlEscaped(value) + "\"";
      }
      markup += rowHeader ? "<th scope=\"row\"" + attributes + ">" + content + "</th>"
                          : "<td" + attributes + ">" + content + "</td>";
    }
    emit(markup + "</tr>");
  }

  // The cell a row's link goes on: its first name where the row's cells say which that is,
  // otherwise its first cell that shows anything.
  std::size_t linkedCell(std::span<const ReportCell> typed) const {
    for (std::size_t i = 0; i < typed.size(); ++i)
      if (typed[i].kind == CellKind::Text && !trim(cells_[i]).empty()) return i;
    for (std::size_t i = 0; i < cells_.size(); ++i)
      if (!trim(cells_[i]).empty()) return i;
    return cells_.size();
  }

  void finish() override {
    closeTable();
    if (!frame_.body.empty()) emit(utf8Markup(frame_.body));
    emit("</main>");
    writeFoot();
    emit("</body>");
    emit("</html>");
  }

  void writeFoot() {
    const HeaderRecord& s = settings();
    emit("<footer class=\"site-footer\">");
    emit("<p>");
    const std::string comment = settingText(s.htmlComment());
    if (!comment.empty()) {
      const std::string utf8 = utf8FromStored(comment, document().textEncoding());
      emit((frame_.markupComment == comment ? utf8 : contentText(utf8)) + " ");
    }
    emit("Last updated " + formatLongDate(document().today()) + ".");
    const std::string name = settingText(s.htmlAuthorName());
    const std::string email = settingText(s.htmlAuthorEmail());
    if (!name.empty() && !email.empty()) {
      emit("Send comments to <a href=\"mailto:" + text(email) + "\">" + text(name) +
           "</a> about this web page.");
    }
    emit("</p>");
    emit("</footer>");
  }

  const SitePageFrame& frame_;
  std::string out_;
  ReportColumns columns_;
  std::vector<std::string> cells_;
  std::string labelId_;  // the heading that names the tables below it
  int sections_ = 0;
  bool titled_ = false;
  TableKind tableKind_ = TableKind::Data;
  bool tableOpen_ = false;
  bool bodyOpen_ = false;
  int bodyRows_ = 0;
};

}  // namespace

std::string renderSitePage(const ReportDocument& document, const SitePageFrame& frame) {
  SitePageRenderer renderer(document, frame);
  renderer.render();
  return renderer.take();
}

std::string searchScriptHref(const std::string& searchIndexHref) {
  std::string_view name = searchIndexHref;
  if (name.ends_with(".json")) name.remove_suffix(5);
  return std::string(name) + ".js";
}

}  // namespace ovalbook
