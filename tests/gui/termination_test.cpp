// The program ended from outside (logging out, kill, a closed terminal) leaves no working files.

#include <signal.h>

#include <QProcess>
#include <QSettings>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "tests/gui/program_home.h"

using ovalbook::testing::ProgramHome;

class TerminationTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void endsRemovingItsWorkingFiles_data();
  void endsRemovingItsWorkingFiles();
};

namespace {

int workingFileCount(const std::filesystem::path& folder) {
  int count = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().filename().string().starts_with("~")) ++count;
  return count;
}

}  // namespace

// What shows when the signal comes: the main window, or a start-up dialog over it.
enum class Showing { MainWindow, TipOfTheDay, OpenFailure };
Q_DECLARE_METATYPE(Showing)

void TerminationTest::endsRemovingItsWorkingFiles_data() {
  QTest::addColumn<int>("signalNumber");
  QTest::addColumn<Showing>("showing");
  QTest::newRow("SIGTERM") << SIGTERM << Showing::MainWindow;
  QTest::newRow("SIGHUP") << SIGHUP << Showing::MainWindow;
  QTest::newRow("SIGTERM over the tip of the day") << SIGTERM << Showing::TipOfTheDay;
  QTest::newRow("SIGTERM over an open failure") << SIGTERM << Showing::OpenFailure;
}

void TerminationTest::endsRemovingItsWorkingFiles() {
  QFETCH(int, signalNumber);
  QFETCH(Showing, showing);
  ProgramHome home;
  const std::filesystem::path database = home.path() / "demo.obd";
  if (showing == Showing::OpenFailure)
    std::ofstream(database) << "not a database";
  else
    std::filesystem::copy_file(
        std::filesystem::path(OVALBOOK_RESOURCE_DIR) / ".." / "examples" / "demo.obd", database);
  if (showing == Showing::TipOfTheDay)
    QSettings(home.config() + "/Ovalbook/Ovalbook.conf", QSettings::IniFormat)
        .setValue("Options/Show Tips at Startup", "1");
  const std::filesystem::path work = home.workingFolder();

  QProcess program;
  program.setProcessEnvironment(home.environment());
  program.start(OVALBOOK_PROGRAM, {QString::fromStdString(database.string())});
  QVERIFY(program.waitForStarted());
  if (showing == Showing::MainWindow) {
    // The database is open once its players are in the working folder.
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(work / "~tmp.pla"), 20000);
  } else {
    // The working folder is taken before the dialog opens; give the dialog time to show.
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(work / "~tmp.lock"), 20000);
    QTest::qWait(1500);
  }

  QCOMPARE(::kill(static_cast<pid_t>(program.processId()), signalNumber), 0);
  QVERIFY(program.waitForFinished(10000));
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 0);
  QCOMPARE(workingFileCount(work), 0);
}

QTEST_MAIN(TerminationTest)
#include "termination_test.moc"
