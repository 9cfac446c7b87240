/*
 * Dates a new document before the match report is written into it, and turns a StoreError thrown
 * on the way into a message result; other exceptions reach the caller.
 */
#include "stats/match_report_run.h"

#include "report/match_report.h"
#include "store/store_error.h"

namespace ovalbook {

Result<ReportDocument> matchReportDocument(const Database& db, const MatchReportData& match,
                                           const std::string& today) {
  try {
    ReportDocument report;
    report.setToday(today);
    writeMatchReport(db, match, report);
    return report;
  } catch (const StoreError& e) {
    return criticalMessage(std::string("The match report could not be made: ") + e.what());
  }
}

}  // namespace ovalbook
