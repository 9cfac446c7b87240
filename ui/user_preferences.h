#pragma once

namespace ovalbook {

class Platform;

// The two values remembered per user rather than per database: the rugby code chosen in the
// main window and whether the tip of the day is shown at start-up.
class UserPreferences {
 public:
  explicit UserPreferences(Platform& platform) : platform_(platform) {}

  // "Mode"/"Code": "True" for Rugby League; anything else, or nothing, is Rugby Union.
  bool leagueMode() const;
  void setLeagueMode(bool league);

  // "Options"/"Show Tips at Startup": "1" or "0"; shown unless its value reads as 0.
  bool showTips() const;
  void setShowTips(bool show);

 private:
  Platform& platform_;
};

}  // namespace ovalbook
