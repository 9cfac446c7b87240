#pragma once

#include <functional>
#include <string>
#include <vector>

#include "report/report_document.h"
#include "stats/report_request.h"
#include "store/database.h"

namespace ovalbook {

// Report type 0: one player's career over the matches that pass the request's filters, written
// into the document. The caller has checked that a player is chosen.
void writeIndividualReport(const Database& db, const ReportRequest& request,
                           ReportDocument& report);

// The records of many players from one walk over the matches: each player's document exactly as
// a run of report type 0 for him writes it (page settings and today included), handed to the
// sink in the order of the list. Numbers outside the player table are passed over.
using IndividualReportSink = std::function<void(int player, const ReportDocument& report)>;
void writeIndividualReports(const Database& db, const ReportRequest& request,
                            const std::vector<int>& players, const IndividualReportSink& done);

}  // namespace ovalbook
