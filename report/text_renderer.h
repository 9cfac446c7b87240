#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "report/report_document.h"

namespace ovalbook {

// The report as the viewer shows it: the title block, headings and lines, and each row laid out
// into its fixed-width line (report/text_layout.h). Texts keep the document's encoding.
std::vector<std::string> textLines(const ReportDocument& document);

// The same lines as a text file, each ended by CR LF, written to out as they are made.
void renderText(const ReportDocument& document, std::ostream& out);

}  // namespace ovalbook
