#pragma once


#include "matches/match_details.h"
#include "report/report_writer.h"
#include "store/database.h"

namespace ovalbook {

// The match report of what the match window currently shows (its lists, boxes, date and the
// scorecards of its editing context), written through the writer in its current mode: the
// teams, ground, date and grade, the result, the round, referee, man of the match and comment,
// then for each side its points, its scorers by kind of score and its team list.
//
// In Html mode the page is complete at the end.
void writeMatchReport(const Database& db, const MatchDetails& match, ReportWriter& writer);

}  // namespace ovalbook
