#include "stats/statistics_run.h"

#include "stats/individual_report.h"
#include "stats/player_totals.h"
#include "stats/ranked_reports.h"
#include "stats/run_tables.h"
#include "stats/scan_context.h"
#include "stats/team_reports.h"

namespace ovalbook {

namespace {

// The individual report ends its page with its own table and has no page foot; every other
// page is completed here. The progress bar goes back to 0 whichever way the report went out.
void endRun(ReportDocument& report, ReportType type, const ProgressSink& progress) {
  if (type != ReportType::IndividualCompleteStats) report.endPage(kInHtml);
  if (progress) progress(0);
}

}  // namespace

Result<void> runStatistics(const Database& db, const ReportRequest& request,
                           ReportDocument& report, const ProgressSink& progress,
                           RunPurpose purpose) {
  ReportRequest r = request;
  const ReportType type = r.reportType;
  // The page colours and foot belong to the database being reported on.
  report.setPageSettings(db.header);
  if (!r.today.empty()) report.setToday(r.today);
  if (type == ReportType::WebPages) return {};
  if (type == ReportType::CompleteSummary) r.reportLength = db.recordCount(TableKind::Players);
  if ((type == ReportType::MostPoints || type == ReportType::BestPointsAverage) &&
      purpose == RunPurpose::Show && !PointSystem::isSetUp(db.header))
    return criticalMessage("No Setup - Please setup the Point System in the SETUP form");

  if (type == ReportType::IndividualCompleteStats) {
    if (r.reportPlayer < 1) return criticalMessage("Select a player first");
    writeIndividualReport(db, r, report);
    endRun(report, type, progress);
    return {};
  }

  const RunTables tables(db, readsScorecards(type));
  const ScanContext context(r, tables, progress);
  if (isPlayerReport(type)) {
    runPlayerReport(context, report);
  } else if (isTeamReport(type)) {
    if (Result<void> run = runTeamReport(context, report); !run) return run;
  } else {
    return {};
  }
  endRun(report, type, progress);
  return {};
}

}  // namespace ovalbook
