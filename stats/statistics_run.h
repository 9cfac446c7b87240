#pragma once

#include <functional>
#include <optional>

#include "report/report_writer.h"
#include "stats/report_request.h"
#include "store/database.h"
#include "store/message.h"

namespace ovalbook {

// Progress from 0 to 100 during a run; 0 again at its end.
using ProgressSink = std::function<void(int)>;

// "Generate!": runs the requested report into the writer in its current mode. Returns the
// message that stopped the run ("Select a player first", ...), in which case nothing was
// written, or nothing when the report was written. Reads the database; writes nothing to it.
std::optional<Message> runStatistics(const Database& db, const ReportRequest& request,
                                     ReportWriter& writer, const ProgressSink& progress = {});

// Whether a run of the report type reads the scorecards (every report but the captains' and
// the two match lists does).
bool statisticsReadsScorecards(int reportType);

}  // namespace ovalbook
