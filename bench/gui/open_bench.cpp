// Times opening a database as a user does at start-up: "ovalbook DATABASE" from the program's
// start until the main window with the database open is on the screen (offscreen: shown and
// its events processed). Run it as a whole process to count the start of Qt as well.
//   ovalbook_open_bench DATABASE
// Prints the milliseconds from the start of main, and from the window's construction.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "app/main_window.h"
#include "bench/gui/silent_platform.h"
#include "store/database.h"

using namespace ovalbook;

int main(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: ovalbook_open_bench DATABASE\n");
    return 1;
  }
  QTemporaryDir work;
  Database db(work.filePath(QStringLiteral("work")).toStdString());
  db.locksItsFile = true;  // as the program does
  SilentPlatform platform;
  platform.writeSetting(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"),
                        QStringLiteral("0"));

  QElapsedTimer sinceWindow;
  sinceWindow.start();
  {
    MainWindow window(db, platform);
    window.startUp(QString::fromLocal8Bit(argv[1]));
    QApplication::processEvents();
    const double fromWindow = static_cast<double>(sinceWindow.nsecsElapsed()) / 1e6;
    const double fromStart = static_cast<double>(sinceStart.nsecsElapsed()) / 1e6;
    if (db.databasePath.empty()) {
      std::fprintf(stderr, "could not open %s\n", argv[1]);
      return 1;
    }
    std::printf("%-34s %9.1f ms\n", "main window open, from main", fromStart);
    std::printf("%-34s %9.1f ms\n", "main window open, from the window", fromWindow);
  }
  db.discardAll();
  return 0;
}
