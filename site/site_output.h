#pragma once

#include "site/chart_image_writer.h"
#include "site/site_outcome.h"
#include "site/site_request.h"
#include "stats/run_control.h"
#include "store/database.h"
#include "store/result.h"
#include "store/safe_file.h"

namespace ovalbook {

// Writes a static web site of the database into the request's destination folder, named by the
// HTML settings' file prefix and dressed by their page settings: a home page linking everything,
// and as the request's parts choose, players with a page each (and their charts when a chart writer
// is given), match results with a page per match, the ladder of the chosen grade, the points
// tables, the youngest players and a section per grade. The request's filters apply to every page.
//
// Files are only ever written, each whole, inside that folder; nothing there is deleted but what
// a killed generation's saves of those same files left. The same database and request give the
// same bytes. Returns the message that stopped it (a setting that cannot be used, a file that
// could not be written), or what was written.
Result<SiteOutcome> generateSite(Database& db, const SiteRequest& request, ChartImageWriter* charts,
                                 const ProgressSink& progress = {},
                                 const SiteFileWriter& writeFile = replaceFileWholeInBatch);

// "Web Generation Complete. ...", with the home page of the site and of each grade section.
Message siteCompletionMessage(const SiteOutcome& outcome);

}  // namespace ovalbook
