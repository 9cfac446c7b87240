#include "report/html_renderer.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "report/document_renderer.h"
#include "report/header_file_consent.h"
#include "report/report_columns.h"
#include "store/formatting.h"
#include "store/outside_text.h"
#include "store/text_conversion.h"

namespace ovalbook {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A fixed-width text setting counts only when something was typed into it: a field never
// written reads as blanks, as one that was cleared does.
bool isSet(const std::string& field) {
  return !trimRight(field).empty();
}

// The value to write: trailing padding removed, and nothing for a field never written,
// so NUL bytes never reach a page.
std::string settingText(const std::string& field) {
  return isSet(field) ? trimRight(field) : "";
}

// Text with "&", "<" and ">" (and, in attribute values, '"') written as entities, added to out.
void appendEscaped(std::string& out, std::string_view text, bool quotesToo) {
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
}

std::string escapedText(std::string_view text, bool quotesToo) {
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text, quotesToo);
  return out;
}

// The text without the blanks in front, as trimLeft gives it, without a copy.
std::string_view leftTrimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// Record and report text placed in HTML content or attribute values.
std::string htmlText(std::string_view text) {
  return escapedText(text, true);
}

// Text written between tags where only markup must not start: quotes stay as they are, so a
// comment without markup is written byte for byte as typed.
std::string contentText(std::string_view text) {
  return escapedText(text, false);
}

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

}  // namespace

HtmlPageRenderer::HtmlPageRenderer(const ReportDocument& document, std::ostream& out,
                                   std::optional<std::string> headerFile,
                                   std::optional<std::string> markupComment)
    : DocumentRenderer(document, kInHtml),
      out_(out),
      settings_(document.pageSettings() ? &*document.pageSettings() : nullptr),
      headerFile_(std::move(headerFile)),
      markupComment_(std::move(markupComment)) {
  columns_.setEncoding(document.textEncoding());
  pending_.reserve(kPendingLimit + 4096);
}

void HtmlPageRenderer::emit(std::string_view line) {
  pending_ += line;
  endLine();
}

void HtmlPageRenderer::endLine() {
  pending_ += kLineEnd;
  // A page of tens of thousands of rows goes out in a few large writes, not one per line.
  if (pending_.size() >= kPendingLimit) flush();
}

void HtmlPageRenderer::flush() {
  out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  pending_.clear();
}

const HeaderRecord& HtmlPageRenderer::settings() const {
  static const HeaderRecord kNeverWritten;
  return settings_ != nullptr ? *settings_ : kNeverWritten;
}

void HtmlPageRenderer::title(std::string_view title, std::string_view subtitle) {
  writePageHead(title);
  writeTitleBlock(title, subtitle);
}

void HtmlPageRenderer::writeProducerLine() {
  emit(std::string("<! Produced by Ovalbook, ") + kProducerHomePage + " !>");
}

void HtmlPageRenderer::writePageHead(std::string_view title) {
  const HeaderRecord& s = settings();
  const std::string font = settingText(s.htmlFont());
  // Escaped whole: an entity spelling out "javascript:" must not get past the address check.
  const std::string image = settingText(s.htmlBackgroundImageUrl());
  const std::string background =
      !image.empty() && isPageImageAddress(image) ? "BACKGROUND=\"" + htmlText(image) + "\" " : "";

  writeProducerLine();
  emit("<html>");
  emit("<head>");
  // Names are stored in the database's encoding; a browser guessing another would garble them.
  emit(document().textEncoding() == TextEncoding::Utf8
           ? "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
           : "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">");
  writeHeadLines();
  emit("<title>" + htmlText(title) + "</title>");
  emit("<meta http-equiv=\"expires\" content=\"0\">");
  emit("<STYLE TYPE=\"text/css\">");
  emit("<!--");
  emit("TD { font-family: " + styleText(font) + "; font-size:10pt }");
  emit("P { font-family: " + styleText(font) + "; font-size:10pt }");
  writeStyleRules();
  emit("//-->");
  emit("</style></head>");
  emit("<body " + background + "BGCOLOR=\"" + htmlColour(s.htmlBackgroundColour()) + "\" LINK=\"" +
       htmlColour(s.htmlLinkColour()) + "\" VLINK=\"" + htmlColour(s.htmlSelectedLinkColour()) +
       "\" ALINK=\"" + htmlColour(s.htmlSelectedLinkColour()) + "\" TEXT=\"" +
       htmlColour(s.htmlTableTextColour()) +
       "\" style=\"font-size: small; font-family: " + attributeText(font) + "\"><center>");
  copyHeaderFile();
}

void HtmlPageRenderer::copyHeaderFile() {
  if (!headerFile_) return;
  // Read by its own encoding, whichever the page is written in.
  for (const std::string& line : headerFileLines(*headerFile_))
    emit(pageText(line, document().textEncoding()));
}

void HtmlPageRenderer::writeTitleBlock(std::string_view title, std::string_view subtitle) {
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
  writeNavigation();
}

void HtmlPageRenderer::tableStart(std::string_view line) {
  rowCounter_ = 0;
  const std::vector<std::string> headings = columns_.setFromHeading(line);
  openTable(kDataTableTag);
  if (headings.empty()) return;  // a blank line: the generator sets the columns itself

  emit("   <tr bgcolor=\"" + htmlColour(settings().htmlTableBack1Colour()) + "\">");
  for (const std::string& heading : headings)
    emit("      <td><b>" + htmlText(heading) + "</b></td>");
  emit("   </tr>");
}

bool HtmlPageRenderer::beginRow(bool blank, const RecordNumbers& records) {
  openTableForRow();
  if (blank) {
    writeBlankRow();
    return false;
  }
  if (records.any()) rowLink_ = rowLink(records);
  ++rowCounter_;
  if (rowStarts_[0].empty()) {  // the same two colours for every row of the page
    rowStarts_[0] = "   <tr bgcolor=\"" + htmlColour(settings().htmlTableBack2Colour()) + "\">";
    rowStarts_[1] = "   <tr bgcolor=\"" + htmlColour(settings().htmlTableBack3Colour()) + "\">";
  }
  emit(rowStarts_[rowCounter_ % 2]);
  return true;
}

void HtmlPageRenderer::line(std::string_view text) {
  if (!beginRow(text.empty(), RecordNumbers{})) return;
  // A cell is cut by position alone; past the end of the line it is empty.
  columns_.cut(text, cells_);
  writeCells();
}

void HtmlPageRenderer::row(const Part& part) {
  if (!beginRow(false, part.records)) return;
  fileCells(document(), part, columns_, cells_);
  writeCells();
}

void HtmlPageRenderer::writeCells() {
  for (const std::string& cell : cells_) writeDataCell(cell);
  emit("   </tr>");
  rowLink_.clear();
}

void HtmlPageRenderer::writeDataCell(const std::string& text) {
  // Written straight into the pending output: a long report has hundreds of thousands of cells.
  const std::string_view shown = leftTrimmed(text);
  if (!shown.empty() && !rowLink_.empty()) {
    pending_ += "     <td><a href=\"";
    appendEscaped(pending_, rowLink_, true);
    pending_ += "\">";
    appendEscaped(pending_, shown, true);
    pending_ += "</a></td>";
    endLine();
    rowLink_.clear();
    return;
  }
  pending_ += "     <td>";
  if (shown.empty())
    pending_ += "&nbsp;";
  else
    appendEscaped(pending_, shown, true);
  pending_ += "</td>";
  endLine();
}

void HtmlPageRenderer::sectionHeading(std::string_view text) {
  closeOpenTable();
  emit("<table border=0 cellpadding=3><tr><td><b><font style=\"font-size:12pt\" color=" +
       htmlColour(settings().htmlNormalTextColour()) + ">" + htmlText(text) +
       "</font></b></td></tr></table>");
}

void HtmlPageRenderer::labelValueTableStart() {
  emit(kLabelValueTableTag);
  emit("<tr><td width=80></td><td></td>");
}

void HtmlPageRenderer::labelValueTableEnd() {
  emit("   </td></tr>");
  emit("</table>");
}

void HtmlPageRenderer::pageEnd() {
  emit("</table>");
  pageFoot();
  emit("</body>");
  emit("</html>");
}

void HtmlPageRenderer::pageFoot() {
  const HeaderRecord& s = settings();
  emit("<p><font style=\"font-size: 8pt\" color=" + htmlColour(s.htmlNormalTextColour()) + ">");
  const std::string comment = settingText(s.htmlComment());
  if (!comment.empty()) emit((markupComment_ == comment ? comment : contentText(comment)) + " ");
  emit("Last updated " + formatLongDate(document().today()) + ".");
  const std::string name = s.htmlAuthorName();
  const std::string email = s.htmlAuthorEmail();
  if (isSet(name) && isSet(email)) {
    emit("Send comments to <a href=\"mailto:" + htmlText(trimRight(email)) + "\">" +
         htmlText(trimRight(name)) + "</a> about this web page.");
  }
  emit("</font></p>");
  emit("<p>&nbsp;</p>");
}

void renderHtml(const ReportDocument& document, std::ostream& out) {
  HtmlPageRenderer(document, out).render();
}

std::string htmlEscaped(std::string_view text) {
  return htmlText(text);
}

std::string pageText(std::string_view utf8, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto decoded = utf8CharacterAt(utf8, at);
    const std::size_t length = decoded ? decoded->second : 1;
    const std::string_view character = utf8.substr(at, length);
    if (!decoded || decoded->first < 0x80) {
      out += character;
    } else if (!unstorableCharacters(character, TextEncoding::Windows1252).empty()) {
      out += "&#" + std::to_string(static_cast<std::uint32_t>(decoded->first)) + ";";
    } else {
      out += singleByteFromUtf8(character);
    }
    at += length;
  }
  return out;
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

}  // namespace ovalbook
