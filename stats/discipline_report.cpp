#include "stats/discipline_report.h"

namespace ovalbook {

void writeDisciplineReport(const ScanContext& context, ReportDocument& report) {
  (void)context;
  report.writeTitle("Discipline", "");
}

}  // namespace ovalbook
