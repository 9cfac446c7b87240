// The statistician finds the player entered twice from the Tools menu, looks at what merging
// the two records would change, chooses which one to keep, and merges them.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "app/main_window.h"
#include "store/database.h"
#include "store/formatting.h"
#include "store/records.h"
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

// Builds a small database in which one man is entered twice, opens it in the real main window and
// works the duplicate players dialog through its own buttons. The dialog is modal, so its checks
// run in a callback handed to whenModalOpens before the menu entry is triggered, and control
// returns to the test body once the dialog closes. The body then reads the records back from the
// same Database object, to see that what the preview promised has happened to the match, the
// scorecard and both player records.
class DuplicatePlayersTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void previewsSwapsAndMergesAPair();
};

void DuplicatePlayersTest::previewsSwapsAndMergesAPair() {
  DatabaseBuilder b;
  b.club("Riverside");
  b.club("Eastwood");
  b.team("Riverside A", 1);
  b.team("Eastwood A", 2);
  // Only this record has a date of birth and only the other has past tries and a match, so each
  // side brings something that the merge must keep.
  const int mcdonald = b.player(PlayerSpec{.reportName = "I McDonald",
                                           .lastName = "McDonald",
                                           .firstName = "Ian",
                                           .dateOfBirth = "02/02/1992"});
  const int macdonald = b.player(PlayerSpec{
      .reportName = "I Macdonald", .lastName = "Macdonald", .firstName = "Ian", .histTries = 3});
  // Shares no name with the other two, so the single pair expected below also shows that he is
  // left out.
  b.player(PlayerSpec{.reportName = "K Brown", .lastName = "Brown", .firstName = "Kim"});
  // Player 2 is scorer, captain and man of the match here, which gives the merge three references
  // to move and the preview its three parts.
  b.match(
      {.home = {{macdonald, 2, 0, 0, 0, 0}}, .homeCaptain = macdonald, .manOfMatch = macdonald});
  const std::string path = b.save();

  OpenedWindow opened(path);
  MainWindow& window = opened.window;
  Database& db = opened.db;
  auto* find = window.findChild<QAction*>("mnuDuplicatePlayers");
  QVERIFY(find);

  // Set by the callback's last statement: a failing QCOMPARE leaves only the lambda, so the outer
  // function needs this flag to know that every check was reached.
  bool checked = false;
  whenModalOpens([&](QWidget* dialog) {
    QCOMPARE(dialog->objectName(), QString("frmDuplicatePlayers"));
    auto* pairs = child<QTreeWidget>(dialog, "lstPairs");
    auto* preview = child<QListWidget>(dialog, "lstPreview");
    QCOMPARE(pairs->topLevelItemCount(), 1);
    QCOMPARE(pairs->topLevelItem(0)->text(0),
             QString("I McDonald: McDonald, Ian, born 02/02/1992, Riverside"));
    QCOMPARE(pairs->topLevelItem(0)->text(1), QString("I Macdonald: Macdonald, Ian, Riverside"));
    QCOMPARE(pairs->topLevelItem(0)->text(2), QString("same name, one without a date of birth"));
    QCOMPARE(preview->item(0)->text(),
             QString("Merge 'I Macdonald' (player 2) into 'I McDonald' (player 1)"));
    QCOMPARE(preview->item(1)->text(),
             QString("Match 01-Apr-2006 Riverside A v Eastwood A: scorecard row 1 moved, "
                     "captain, man of the match"));

    // The other record kept, then back again: the preview follows.
    press(dialog, "cmdSwap");
    QCOMPARE(preview->item(0)->text(),
             QString("Merge 'I McDonald' (player 1) into 'I Macdonald' (player 2)"));
    QCOMPARE(child<QLabel>(dialog, "lblKept")->text(),
             QString("Keeps player 2 and merges player 1 into him:"));
    press(dialog, "cmdSwap");
    if (const QByteArray shots = qgetenv("OVALBOOK_SHOTS"); !shots.isEmpty())
      dialog->grab().save(QString::fromUtf8(shots) + "/duplicate-players.png");
    QVERIFY(!db.databaseModified);  // nothing written before Merge

    press(dialog, "cmdMerge");
    // The dialog stays open after merging and refills the same list, so the pointer fetched
    // earlier still serves.
    QCOMPARE(pairs->topLevelItemCount(), 0);
    QCOMPARE(child<QLabel>(dialog, "lblSummary")->text(),
             QString("No likely duplicate players found."));
    QVERIFY(!child<QPushButton>(dialog, "cmdMerge")->isEnabled());
    press(dialog, "cmdClose");
    checked = true;
  });
  find->trigger();
  QVERIFY(checked);
  QVERIFY(!QApplication::activeModalWidget());

  QVERIFY(db.databaseModified);
  const MatchRecord match = db.readRecord<MatchRecord>(1);
  QCOMPARE(match.homeCaptain(), mcdonald);
  QCOMPARE(match.manOfMatch(), mcdonald);
  QCOMPARE(db.readRecord<ScorecardRecord>(match.scorecard(MatchRecord::kHomeSlot)).row(1).player,
           mcdonald);
  // The 3 was entered only on the record merged away, so finding it here shows that past figures
  // are carried over.
  QCOMPARE(db.readRecord<PlayerRecord>(mcdonald).histTries(), 3);
  // The merged record keeps its place under the name "#", so player 2 can still be read by number.
  QCOMPARE(trimRight(db.readRecord<PlayerRecord>(macdonald).reportName()), std::string("#"));
  auto* undo = window.findChild<QAction*>("mnuUndo");
  QVERIFY(undo);
  QCOMPARE(undo->text(), QString("&Undo Merge Player I Macdonald into I McDonald"));
}

QTEST_MAIN(DuplicatePlayersTest)
#include "duplicate_players_test.moc"
