/*
 * Keeps the list of paths free of empties and repeats by sending stored entries and new ones alike
 * through remember. Choosing tests the file with the caller's function and drops the entry if it
 * is gone, so indices taken before a choice may then be stale.
 */
#include "store/recent_databases.h"

#include <algorithm>

#include "store/text_conversion.h"

namespace ovalbook {

RecentDatabases::RecentDatabases(const std::vector<std::string>& stored) {
  // Oldest first, so that each remembered path ends on top in the stored order.
  for (auto it = stored.rbegin(); it != stored.rend(); ++it) remember(*it);
}

void RecentDatabases::remember(const std::string& path) {
  if (path.empty()) return;
  // Taking out the old entry first means that moving the fourth of eight to the top pushes none
  // off the end.
  paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > kLimit) paths_.resize(kLimit);
}

RecentDatabases::Choice RecentDatabases::choose(
    std::size_t index, const std::function<bool(const std::string&)>& exists) {
  if (index >= paths_.size()) return {};
  // A copy, because after the erase below a reference would no longer name this path.
  const std::string path = paths_[index];
  if (exists(path)) return {path, std::nullopt};
  paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(index));
  return {std::nullopt, missingMessage(path)};
}

namespace {

// An ampersand in a file name is a letter, not a key.
std::string menuLetters(const std::string& text) {
  std::string shown;
  for (char c : text) shown += c == '&' ? std::string("&&") : std::string(1, c);
  return shown;
}

}  // namespace

std::string RecentDatabases::menuText(std::size_t index) const {
  const std::string& path = paths_.at(index);
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "&" + std::to_string(index + 1) + " " + menuLetters(path);
  // For "/club.obd" the slash is at 0 and the folder is "/", not an empty string.
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  return "&" + std::to_string(index + 1) + " " + menuLetters(path.substr(slash + 1)) + "  (" +
         menuLetters(folder) + ")";
}

Message RecentDatabases::missingMessage(const std::string& path) {
  return warningMessage("The database \"" + singleByteFromUtf8(path) +
                        "\" is no longer there. It has been taken off the Recent Databases "
                        "list.");
}

}  // namespace ovalbook
