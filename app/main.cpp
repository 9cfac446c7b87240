// Ovalbook: statistics for rugby league and rugby union clubs.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <memory>

#include "app/command_line.h"
#include "app/crash_recovery.h"
#include "app/main_window.h"
#include "app/recovery_keeper.h"
#include "app/single_instance.h"
#include "app/termination_signals.h"
#include "store/database.h"
#include "store/store_error.h"
#include "ui/logo.h"
#include "ui/qt_platform.h"

using namespace ovalbook;

namespace {

// The working files live in the user's own data folder: the program's folder may be shared
// or read-only.
QString workingFolder() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  return QDir(base).filePath(QStringLiteral("work"));
}

void nameTheProgram() {
  QCoreApplication::setOrganizationName(QStringLiteral("Ovalbook"));
  QCoreApplication::setApplicationName(QStringLiteral("Ovalbook"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));
}

}  // namespace

int main(int argc, char* argv[]) {
  if (asksOnlyForHelpOrVersion(argc, argv)) {
    QCoreApplication terminal(argc, argv);
    nameTheProgram();
    parseCommandLine(terminal);  // prints the answer and ends the program
  }
  QApplication app(argc, argv);
  // Ended from outside (logging out, kill, Ctrl+C): leave the event loops. Changes not yet
  // saved stay in the working files with their journal, as a crash leaves them, so that the
  // next start offers them back; with nothing unsaved the working files go as on a normal
  // close. Taken from the start, a signal waits in the pipe until the first event loop runs.
  TerminationSignals termination;
  bool ending = false;
  QObject::connect(&termination, &TerminationSignals::terminationRequested, &app, [&ending] {
    ending = true;
    QCoreApplication::exit(0);
  });
  nameTheProgram();
  // Answered before anything else starts: "ovalbook --help" is not a database name.
  const std::optional<QString> database = parseCommandLine(app);
  QApplication::setWindowIcon(ovalbookIcon());

  // Only one copy works on the working files: a later copy hands over to the running one.
  QString folder = workingFolder();
  SingleInstance instance(SingleInstance::serverNameFor(folder));
  const QString handedPath = database ? QFileInfo(*database).absoluteFilePath() : QString();
  if (instance.handOverToRunningCopy(0, handedPath)) return 0;

  std::unique_ptr<Database> db;
  try {
    db = std::make_unique<Database>(QDir::toNativeSeparators(folder).toStdString());
  } catch (const StoreError& e) {
    // Another copy holds the folder but was not answering yet: it may still be starting.
    if (instance.handOverToRunningCopy(3000, handedPath)) return 0;
    QMessageBox::critical(nullptr, QStringLiteral("Ovalbook"), QString::fromLocal8Bit(e.what()));
    return 1;
  }
  instance.listen();
  db->locksItsFile = true;

  QtPlatform platform;
  // Asked before anything replaces the working files a run that did not close left.
  const RecoveryChoice recovery = offerRecovery(*db, platform);
  if (ending) return 0;  // ended while asking: the files wait for the next start
  if (recovery == RecoveryChoice::Discarded) db->discardAll();
  MainWindow window(*db, platform);
  QObject::connect(&instance, &SingleInstance::activationRequested, &window,
                   &MainWindow::bringToFront);
  QObject::connect(&instance, &SingleInstance::openRequested, &window,
                   &MainWindow::openFromAnotherStart);
  if (recovery == RecoveryChoice::Recovered)
    window.startUpRecovered();
  else
    window.startUp(database);
  // What a crash would lose beyond the working files is kept beside them as it changes.
  RecoveryKeeper keeper(*db);
  // A signal while a start-up dialog showed ended that dialog's loop, and every loop opened
  // after it returns at once; the main loop would start afresh, so it is not entered.
  int result = ending ? 0 : app.exec();
  if (ending && window.model().leavesUnsavedChanges()) {
    keeper.keepNow();  // the journal as the run ends, not as of the keeper's last look
    return result;
  }
  db->discardAll();
  return result;
}
