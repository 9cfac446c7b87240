// A program killed outright (SIGKILL) leaves its unsaved work in its working folder; the next
// start offers it back, and a second copy started meanwhile never takes those files.
//
// The program that is killed is this test run again as a child: the main window over the
// working folder, changed through the settings dialog as a user would, keeping its journal as
// the desktop program does. Killing it is real; the next start is the program's own start-up
// step, answered for the user.

#include "app/crash_recovery.h"

#include <signal.h>

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "app/main_window.h"
#include "app/recovery_keeper.h"
#include "store/database.h"
#include "store/database_file.h"
#include "store/recovery_journal.h"
#include "store/store_error.h"
#include "tests/gui/controls.h"
#include "tests/gui/fake_platform.h"
#include "tests/gui/program_home.h"
#include "ui/platform_prompter.h"

using namespace ovalbook;
using ovalbook::testing::child;
using ovalbook::testing::FakePlatform;
using ovalbook::testing::ProgramHome;
using ovalbook::testing::whenModalOpens;

namespace {

constexpr const char* kChangedTitle = "Changed by hand";
constexpr const char* kChildMode = "--run-the-program";

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The child: opens the database, retitles it in the settings dialog, says so and runs until
// it is killed.
int runTheProgram(int argc, char** argv) {
  QApplication app(argc, argv);
  Database db{std::filesystem::path(argv[2])};
  FakePlatform platform;
  platform.settings["Options/Show Tips at Startup"] = "0";
  MainWindow window(db, platform);
  window.startUp(QString::fromLocal8Bit(argv[3]));
  RecoveryKeeper keeper(db);
  whenModalOpens([](QWidget* modal) {
    if (!modal) return;
    auto* title = child<QLineEdit>(modal, "Text1");
    title->selectAll();
    QTest::keyClicks(title, kChangedTitle);
    QTest::mouseClick(child<QPushButton>(modal, "cmdOK"), Qt::LeftButton);
  });
  QTest::mouseClick(child<QPushButton>(&window, "Command9"), Qt::LeftButton);
  std::cout << (db.databaseModified ? "modified-yes" : "modified-no") << std::endl;
  return app.exec();
}

}  // namespace

Q_DECLARE_METATYPE(ovalbook::Answer)

class CrashRecoveryTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void killedProgramsChangesAreOffered_data();
  void killedProgramsChangesAreOffered();
};

void CrashRecoveryTest::killedProgramsChangesAreOffered_data() {
  QTest::addColumn<Answer>("answer");
  QTest::newRow("recovered") << Answer::Yes;
  QTest::newRow("discarded") << Answer::No;
}

void CrashRecoveryTest::killedProgramsChangesAreOffered() {
  QFETCH(Answer, answer);
  ProgramHome home;
  const std::filesystem::path database = home.path() / "club.obd";
  std::filesystem::copy_file(
      std::filesystem::path(OVALBOOK_RESOURCE_DIR) / ".." / "examples" / "demo.obd", database);
  const std::filesystem::path work = home.workingFolder();

  QProcess program;
  program.setProcessEnvironment(home.environment());
  program.start(QCoreApplication::applicationFilePath(),
                {kChildMode, QString::fromStdString(work.string()),
                 QString::fromStdString(database.string())});
  QVERIFY(program.waitForStarted());
  QByteArray said;
  QTRY_VERIFY_WITH_TIMEOUT((said += program.readAllStandardOutput()).contains("modified-yes"),
                           20000);
  const std::filesystem::path journal = work / RecoveryJournal::kFileName;
  QTRY_VERIFY_WITH_TIMEOUT(fileText(journal).find("\nchanged\n") != std::string::npos, 5000);

  // A second copy started now cannot take the working folder of the running one.
  QVERIFY_THROWS_EXCEPTION(StoreError, Database{work});

  QCOMPARE(::kill(static_cast<pid_t>(program.processId()), SIGKILL), 0);
  QVERIFY(program.waitForFinished(10000));
  QCOMPARE(program.exitStatus(), QProcess::CrashExit);

  // The next start.
  Database again{work};
  FakePlatform platform;
  platform.answers = {answer};
  const RecoveryChoice choice = offerRecovery(again, platform);
  QCOMPARE(platform.messageTexts(),
           std::vector<std::string>{"Ovalbook was not closed properly. Recover the unsaved "
                                    "changes to " +
                                    database.string() + "?"});
  if (answer == Answer::No) {
    QVERIFY(choice == RecoveryChoice::Discarded);
    return;
  }
  QVERIFY(choice == RecoveryChoice::Recovered);
  QVERIFY(again.databaseModified);
  QCOMPARE(again.databasePath, database.string());
  QVERIFY(again.header.databaseTitle().starts_with(kChangedTitle));
  // Saved, the recovered database is the demo with its new title: the working files held the
  // rest. The killed program's lock on the file was taken over.
  FakePlatform saver;
  PlatformPrompter prompter(saver);
  again.locksItsFile = true;
  QVERIFY(isDone(saveDatabase(again, prompter)));
  Database check{home.path() / "check"};
  QVERIFY(isDone(openDatabaseFile(check, database.string())));
  QVERIFY(check.header.databaseTitle().starts_with(kChangedTitle));
  QCOMPARE(check.recordCount(TableKind::Players), again.recordCount(TableKind::Players));
  QVERIFY(check.recordCount(TableKind::Players) > 0);
}

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == kChildMode) return runTheProgram(argc, argv);
  QApplication app(argc, argv);
  CrashRecoveryTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "crash_recovery_test.moc"
