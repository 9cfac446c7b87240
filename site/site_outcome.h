#pragma once

#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/message.h"
#include "store/result.h"

namespace ovalbook {

// What a generation wrote, for the completion message.
struct SiteOutcome {
  std::string folder;  // ends with "/"
  std::string prefix;
  std::string homePage;
  std::vector<std::pair<std::string, std::string>> gradeHomePages;  // grade name, page
  // Every file of the site, in the order written, whether its bytes were new or the file there
  // already held them; on the disk the site's list of its files comes last.
  std::vector<std::string> files;
  bool pictures = false;  // whether any chart picture was written
  // Of those files (its list of files aside): how many were written, and how many were left as
  // they were because they already held the same bytes; and how many files of the site's last
  // generation this one no longer has and removed.
  int written = 0, unchanged = 0, removed = 0;
};

// How each file of the site is handed on, its failure's text the reason. generateSite decides
// how a file reaches the disk; the pages only name each file and its bytes.
using SiteFileWriter = std::function<Result<void>(const std::string& path, std::string_view bytes)>;

// Held while a file of the site is saved beside its name and renamed over it, so that a signal
// that ends the program waits until the file is whole or cleaned up (the command line's hold).
using SiteWriteHold = std::function<std::unique_lock<std::mutex>(const std::string& path)>;

// A file of the site that could not be written; ends the generation with its message.
struct SiteWriteFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// "Web Generation Complete. ...": how many files were written, unchanged and removed, and
// where the home page of the site and of each grade section is.
Message siteCompletionMessage(const SiteOutcome& outcome);

}  // namespace ovalbook
