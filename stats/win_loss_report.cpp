#include "stats/win_loss_report.h"

namespace ovalbook {

void writeWinLossReport(const ScanContext& context, ReportDocument& report) {
  (void)context;
  report.writeTitle("Win/Loss Record", "");
}

}  // namespace ovalbook
