#include "stats/debut_order_report.h"

namespace ovalbook {

void writeDebutOrderReport(const ScanContext& context, ReportDocument& report) {
  (void)context;
  report.writeTitle("Debut Order", "");
}

}  // namespace ovalbook
