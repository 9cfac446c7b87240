#pragma once

#include <functional>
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
  std::vector<std::string> files;  // every file written, in the order written
  bool pictures = false;           // whether any chart picture was written
};

// How each file of the site is written: whole or not at all, and as the folder's own entry (a link
// in a file's place is replaced, never followed), as replaceFileWholeInBatch does; after the last,
// the folder is cleared of what killed saves of the files written left and flushed to the disk.
// A failure's text is the reason.
using SiteFileWriter = std::function<Result<void>(const std::string& path, std::string_view bytes)>;

// A file of the site that could not be written; ends the generation with its message.
struct SiteWriteFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// "Web Generation Complete. ...", with the home page of the site and of each grade section.
Message siteCompletionMessage(const SiteOutcome& outcome);

}  // namespace ovalbook
