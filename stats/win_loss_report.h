#pragma once

#include "report/report_document.h"
#include "stats/scan_context.h"

namespace ovalbook {

// Report type WinLossRecord: each player's wins, draws, defeats and no-results, home and away.
void writeWinLossReport(const ScanContext& context, ReportDocument& report);

}  // namespace ovalbook
