#include "stats/statistics_run.h"

#include "stats/individual_report.h"
#include "stats/player_totals.h"
#include "stats/ranked_reports.h"
#include "stats/run_tables.h"
#include "stats/scan_context.h"
#include "stats/team_reports.h"

namespace ovalbook {

namespace {

bool isPlayerReport(int type) {
  return type >= kMostPoints && type <= kCaptainsResults;
}
bool isTeamReport(int type) {
  return type >= kTopGameScores && type <= kCompetitionTable;
}

// The individual report ends its page with its own table and has no page foot; every other
// page is completed here. The progress bar goes back to 0 whichever way the report went out.
void endRun(ReportDocument& report, int type, const ProgressSink& progress) {
  if (type != kIndividualCompleteStats) report.endPage(kInHtml);
  if (progress) progress(0);
}

}  // namespace

// Captains' results and the two result lists never look at a scorecard.
bool statisticsReadsScorecards(int type) {
  return type != kCaptainsResults && type != kMatchResults && type != kMatchSummary;
}

std::optional<Message> runStatistics(const Database& db, const ReportRequest& request,
                                     ReportDocument& report, const ProgressSink& progress,
                                     RunPurpose purpose) {
  ReportRequest r = request;
  const int type = r.reportType;
  // The page colours and foot belong to the database being reported on.
  report.setPageSettings(db.header);
  if (!r.today.empty()) report.setToday(r.today);
  if (type == kGenerateWebPages) return std::nullopt;
  if (type == kCompleteSummary) r.reportLength = db.recordCount(TableKind::Players);
  if ((type == kMostPoints || type == kBestPointsAverage) && purpose == RunPurpose::Show &&
      !PointSystem::isSetUp(db.header))
    return criticalMessage("No Setup - Please setup the Point System in the SETUP form");

  if (type == kIndividualCompleteStats) {
    if (r.reportPlayer < 1) return criticalMessage("Select a player first");
    writeIndividualReport(db, r, report);
    endRun(report, type, progress);
    return std::nullopt;
  }

  const RunTables tables(db, statisticsReadsScorecards(type));
  const ScanContext context(r, tables, progress);
  if (isPlayerReport(type)) {
    runPlayerReport(context, report);
  } else if (isTeamReport(type)) {
    if (std::optional<Message> stop = runTeamReport(context, report)) return stop;
  } else {
    return std::nullopt;
  }
  endRun(report, type, progress);
  return std::nullopt;
}

}  // namespace ovalbook
