#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "report/report_document.h"
#include "stats/top_list.h"

namespace ovalbook {

// A column of a record report's table: its name, which the heading shows and the data outputs
// key the cells by, and the columns of the text line it takes, blanks after it included.
struct RecordColumn {
  std::string_view name;
  int width = 0;
};

// The heading of a record report's table. Its names hold blanks ("Home P", "Reached On"), so
// the columns cannot be found at the blanks of the heading line as the older reports' headings
// let them be: they are set from the widths, and the text heading is a line of the table cut at
// them, so that the viewer, the CSV file, the page and the copy all give each name whole, and
// the data outputs key the cells by the same names.
void writeRecordHeading(ReportDocument& report, std::span<const RecordColumn> columns);

// A count in its column: left-aligned as the heading's names are, padded to the width and never
// cut, so no figure is lost however large it grows.
ReportCell recordCount(std::int64_t value, int width);

// A day as the reports' long date, or blanks for none.
ReportCell recordDate(std::string_view ddmmyyyy, int width);

// Ends a row at its last text, without the blanks that would pad it and any empty cells after
// it to their columns.
void endRecordRow(ReportRow& row);

// The places of a ranked record report under its heading: each the rank ("#", as the ranked
// lists number their places) and the place's own cells, which stand for its records.
void writeRecordPlaces(ReportDocument& report, const TopList& list);

}  // namespace ovalbook
