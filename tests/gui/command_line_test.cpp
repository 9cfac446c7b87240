// The desktop program's own command line, as a terminal user meets it.

#include "app/command_line.h"

#include <QProcess>
#include <QtTest>
#include <filesystem>

#include "tests/gui/program_home.h"

using ovalbook::testing::ProgramHome;

class CommandLineTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void answersHelpAndVersionWithoutStarting_data();
  void answersHelpAndVersionWithoutStarting();
  void namesTheDatabasesItDoesNotOpen();
  void saysSoWhenGivenTwoDatabases();
};

void CommandLineTest::answersHelpAndVersionWithoutStarting_data() {
  QTest::addColumn<QString>("option");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("printed");
  QTest::newRow("--help") << "--help" << 0 << "[database.obd]";
  QTest::newRow("-h") << "-h" << 0 << "--version";
  QTest::newRow("--version") << "--version" << 0 << "Ovalbook 2.3";
  QTest::newRow("unknown option") << "--frobnicate" << 1 << "frobnicate";
}

// Each is answered on the terminal and the program ends: no window, no working folder, and
// no database named "--help".
void CommandLineTest::answersHelpAndVersionWithoutStarting() {
  QFETCH(QString, option);
  QFETCH(int, exitCode);
  QFETCH(QString, printed);
  ProgramHome home;
  QProcess program;
  program.setProcessEnvironment(home.environment());
  program.start(OVALBOOK_PROGRAM, {option});
  QVERIFY(program.waitForFinished(20000));
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), exitCode);
  const QString output =
      QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError());
  QVERIFY2(output.contains(printed), qPrintable(output));
  QVERIFY(!std::filesystem::exists(home.workingFolder()));
}

void CommandLineTest::namesTheDatabasesItDoesNotOpen() {
  using ovalbook::onlyFirstDatabaseNote;
  QCOMPARE(onlyFirstDatabaseNote({}), std::nullopt);
  QCOMPARE(onlyFirstDatabaseNote({"a.obd"}), std::nullopt);
  QCOMPARE(onlyFirstDatabaseNote({"a.obd", "b.obd"}),
           QString("ovalbook: one database is open at a time: opening a.obd, not b.obd"));
  QCOMPARE(onlyFirstDatabaseNote({"a.obd", "b.obd", "c\x1b[2J.obd"}),
           QString("ovalbook: one database is open at a time: opening a.obd, not b.obd, "
                   "c\\x1b[2J.obd"));
}

// "ovalbook a.obd b.obd" starts on the first and says on the terminal that the second is not
// opened.
void CommandLineTest::saysSoWhenGivenTwoDatabases() {
  ProgramHome home;
  ovalbook::testing::DatabaseBuilder builder;
  const QString first = QString::fromStdString(builder.save());
  const QString second = QString::fromStdString((home.path() / "b.obd").string());
  QProcess program;
  program.setProcessEnvironment(home.environment());
  program.start(OVALBOOK_PROGRAM, {first, second});
  QVERIFY(program.waitForStarted(20000));
  QByteArray said;
  QTRY_VERIFY_WITH_TIMEOUT((said += program.readAllStandardError()).contains('\n'), 20000);
  QCOMPARE(QString::fromLocal8Bit(said).section('\n', 0, 0),
           "ovalbook: one database is open at a time: opening " + first + ", not " + second);
  // It goes on to open the first, as it would alone, and takes the lock of an open database.
  QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(first.toStdString() + ".lock"), 20000);
  program.kill();
  QVERIFY(program.waitForFinished(20000));
}

QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
