// The program ended from outside (logging out, kill, a closed terminal) leaves no working files.

#include <signal.h>

#include <QProcess>
#include <QSettings>
#include <QtTest>
#include <filesystem>

#include "tests/support/database_builder.h"

using ovalbook::testing::TempFolder;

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
  TempFolder home;
  const std::filesystem::path database = home.path() / "demo.obd";
  std::filesystem::copy_file(std::filesystem::path(OVALBOOK_RESOURCE_DIR) / ".." / "examples" /
                                 "demo.obd",
                             database);
  QString data = QString::fromStdString((home.path() / "data").string());
  QString config = QString::fromStdString((home.path() / "config").string());
  QSettings(config + "/Ovalbook/Ovalbook.conf", QSettings::IniFormat)
      .setValue("Options/Show Tips at Startup", "0");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_DATA_HOME", data);
  env.insert("XDG_CONFIG_HOME", config);
  const std::filesystem::path work = home.path() / "data" / "Ovalbook" / "Ovalbook" / "work";

  QProcess program;
  program.setProcessEnvironment(env);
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
