#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "site/site_outcome.h"
#include "store/result.h"

namespace ovalbook {

// How the files of a site reach its folder. The folder is read once at the start; then each
// file is written only when its bytes differ from the file there:
// - a name where nothing is yet gets its file made whole and unnamed, then linked in under its
//   name, so that no temporary name, rename, stat, umask or chmod is needed per file, and a
//   generation killed part way leaves nothing half-written (where the file system cannot make
//   an unnamed file, the file is saved beside its name and renamed, as below);
// - a file there with the same bytes is left as it is ("unchanged");
// - any other is replaced whole: saved beside its name and renamed over it, keeping its mode,
//   so that a reader sees the old file or the new one, never part; a link in a file's place is
//   replaced, never followed, and a folder, device or pipe there is refused.
// Staged, the files that change go into a private staging folder instead, to be moved into
// the folder only by moveIn, once every one is written.
// After the last file, finish removes the files of the last generation's list
// (site/site_manifest.h) that this one did not write, writes the new list, and flushes it all
// to the disk.
class SiteDiskWriter {
 public:
  // folder and staging end with "/"; staging "" writes into the folder itself. hold, when
  // given, is held around each save beside a name.
  SiteDiskWriter(std::string folder, std::string_view prefix, std::string staging = {},
                 SiteWriteHold hold = {});
  ~SiteDiskWriter();
  SiteDiskWriter(const SiteDiskWriter&) = delete;
  SiteDiskWriter& operator=(const SiteDiskWriter&) = delete;

  // One file of the site: path is the folder followed by the file's name. The failure's text
  // is the reason.
  Result<void> write(const std::string& path, std::string_view bytes);
  // Moves the files that a staged generation wrote into the folder; the reason it could not, or
  // "". A folder in a file's place was refused as the file was written.
  std::string moveIn();
  // The end of a generation that wrote files (every file of the site, in order): the files of
  // the last list not among them are removed, the list is written (its name then ends files),
  // and what changed is flushed to the disk. The failure's text is the reason.
  Result<void> finish(std::vector<std::string>& files);
  // The end of one that stopped: only what killed saves of its files left is removed.
  void abandon(const std::vector<std::string>& files);

  int written() const { return written_; }
  int unchanged() const { return unchanged_; }
  int removed() const { return removed_; }

 private:
  enum class Made { Linked, NameTaken, CannotLink };
  enum class Found { Same, Differs };

  void readFolder();
  Result<void> place(const std::string& name, std::string_view bytes);
  Result<Made> makeUnnamed(const std::string& name, std::string_view bytes);
  Found compare(const std::string& name, std::string_view bytes);
  Result<void> replace(const std::string& name, std::string_view bytes);
  Result<void> stage(const std::string& name, std::string_view bytes);
  void removeLeftovers(const std::vector<std::string>& files);

  std::string folder_;
  std::string manifest_;
  std::string staging_;
  SiteWriteHold hold_;
  int folderFd_ = -1;
  int stagingFd_ = -1;
  bool unnamedFiles_ = true;  // until the file system says it cannot make them
  bool leftoversSeen_ = false;
  std::unordered_set<std::string> present_;  // the folder's names when the generation began
  std::vector<std::string> lastList_;
  std::vector<std::string> staged_;
  std::unordered_set<std::string> stagedNames_;
  std::string buffer_;
  int written_ = 0, unchanged_ = 0, removed_ = 0;
};

}  // namespace ovalbook
