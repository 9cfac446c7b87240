#pragma once

#include <string>

#include "matches/match_report_data.h"
#include "report/report_document.h"
#include "store/database.h"
#include "store/result.h"

namespace ovalbook {

// The match report of one match, dated today (a dateText), as the match window's "Report" and
// the report viewer's saves of it ask for it. A working file that cannot be read gives the
// message that says so.
Result<ReportDocument> matchReportDocument(const Database& db, const MatchReportData& match,
                                           const std::string& today);

}  // namespace ovalbook
