#pragma once

#include "report/report_document.h"
#include "stats/scan_context.h"

namespace ovalbook {

// The record reports (types 25 to 32): a player's or a team's record over the matches in match
// order, each with its own columns. The context carries the request; nothing is written for a
// type that is not one of them.
void runRecordReport(const ScanContext& context, ReportDocument& report);

// The options a record report scans with: the season-by-season record takes one player's rows
// as his complete record does; the others count appearances as "Players-Most Matches".
ScanOptions recordScanOptions(ReportType type);

}  // namespace ovalbook
