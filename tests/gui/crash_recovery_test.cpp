// The real program killed outright (SIGKILL) leaves its unsaved work in its working folder; the
// next start offers it back, title and all, with every command usable, and a second copy
// started meanwhile never takes those files.

#include <signal.h>

#include <QtTest>
#include <filesystem>

#include "store/database.h"
#include "store/database_file.h"
#include "store/formatting.h"
#include "store/records.h"
#include "store/recovery_journal.h"
#include "store/store_error.h"
#include "tests/gui/driven_program.h"
#include "tests/gui/program_home.h"
#include "tests/gui/unsaved_changes.h"

using namespace ovalbook;
using namespace ovalbook::testing;

namespace {

const std::filesystem::path kDemo =
    std::filesystem::path(OVALBOOK_RESOURCE_DIR) / ".." / "examples" / "demo.obd";

std::string shownTitle(const Database& db) {
  const std::string stored = db.header.databaseTitle();
  return trimRight(stored.substr(0, stored.find('\0')));
}

}  // namespace

class CrashRecoveryTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void killedProgramsChangesAreOffered_data();
  void killedProgramsChangesAreOffered();
};

void CrashRecoveryTest::killedProgramsChangesAreOffered_data() {
  QTest::addColumn<bool>("recover");
  QTest::newRow("recovered, then saved at the closing question") << true;
  QTest::newRow("discarded") << false;
}

void CrashRecoveryTest::killedProgramsChangesAreOffered() {
  QFETCH(bool, recover);
  ProgramHome home;
  const std::filesystem::path database = home.path() / "club.obd";
  std::filesystem::copy_file(kDemo, database);
  const std::string before = fileText(database);
  const std::filesystem::path work = home.workingFolder();

  {
    DrivenProgram killed(home);
    QVERIFY(killed.start({QString::fromStdString(database.string())}));
    makeUnsavedChanges(killed, work);
    if (QTest::currentTestFailed()) return;
    // A second copy started now cannot take the working folder of the running one.
    QVERIFY_THROWS_EXCEPTION(StoreError, Database{work});
    QVERIFY(killed.endWith(SIGKILL));
    QCOMPARE(killed.process().exitStatus(), QProcess::CrashExit);
  }

  DrivenProgram next(home);
  QVERIFY(next.start());
  if (!recover) {
    QCOMPARE(next.ask("answer No"),
             "Ovalbook was not closed properly. Recover the unsaved changes to " +
                 QString::fromStdString(database.string()) + "?");
    QTRY_COMPARE_WITH_TIMEOUT(next.ask("title Form2"), QString("Ovalbook : no title"), 10000);
    QVERIFY(!RecoveryJournal(work).pending());
    QCOMPARE(next.ask("click Form2/mnuExit"), kDone);
    QVERIFY(next.waitForEnd());
    QCOMPARE(next.process().exitCode(), 0);
    QVERIFY(fileText(database) == before);
    return;
  }
  recoverUnsavedChanges(next, database);
  if (QTest::currentTestFailed()) return;

  // Saved through the closing question, the file is the demo with the new title and the club:
  // the working files held the rest. The killed program's lock on the file was taken over.
  QCOMPARE(next.ask("click Form2/mnuExit"), kDone);
  QCOMPARE(next.ask("answer Yes"), QString("Save changes to database?"));
  QVERIFY(next.waitForEnd());
  QCOMPARE(next.process().exitStatus(), QProcess::NormalExit);
  QCOMPARE(next.process().exitCode(), 0);
  QVERIFY(!std::filesystem::exists(work / RecoveryJournal::kFileName));
  Database demo{home.path() / "demo"};
  QVERIFY(isDone(openDatabaseFile(demo, kDemo.string())));
  Database check{home.path() / "check"};
  QVERIFY(isDone(openDatabaseFile(check, database.string())));
  QCOMPARE(shownTitle(check), kChangedTitle.toStdString());
  QCOMPARE(check.recordCount(TableKind::Clubs), demo.recordCount(TableKind::Clubs) + 1);
  QCOMPARE(trimRight(check.readRecord<ClubRecord>(check.recordCount(TableKind::Clubs)).name()),
           kAddedClub.toStdString());
  QCOMPARE(check.recordCount(TableKind::Players), demo.recordCount(TableKind::Players));
  QVERIFY(check.recordCount(TableKind::Players) > 0);
}

QTEST_GUILESS_MAIN(CrashRecoveryTest)
#include "crash_recovery_test.moc"
