// The desktop program's own command line, as a terminal user meets it.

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

QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
