#include "site/site_output.h"

#include <optional>
#include <string>
#include <utility>

#include "site/site_generator.h"
#include "site/site_names.h"

namespace ovalbook {

Result<SiteOutcome> generateSite(Database& db, const SiteRequest& request, ChartImageWriter* charts,
                                 const ProgressSink& progress, const SiteFileWriter& writeFile) {
  SiteOutcome outcome;
  Result<std::string> prefix = checkSitePrefix(db.header);
  if (!prefix) return prefix.failure();
  Result<std::string> folder = checkSiteFolder(request.destination);
  if (!folder) return folder.failure();
  outcome.prefix = std::move(prefix).value();
  outcome.folder = std::move(folder).value();
  std::optional<std::string> failure;
  try {
    writeSitePages(db, request, charts, progress, writeFile, outcome);
  } catch (const SiteWriteFailure& e) {
    failure = e.what();
  }
  // Only the names this run wrote are known to be the site's: what killed saves of them left
  // goes, and any other file of the folder stays, whatever it is called.
  removeAbandonedSaves(outcome.folder, outcome.files);
  if (!failure) {
    if (const Result<void> synced = syncBatch(outcome.folder); !synced)
      failure = "The web pages in " + outcome.folder +
                " could not be written to the disk: " + synced.failure().text;
  }
  if (failure) {
    if (progress) progress(0);
    return criticalMessage(*failure);
  }
  return outcome;
}

}  // namespace ovalbook
