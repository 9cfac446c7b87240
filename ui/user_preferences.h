#pragma once

#include <string>
#include <vector>

namespace ovalbook {

class Platform;

// The values remembered per user rather than per database: the rugby code chosen in the main
// window, whether the tip of the day is shown at start-up, whether saves keep a backup and
// the recent databases.
class UserPreferences {
 public:
  explicit UserPreferences(Platform& platform) : platform_(platform) {}

  // "Mode"/"Code": "True" for Rugby League; anything else, or nothing, is Rugby Union.
  bool leagueMode() const;
  void setLeagueMode(bool league);

  // "Options"/"Show Tips at Startup": "1" or "0"; shown unless its value reads as 0.
  bool showTips() const;
  void setShowTips(bool show);

  // "Options"/"Keep Backup": "1" or "0"; a save keeps the file it replaces as NAME.bak unless
  // its value reads as 0.
  bool keepBackup() const;
  void setKeepBackup(bool keep);

  // "Recent Databases"/"File1" to "File8": paths, newest first; an empty value ends the list.
  std::vector<std::string> recentDatabases() const;
  void setRecentDatabases(const std::vector<std::string>& paths);

 private:
  Platform& platform_;
};

}  // namespace ovalbook
