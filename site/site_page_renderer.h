#pragma once

#include <functional>
#include <optional>
#include <string>

#include "report/report_cell.h"
#include "report/report_document.h"

namespace ovalbook {

// What a page of a published site adds to a saved HTML report page. The page itself also
// differs: it declares its type, carries a viewport line for phones, lets every table scroll
// sideways instead of overflowing a narrow screen and closes every element it opens.
struct SitePageFrame {
  std::string navigation;  // markup under the title block: the links home and around
  // The page a row's records have, "" for none; its first cell links there.
  std::function<std::string(const RecordNumbers& records)> recordLink;
  std::string body;                       // markup after the report, before the foot
  std::optional<std::string> headerFile;  // copied after the body tag, as the user allowed
  // The comment the foot copies as HTML, as the user allowed it; any other is plain text.
  std::optional<std::string> markupComment;
};

// A report as a page of a published site, in the document's page settings.
std::string renderSitePage(const ReportDocument& document, const SitePageFrame& frame);

}  // namespace ovalbook
