#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "report/html_renderer.h"
#include "report/report_document.h"

namespace ovalbook {

// One document, every format: each has its own renderer (report/text_renderer.h,
// csv_renderer.h, html_renderer.h, json_renderer.h, and the site's pages in
// site/site_page_renderer.h); these pick the one a mode names.

// The viewer's lines of a report.
std::vector<std::string> renderViewerLines(const ReportDocument& document);

// A report as the bytes of a file: the viewer's lines each ended by CR LF (a text file), CSV
// rows cut at the heading's columns, a whole HTML page in the document's page settings, or the
// table as JSON.
std::string renderReport(const ReportDocument& document, OutputMode mode);
// The same bytes written to out as they are made: a report of tens of thousands of lines goes
// out without being held whole as well.
void renderReport(const ReportDocument& document, OutputMode mode, std::ostream& out);

}  // namespace ovalbook
