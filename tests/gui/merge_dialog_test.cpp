// The league's statistician merges a club's file into the open database from the File menu:
// a file whose names the database cannot store is refused with its conflicts listed, another is
// previewed, merged, and taken back with one Undo.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "app/main_window.h"
#include "store/database.h"
#include "tests/gui/controls.h"
#include "tests/gui/fake_platform.h"
#include "tests/gui/opened_window.h"
#include "tests/support/database_builder.h"

using namespace ovalbook;
using ovalbook::testing::child;
using ovalbook::testing::DatabaseBuilder;
using ovalbook::testing::FakePlatform;
using ovalbook::testing::OpenedWindow;
using ovalbook::testing::PlayerSpec;
using ovalbook::testing::press;
using ovalbook::testing::whenModalOpens;

namespace {

// Copies the rows from top to bottom, so the checks can use contains() and filter() on the whole
// preview; an empty list gives an empty QStringList.
QStringList linesOf(QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

}  // namespace

class MergeDialogTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void refusesConflictsThenMergesAndUndoes();
};

void MergeDialogTest::refusesConflictsThenMergesAndUndoes() {
  // The open database holds one club, one team and one player. The second file repeats all three,
  // so the preview has something to match as well as something new.
  DatabaseBuilder into;
  into.club("Riverside");
  into.team("Riverside A", 1);
  into.player(
      PlayerSpec{.reportName = "J Smith", .lastName = "Smith", .dateOfBirth = "01/02/1990"});
  const std::string intoPath = into.save("club.obd");

  DatabaseBuilder other;
  // Differs from the open file's "Riverside" in case alone and is still counted as the matched
  // club below; Northbridge is the new one.
  other.club("RIVERSIDE");
  other.club("Northbridge");
  other.team("Riverside A", 1);
  other.team("Northbridge A", 2);
  // Report name, last name and date of birth are those of the player already in the open file, so
  // he counts as matched and gets no second record.
  const int smith = other.player(
      PlayerSpec{.reportName = "J Smith", .lastName = "Smith", .dateOfBirth = "01/02/1990"});
  const int brown =
      other.player(PlayerSpec{.reportName = "K Brown", .lastName = "Brown", .club = 2});
  other.match({.home = {{smith, 1, 0, 0, 0, 0}},
               .away = {{brown, 0, 1, 0, 0, 0}},
               .homePoints = 4,
               .awayPoints = 2});
  const std::string otherPath = other.save("northbridge.obd");

  // Built as UTF-8, so the file itself can hold the o with macron, a letter Windows-1252 has no
  // code for.
  DatabaseBuilder foreign(false, TextEncoding::Utf8);
  foreign.club("K\u014dwhai");
  const std::string foreignPath = foreign.save("kowhai.obd");

  OpenedWindow opened(intoPath);
  MainWindow& window = opened.window;
  FakePlatform& platform = opened.platform;
  Database& db = opened.db;
  auto* mergeAction = window.findChild<QAction*>("mnuMerge");
  QVERIFY(mergeAction);

  // A cancelled file dialog opens nothing.
  platform.openFiles.push_back(QString());
  mergeAction->trigger();
  QVERIFY(!QApplication::activeModalWidget());
  QCOMPARE(platform.fileRequests.back().title, std::string("Merge Database"));

  // A name a Windows-1252 database cannot store: listed, and nothing can be merged.
  platform.openFiles.push_back(QString::fromStdString(foreignPath));
  // A failed check inside the callback leaves the callback alone, not the test. The flag is set
  // after the last step, so it stays false if a check fails or no dialog opens.
  bool checked = false;
  // Has to be set up before trigger(), which does not return until the modal dialog is closed.
  whenModalOpens([&](QWidget* dialog) {
    QCOMPARE(dialog->objectName(), QString("frmMerge"));
    QVERIFY(child<QLabel>(dialog, "lblSummary")->text().startsWith("1 conflict stops the merge"));
    QVERIFY(!child<QPushButton>(dialog, "cmdMerge")->isEnabled());
    const QStringList lines = linesOf(child<QListWidget>(dialog, "lstPreview"));
    QVERIFY(lines.contains("Conflicts (nothing is merged until each is settled):"));
    QVERIFY(lines.filter(QString::fromUtf8("\"K\u014dwhai\" has \"\u014d\"")).size() == 1);
    // Pictures are taken on request: without the variable, or with it empty, no file is written.
    if (const QByteArray shots = qgetenv("OVALBOOK_SHOTS"); !shots.isEmpty())
      dialog->grab().save(QString::fromUtf8(shots) + "/merge-conflicts.png");
    press(dialog, "cmdCancel");
    checked = true;
  });
  mergeAction->trigger();
  QVERIFY(checked);
  QCOMPARE(db.recordCount(TableKind::Clubs), 1);
  QVERIFY(!db.databaseModified);

  // A file of the same club: the preview, then the merge as one step of the Edit menu.
  platform.openFiles.push_back(QString::fromStdString(otherPath));
  // Still true from the refused merge; without the reset the next check would pass even if no
  // dialog opened.
  checked = false;
  whenModalOpens([&](QWidget* dialog) {
    const QStringList lines = linesOf(child<QListWidget>(dialog, "lstPreview"));
    // New are Northbridge, its team, K Brown and the match, which has a scorecard for each side.
    // Riverside, Riverside A and J Smith appear as matched in the line below.
    QVERIFY(lines.contains(
        "New: 1 club, 0 grades, 0 grounds, 1 team, 1 player, 1 match (2 scorecards)"));
    QVERIFY(lines.contains("Matched: 1 club, 0 grades, 0 grounds, 1 team, 1 player, 0 matches"));
    QVERIFY(lines.contains("  player 'K Brown'"));
    QVERIFY(db.recordCount(TableKind::Matches) == 0);  // nothing written before Merge
    if (const QByteArray shots = qgetenv("OVALBOOK_SHOTS"); !shots.isEmpty())
      dialog->grab().save(QString::fromUtf8(shots) + "/merge-preview.png");
    press(dialog, "cmdMerge");
    checked = true;
  });
  mergeAction->trigger();
  QVERIFY(checked);
  QVERIFY(!QApplication::activeModalWidget());
  // One record of its own plus one new one gives 2 clubs, and likewise 2 players; the match is the
  // first.
  QCOMPARE(db.recordCount(TableKind::Clubs), 2);
  QCOMPARE(db.recordCount(TableKind::Matches), 1);
  QCOMPARE(db.recordCount(TableKind::Players), 2);
  QVERIFY(db.databaseModified);

  auto* undo = window.findChild<QAction*>("mnuUndo");
  QVERIFY(undo);
  // The menu entry carries the merged file's name without its folder; the ampersand marks the
  // shortcut letter.
  QCOMPARE(undo->text(), QString("&Undo Merge northbridge.obd"));
  undo->trigger();
  // A single trigger has to bring back all three tables, since the merge counts as one step.
  QCOMPARE(db.recordCount(TableKind::Clubs), 1);
  QCOMPARE(db.recordCount(TableKind::Matches), 0);
  QCOMPARE(db.recordCount(TableKind::Players), 1);
}

QTEST_MAIN(MergeDialogTest)
#include "merge_dialog_test.moc"
