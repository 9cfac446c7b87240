#include "stats/scoring_streaks_report.h"

namespace ovalbook {

void writeScoringStreaksReport(const ScanContext& context, ReportDocument& report) {
  (void)context;
  report.writeTitle("Scoring Streaks", "");
}

}  // namespace ovalbook
