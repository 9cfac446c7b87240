/*
 * Runs a generation from the checked settings to the final counts. Prefix and folder are checked
 * before anything is written, then the pages and after them the index files go through one writer,
 * with the outcome gathering their names. A file that fails is thrown as SiteWriteFailure, caught
 * in one place and turned into a message. On the disk route the files then have to be moved in and
 * finished, in that order, before the outcome is returned, while a writer supplied by the caller
 * ends the work once the last file is handed over.
 */
#include "site/site_output.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "site/results_feed.h"
#include "site/site_disk_writer.h"
#include "site/site_generator.h"
#include "site/site_names.h"
#include "site/site_xml.h"
#include "site/sitemap.h"

namespace ovalbook {

namespace {

// The files that say what the pages are, for search engines and feed readers, after the pages.
void writeIndexFiles(const Database& db, const SiteRequest& request,
                     const SiteFileWriter& writeFile, SiteOutcome& outcome) {
  // A name joins outcome.files after its write has succeeded, so the list never holds the file
  // that failed.
  auto write = [&](const std::string& name, std::string_view bytes) {
    const std::string path = outcome.folder + name;
    if (const Result<void> written = writeFile(path, bytes); !written)
      throw SiteWriteFailure("The file " + path +
                             " could not be written: " + written.failure().text);
    outcome.files.push_back(name);
  };
  const std::string address = siteAddress(db.header, outcome.homePage);
  // The call runs once, before the loop adds names of its own, so it is given just the files
  // written by writeSitePages.
  for (const auto& [name, bytes] : sitemapFiles(outcome.files, outcome.homePage, address))
    write(name, bytes);
  if (request.pages.matches) {
    // The names are copied into a set, so that looking up a page does not mean searching the whole
    // list.
    const std::unordered_set<std::string> pages(outcome.files.begin(), outcome.files.end());
    write("feed.xml", resultsFeed(db, SiteNames(outcome.prefix), pages, address));
  }
}

// The checked prefix and folder of the site, or the message that refuses them.
Result<SiteOutcome> checkedOutcome(const Database& db, const SiteRequest& request) {
  SiteOutcome outcome;
  Result<std::string> prefix = checkSitePrefix(db.header);
  if (!prefix) return prefix.failure();
  Result<std::string> folder = checkSiteFolder(request.destination);
  if (!folder) return folder.failure();
  // Moving the whole Result lets value() hand over its string without a copy.
  outcome.prefix = std::move(prefix).value();
  outcome.folder = std::move(folder).value();
  return outcome;
}

// Every file of the site through the writer; the text of the failure that stopped it.
std::optional<std::string> writeSiteFiles(Database& db, const SiteRequest& request,
                                          const ProgressSink& progress,
                                          const SiteFileWriter& writeFile, SiteOutcome& outcome) {
  // Other exceptions are not caught here and pass on to the caller.
  try {
    writeSitePages(db, request, progress, writeFile, outcome);
    writeIndexFiles(db, request, writeFile, outcome);
  } catch (const SiteWriteFailure& e) {
    return e.what();
  }
  return std::nullopt;
}

Result<SiteOutcome> stopped(const std::string& failure, const ProgressSink& progress) {
  // Progress goes back to 0 on a failure; the sink may be empty, and calling an empty
  // std::function would throw.
  if (progress) progress(0);
  return criticalMessage(failure);
}

}  // namespace

Result<SiteOutcome> generateSiteOnDisk(Database& db, const SiteRequest& request,
                                       const ProgressSink& progress,
                                       const SiteDiskOptions& options) {
  Result<SiteOutcome> checked = checkedOutcome(db, request);
  if (!checked) return checked;
  SiteOutcome outcome = std::move(checked).value();
  SiteDiskWriter disk(outcome.folder, outcome.prefix, options.staging, options.hold);
  // The lambda holds disk by reference, so this writer must not be used after the function
  // returns.
  const SiteFileWriter writeFile = [&disk](const std::string& path, std::string_view bytes) {
    return disk.write(path, bytes);
  };
  if (const std::optional<std::string> failure =
          writeSiteFiles(db, request, progress, writeFile, outcome)) {
    // The outcome holds the names written up to the failure, and these are passed on so that the
    // writer can give the attempt up.
    disk.abandon(outcome.files);
    return stopped(*failure, progress);
  }
  // This hook runs when all files have gone through the writer and none has yet been moved by
  // moveIn; after a failed write it is not called.
  if (options.beforeMove) options.beforeMove();
  // An empty string from moveIn means success, and other text is the reason for the failure.
  if (const std::string failure = disk.moveIn(); !failure.empty())
    return stopped("The web pages could not be moved into " + outcome.folder + ": " + failure,
                   progress);
  // The complete list of names is passed on once the move has succeeded, so a stopped generation
  // never gets this far.
  if (const Result<void> finished = disk.finish(outcome.files); !finished)
    return stopped("The web pages in " + outcome.folder +
                       " could not be written to the disk: " + finished.failure().text,
                   progress);
  // The counts are taken after finish, when the writer has no more work to do.
  outcome.written = disk.written();
  outcome.unchanged = disk.unchanged();
  outcome.removed = disk.removed();
  return outcome;
}

Result<SiteOutcome> generateSite(Database& db, const SiteRequest& request,
                                 const ProgressSink& progress, const SiteFileWriter& writeFile) {
  // Without a writer of the caller's the site goes to the disk with default options, and that
  // route makes its own checks.
  if (!writeFile) return generateSiteOnDisk(db, request, progress, {});
  Result<SiteOutcome> checked = checkedOutcome(db, request);
  if (!checked) return checked;
  SiteOutcome outcome = std::move(checked).value();
  if (const std::optional<std::string> failure =
          writeSiteFiles(db, request, progress, writeFile, outcome))
    return stopped(*failure, progress);
  // Each file handed to the caller's writer counts as written. The unchanged and removed counts
  // stay 0, as nothing here compares or deletes files.
  outcome.written = static_cast<int>(outcome.files.size());
  return outcome;
}

}  // namespace ovalbook
