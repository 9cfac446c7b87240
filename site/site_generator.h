#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "site/site_outcome.h"
#include "site/site_request.h"
#include "stats/statistics_run.h"
#include "store/database.h"
#include "store/message.h"
#include "store/result.h"
#include "store/safe_file.h"

namespace ovalbook {

// Chart pictures: Small is the chart window's saved picture, Large half as big again.
inline constexpr int kLargeChartWidth = 750;
inline constexpr int kLargeChartHeight = 450;

// Writes the pages of the site into the outcome's folder through the writer, adding each file
// written to the outcome; throws SiteWriteFailure at a file that could not be written. The
// outcome's folder and prefix are set and checked by the caller (generateSite).
void writeSitePages(Database& db, const SiteRequest& request, const ProgressSink& progress,
                    const SiteFileWriter& writeFile, SiteOutcome& outcome);

}  // namespace ovalbook
