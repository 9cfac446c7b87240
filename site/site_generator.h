#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "site/chart_image_writer.h"
#include "site/site_request.h"
#include "stats/statistics_run.h"
#include "store/database.h"
#include "store/message.h"
#include "store/result.h"
#include "store/safe_file.h"

namespace ovalbook {

// What a generation wrote, for the completion message.
struct SiteOutcome {
  std::string folder;  // ends with "/"
  std::string prefix;
  std::string homePage;
  std::vector<std::pair<std::string, std::string>> gradeHomePages;  // grade name, page
  std::vector<std::string> files;  // every file written, in the order written
  bool pictures = false;           // whether any chart picture was written
};

// How each file of the site is written: whole or not at all, and as the folder's own entry (a link
// in a file's place is replaced, never followed), as replaceFileWholeInBatch does; after the last,
// the folder is cleared of what killed saves of the files written left and flushed to the disk.
// A failure's text is the reason.
using SiteFileWriter = std::function<Result<void>(const std::string& path, std::string_view bytes)>;

// Chart pictures: Small is the chart window's saved picture, Large half as big again.
inline constexpr int kLargeChartWidth = 750;
inline constexpr int kLargeChartHeight = 450;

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
