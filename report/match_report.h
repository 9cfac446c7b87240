#pragma once

#include "matches/match_report_data.h"
#include "report/report_document.h"
#include "store/database.h"

namespace ovalbook {

// The match report of one match, written into the report with the database's page settings: the
// teams, ground, date and grade, the result, the round, referee, man of the match and comment, then
// for each side its points, its scorers by kind of score and its team list. The scorers and team
// lists are read from the sides' scorecards; a side's penalty tries count in its points and are
// listed with its tries, and the team list marks each player's role and cards where the card
// records them. A walkover shows its fixed score and neither scorers nor teams. The caller sets
// the date of the page foot.
void writeMatchReport(const Database& db, const MatchReportData& match, ReportDocument& report);

}  // namespace ovalbook
