#include "stats/team_streaks_report.h"

namespace ovalbook {

void writeTeamStreaksReport(const ScanContext& context, ReportDocument& report) {
  (void)context;
  report.writeTitle("Team Streaks", "");
}

}  // namespace ovalbook
