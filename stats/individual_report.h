#pragma once

#include <string>

#include "report/report_writer.h"
#include "stats/report_request.h"
#include "store/database.h"

namespace ovalbook {

// The filter heading under every statistics report's title: grade, subject (team, else club),
// opposing club, ground and the date range, each piece only when its filter is set. Texts come
// from the chosen list entries in the request; dates are yyyymmdd keys, left out when either
// is empty.
std::string GenHead(const ReportRequest& request, int grade, int team, int club, int opposingClub,
                    int ground, const std::string& firstKey, const std::string& lastKey);

// Report type 0: one player's career over the matches that pass the request's filters, written
// through the writer in its current mode. The caller has checked that a player is chosen.
void ProcessINN(const Database& db, const ReportRequest& request, ReportWriter& writer);

}  // namespace ovalbook
