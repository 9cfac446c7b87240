#include "stats/milestones_report.h"

namespace ovalbook {

void writeMilestonesReport(const ScanContext& context, ReportDocument& report) {
  (void)context;
  report.writeTitle("Milestones", "");
}

}  // namespace ovalbook
