#pragma once

#include "report/report_document.h"
#include "stats/scan_context.h"

namespace ovalbook {

// Report type DebutOrder: the players in the order of their first appearance, numbered.
void writeDebutOrderReport(const ScanContext& context, ReportDocument& report);

}  // namespace ovalbook
