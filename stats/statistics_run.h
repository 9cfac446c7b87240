#pragma once

#include "report/report_document.h"
#include "stats/report_request.h"
#include "stats/run_control.h"
#include "store/database.h"
#include "store/message.h"
#include "store/result.h"

namespace ovalbook {

// Why a report is run: to be shown ("Generate!"), or again for a save after the statistics
// window changed. A save goes ahead without the points check: the report was shown once.
enum class RunPurpose { Show, Save };

// Runs the requested report into the document, with the database's page settings. Fails with
// the message that stopped the run ("Select a player first", ...), in which case nothing was
// written. Reads the database; writes nothing to it.
Result<void> runStatistics(const Database& db, const ReportRequest& request, ReportDocument& report,
                           const ProgressSink& progress = {},
                           RunPurpose purpose = RunPurpose::Show);

// The same run, as the statistics window makes it on a thread of its own: the control takes
// its progress and may stop it. A cancelled run ends Cancelled with the document emptied. A
// working file that cannot be read ends it with the message that says so.
Result<RunEnd> runStatistics(const Database& db, const ReportRequest& request,
                             ReportDocument& report, RunControl& control,
                             RunPurpose purpose = RunPurpose::Show);

}  // namespace ovalbook
