#pragma once

#include "report/report_document.h"
#include "stats/scan_context.h"

namespace ovalbook {

// Report type StartsAndReplacements: each player's starts, appearances as a replacement and unused
// places on the card.
void writeStartsReport(const ScanContext& context, ReportDocument& report);

}  // namespace ovalbook
