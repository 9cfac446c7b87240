// Undo and Redo as a statistician uses them: the keys of the match list, the player list and a
// list editor, and the main window's Edit menu. Whatever is undone, the database saved
// afterwards is the file it was before, byte for byte; and a run killed outright leaves its
// steps for the start that recovers its changes.

#include <signal.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>

#include "app/main_window.h"
#include "store/database.h"
#include "store/formatting.h"
#include "store/records.h"
#include "tests/gui/controls.h"
#include "tests/gui/driven_program.h"
#include "tests/gui/fake_platform.h"
#include "tests/gui/program_home.h"
#include "tests/gui/unsaved_changes.h"
#include "tests/support/database_builder.h"

using namespace ovalbook;
using namespace ovalbook::testing;

namespace {

const std::filesystem::path kDemo =
    std::filesystem::path(OVALBOOK_RESOURCE_DIR) / ".." / "examples" / "demo.obd";

// Two clubs with a team each, a spare club, two players who have played, and three matches.
struct Club {
  DatabaseBuilder b;
  FakePlatform platform;
  std::string file;
  std::unique_ptr<MainWindow> window;

  Club() {
    const int riverside = b.club("Riverside");
    const int eastwood = b.club("Eastwood");
    b.club("Harbour");
    b.team("Riverside", riverside);
    b.team("Eastwood", eastwood);
    const int smith = b.player(PlayerSpec{"J Smith", "Smith", "John", riverside});
    const int jones = b.player(PlayerSpec{"P Jones", "Jones", "Pat", eastwood});
    b.match(MatchSpec{.date = "12/03/2027",
                      .result = 1,
                      .home = {{smith, 2, 1, 0, 0, 0}},
                      .away = {{jones, 1, 0, 0, 0, 0}}});
    b.match(MatchSpec{.date = "19/03/2027", .home = {{smith, 1, 0, 0, 0, 0}}});
    b.match(MatchSpec{.date = "26/03/2027", .away = {{jones, 1, 0, 0, 0, 0}}});
    file = b.save("club.obd");
    platform.settings["Options/Show Tips at Startup"] = "0";
    window = std::make_unique<MainWindow>(b.db(), platform);
    window->startUp(QString::fromStdString(file));
  }
  Database& db() { return b.db(); }
  // The database as the program saves it now.
  std::string saved() {
    action("mnuSave")->trigger();
    return fileText(file);
  }
  QAction* action(const char* name) { return window->findChild<QAction*>(name); }
};

// The keys as the user presses them, in the window in front.
void pressKeys(QWidget* window, QWidget* focus, Qt::KeyboardModifiers modifiers, Qt::Key key) {
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
  focus->setFocus();
  QTest::keyClick(focus, key, modifiers);
}
void undoKey(QWidget* window, QWidget* focus) {
  pressKeys(window, focus, Qt::ControlModifier, Qt::Key_Z);
}

QStringList matchIds(QTreeWidget* rows) {
  QStringList ids;
  for (int r = 0; r < rows->topLevelItemCount(); ++r) ids << rows->topLevelItem(r)->text(2);
  return ids;
}

// A dialog that a failed check left open is closed, so that the test goes on to report it.
auto closesWhenDone(QWidget* dialog) {
  return qScopeGuard([dialog] {
    if (auto* d = qobject_cast<QDialog*>(dialog); d && d->isVisible()) d->done(QDialog::Rejected);
  });
}

bool listsPlayer(QTreeWidget* tree, const QString& name) {
  return !tree->findItems(name, Qt::MatchStartsWith | Qt::MatchRecursive).isEmpty();
}

// The main window with its Edit menu dropped, as the user sees it.
QImage withEditMenu(QMainWindow* window) {
  auto* edit = window->findChild<QMenu*>("mnuEdit");
  window->menuBar()->setActiveAction(edit->menuAction());
  QTest::qWait(100);
  QImage shot = window->grab().toImage();
  if (edit->isVisible()) {
    QPainter painter(&shot);
    painter.drawPixmap(window->mapFromGlobal(edit->pos()), edit->grab());
  }
  edit->hide();
  return shot;
}

}  // namespace

class UndoTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void cleanup();
  void deletesAreUndoneAndRedoneByteForByte();
  void aListEditorUndoesOnlyWhatIsWritten();
  void undoSurvivesACrashRecovery();
};

void UndoTest::cleanup() {
  for (QWidget* w : QApplication::topLevelWidgets()) w->close();
}

void UndoTest::deletesAreUndoneAndRedoneByteForByte() {
  Club club;
  const std::string before = club.saved();
  QVERIFY(!club.action("mnuUndo")->isEnabled());
  QCOMPARE(club.action("mnuUndo")->text(), QString("&Undo"));

  // The match list: Delete, then Del All, each undone with Ctrl+Z and done again with
  // Ctrl+Shift+Z or Ctrl+Y.
  press(club.window.get(), "Command7");
  QWidget* list = shownWindow("MatchSelect");
  QVERIFY(list);
  auto* rows = child<QTreeWidget>(list, "ListView1");
  QCOMPARE(matchIds(rows), QStringList({"00001", "00002", "00003"}));
  rows->setCurrentItem(rows->topLevelItem(0));
  club.platform.answers = {Answer::Yes};
  press(list, "Command4");
  QCOMPARE(club.platform.messages.back().defaultAnswer, std::optional(Answer::No));
  QCOMPARE(matchIds(rows), QStringList({"00002", "00003"}));
  const std::string deleted = club.saved();
  QVERIFY(deleted != before);

  undoKey(list, rows);
  QCOMPARE(matchIds(rows), QStringList({"00001", "00002", "00003"}));
  QCOMPARE(child<QLabel>(list, "savedNote")->text(),
           QString("Undone: Delete Match 12/03/2027 Riverside v Eastwood"));
  QVERIFY(club.saved() == before);
  pressKeys(list, rows, Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
  QCOMPARE(matchIds(rows), QStringList({"00002", "00003"}));
  QVERIFY(club.saved() == deleted);
  undoKey(list, rows);

  club.platform.answers = {Answer::Yes};
  press(list, "Command5");
  QCOMPARE(club.platform.messages.back().text,
           std::string("Are you sure that you want to delete all matches?"));
  QCOMPARE(club.platform.messages.back().defaultAnswer, std::optional(Answer::No));
  QCOMPARE(rows->topLevelItemCount(), 0);
  const std::string allDeleted = club.saved();
  undoKey(list, rows);
  QCOMPARE(matchIds(rows), QStringList({"00001", "00002", "00003"}));
  QVERIFY(club.saved() == before);
  pressKeys(list, rows, Qt::ControlModifier, Qt::Key_Y);
  QCOMPARE(rows->topLevelItemCount(), 0);
  QVERIFY(club.saved() == allDeleted);
  undoKey(list, rows);
  press(list, "Command1");
  QTRY_VERIFY(club.window->isVisible());

  // The player list: a player who has played is deleted and taken out of his matches.
  QString question;
  std::vector<ButtonLabel> labels;
  whenModalOpens([&](QWidget* players) {
    QVERIFY(players);
    const auto closing = closesWhenDone(players);
    auto* tree = child<QTreeWidget>(players, "TreeView1");
    tree->setCurrentItem(
        tree->findItems("Smith, John", Qt::MatchStartsWith | Qt::MatchRecursive).value(0));
    club.platform.answers = {Answer::Yes};
    press(players, "Command3");
    QVERIFY(!listsPlayer(tree, "Smith, John"));
    undoKey(players, tree);
    QVERIFY(listsPlayer(tree, "Smith, John"));
    pressKeys(players, tree, Qt::ControlModifier, Qt::Key_Y);
    QVERIFY(!listsPlayer(tree, "Smith, John"));
    press(players, "Command1");
  });
  press(club.window.get(), "Command6");
  const auto asked = std::find_if(club.platform.messages.begin(), club.platform.messages.end(),
                                  [](const Message& m) { return !m.labels.empty(); });
  QVERIFY(asked != club.platform.messages.end());
  QCOMPARE(asked->labelOf(Answer::Yes), std::string("Delete and Remove from 2 Matches"));
  QCOMPARE(asked->defaultAnswer, std::optional(Answer::No));
  const std::string playerDeleted = club.saved();
  QVERIFY(playerDeleted != before);

  // The main window's Edit menu names the step and takes it back, and does it again.
  QCOMPARE(club.action("mnuUndo")->text(), QString("&Undo Delete Player Smith, John"));
  QVERIFY(!club.action("mnuRedo")->isEnabled());
  if (const QByteArray shots = qgetenv("OVALBOOK_SHOT_DIR"); !shots.isEmpty())
    QVERIFY(withEditMenu(club.window.get()).save(QString::fromUtf8(shots) + "/undo-edit-menu.png"));
  club.action("mnuUndo")->trigger();
  QCOMPARE(trimRight(club.db().readRecord<PlayerRecord>(1).reportName()), std::string("J Smith"));
  QVERIFY(club.saved() == before);
  QCOMPARE(club.action("mnuRedo")->text(), QString("&Redo Delete Player Smith, John"));
  club.action("mnuRedo")->trigger();
  QVERIFY(club.saved() == playerDeleted);
  // Undone after a save, the step makes the database one to save again.
  QVERIFY(!club.db().databaseModified);
  club.action("mnuUndo")->trigger();
  QVERIFY(club.db().databaseModified);
  QVERIFY(club.window->isWindowModified());
  QVERIFY(club.saved() == before);
}

void UndoTest::aListEditorUndoesOnlyWhatIsWritten() {
  Club club;
  const std::string before = club.saved();
  whenModalOpens([&](QWidget* setup) {
    QVERIFY(setup);
    const auto closing = closesWhenDone(setup);
    auto* entries = child<QListWidget>(setup, "List1");
    QCOMPARE(entries->count(), 3);
    entries->setCurrentItem(entries->findItems("Harbour", Qt::MatchStartsWith).value(0));
    club.platform.answers = {Answer::Yes};
    press(setup, "Command6");
    QCOMPARE(club.platform.messages.back().defaultAnswer, std::optional(Answer::No));
    QCOMPARE(entries->count(), 2);
    undoKey(setup, entries);
    QCOMPARE(entries->count(), 3);
    pressKeys(setup, entries, Qt::ControlModifier, Qt::Key_Y);
    QCOMPARE(entries->count(), 2);

    // An addition only Close writes: Undo waits for it rather than lose it.
    whenModalOpens([](QWidget* name) {
      QVERIFY(name);
      QTest::keyClicks(child<QLineEdit>(name, "Text1"), "Wanderers");
      press(name, "cmdOK");
    });
    press(setup, "Command1");
    QCOMPARE(entries->count(), 3);
    const std::size_t shown = club.platform.messages.size();
    undoKey(setup, entries);
    QCOMPARE(club.platform.messages.size(), shown + 1);
    QCOMPARE(entries->count(), 3);
    press(setup, "Command4");
  });
  press(club.window.get(), "Command5_0");
  QCOMPARE(club.action("mnuUndo")->text(), QString("&Undo Add Club Wanderers"));
  club.action("mnuUndo")->trigger();
  QCOMPARE(club.action("mnuUndo")->text(), QString("&Undo Delete Club Harbour"));
  QCOMPARE(club.action("mnuRedo")->text(), QString("&Redo Add Club Wanderers"));
  club.action("mnuUndo")->trigger();
  QVERIFY(club.saved() == before);
}

// Killed outright after two steps, the program is started again and its changes recovered:
// both steps can still be undone, and the file saved then is the one before them.
void UndoTest::undoSurvivesACrashRecovery() {
  ProgramHome home;
  const std::filesystem::path database = home.path() / "club.obd";
  std::filesystem::copy_file(kDemo, database);
  const std::filesystem::path work = home.workingFolder();
  std::string before;
  {
    DrivenProgram killed(home);
    QVERIFY(killed.start({QString::fromStdString(database.string())}));
    QCOMPARE(killed.ask("click Form2/mnuSave"), kDone);
    QTRY_VERIFY_WITH_TIMEOUT(killed.ask("text Form2/statusLine").contains("saved"), 10000);
    before = fileText(database);
    makeUnsavedChanges(killed, work);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(killed.ask("text Form2/mnuUndo"), "&Undo Add Club " + kAddedClub);
    QVERIFY(killed.endWith(SIGKILL));
  }

  DrivenProgram next(home);
  QVERIFY(next.start());
  recoverUnsavedChanges(next, database);
  if (QTest::currentTestFailed()) return;
  QCOMPARE(next.ask("text Form2/mnuUndo"), "&Undo Add Club " + kAddedClub);
  QCOMPARE(next.ask("click Form2/mnuUndo"), kDone);
  QTRY_COMPARE_WITH_TIMEOUT(next.ask("text Form2/mnuUndo"), QString("&Undo Settings"), 10000);
  QCOMPARE(next.ask("click Form2/mnuUndo"), kDone);
  QTRY_COMPARE_WITH_TIMEOUT(next.ask("enabled Form2/mnuUndo"), QString("0"), 10000);
  QCOMPARE(next.ask("text Form2/mnuRedo"), QString("&Redo Settings"));
  QCOMPARE(next.ask("click Form2/mnuSave"), kDone);
  QTRY_VERIFY_WITH_TIMEOUT(fileText(database) == before, 10000);
  QVERIFY(!next.ask("title Form2").endsWith('*'));
  QCOMPARE(next.ask("click Form2/mnuExit"), kDone);
  QVERIFY(next.waitForEnd());
  QCOMPARE(next.process().exitCode(), 0);
  QVERIFY(!std::filesystem::exists(work / UndoHistory::kFileName));
}

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
