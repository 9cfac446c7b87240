#pragma once

#include "report/report_document.h"
#include "stats/scan_context.h"

namespace ovalbook {

// Report type Discipline: each player's yellow and red cards.
void writeDisciplineReport(const ScanContext& context, ReportDocument& report);

}  // namespace ovalbook
