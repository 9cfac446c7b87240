// The program ended from outside (logging out, kill, Ctrl+C, a closed terminal): with nothing
// unsaved it leaves no working files; with unsaved changes it leaves them and their journal as
// a crash would, and the next start offers them back.

#include <signal.h>

#include <QProcess>
#include <QSettings>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "store/recovery_journal.h"
#include "tests/gui/driven_program.h"
#include "tests/gui/program_home.h"
#include "tests/gui/unsaved_changes.h"

using namespace ovalbook;
using namespace ovalbook::testing;

// Runs the built program as a separate process on a database in a fresh ProgramHome, ends it with
// a signal, then judges it by its exit status and the files it left. Rows from the _data slots
// choose the signal and what is on screen when it arrives. A bare QProcess is enough where nothing
// has been edited, while DrivenProgram passes in clicks and reads texts back where changes are
// needed. The unsaved case starts the program twice on one home, so the second run meets what the
// first left there.
class TerminationTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void endsRemovingItsWorkingFiles_data();
  void endsRemovingItsWorkingFiles();
  void unsavedChangesWaitForTheNextStart_data();
  void unsavedChangesWaitForTheNextStart();
  void savedChangesLeaveNothingBehind();
};

namespace {

// The tests work on copies of this file, so no run edits the example itself.
const std::filesystem::path kDemo =
    std::filesystem::path(OVALBOOK_RESOURCE_DIR) / ".." / "examples" / "demo.obd";

// Counts the journal and the lock file too, as both names begin with "~". A folder that cannot be
// opened gives 0 instead of throwing.
int workingFileCount(const std::filesystem::path& folder) {
  int count = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().filename().string().starts_with("~")) ++count;
  return count;
}

// A folder that cannot be opened also yields the end iterator, so a missing folder counts as
// empty.
bool isEmptyFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::directory_iterator(folder, ec) == std::filesystem::directory_iterator();
}

}  // namespace

// What shows when the signal comes: the main window, or a start-up dialog over it.
enum class Showing { MainWindow, TipOfTheDay, OpenFailure };
// Lets QTest store a Showing in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(Showing)

void TerminationTest::endsRemovingItsWorkingFiles_data() {
  QTest::addColumn<int>("signalNumber");
  QTest::addColumn<Showing>("showing");
  QTest::newRow("SIGTERM") << SIGTERM << Showing::MainWindow;
  QTest::newRow("SIGINT") << SIGINT << Showing::MainWindow;
  QTest::newRow("SIGHUP") << SIGHUP << Showing::MainWindow;
  QTest::newRow("SIGTERM over the tip of the day") << SIGTERM << Showing::TipOfTheDay;
  QTest::newRow("SIGTERM over an open failure") << SIGTERM << Showing::OpenFailure;
}

void TerminationTest::endsRemovingItsWorkingFiles() {
  QFETCH(int, signalNumber);
  QFETCH(Showing, showing);
  ProgramHome home;
  const std::filesystem::path database = home.path() / "demo.obd";
  // Plain text under a database name makes the open fail, which brings up the failure dialog.
  if (showing == Showing::OpenFailure)
    std::ofstream(database) << "not a database";
  else
    std::filesystem::copy_file(kDemo, database);
  // The temporary QSettings is destroyed at the end of its statement, which writes the value to
  // disk before the program starts and reads it.
  if (showing == Showing::TipOfTheDay)
    QSettings(home.config() + "/Ovalbook/Ovalbook.conf", QSettings::IniFormat)
        .setValue("Options/Show Tips at Startup", "1");
  const std::filesystem::path work = home.workingFolder();

  QProcess program;
  // The last check looks in home.temporaryFolder(), so the program has to run with this
  // environment for that check to mean anything.
  program.setProcessEnvironment(home.environmentWithOwnTemporaryFolder());
  program.start(OVALBOOK_PROGRAM, {QString::fromStdString(database.string())});
  QVERIFY(program.waitForStarted());
  if (showing == Showing::MainWindow) {
    // The database is open once the recovery journal, kept from then on, is in the working folder.
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(work / "~tmp.rcv"), 20000);
  } else {
    // The working folder is taken before the dialog opens; give the dialog time to show.
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(work / "~tmp.lock"), 20000);
    // No file marks the moment the dialog appears, hence a fixed wait. A signal sent sooner could
    // test start-up instead of the dialog.
    QTest::qWait(1500);
  }

  // QProcess::terminate() sends only SIGTERM and kill() only SIGKILL, so the row's signal goes out
  // through the system call.
  QCOMPARE(::kill(static_cast<pid_t>(program.processId()), signalNumber), 0);
  QVERIFY(program.waitForFinished(10000));
  // A process that dies of a signal's default action reports CrashExit. NormalExit with code 0
  // therefore shows that the program caught the signal and ended by itself.
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 0);
  QCOMPARE(workingFileCount(work), 0);
  QVERIFY(isEmptyFolder(home.temporaryFolder()));
}

void TerminationTest::unsavedChangesWaitForTheNextStart_data() {
  QTest::addColumn<int>("signalNumber");
  QTest::addColumn<bool>("overTheSettings");
  QTest::newRow("SIGTERM") << SIGTERM << false;
  QTest::newRow("SIGINT") << SIGINT << false;
  QTest::newRow("SIGHUP") << SIGHUP << false;
  QTest::newRow("SIGTERM over the settings dialog") << SIGTERM << true;
}

void TerminationTest::unsavedChangesWaitForTheNextStart() {
  QFETCH(int, signalNumber);
  QFETCH(bool, overTheSettings);
  ProgramHome home;
  const std::filesystem::path database = home.path() / "club.obd";
  std::filesystem::copy_file(kDemo, database);
  // Compared after the signal and again after the changes are dropped, since neither may touch the
  // database file.
  const std::string before = fileText(database);
  const std::filesystem::path work = home.workingFolder();

  {
    // The enclosing block destroys this driver before the second program starts on the same home.
    DrivenProgram ended(home);
    QVERIFY(ended.start({QString::fromStdString(database.string())}));
    makeUnsavedChanges(ended, work);
    // A failed check inside a helper returns only from the helper, so the caller must stop here
    // itself.
    if (QTest::currentTestFailed()) return;
    if (overTheSettings) {
      QCOMPARE(ended.ask("click Form2/Command9"), kDone);
      // Reading the new title back proves that the settings dialog is open over the main window
      // and shows the unsaved change.
      QCOMPARE(ended.ask("text frmConfig/Text1"), kChangedTitle);
    }
    QVERIFY(ended.endWith(signalNumber));
    QCOMPARE(ended.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(ended.process().exitCode(), 0);
  }
  // What a crash leaves: the working files and a journal of unsaved changes to the file.
  std::optional<RecoveryJournal::Pending> pending = RecoveryJournal(work).pending();
  // Returns on an empty result, so the dereferences below are valid.
  QVERIFY(pending);
  QCOMPARE(pending->path, database.string());
  QVERIFY(pending->header.databaseTitle().starts_with(kChangedTitle.toStdString()));
  // The journal itself counts as one, so at least one other working file must remain with it.
  QVERIFY(workingFileCount(work) > 1);
  QVERIFY(fileText(database) == before);
  QVERIFY(isEmptyFolder(home.temporaryFolder()));

  DrivenProgram next(home);
  // Started without a file name, so the database to recover can only come from what the first run
  // left.
  QVERIFY(next.start());
  recoverUnsavedChanges(next, database);
  if (QTest::currentTestFailed()) return;
  // No at the closing question drops them for good.
  QCOMPARE(next.ask("click Form2/mnuExit"), kDone);
  // The reply is the text of the question answered, which proves that No went to the save question
  // and not to another box.
  QCOMPARE(next.ask("answer No"), QString("Save changes to database?"));
  QVERIFY(next.waitForEnd());
  QCOMPARE(next.process().exitCode(), 0);
  QCOMPARE(workingFileCount(work), 0);
  QVERIFY(fileText(database) == before);
}

void TerminationTest::savedChangesLeaveNothingBehind() {
  ProgramHome home;
  const std::filesystem::path database = home.path() / "club.obd";
  std::filesystem::copy_file(kDemo, database);
  const std::filesystem::path work = home.workingFolder();

  DrivenProgram program(home);
  QVERIFY(program.start({QString::fromStdString(database.string())}));
  makeUnsavedChanges(program, work);
  if (QTest::currentTestFailed()) return;
  QCOMPARE(program.ask("click Form2/mnuSave"), kDone);
  // Waiting for the new title in the main window keeps the signal from arriving before the save
  // has taken effect.
  QTRY_COMPARE_WITH_TIMEOUT(program.ask("title Form2"), QString("Ovalbook : ") + kChangedTitle,
                            10000);
  QVERIFY(program.endWith(SIGTERM));
  QCOMPARE(program.process().exitCode(), 0);
  QCOMPARE(workingFileCount(work), 0);
  // An empty working folder would also result if the changes had been thrown away, so the file
  // must be seen to hold the new title.
  QVERIFY(fileText(database).find(kChangedTitle.toStdString()) != std::string::npos);
}

// The windows belong to the child process. This one needs only an event loop for its waits, not a
// GUI application.
QTEST_GUILESS_MAIN(TerminationTest)
#include "termination_test.moc"
