#include "report/report_renderer.h"

#include <sstream>

#include "report/csv_renderer.h"
#include "report/json_renderer.h"
#include "report/text_renderer.h"

namespace ovalbook {

std::vector<std::string> renderViewerLines(const ReportDocument& document) {
  return textLines(document);
}

std::string renderReport(const ReportDocument& document, OutputMode mode) {
  // Written straight into one stream and handed over without a copy: a report of tens of
  // thousands of lines is never held twice.
  std::ostringstream out(std::ios::binary);
  renderReport(document, mode, out);
  return std::move(out).str();
}

void renderReport(const ReportDocument& document, OutputMode mode, std::ostream& out) {
  switch (mode) {
    case OutputMode::Viewer:
      renderText(document, out);
      return;
    case OutputMode::Csv:
      renderCsv(document, out);
      return;
    case OutputMode::Html:
      renderHtml(document, out);
      return;
    case OutputMode::Json:
      renderJson(document, out);
      return;
  }
}

}  // namespace ovalbook
