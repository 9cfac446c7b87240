#pragma once

#include <optional>
#include <vector>

#include "report/report_document.h"
#include "stats/scan_context.h"
#include "store/message.h"
#include "store/result.h"

namespace ovalbook {

// The reports about teams, types 18 to 23: best game scores and margins, the match result
// list, each team's results against each opponent, and a grade's competition table. Fails
// with the message that stops the run ("Select a Grade first"), in which case nothing was
// written.
Result<void> runTeamReport(const ScanContext& context, ReportDocument& report);

// The teams a team list reports on: those of the chosen club or the chosen team, less freed
// ones; element t for team record t.
std::vector<bool> reportedTeams(const ScanContext& context);

// Type 21: every match that passes the filters, in date order, with its winner.
void writeMatchResultList(const ScanContext& context, ReportDocument& report);
// Type 22: each team's wins, draws, losses and matches without result against each opponent.
void writeTeamSummary(const ScanContext& context, ReportDocument& report);
// Type 23: the competition table of the chosen grade; the caller has checked a grade is chosen.
void writeCompetitionTable(const ScanContext& context, ReportDocument& report);

}  // namespace ovalbook
