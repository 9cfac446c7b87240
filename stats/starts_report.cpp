#include "stats/starts_report.h"

namespace ovalbook {

void writeStartsReport(const ScanContext& context, ReportDocument& report) {
  (void)context;
  report.writeTitle("Starts and Replacements", "");
}

}  // namespace ovalbook
