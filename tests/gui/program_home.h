#pragma once

// A private home for starting the real program in a test: its own data and settings folders,
// tips at start-up turned off, drawn offscreen.

#include <QProcessEnvironment>
#include <QSettings>
#include <QString>
#include <filesystem>

#include "tests/support/database_builder.h"

namespace ovalbook::testing {

class ProgramHome {
 public:
  ProgramHome() {
    QSettings(config() + "/Ovalbook/Ovalbook.conf", QSettings::IniFormat)
        .setValue("Options/Show Tips at Startup", "0");
  }

  const std::filesystem::path& path() const { return home_.path(); }
  QString data() const { return QString::fromStdString((home_.path() / "data").string()); }
  QString config() const { return QString::fromStdString((home_.path() / "config").string()); }
  // The program's working folder under this home.
  std::filesystem::path workingFolder() const {
    return home_.path() / "data" / "Ovalbook" / "Ovalbook" / "work";
  }

  QProcessEnvironment environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", data());
    env.insert("XDG_CONFIG_HOME", config());
    return env;
  }

 private:
  TempFolder home_;
};

}  // namespace ovalbook::testing
