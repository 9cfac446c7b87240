#pragma once

#include <iosfwd>

#include "report/report_document.h"

namespace ovalbook {

// The report's table as CSV rows, written to out as they are made: the heading's names, then
// each line's cells at the heading's columns (report/document_renderer.h), every cell followed
// by a comma and every row CR LF ended. A cell that holds a comma, a quote or a line break is
// quoted, and one that a spreadsheet would take for a formula gets an apostrophe. The file keeps
// the document's encoding; a UTF-8 one starts with a byte-order mark, so that a spreadsheet
// reads its names as UTF-8 rather than in the computer's own code page.
void renderCsv(const ReportDocument& document, std::ostream& out);

}  // namespace ovalbook
