#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "report/report_document.h"

namespace ovalbook {

// What changes as a report's parts are copied into another: a row may be changed or left out,
// and the texts of titles, headings and lines rewritten. Unset members change nothing.
struct DocumentEdit {
  std::function<bool(ReportRow& row)> row;                 // false leaves the row out
  std::function<std::string(std::string_view text)> text;  // a title's, heading's or line's
  std::string sectionTitle;  // copied as a section: its heading in place of the report's title
};

// How the copy takes the report: as the whole page (its title, settings and end), as the start
// of a page that goes on (the same without its end and foot), or as a section of another page
// (its title a section heading, its page end and foot left out).
enum class CopyAs { Page, PageStart, Section };

// Copies the parts of from into to, each for the renderings it had.
void copyReport(const ReportDocument& from, ReportDocument& to, CopyAs as,
                const DocumentEdit& edit = {});
// Copies one part of from.
void copyPart(const ReportDocument& from, const ReportDocument::Part& part, ReportDocument& to,
              CopyAs as, const DocumentEdit& edit = {});

}  // namespace ovalbook
