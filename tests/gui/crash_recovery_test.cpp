// The real program killed outright (SIGKILL) leaves its unsaved work in its working folder; the
// next start offers it back, title and all, with every command usable, and a second copy
// started meanwhile never takes those files. The working folder holds only the tables changed
// since the open (here the clubs); the others are read from the database file again, and never
// from a file that was written since.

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
const std::filesystem::path kOtherDemo =
    std::filesystem::path(OVALBOOK_RESOURCE_DIR) / ".." / "examples" / "demo-league.obd";

std::filesystem::path workingFileOf(const std::filesystem::path& work, TableKind table) {
  return work / ("~tmp" + std::string(tableInfo(table).extension));
}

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
  void aFileWrittenSinceTheOpenIsNeverMixedIn_data();
  void aFileWrittenSinceTheOpenIsNeverMixedIn();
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

void CrashRecoveryTest::aFileWrittenSinceTheOpenIsNeverMixedIn_data() {
  QTest::addColumn<bool>("whileRunning");
  QTest::newRow("written while the program ran: its tables were kept") << true;
  QTest::newRow("written after it was killed: the recovery is refused") << false;
}

void CrashRecoveryTest::aFileWrittenSinceTheOpenIsNeverMixedIn() {
  QFETCH(bool, whileRunning);
  ProgramHome home;
  const std::filesystem::path database = home.path() / "club.obd";
  std::filesystem::copy_file(kDemo, database);
  const std::filesystem::path work = home.workingFolder();
  const std::filesystem::path players = workingFileOf(work, TableKind::Players);
  // Another program copies its own database over the file, in place.
  auto writeOver = [&] {
    std::filesystem::copy_file(kOtherDemo, database,
                               std::filesystem::copy_options::overwrite_existing);
  };
  {
    DrivenProgram killed(home);
    QVERIFY(killed.start({QString::fromStdString(database.string())}));
    makeUnsavedChanges(killed, work);
    if (QTest::currentTestFailed()) return;
    QVERIFY(std::filesystem::exists(workingFileOf(work, TableKind::Clubs)));
    QVERIFY2(!std::filesystem::exists(players), "the players were not changed: read from the file");
    if (whileRunning) {
      writeOver();
      QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(players), 10000);
    }
    QVERIFY(killed.endWith(SIGKILL));
  }
  if (!whileRunning) writeOver();
  const std::string theirs = fileText(database);

  if (whileRunning) {
    // What the next start recovers: the demo's players, not those of the file written since.
    Database recovered{work};
    const std::optional<RecoveryJournal::Pending> pending = RecoveryJournal(work).pending();
    QVERIFY(pending);
    QVERIFY(RecoveryJournal::restore(recovered, *pending).ok());
    Database demo{home.path() / "demo"};
    QVERIFY(isDone(openDatabaseFile(demo, kDemo.string())));
    QCOMPARE(recovered.recordCount(TableKind::Players), demo.recordCount(TableKind::Players));
    QVERIFY(recovered.store().readFile(TableKind::Players) ==
            demo.store().readFile(TableKind::Players));
  }

  DrivenProgram next(home);
  QVERIFY(next.start());
  if (whileRunning) {
    recoverUnsavedChanges(next, database);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(next.ask("click Form2/mnuExit"), kDone);
    QCOMPARE(next.ask("answer No"), QString("Save changes to database?"));
  } else {
    QCOMPARE(next.ask("answer Yes"),
             "Ovalbook was not closed properly. Recover the unsaved changes to " +
                 QString::fromStdString(database.string()) + "?");
    const QString refusal = next.ask("answer OK");
    QVERIFY2(refusal.contains("cannot be recovered"), qPrintable(refusal));
    QTRY_COMPARE_WITH_TIMEOUT(next.ask("title Form2"), QString("Ovalbook : no title"), 10000);
    QVERIFY(!RecoveryJournal(work).pending());
    QCOMPARE(next.ask("click Form2/mnuExit"), kDone);
  }
  QVERIFY(next.waitForEnd());
  QCOMPARE(next.process().exitCode(), 0);
  QVERIFY(fileText(database) == theirs);
}

QTEST_GUILESS_MAIN(CrashRecoveryTest)
#include "crash_recovery_test.moc"
