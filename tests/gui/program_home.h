#pragma once

// A private home for starting the real program in a test: its own home, data, settings, cache
// and runtime folders and, where asked for, its own temporary folder; tips at start-up turned
// off, drawn offscreen.

#include <QProcessEnvironment>
#include <QSettings>
#include <QString>
#include <filesystem>

#include "tests/support/database_builder.h"

namespace ovalbook::testing {

class ProgramHome {
 public:
  ProgramHome() {
    for (const char* folder : {"home", "tmp", "cache", "runtime"})
      std::filesystem::create_directories(home_.path() / folder);
    // Qt uses a runtime folder only when no one else may enter it.
    std::filesystem::permissions(home_.path() / "runtime", std::filesystem::perms::owner_all);
    QSettings(config() + "/Ovalbook/Ovalbook.conf", QSettings::IniFormat)
        .setValue("Options/Show Tips at Startup", "0");
  }

  const std::filesystem::path& path() const { return home_.path(); }
  QString data() const { return folder("data"); }
  QString config() const { return folder("config"); }
  // The program's working folder under this home.
  std::filesystem::path workingFolder() const {
    return home_.path() / "data" / "Ovalbook" / "Ovalbook" / "work";
  }
  // The temporary folder the program is given: whatever it leaves there shows.
  std::filesystem::path temporaryFolder() const { return home_.path() / "tmp"; }

  // The temporary folder stays the test's own: the program's single-instance socket lives
  // there, where a test that looks for it finds it.
  QProcessEnvironment environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", folder("home"));
    env.insert("XDG_DATA_HOME", data());
    env.insert("XDG_CONFIG_HOME", config());
    env.insert("XDG_CACHE_HOME", folder("cache"));
    env.insert("XDG_RUNTIME_DIR", folder("runtime"));
    return env;
  }
  // The same with a temporary folder of its own (temporaryFolder()).
  QProcessEnvironment environmentWithOwnTemporaryFolder() const {
    QProcessEnvironment env = environment();
    env.insert("TMPDIR", folder("tmp"));
    return env;
  }

 private:
  QString folder(const char* name) const {
    return QString::fromStdString((home_.path() / name).string());
  }

  TempFolder home_;
};

}  // namespace ovalbook::testing
