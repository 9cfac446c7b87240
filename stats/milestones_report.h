#pragma once

#include "report/report_document.h"
#include "stats/scan_context.h"

namespace ovalbook {

// Report type Milestones: the matches, tries and points each active player reached and has to go.
void writeMilestonesReport(const ScanContext& context, ReportDocument& report);

}  // namespace ovalbook
