#pragma once

#include <functional>

#include "report/report_document.h"
#include "stats/report_request.h"
#include "store/database.h"
#include "store/message.h"
#include "store/result.h"

namespace ovalbook {

// Progress from 0 to 100 during a run; 0 again at its end.
using ProgressSink = std::function<void(int)>;

// Why a report is run: to be shown ("Generate!"), or again for a save after the statistics
// window changed. A save goes ahead without the points check: the report was shown once.
enum class RunPurpose { Show, Save };

// Runs the requested report into the document, with the database's page settings. Fails with
// the message that stopped the run ("Select a player first", ...), in which case nothing was
// written. Reads the database; writes nothing to it.
Result<void> runStatistics(const Database& db, const ReportRequest& request,
                           ReportDocument& report, const ProgressSink& progress = {},
                           RunPurpose purpose = RunPurpose::Show);

}  // namespace ovalbook
