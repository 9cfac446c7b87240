#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_document.h"

namespace ovalbook {

inline constexpr const char* kProducerHomePage = "https://www.ovalbook.org";

// The viewer's lines of a report.
std::vector<std::string> renderViewerLines(const ReportDocument& document);

// A report as the bytes of a file: the viewer's lines each ended by CR LF (a text file), CSV
// rows cut at the heading's columns, or a whole HTML page in the document's page settings.
std::string renderReport(const ReportDocument& document, OutputMode mode);
// The same bytes written to out as they are made: a report of tens of thousands of lines goes
// out without being held whole as well.
void renderReport(const ReportDocument& document, OutputMode mode, std::ostream& out);

// Record text made safe for HTML content and attribute values.
std::string htmlEscaped(std::string_view text);

// Whether a page may take a background image from this address: a web address (http or https)
// or a file name relative to the page. An address of any other scheme (javascript:, data:,
// vbscript:, file:, ...) is left out of pages, however it is spelt: a database may come from
// anyone, and what such an address holds would run in every visitor's browser.
bool isPageImageAddress(std::string_view address);

// What a page of a published site adds to a saved HTML report page. The page itself also
// differs: it declares its type, carries a viewport line for phones, lets every table scroll
// sideways instead of overflowing a narrow screen and closes every element it opens.
struct SitePageFrame {
  std::string navigation;  // markup under the title block: the links home and around
  // The page a data line's record has (writeRecordLine), "" for none; its first cell links there.
  std::function<std::string(int record)> recordLink;
  std::string body;  // markup after the report, before the foot
  std::optional<std::string> headerFile;  // copied after the body tag, as the user allowed
  // The comment the foot copies as HTML, as the user allowed it; any other is plain text.
  std::optional<std::string> markupComment;
};

// A report as a page of a published site, in the document's page settings.
std::string renderSitePage(const ReportDocument& document, const SitePageFrame& frame);

}  // namespace ovalbook
