#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/message.h"

namespace ovalbook {

// "Select Destination Directory": a drive list and a folder list showing the current folder's
// ancestors and its subfolders. Plain file names in, plain file names out; no toolkit.
class SelectDirModel {
 public:
  struct Line {
    std::string name;
    std::string path;
    int depth = 0;
    bool current = false;
    bool operator==(const Line&) const = default;
  };

  // drives: the roots the user may choose among (on this system, mounted file systems).
  // folderText: the destination folder as the settings hold it, perhaps ending with the
  // backslash they add; startFolder: where to go when that folder cannot be shown.
  SelectDirModel(std::vector<std::string> drives, std::string folderText,
                 const std::string& startFolder);

  // "Invalid Path" when the given folder could not be shown.
  const std::optional<Message>& openingMessage() const { return openingMessage_; }

  const std::vector<std::string>& drives() const { return drives_; }
  int driveChoice() const { return driveChoice_; }
  // Shows the drive's last folder (its root at first); "Device unavailable" when it cannot be
  // read, and the folder list stays where it was.
  std::optional<Message> chooseDrive(int index);

  // A double click on a line of the folder list.
  void openFolder(const std::string& path);
  const std::string& folder() const { return folder_; }
  std::vector<Line> lines() const;

  // OK returns the folder shown; Cancel the folder as it was given.
  std::string result(bool ok) const { return ok ? folder_ : folderText_; }

  static bool canShow(const std::string& folder);

 private:
  int driveOf(const std::string& folder) const;
  void goTo(const std::string& folder);

  std::vector<std::string> drives_;
  std::string folderText_;
  std::string folder_;
  int driveChoice_ = -1;
  std::map<int, std::string> lastFolderOfDrive_;
  std::optional<Message> openingMessage_;
};

}  // namespace ovalbook
