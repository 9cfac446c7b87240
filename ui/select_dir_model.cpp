/*
 * Holds the state behind a folder chooser: the folder shown, the drive it belongs to and the last
 * folder seen on a drive. A new folder, other than the start folder, must pass canShow; it is then
 * normalised and stored in folder_, from which both the list of lines and the result of OK are
 * taken. Roots and folders are compared as plain strings with '/' between the parts.
 */
#include "ui/select_dir_model.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace ovalbook {

namespace fs = std::filesystem;

namespace {

// Resolves links, "." and ".." as far as the path exists, and falls back to a purely textual
// clean-up when the file system reports an error. "/srv/www/" becomes "/srv/www", while "/" stays.
std::string normalFolder(const std::string& text) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::path(text), ec);
  if (ec) p = fs::path(text).lexically_normal();
  std::string s = p.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

bool caseInsensitiveLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The character after the root must be '/', so "/data" contains "/data/x" but not "/database".
bool isInside(const std::string& folder, const std::string& root) {
  if (root == "/") return !folder.empty() && folder.front() == '/';
  return folder == root ||
         (folder.size() > root.size() && folder.compare(0, root.size(), root) == 0 &&
          folder[root.size()] == '/');
}

}  // namespace

SelectDirModel::SelectDirModel(std::vector<std::string> drives, std::string folderText,
                               const std::string& startFolder)
    : drives_(std::move(drives)), folderText_(std::move(folderText)) {
  // The copy is trimmed, not folderText_, because Cancel returns the text as it was given.
  std::string wanted = folderText_;
  while (!wanted.empty() && wanted.back() == ' ') wanted.pop_back();
  // The settings keep the folder with a backslash at its end; here it only separates.
  if (wanted.size() > 1 && wanted.back() == '\\') wanted.pop_back();
  if (!wanted.empty() && canShow(wanted)) {
    goTo(normalFolder(wanted));
  } else {
    if (!wanted.empty()) openingMessage_ = criticalMessage("Invalid Path");
    goTo(normalFolder(startFolder));
  }
}

bool SelectDirModel::canShow(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  // Opening it is tried too, as a directory can exist and still refuse to be read.
  fs::directory_iterator it(folder, ec);
  return !ec;
}

// The longest matching root wins: with "/" and "/mnt/usb", the folder "/mnt/usb/a" belongs to the
// second. Gives -1 when no root matches.
int SelectDirModel::driveOf(const std::string& folder) const {
  int best = -1;
  for (std::size_t i = 0; i < drives_.size(); ++i)
    if (isInside(folder, drives_[i]) &&
        (best < 0 || drives_[i].size() > drives_[static_cast<std::size_t>(best)].size()))
      best = static_cast<int>(i);
  return best;
}

void SelectDirModel::goTo(const std::string& folder) {
  folder_ = folder;
  driveChoice_ = driveOf(folder);
  if (driveChoice_ >= 0) lastFolderOfDrive_[driveChoice_] = folder;
}

std::optional<Message> SelectDirModel::chooseDrive(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= drives_.size() || index == driveChoice_)
    return std::nullopt;
  auto last = lastFolderOfDrive_.find(index);
  std::string target = last != lastFolderOfDrive_.end() && canShow(last->second)
                           ? last->second
                           : drives_[static_cast<std::size_t>(index)];
  if (!canShow(target)) return criticalMessage("Device unavailable");
  folder_ = normalFolder(target);
  // Set to the drive asked for, not through driveOf, which could name another one if normalising
  // followed a link out of this root.
  driveChoice_ = index;
  lastFolderOfDrive_[index] = folder_;
  return std::nullopt;
}

void SelectDirModel::openFolder(const std::string& path) {
  if (canShow(path)) goTo(normalFolder(path));
}

std::vector<SelectDirModel::Line> SelectDirModel::lines() const {
  std::vector<Line> result;
  std::vector<fs::path> chain;
  for (fs::path p(folder_);; p = p.parent_path()) {
    chain.push_back(p);
    if (p == p.root_path() || p.parent_path() == p || p.parent_path().empty()) break;
  }
  std::reverse(chain.begin(), chain.end());
  // For "/srv/www" the chain gives "/" at depth 0, "srv" at 1 and "www" at 2, marked current; its
  // subfolders follow at 3.
  int depth = 0;
  for (const fs::path& p : chain) {
    std::string name = p == p.root_path() ? p.string() : p.filename().string();
    result.push_back({name, p.string(), depth++, false});
  }
  result.back().current = true;

  std::vector<std::string> children;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    std::string name = it->path().filename().string();
    if (!name.empty() && name.front() != '.' && it->is_directory(typeError))
      children.push_back(name);
  }
  std::sort(children.begin(), children.end(), caseInsensitiveLess);
  for (const std::string& name : children)
    result.push_back({name, (fs::path(folder_) / name).string(), depth, false});
  return result;
}

}  // namespace ovalbook
