#include "report/report_renderer.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "report/report_columns.h"
#include "store/formatting.h"

namespace ovalbook {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::uintmax_t kLargestHeaderFile = 64 * 1024;

// A fixed-width text setting counts only when something was typed into it: a field that
// was never written holds NUL bytes, one that was cleared holds blanks.
bool isSet(const std::string& field) {
  return !field.empty() && field.front() != '\0' && !trimRight(field).empty();
}

// The value to write: trailing padding removed, and nothing for a field never written,
// so NUL bytes never reach a page.
std::string settingText(const std::string& field) {
  return isSet(field) ? trimRight(field) : "";
}

// Text with "&", "<" and ">" (and, in attribute values, '"') written as entities.
std::string escapedText(std::string_view text, bool quotesToo) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        if (quotesToo) {
          out += "&quot;";
          break;
        }
        [[fallthrough]];
      default:
        out += c;
    }
  }
  return out;
}

// Record and report text placed in HTML content or attribute values.
std::string htmlText(std::string_view text) { return escapedText(text, true); }

// Text written between tags where only markup must not start: quotes stay as they are, so a
// comment without markup is written byte for byte as typed.
std::string contentText(std::string_view text) { return escapedText(text, false); }

// Settings the page author chose (the font) stay as typed, except that a quote must not end
// the attribute they are written into.
std::string attributeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '"') {
      out += "&quot;";
    } else {
      out += c;
    }
  }
  return out;
}

// A setting written into the style sheet, where entities mean nothing: the characters that
// could end the declaration, the rule or the style element become the style sheet's own
// escapes. A quoted family name stays as typed; x}</style><script> stays a font name.
std::string styleText(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (c == ';' || c == '{' || c == '}' || c == '<' || c == '>' || c == '\\' || code < 32) {
      out += '\\';
      if (code >= 16) out += kDigits[code >> 4];
      out += kDigits[code & 15];
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

bool needsCsvQuotes(std::string_view text) {
  return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

// Turns a document into viewer lines, an HTML page or CSV rows. Heading lines mark the
// columns; data lines are cut into cells at those positions. One renderer renders one
// document, so the columns and the row colours start afresh for each.
//
// Text that comes from records or report lines is escaped in HTML, and CSV cells that hold a
// separator, a quote or a line break are quoted, so a club called "Smith, Jones" or a name
// holding '<' survives the trip to a browser or a spreadsheet. The header file and the
// comment setting may be the page author's own markup: they are copied as they are only once
// the user allowed them on this machine (report/header_file_consent); otherwise the header file
// is left out and the comment is written as plain text.
class Renderer {
 public:
  // Html and Csv write to the file; Viewer writes its lines there too, CR LF ended, or without
  // a file appends them to lines().
  // A site frame makes an HTML rendering a page of a published site.
  Renderer(const ReportDocument& document, OutputMode mode, std::ostream* file,
           const SitePageFrame* site = nullptr)
      : mode_(mode),
        reportFile_(file),
        settings_(document.pageSettings() ? &*document.pageSettings() : nullptr),
        today_(document.today()),
        headerFile_(site != nullptr ? site->headerFile : document.headerFile()),
        markupComment_(site != nullptr ? site->markupComment : document.markupComment()),
        site_(mode == OutputMode::Html ? site : nullptr) {}

  void render(const ReportDocument& document);
  std::vector<std::string>& lines() { return lines_; }

 private:
  using PartKind = ReportDocument::PartKind;

  void writeTitle(std::string_view title, std::string_view subtitle);
  void writeHeading(std::string_view line);
  void beginTable(std::string_view line);
  void setColumnStarts(const std::vector<int>& positions);
  void writeLine(std::string_view line, int record = 0);
  void writeSectionHeading(std::string_view text);
  void beginLabelValueTable();
  void endLabelValueTable();
  void endTable();
  void endPage();
  void writePageFoot();

  // One whole line, CR LF ended in a file.
  void emit(std::string_view line);
  // Part of a CSV row, without a line end.
  void put(std::string_view text);
  void endRow();
  void writeCsvCell(std::string_view text);

  const HeaderRecord& settings() const;
  void writePageHead(std::string_view title);
  void copyHeaderFile();
  void writeTitleBlock(std::string_view title, std::string_view subtitle);
  void writeHeadingCell(std::string_view text);
  void writeDataCell(const std::string& text);
  // Site pages: a table is closed before the next begins, and lines outside one get one.
  void openSiteTable(std::string_view tableTag);
  void closeSiteTable();
  void finishSitePage();

  OutputMode mode_;
  std::ostream* reportFile_;
  const HeaderRecord* settings_;
  std::string today_;
  std::optional<std::string> headerFile_;
  std::optional<std::string> markupComment_;
  std::vector<std::string> lines_;
  ReportColumns columns_;
  std::vector<std::string> cells_;  // the data line being written, cut at the columns
  int rowCounter_ = 0;                  // data rows since the last table began
  const SitePageFrame* site_;
  bool siteTableOpen_ = false;
  bool sitePageEnded_ = false;
  std::string rowLink_;  // where the current row's first cell links to, "" for nowhere
};

void Renderer::render(const ReportDocument& document) {
  const Renderings shownHere = renderingOf(mode_);
  for (const ReportDocument::Part& part : document.parts()) {
    if ((part.renderings & shownHere) == 0) continue;
    switch (part.kind) {
      case PartKind::Title:
        writeTitle(document.text(part), document.subtitle(part));
        break;
      case PartKind::Heading:
        writeHeading(document.text(part));
        break;
      case PartKind::TableStart:
        beginTable(document.text(part));
        break;
      case PartKind::ColumnStarts:
        setColumnStarts(document.columnStarts(part));
        break;
      case PartKind::Line:
        writeLine(document.text(part), part.record);
        break;
      case PartKind::SectionHeading:
        writeSectionHeading(document.text(part));
        break;
      case PartKind::LabelValueTableStart:
        beginLabelValueTable();
        break;
      case PartKind::LabelValueTableEnd:
        endLabelValueTable();
        break;
      case PartKind::TableEnd:
        endTable();
        break;
      case PartKind::PageEnd:
        endPage();
        break;
      case PartKind::PageFoot:
        writePageFoot();
        break;
    }
  }
  // A report that leaves its page open (the player's record) still ends as a whole page.
  if (site_ != nullptr && !sitePageEnded_) finishSitePage();
}

const HeaderRecord& Renderer::settings() const {
  static const HeaderRecord kNeverWritten;
  return settings_ != nullptr ? *settings_ : kNeverWritten;
}

void Renderer::emit(std::string_view line) {
  if (mode_ == OutputMode::Viewer && reportFile_ == nullptr) {
    lines_.emplace_back(line);
  } else if (reportFile_ != nullptr) {
    *reportFile_ << line << kLineEnd;
  }
}

void Renderer::put(std::string_view text) {
  if (reportFile_ != nullptr && mode_ != OutputMode::Viewer) *reportFile_ << text;
}

void Renderer::endRow() {
  put(kLineEnd);
}

void Renderer::writeCsvCell(std::string_view text) {
  const std::string cell = spreadsheetCell(text);
  put(needsCsvQuotes(cell) ? quotedCell(cell) : cell);
  put(",");
}

void Renderer::writeTitle(std::string_view title, std::string_view subtitle) {
  switch (mode_) {
    case OutputMode::Viewer:
      emit(title);
      if (!subtitle.empty()) emit(subtitle);
      emit("");
      break;
    case OutputMode::Html:
      writePageHead(title);
      writeTitleBlock(title, subtitle);
      break;
    case OutputMode::Csv:
      break;
  }
}

void Renderer::writePageHead(std::string_view title) {
  const HeaderRecord& s = settings();
  const std::string font = settingText(s.htmlFont());
  // Escaped whole: an entity spelling out "javascript:" must not get past the address check.
  const std::string image = settingText(s.htmlBackgroundImageUrl());
  const std::string background =
      !image.empty() && isPageImageAddress(image) ? "BACKGROUND=\"" + htmlText(image) + "\" " : "";

  if (site_ != nullptr) {
    emit("<!DOCTYPE html>");
    emit(std::string("<!-- Produced by Ovalbook, ") + kProducerHomePage + " -->");
  } else {
    emit(std::string("<! Produced by Ovalbook, ") + kProducerHomePage + " !>");
  }
  emit("<html>");
  emit("<head>");
  // Names are stored in this code page; a browser guessing another would garble the accents.
  emit("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">");
  if (site_ != nullptr) {
    emit("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
  }
  emit("<title>" + htmlText(title) + "</title>");
  emit("<meta http-equiv=\"expires\" content=\"0\">");
  emit("<STYLE TYPE=\"text/css\">");
  emit("<!--");
  emit("TD { font-family: " + styleText(font) + "; font-size:10pt }");
  emit("P { font-family: " + styleText(font) + "; font-size:10pt }");
  if (site_ != nullptr) {
    // A wide table scrolls inside its own box on a phone instead of widening the whole page.
    emit("div.scroll { overflow-x: auto; max-width: 100% }");
    emit("img { max-width: 100%; height: auto }");
  }
  emit("//-->");
  emit("</style></head>");
  emit("<body " + background + "BGCOLOR=\"" + htmlColour(s.htmlBackgroundColour()) + "\" LINK=\"" +
       htmlColour(s.htmlLinkColour()) + "\" VLINK=\"" + htmlColour(s.htmlSelectedLinkColour()) +
       "\" ALINK=\"" + htmlColour(s.htmlSelectedLinkColour()) + "\" TEXT=\"" +
       htmlColour(s.htmlTableTextColour()) +
       "\" style=\"font-size: small; font-family: " + attributeText(font) + "\"><center>");
  copyHeaderFile();
}

void Renderer::copyHeaderFile() {
  if (!headerFile_ || headerFile_->empty()) return;
  // Only an ordinary file of a header's size, even one the user allowed: a device or a huge
  // file is no header. A missing header leaves the page without it, as the user expects.
  const std::filesystem::path path(*headerFile_);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kLargestHeaderFile) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    emit(line);
  }
}

void Renderer::writeTitleBlock(std::string_view title, std::string_view subtitle) {
  const HeaderRecord& s = settings();
  const std::string rowStart = "   <tr bgcolor=\"" + htmlColour(s.htmlHeadingBackColour()) +
                               "\"><td align=center><b><font style=\"font-size:";
  const std::string fontEnd = " color=" + htmlColour(s.htmlHeadingTextColour()) + ">";
  emit("<table cellpadding=7 cellspacing=3 border=0>");
  emit(rowStart + "14pt\"" + fontEnd + htmlText(title) + "</font></b></td></tr>");
  if (!subtitle.empty()) {
    emit(rowStart + "12pt\"" + fontEnd + htmlText(subtitle) + "</font></b></td></tr>");
  }
  emit("</table>");
  if (site_ != nullptr && !site_->navigation.empty()) emit(site_->navigation);
}

void Renderer::writeHeading(std::string_view line) {
  if (mode_ == OutputMode::Viewer) {
    emit(line);
  } else {
    beginTable(line);
  }
}

void Renderer::beginTable(std::string_view line) {
  rowCounter_ = 0;
  const std::vector<std::string> headings = columns_.setFromHeading(line);
  const bool html = mode_ == OutputMode::Html;
  const bool csv = mode_ == OutputMode::Csv;

  constexpr std::string_view kTableTag =
      "<table style=\"font-size: x-small\" border=0 cellpadding=3 cellspacing=1>";
  if (html && site_ != nullptr) {
    openSiteTable(kTableTag);
  } else if (html) {
    emit(kTableTag);
  }
  if (headings.empty()) return;  // a blank line: the generator sets the columns itself

  if (html) emit("   <tr bgcolor=\"" + htmlColour(settings().htmlTableBack1Colour()) + "\">");
  for (const std::string& heading : headings) writeHeadingCell(heading);
  if (html) emit("   </tr>");
  if (csv) endRow();
}

void Renderer::writeHeadingCell(std::string_view text) {
  if (mode_ == OutputMode::Html) {
    emit("      <td><b>" + htmlText(text) + "</b></td>");
  } else if (mode_ == OutputMode::Csv) {
    writeCsvCell(text);
  }
}

void Renderer::setColumnStarts(const std::vector<int>& positions) {
  columns_.setStarts(positions);
}

void Renderer::writeLine(std::string_view line, int record) {
  switch (mode_) {
    case OutputMode::Viewer:
      emit(line);
      return;
    case OutputMode::Html:
      if (site_ != nullptr && !siteTableOpen_) {
        openSiteTable("<table style=\"font-size: x-small\" border=0 cellpadding=3 cellspacing=1>");
      }
      if (line.empty()) {
        emit(site_ != nullptr ? "   <tr><td>&nbsp;</td></tr>" : "&nbsp;");
        return;
      }
      if (site_ != nullptr && record > 0 && site_->recordLink) rowLink_ = site_->recordLink(record);
      ++rowCounter_;
      emit("   <tr bgcolor=\"" +
           htmlColour(rowCounter_ % 2 == 1 ? settings().htmlTableBack3Colour()
                                           : settings().htmlTableBack2Colour()) +
           "\">");
      break;
    case OutputMode::Csv:
      // An empty report line stays an empty row: the spreadsheet then keeps the gap the
      // report shows between its parts, as the HTML page does with its spacer.
      if (line.empty()) {
        endRow();
        return;
      }
      break;
  }

  // A cell is cut by position alone; past the end of the line it is empty.
  columns_.cut(line, cells_);
  for (const std::string& cell : cells_) writeDataCell(cell);
  if (mode_ == OutputMode::Html) {
    emit("   </tr>");
    rowLink_.clear();
  } else {
    endRow();
  }
}

void Renderer::writeDataCell(const std::string& text) {
  if (mode_ == OutputMode::Html) {
    const std::string shown = trimLeft(text);
    if (!shown.empty() && !rowLink_.empty()) {
      emit("     <td><a href=\"" + htmlText(rowLink_) + "\">" + htmlText(shown) + "</a></td>");
      rowLink_.clear();
      return;
    }
    emit("     <td>" + (shown.empty() ? std::string("&nbsp;") : htmlText(shown)) + "</td>");
  } else {
    writeCsvCell(text);
  }
}

void Renderer::writeSectionHeading(std::string_view text) {
  if (mode_ == OutputMode::Viewer) {
    emit(text);
    emit("");
  } else if (mode_ == OutputMode::Html) {
    closeSiteTable();
    emit("<table border=0 cellpadding=3><tr><td><b><font style=\"font-size:12pt\" color=" +
         htmlColour(settings().htmlNormalTextColour()) + ">" + htmlText(text) +
         "</font></b></td></tr></table>");
  }
}

void Renderer::beginLabelValueTable() {
  if (mode_ != OutputMode::Html) return;
  constexpr std::string_view kTableTag =
      "<table style=\"font-size: x-small\" border=0 width=290 cellspacing=1 cellpadding=2>";
  if (site_ != nullptr) {
    openSiteTable(kTableTag);
    emit("<tr><td width=80></td><td></td></tr>");
    return;
  }
  emit(kTableTag);
  emit("<tr><td width=80></td><td></td>");
}

void Renderer::endLabelValueTable() {
  if (mode_ != OutputMode::Html) return;
  if (site_ != nullptr) {
    closeSiteTable();
    return;
  }
  emit("   </td></tr>");
  emit("</table>");
}

void Renderer::openSiteTable(std::string_view tableTag) {
  closeSiteTable();
  emit("<div class=\"scroll\">");
  emit(tableTag);
  siteTableOpen_ = true;
}

void Renderer::closeSiteTable() {
  if (site_ == nullptr || !siteTableOpen_) return;
  emit("</table>");
  emit("</div>");
  siteTableOpen_ = false;
}

void Renderer::finishSitePage() {
  closeSiteTable();
  if (!site_->body.empty()) emit(site_->body);
  writePageFoot();
  emit("</center>");
  emit("</body>");
  emit("</html>");
  sitePageEnded_ = true;
}

void Renderer::endPage() {
  if (mode_ != OutputMode::Html) return;
  if (site_ != nullptr) {
    finishSitePage();
    return;
  }
  emit("</table>");
  writePageFoot();
  emit("</body>");
  emit("</html>");
}

void Renderer::writePageFoot() {
  if (mode_ != OutputMode::Html) return;
  // A site page has one foot, at its end, whatever the report asked for on the way.
  if (site_ != nullptr && sitePageEnded_) return;
  const HeaderRecord& s = settings();
  emit("<p><font style=\"font-size: 8pt\" color=" + htmlColour(s.htmlNormalTextColour()) + ">");
  const std::string comment = settingText(s.htmlComment());
  if (!comment.empty()) emit((markupComment_ == comment ? comment : contentText(comment)) + " ");
  emit("Last updated " + formatLongDate(today_) + ".");
  const std::string name = s.htmlAuthorName();
  const std::string email = s.htmlAuthorEmail();
  if (isSet(name) && isSet(email)) {
    emit("Send comments to <a href=\"mailto:" + htmlText(trimRight(email)) + "\">" +
         htmlText(trimRight(name)) + "</a> about this web page.");
  }
  emit("</font></p>");
  emit("<p>&nbsp;</p>");
}

void Renderer::endTable() {
  if (site_ != nullptr) {
    closeSiteTable();
  } else if (mode_ == OutputMode::Html) {
    emit("</table>");
  }
}

}  // namespace

std::vector<std::string> renderViewerLines(const ReportDocument& document) {
  Renderer renderer(document, OutputMode::Viewer, nullptr);
  renderer.render(document);
  return std::move(renderer.lines());
}

std::string htmlEscaped(std::string_view text) {
  return htmlText(text);
}

bool isPageImageAddress(std::string_view address) {
  // Read as a browser reads it: tabs and line breaks anywhere are dropped, and blanks and
  // control characters at either end, so " Java\tScript:" is still a script address.
  std::string kept;
  kept.reserve(address.size());
  for (char c : address)
    if (c != '\t' && c != '\n' && c != '\r') kept += c;
  auto atEdge = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t from = 0;
  std::size_t to = kept.size();
  while (from < to && atEdge(kept[from])) ++from;
  while (to > from && atEdge(kept[to - 1])) --to;
  const std::string_view trimmed = std::string_view(kept).substr(from, to - from);
  // A colon before any "/", "?" or "#" ends a scheme; without one the address names a file
  // relative to the page.
  const auto colon = trimmed.find(':');
  if (colon == std::string_view::npos || trimmed.find_first_of("/?#") < colon) return true;
  std::string scheme(trimmed.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return scheme == "http" || scheme == "https";
}

std::string renderSitePage(const ReportDocument& document, const SitePageFrame& frame) {
  std::ostringstream out(std::ios::binary);
  Renderer(document, OutputMode::Html, &out, &frame).render(document);
  return std::move(out).str();
}

std::string renderReport(const ReportDocument& document, OutputMode mode) {
  // Written straight into one stream and handed over without a copy: a report of tens of
  // thousands of lines is never held twice.
  std::ostringstream out(std::ios::binary);
  renderReport(document, mode, out);
  return std::move(out).str();
}

void renderReport(const ReportDocument& document, OutputMode mode, std::ostream& out) {
  Renderer(document, mode, &out).render(document);
}

}  // namespace ovalbook
