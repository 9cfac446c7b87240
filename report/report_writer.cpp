#include "report/report_writer.h"

#include <algorithm>
#include <fstream>

#include "store/formatting.h"

namespace ovalbook {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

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

// Record and report text placed in HTML content or attribute values.
std::string htmlText(std::string_view text) {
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
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Settings the page author chose (font, image address) stay as typed, except that a quote
// must not end the attribute they are written into.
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

bool needsCsvQuotes(std::string_view text) {
  return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

std::string csvQuoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

// Up to length characters from the 1-based position start; positions outside the line
// contribute nothing.
std::string_view cut(std::string_view line, int start, int length) {
  if (start < 1) {
    length -= 1 - start;
    start = 1;
  }
  const auto size = static_cast<int>(line.size());
  if (length <= 0 || start > size) return {};
  return line.substr(static_cast<std::size_t>(start - 1),
                     static_cast<std::size_t>(std::min(length, size - start + 1)));
}

}  // namespace

void ReportWriter::setMode(OutputMode mode, std::ostream* reportFile) {
  mode_ = mode;
  reportFile_ = reportFile;
}

const HeaderRecord& ReportWriter::settings() const {
  static const HeaderRecord kNeverWritten;
  return settings_ != nullptr ? *settings_ : kNeverWritten;
}

void ReportWriter::emit(std::string_view line) {
  if (mode_ == OutputMode::Viewer) {
    lines_.emplace_back(line);
  } else if (reportFile_ != nullptr) {
    *reportFile_ << line << kLineEnd;
  }
}

void ReportWriter::put(std::string_view text) {
  if (reportFile_ != nullptr) *reportFile_ << text;
}

void ReportWriter::endRow() {
  put(kLineEnd);
}

void ReportWriter::writeCsvCell(std::string_view text) {
  if (needsCsvQuotes(text)) {
    put(csvQuoted(text));
  } else {
    put(text);
  }
  put(",");
}

void ReportWriter::writeTitle(std::string_view title, std::string_view subtitle) {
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

void ReportWriter::writePageHead(std::string_view title) {
  const HeaderRecord& s = settings();
  const std::string font = settingText(s.htmlFont());
  const std::string image = s.htmlBackgroundImageUrl();
  const std::string background =
      isSet(image) ? "BACKGROUND=\"" + attributeText(trimRight(image)) + "\" " : "";

  emit(std::string("<! Produced by Ovalbook, ") + kProducerHomePage + " !>");
  emit("<html>");
  emit("<head>");
  emit("<title>" + htmlText(title) + "</title>");
  emit("<meta http-equiv=\"expires\" content=\"0\">");
  emit("<STYLE TYPE=\"text/css\">");
  emit("<!--");
  emit("TD { font-family: " + font + "; font-size:10pt }");
  emit("P { font-family: " + font + "; font-size:10pt }");
  emit("//-->");
  emit("</style></head>");
  emit("<body " + background + "BGCOLOR=\"" + htmlColour(s.htmlBackgroundColour()) + "\" LINK=\"" +
       htmlColour(s.htmlLinkColour()) + "\" VLINK=\"" + htmlColour(s.htmlSelectedLinkColour()) +
       "\" ALINK=\"" + htmlColour(s.htmlSelectedLinkColour()) + "\" TEXT=\"" +
       htmlColour(s.htmlTableTextColour()) +
       "\" style=\"font-size: small; font-family: " + attributeText(font) + "\"><center>");
  copyHeaderFile();
}

void ReportWriter::copyHeaderFile() {
  const std::string name = settings().htmlHeaderFile();
  if (static_cast<unsigned char>(name.front()) == 0 || trim(name).empty()) return;
  std::ifstream in(trimRight(name), std::ios::binary);
  if (!in) return;  // a missing header leaves the page without it, as the user expects
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    emit(line);
  }
}

void ReportWriter::writeTitleBlock(std::string_view title, std::string_view subtitle) {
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
}

void ReportWriter::writeHeading(std::string_view line) {
  if (mode_ == OutputMode::Viewer) {
    emit(line);
  } else {
    beginTable(line);
  }
}

void ReportWriter::beginTable(std::string_view line) {
  rowCounter_ = 0;
  columnStarts_.fill(0);
  const bool html = mode_ == OutputMode::Html;
  const bool csv = mode_ == OutputMode::Csv;

  if (html) emit("<table style=\"font-size: x-small\" border=0 cellpadding=3 cellspacing=1>");
  const auto firstIndex = line.find_first_not_of(' ');
  if (firstIndex == std::string_view::npos) return;  // the generator sets the columns itself

  if (html) emit("   <tr bgcolor=\"" + htmlColour(settings().htmlTableBack1Colour()) + "\">");
  const auto length = static_cast<int>(line.size());
  const int first = static_cast<int>(firstIndex) + 1;
  int start = first;
  int columns = 0;
  bool previousBlank = false;
  // A column begins at every non-blank that follows a blank; the last one runs to the end of
  // the line, so a one-letter last word joins the column before it.
  for (int j = first; j <= length; ++j) {
    const bool last = j == length;
    const bool blank = line[static_cast<std::size_t>(j - 1)] == ' ';
    if ((last || !blank) && (last || previousBlank)) {
      const int end = last ? length + 1 : j;
      ++columns;
      // Columns past the table's 40 entries are still shown as headings; no data row
      // can reach them.
      if (columns <= kColumnEntries) columnStarts_[static_cast<std::size_t>(columns)] = start;
      writeHeadingCell(trimRight(
          line.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start))));
      start = j;
    }
    previousBlank = blank && !last;
  }
  if (html) emit("   </tr>");
  if (csv) endRow();
}

void ReportWriter::writeHeadingCell(std::string_view text) {
  if (mode_ == OutputMode::Html) {
    emit("      <td><b>" + htmlText(text) + "</b></td>");
  } else if (mode_ == OutputMode::Csv) {
    writeCsvCell(text);
  }
}

void ReportWriter::setColumnStarts(const std::vector<int>& positions) {
  columnStarts_.fill(0);
  const auto n = std::min<std::size_t>(positions.size(), kColumnEntries);
  for (std::size_t i = 0; i < n; ++i) columnStarts_[i + 1] = positions[i];
}

void ReportWriter::writeLine(std::string_view line) {
  switch (mode_) {
    case OutputMode::Viewer:
      emit(line);
      return;
    case OutputMode::Html:
      if (line.empty()) {
        emit("&nbsp;");
        return;
      }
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

  const auto length = static_cast<int>(line.size());
  for (int k = 1; k <= kDataColumns; ++k) {
    const int start = columnStarts_[static_cast<std::size_t>(k)];
    if (start == 0) continue;
    int cellLength = columnStarts_[static_cast<std::size_t>(k + 1)] - start;
    if (cellLength < 1) cellLength = length - start + 1;  // the last column runs to the end
    writeDataCell(line, start, cellLength);
  }
  if (mode_ == OutputMode::Html) {
    emit("   </tr>");
  } else {
    endRow();
  }
}

void ReportWriter::writeDataCell(std::string_view line, int start, int length) {
  // A cell is cut by position alone; past the end of the line it is empty.
  const std::string text = length > 0 ? trimRight(cut(line, start, length)) : std::string();
  if (mode_ == OutputMode::Html) {
    const std::string shown = trimLeft(text);
    emit("     <td>" + (shown.empty() ? std::string("&nbsp;") : htmlText(shown)) + "</td>");
  } else {
    writeCsvCell(text);
  }
}

void ReportWriter::writeSectionHeading(std::string_view text) {
  if (mode_ == OutputMode::Viewer) {
    emit(text);
    emit("");
  } else if (mode_ == OutputMode::Html) {
    emit("<table border=0 cellpadding=3><tr><td><b><font style=\"font-size:12pt\" color=" +
         htmlColour(settings().htmlNormalTextColour()) + ">" + htmlText(text) +
         "</font></b></td></tr></table>");
  }
}

void ReportWriter::beginLabelValueTable() {
  if (mode_ != OutputMode::Html) return;
  emit("<table style=\"font-size: x-small\" border=0 width=290 cellspacing=1 cellpadding=2>");
  emit("<tr><td width=80></td><td></td>");
}

void ReportWriter::endLabelValueTable() {
  if (mode_ != OutputMode::Html) return;
  emit("   </td></tr>");
  emit("</table>");
}

void ReportWriter::endPage() {
  if (mode_ != OutputMode::Html) return;
  emit("</table>");
  writePageFoot();
  emit("</body>");
  emit("</html>");
}

void ReportWriter::writePageFoot() {
  if (mode_ != OutputMode::Html) return;
  const HeaderRecord& s = settings();
  emit("<p><font style=\"font-size: 8pt\" color=" + htmlColour(s.htmlNormalTextColour()) + ">");
  const std::string comment = s.htmlComment();
  if (isSet(comment)) emit(trimRight(comment) + " ");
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

void ReportWriter::endTable() {
  if (mode_ == OutputMode::Html) emit("</table>");
}

}  // namespace ovalbook
