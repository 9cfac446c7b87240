#pragma once

// A main window started on a database file, as most user paths begin: its working files in a
// folder of its own, and the tips at start-up turned off, as a user who has seen them.

#include <QString>
#include <string>

#include "app/main_window.h"
#include "store/database.h"
#include "tests/gui/fake_platform.h"
#include "tests/support/database_builder.h"

namespace ovalbook::testing {

inline FakePlatform& withoutTips(FakePlatform& platform) {
  platform.settings["Options/Show Tips at Startup"] = "0";
  return platform;
}

struct OpenedWindow {
  explicit OpenedWindow(const std::string& path) { window.startUp(QString::fromStdString(path)); }

  TempFolder folder;
  Database db{folder.path() / "work"};
  FakePlatform platform;
  MainWindow window{db, withoutTips(platform)};
};

}  // namespace ovalbook::testing
