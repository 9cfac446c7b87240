#pragma once

#include "report/report_document.h"
#include "stats/scan_context.h"

namespace ovalbook {

// Report type ScoringStreaks: each player's longest runs of scoring appearances and of appearances
// with a try.
void writeScoringStreaksReport(const ScanContext& context, ReportDocument& report);

}  // namespace ovalbook
