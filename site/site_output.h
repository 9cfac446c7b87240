#pragma once

#include <functional>
#include <string>

#include "site/site_outcome.h"
#include "site/site_request.h"
#include "stats/run_control.h"
#include "store/database.h"
#include "store/result.h"

namespace ovalbook {

// How generateSiteOnDisk puts the site into its folder (site/site_disk_writer.h).
struct SiteDiskOptions {
  // An empty private folder (ending with "/") that the files which change are written into and
  // moved from once all are written; "" writes them into the folder itself.
  std::string staging;
  // Held around each save of a file beside its name.
  SiteWriteHold hold;
  // Called once every file is written, before a staged site moves into its folder; what it
  // throws stops the generation there, leaving the folder as it was.
  std::function<void()> beforeMove;
};

// Writes a static web site of the database into the request's destination folder, named by the
// HTML settings' file prefix and dressed by their page settings: a home page linking everything,
// and as the request's parts choose, players with a page each (and their charts when a chart writer
// is given), match results with a page per match, the ladder of the chosen grade, the points
// tables, the youngest players and a section per grade; then the sitemap (site/sitemap.h) and,
// with the match pages, the feed of results (site/results_feed.h). The request's filters apply
// to every page.
//
// Files are only ever written, each whole, inside that folder. A second generation writes only
// the files whose bytes changed, and removes the files of the last generation that this one no
// longer has (the pages of freed records), named by the list of its files it keeps in the
// folder; nothing else there is deleted but what a killed generation's saves of those same files
// left. The same database and request give the same bytes. Returns the message that stopped it
// (a setting that cannot be used, a file that could not be written), or what was written.
Result<SiteOutcome> generateSiteOnDisk(Database& db, const SiteRequest& request,
                                       const ProgressSink& progress,
                                       const SiteDiskOptions& options);

// The same onto the disk when no writer is given. A writer given is handed every file of the
// site instead (pages, sitemap and feed) and keeps them where it will: no list is kept, nothing
// is removed, and every file counts as written.
Result<SiteOutcome> generateSite(Database& db, const SiteRequest& request,
                                 const ProgressSink& progress = {},
                                 const SiteFileWriter& writeFile = {});

}  // namespace ovalbook
