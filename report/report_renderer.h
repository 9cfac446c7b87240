#pragma once

#include <string>
#include <vector>

#include "report/report_document.h"

namespace ovalbook {

inline constexpr const char* kProducerHomePage = "https://www.ovalbook.org";

// The viewer's lines of a report.
std::vector<std::string> renderViewerLines(const ReportDocument& document);

// A report as the bytes of a file: the viewer's lines each ended by CR LF (a text file), CSV
// rows cut at the heading's columns, or a whole HTML page in the document's page settings.
std::string renderReport(const ReportDocument& document, OutputMode mode);

}  // namespace ovalbook
