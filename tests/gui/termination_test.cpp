// The program ended from outside (logging out, kill, a closed terminal) leaves no working files.

#include <signal.h>

#include <QProcess>
#include <QtTest>
#include <filesystem>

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

void TerminationTest::endsRemovingItsWorkingFiles_data() {
  QTest::addColumn<int>("signalNumber");
  QTest::newRow("SIGTERM") << SIGTERM;
  QTest::newRow("SIGHUP") << SIGHUP;
}

void TerminationTest::endsRemovingItsWorkingFiles() {
  QFETCH(int, signalNumber);
  ProgramHome home;
  const std::filesystem::path database = home.path() / "demo.obd";
  std::filesystem::copy_file(std::filesystem::path(OVALBOOK_RESOURCE_DIR) / ".." / "examples" /
                                 "demo.obd",
                             database);
  const std::filesystem::path work = home.workingFolder();

  QProcess program;
  program.setProcessEnvironment(home.environment());
  program.start(OVALBOOK_PROGRAM, {QString::fromStdString(database.string())});
  QVERIFY(program.waitForStarted());
  // The database is open once its players are in the working folder.
  QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(work / "~tmp.pla"), 20000);

  QCOMPARE(::kill(static_cast<pid_t>(program.processId()), signalNumber), 0);
  QVERIFY(program.waitForFinished(10000));
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 0);
  QCOMPARE(workingFileCount(work), 0);
}

QTEST_MAIN(TerminationTest)
#include "termination_test.moc"
