/*
 * Checks a report request, passes it to the writer for its kind of report and then completes the
 * page. Both public functions go through runReport; they differ in how progress and cancelling are
 * handled. The overload with a RunControl turns a cancelled run or an unreadable store into a
 * result and empties the document, while the plain one lets a StoreError pass to its caller.
 */
#include "stats/statistics_run.h"

#include <string>

#include "stats/individual_report.h"
#include "stats/player_totals.h"
#include "stats/ranked_reports.h"
#include "stats/record_reports.h"
#include "stats/run_tables.h"
#include "stats/scan_context.h"
#include "stats/team_reports.h"
#include "store/store_error.h"

namespace ovalbook {

namespace {

// The individual report ends its page with its own table and has no page foot; every other
// page is completed here. The progress bar goes back to 0 whichever way the report went out.
void endRun(ReportDocument& report, ReportType type, const ProgressSink& progress) {
  if (type != ReportType::IndividualCompleteStats) report.endPage(kInHtml);
  if (progress) progress(0);
}

Result<void> runReport(const Database& db, const ReportRequest& request, ReportDocument& report,
                       const ProgressSink& progress, RunControl* control, RunPurpose purpose) {
  // Copied because the caller's request is constant and the length may be replaced below.
  ReportRequest r = request;
  const ReportType type = r.reportType;
  const ReportTypeInfo& info = reportTypeInfo(type);
  // The page colours and foot belong to the database being reported on.
  report.setPageSettings(db.header);
  if (!r.today.empty()) report.setToday(r.today);
  if (info.family == ReportFamily::WebSite) return {};
  // The complete summary covers all players, so the number of player records takes the place of
  // the length typed in the window.
  if (type == ReportType::CompleteSummary) r.reportLength = db.recordCount(TableKind::Players);
  // Tested before any tables are read, so a missing point system stops the run early. A run for
  // saving skips the test.
  if (info.needsPointSystem() && purpose == RunPurpose::Show && !PointSystem::isSetUp(db.header))
    return criticalMessage("No Setup - Please setup the Point System in the SETUP form");

  if (info.isRecordReport()) {
    // Words of the newer one-player report; type 0 keeps its own.
    if (info.needsPlayer() && r.reportPlayer < 1) return criticalMessage("Please select a player");
    const RunTables tables(db, info.readsScorecards());
    const ScanContext context(r, tables, progress, recordScanOptions(type), control);
    runRecordReport(context, report);
    endRun(report, type, progress);
    return {};
  }

  if (info.family == ReportFamily::Individual) {
    if (info.needsPlayer() && r.reportPlayer < 1) return criticalMessage("Select a player first");
    writeIndividualReport(db, r, report);
    // This writer receives no ScanContext and so no control; the checkpoint here is where a cancel
    // request can still stop the report.
    if (control) control->checkpoint();
    endRun(report, type, progress);
    return {};
  }

  const RunTables tables(db, info.readsScorecards());
  const ScanContext context(r, tables, progress, ScanOptions::ranked(), control);
  if (info.needsGrade() && r.gradeFilter < 1) return criticalMessage("Select a Grade first");
  if (info.isPlayerReport()) {
    runPlayerReport(context, report);
  } else if (info.isTeamReport()) {
    if (Result<void> run = runTeamReport(context, report); !run) return run;
  } else {
    // A type that is neither a player nor a team report succeeds with nothing written and no page
    // end.
    return {};
  }
  endRun(report, type, progress);
  return {};
}

}  // namespace

Result<void> runStatistics(const Database& db, const ReportRequest& request, ReportDocument& report,
                           const ProgressSink& progress, RunPurpose purpose) {
  return runReport(db, request, report, progress, nullptr, purpose);
}

Result<RunEnd> runStatistics(const Database& db, const ReportRequest& request,
                             ReportDocument& report, RunControl& control, RunPurpose purpose) {
  try {
    control.checkpoint();
    if (Result<void> run = runReport(db, request, report, {}, &control, purpose); !run)
      return run.failure();
    return RunEnd::Completed;
  } catch (const RunCancelled&) {
    // The run may have stopped halfway, so the partly written document is replaced by an empty
    // one. A store error is treated alike.
    report = ReportDocument();
    return RunEnd::Cancelled;
  } catch (const StoreError& e) {
    report = ReportDocument();
    return criticalMessage(std::string("The report could not be made: ") + e.what());
  }
}

}  // namespace ovalbook
