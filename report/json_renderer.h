#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "report/report_cell.h"
#include "report/report_document.h"

namespace ovalbook {

// The report's table as one JSON object, always UTF-8 whatever the database's encoding:
//   "type"      the report type number (null for a document of none),
//   "title", "subtitle"  as the report shows them,
//   "columns"   the column names in order, as the heading names them,
//   "rows"      one object per row of the table, in the report's order, keyed by the column
//               names, plus "player", "match" and "team" for the records the row stands for.
// Counts and figures are numbers (a count shown as "-" is 0; a figure holds its two decimals),
// dates "yyyy-mm-dd", texts whole and without surrounding blanks, an empty cell null. Lines
// of the report that are no row of its table (blank spacing lines) are left out.
void renderJson(const ReportDocument& document, std::ostream& out);

// A cell's value as JSON.
std::string jsonValue(const ReportCell& cell, TextEncoding encoding);

// Text as a JSON string, quotes included.
std::string jsonString(std::string_view utf8);

}  // namespace ovalbook
