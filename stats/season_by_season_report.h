#pragma once

#include <functional>
#include <vector>

#include "report/report_document.h"
#include "stats/scan_context.h"

namespace ovalbook {

// Report type SeasonBySeason: one player's record, a line a season.
void writeSeasonBySeasonReport(const ScanContext& context, ReportDocument& report);

// The same record of each of the players, from one walk over the matches however many they are,
// each document as a run of the one report (type 26, with the request's filters) gives it; handed
// to write in the order given. A number outside the players is passed over.
void writeSeasonBySeasonReports(
    const Database& db, const ReportRequest& request, const std::vector<int>& players,
    const std::function<void(int player, ReportDocument&& report)>& write);

}  // namespace ovalbook
