#include "stats/season_by_season_report.h"

namespace ovalbook {

void writeSeasonBySeasonReport(const ScanContext& context, ReportDocument& report) {
  (void)context;
  report.writeTitle("", "");
}

}  // namespace ovalbook
