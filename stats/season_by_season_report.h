#pragma once

#include "report/report_document.h"
#include "stats/scan_context.h"

namespace ovalbook {

// Report type SeasonBySeason: one player's record, a line a season.
void writeSeasonBySeasonReport(const ScanContext& context, ReportDocument& report);

}  // namespace ovalbook
