/*
 * Sends a run to the writer of the record report its request names, and picks the options for that
 * report's scan. The options depend on the type alone, so they can be chosen before there is a
 * context. The writers take the whole context and fill the document themselves; nothing comes back
 * through a return value.
 */
#include "stats/record_reports.h"

#include "stats/debut_order_report.h"
#include "stats/discipline_report.h"
#include "stats/milestones_report.h"
#include "stats/scoring_streaks_report.h"
#include "stats/season_by_season_report.h"
#include "stats/starts_report.h"
#include "stats/team_streaks_report.h"
#include "stats/win_loss_report.h"

namespace ovalbook {

ScanOptions recordScanOptions(ReportType type) {
  return type == ReportType::SeasonBySeason ? ScanOptions::playerRecord() : ScanOptions::ranked();
}

void runRecordReport(const ScanContext& context, ReportDocument& report) {
  // Set ahead of the switch, so the document knows its type before a writer adds the first line. A
  // type that falls to the default still gets its number set, but no lines.
  report.setReportType(positionOf(context.request().reportType));
  switch (context.request().reportType) {
    case ReportType::WinLossRecord:
      writeWinLossReport(context, report);
      return;
    case ReportType::SeasonBySeason:
      writeSeasonBySeasonReport(context, report);
      return;
    case ReportType::Milestones:
      writeMilestonesReport(context, report);
      return;
    case ReportType::DebutOrder:
      writeDebutOrderReport(context, report);
      return;
    case ReportType::ScoringStreaks:
      writeScoringStreaksReport(context, report);
      return;
    case ReportType::TeamStreaks:
      writeTeamStreaksReport(context, report);
      return;
    case ReportType::Discipline:
      writeDisciplineReport(context, report);
      return;
    case ReportType::StartsAndReplacements:
      writeStartsReport(context, report);
      return;
    default:
      return;
  }
}

}  // namespace ovalbook
