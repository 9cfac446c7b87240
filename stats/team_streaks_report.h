#pragma once

#include "report/report_document.h"
#include "stats/scan_context.h"

namespace ovalbook {

// Report type TeamStreaks: each team's longest runs of wins, unbeaten matches and defeats, and its
// current form.
void writeTeamStreaksReport(const ScanContext& context, ReportDocument& report);

}  // namespace ovalbook
