// The list editor Setup with EnterName and Enterteam, the player list frmPlayerList and the
// player editor Form5, walked through their controls as a club statistician uses them.

#include "ui/reference_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "matches/edit_context.h"
#include "store/database.h"
#include "store/database_file.h"
#include "store/formatting.h"
#include "store/records.h"
#include "tests/gui/controls.h"
#include "tests/gui/fake_platform.h"
#include "tests/support/database_builder.h"
#include "ui/platform_prompter.h"
#include "ui/player_editor_names.h"
#include "ui/player_list_names.h"
#include "ui/qt_platform.h"
#include "ui/window_context.h"

using namespace ovalbook;
namespace editor_names = ovalbook::player_editor_names;
namespace list_names = ovalbook::player_list_names;
using ovalbook::testing::child;
using ovalbook::testing::DatabaseBuilder;
using ovalbook::testing::FakePlatform;
using ovalbook::testing::MatchSpec;
using ovalbook::testing::PlayerSpec;
using ovalbook::testing::TempFolder;
using ovalbook::testing::typeInto;

namespace {

// The window the user works in is the active one, so focus changes reach its controls (the
// offscreen platform may hand the activation back to an owner window late).
void activate(QWidget* control) {
  // The top-level window that holds the control, or the control itself if it is a window.
  QWidget* window = control->window();
  // Spares the wait below in the usual case, where the window is active already.
  if (window->isActiveWindow()) return;
  window->activateWindow();
  // On a timeout this marks the test as failed but returns from this helper alone; the caller
  // carries on.
  QVERIFY(QTest::qWaitForWindowActive(window));
}

// The user clicks into a box.
void focusOn(QWidget* dialog, const QString& name) {
  QWidget* box = child(dialog, name);
  // Comes before setFocus(), because a control in an inactive window does not get the keyboard
  // focus until that window is activated.
  activate(box);
  box->setFocus(Qt::MouseFocusReason);
  // Lets whatever the focus change has queued run before the caller looks at the window.
  QCoreApplication::processEvents();
}

// A click through the window, as the mouse makes it: the button takes the focus first.
void click(QWidget* dialog, const QString& name) {
  // Looked up as QAbstractButton, so the same helper serves push buttons and check boxes.
  auto* button = child<QAbstractButton>(dialog, name);
  activate(button);
  QWindow* window = button->window()->windowHandle();
  // The click goes to the native window, so the button's centre is taken to screen coordinates and
  // from there into the window's own.
  QPoint at = window->mapFromGlobal(button->mapToGlobal(button->rect().center()));
  QTest::mouseClick(window, Qt::LeftButton, {}, at);
}

// The user moves on from a box with Tab; whatever the window does on leaving it happens.
void leave(QWidget* dialog, const QString& name) {
  auto* box = child<QLineEdit>(dialog, name);
  // A box can be left only if it has the focus, so it is given the focus first, even when text was
  // just typed into it.
  focusOn(dialog, name);
  QTest::keyClick(box, Qt::Key_Tab);
  // A check made on leaving may queue work of its own, such as handing the focus back; it is done
  // before the caller compares anything.
  QCoreApplication::processEvents();
}

// A double click as the mouse makes it: a click, then the second press.
void doubleClick(QAbstractItemView* view, QPoint at) {
  // Item views take the mouse on their viewport, and visualItemRect(), from which the callers get
  // the point, uses the viewport's coordinates too.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// Picks an entry by its exact text, case included, by setting the index from code; the drop-down
// list is not opened.
void choose(QWidget* dialog, const QString& name, const QString& entry) {
  auto* combo = child<QComboBox>(dialog, name);
  int index = combo->findText(entry);
  // Ends the whole test program. Going on with index -1 would clear the choice, and the test would
  // fail later for a reason hard to trace.
  if (index < 0) qFatal("no entry %s in %s", qPrintable(entry), qPrintable(name));
  combo->setCurrentIndex(index);
}

// Reads the list editor's entries afresh at each call, so the result shows the list as it stands
// now. Each text is one line with fixed columns, which entryNames() and the mid() calls in the
// tests cut apart.
QStringList entries(QWidget* setup) {
  auto* list = child<QListWidget>(setup, "List1");
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts.append(list->item(i)->text());
  return texts;
}

// The names at the start of the list's entries, in list order.
QStringList entryNames(QWidget* setup, int width) {
  QStringList names;
  // With a width of 40, a club's line gives its first 40 characters, and trimming the padding
  // leaves "Riverside Rams". Clubs are cut at 40 and teams at 30.
  for (const QString& e : entries(setup)) names.append(e.left(width).trimmed());
  return names;
}

// Makes the first entry that starts with name the current one. If one entry's name begins
// another's, the one higher in the list is taken, so callers pass names that are not ambiguous.
void selectEntry(QWidget* setup, const QString& name) {
  auto* list = child<QListWidget>(setup, "List1");
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().startsWith(name)) return list->setCurrentRow(i);
  // Reached when no entry matched; the loop returns as soon as it has made its choice.
  qFatal("no entry %s", qPrintable(name));
}

// The tree's nodes that read text.
QList<QTreeWidgetItem*> nodes(QWidget* players, const QString& text) {
  auto* tree = child<QTreeWidget>(players, list_names::kPlayers);
  QList<QTreeWidgetItem*> found;
  // The wildcard with the recursive flag yields the nodes of every level, clubs and players alike;
  // the exact comparison with the first column follows.
  for (QTreeWidgetItem* item : tree->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive))
    if (item->text(0) == text) found.append(item);
  return found;
}

// For a text that must stand in the tree exactly once; with none or several the test program ends
// here. Where a player may be gone or share his name, the tests call nodes() instead. The node
// belongs to the tree, so it is looked up again after an edit.
QTreeWidgetItem* node(QWidget* players, const QString& text) {
  QList<QTreeWidgetItem*> found = nodes(players, text);
  if (found.size() != 1) qFatal("no single node %s", qPrintable(text));
  return found.front();
}

// Opens a modal window with open() and walks it with steps() once the window called name is
// up. A window the steps leave open (after a failed check) is closed, so the test goes on.
void walk(const QString& name, const std::function<void()>& open,
          const std::function<void(QDialog*)>& steps) {
  // Set when the named window is found, and checked after open() has returned.
  bool reached = false;
  // open() holds the caller until the modal window closes, so the steps cannot simply follow it.
  // The timer fires inside the modal window's own event loop and runs them from there.
  QTimer poll;
  QElapsedTimer clock;
  clock.start();
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // The topmost modal window. In a nested walk this is at first still the outer window, whose
    // name does not fit, so polling goes on until the inner one is up.
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog->objectName() != name) {
      // A window that is slow to appear gets five seconds, looked for every 10 ms.
      if (clock.elapsed() < 5000) return;
      poll.stop();
      // Some other dialog is in the way. Closing it lets open() return, so the test reports the
      // missing window instead of hanging.
      if (dialog) dialog->done(QDialog::Rejected);
      return;
    }
    // Stopped before the steps run, since they turn the event loop themselves and a further tick
    // must not start them a second time.
    poll.stop();
    reached = true;
    dialog->activateWindow();
    // The steps rely on focus changes, so they wait until the window is active.
    if (QTest::qWaitForWindowActive(dialog)) steps(dialog);
    if (dialog->isVisible()) dialog->done(QDialog::Rejected);
  });
  poll.start();
  open();
  // open() may return without any window having come up; the timer must not fire into whatever the
  // test does next.
  poll.stop();
  // Names the window that was missing. As in every helper here, the failure is recorded and the
  // calling test runs on.
  QVERIFY2(reached, qPrintable(name + " did not open"));
}

// Adds an entry through the open list editor. Clubs, grades and grounds share the EnterName
// window, so this serves all three; the clubs' address boxes stay empty.
void addNamed(QDialog* setup, const QString& name, const QString& abbrev) {
  walk(
      "EnterName", [&] { click(setup, "Command1"); },
      [&](QDialog* entry) {
        typeInto(entry, "Text1", name);
        typeInto(entry, "Text2", abbrev);
        click(entry, "cmdOK");
      });
}

// The team counterpart of addNamed(). The club must be chosen before Enter is pressed, because a
// team without one is refused and the window would stay open.
void addTeam(QDialog* setup, const QString& name, const QString& club) {
  walk(
      "Enterteam", [&] { click(setup, "Command1"); },
      [&](QDialog* entry) {
        typeInto(entry, "Text1", name);
        choose(entry, "Combo1", club);
        QTest::keyClick(child(entry, "Combo1"), Qt::Key_Return);  // Enter in either field is OK
      });
}

// The controls Tab visits, from start round to it again.
QStringList tabOrder(QWidget* start) {
  // Qt's focus chain is a ring through all the widgets of the window, so the walk ends where it
  // began. The test comes after the step because the start itself would otherwise end the loop at
  // once.
  QStringList names;
  QWidget* w = start;
  do {
    // Labels, controls that take the focus by click alone and hidden controls are in the chain
    // too, but Tab does not stop at them.
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible()) names.append(w->objectName());
    w = w->nextInFocusChain();
  } while (w != start);
  return names;
}

// The last message shown, or an empty one when none was.
Message lastMessage(const FakePlatform& platform) {
  // back() on an empty vector is undefined. The empty Message makes a comparison fail with a
  // readable difference instead.
  return platform.messages.empty() ? Message{} : platform.messages.back();
}

// Takes the filler off the end of a record's text field, so it can be compared with the text as
// typed. Spaces at the start would stay and show up as a difference.
std::string trimmed(const std::string& field) {
  return trimRight(field);
}

}  // namespace

// Each test makes its own database, platform and EditContext, so none depends on what another left
// behind. A test opens a window through walk(), acts on it with the helpers above, and then reads
// the records back to see what was really stored.
class ReferenceWindowsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void referenceDataFromANewDatabase();
  void listEditorRefusesAClubInUseAndAsksBeforeLosingChanges();
  void playersAreAddedAndADuplicateReportNameRefused();
  void playerEditorChecksOnLeavingBoxesAndAsksBeforeLosingChanges();
  void playerEditorFollowsGoalsModeAndRugbyCode();
  void playerListTicksEditsAndDeletes();
  void deleteQuestionOffersMakeInactiveAsItsDefault();
  void playerListFiltersAndTellsAlikeNamesApart();
  void leaveOffTheWebSiteIsSavedWithThePlayerAndKeepsTheReservedBytes();
};

// Two clubs, two grades, a ground and three teams, typed in through the windows of a new
// database.
void ReferenceWindowsTest::referenceDataFromANewDatabase() {
  // Declared before the database, so it is destroyed after it: the working files are let go before
  // their folder is removed.
  TempFolder folder;
  Database db(folder.path() / "work");
  FakePlatform platform;
  PlatformPrompter prompter(platform);
  QVERIFY(isDone(newDatabase(db, false, prompter)));
  EditContext editing;
  // Gives the windows their database, their platform for messages and help, and the shared editing
  // state. The last value is the rugby code, true for league.
  const WindowContext context{db, platform, editing, false};

  walk(
      "Setup", [&] { showListEditor(nullptr, context, ListKind::Clubs); },
      [&](QDialog* setup) {
        QCOMPARE(setup->windowTitle(), QString("Editor"));
        // The header line is a list widget as well, but Tab must pass it by, so it is missing from
        // the expected order.
        QCOMPARE(
            tabOrder(child(setup, "List1")),
            QStringList({"List1", "Command1", "Command2", "Command6", "Command5", "Command4"}));
        auto* header = child<QListWidget>(setup, "headerLine");
        QCOMPARE(header->item(0)->text().trimmed(),
                 QString("Club Name                                Abbrev"));
        // Header and entries are separate lists whose columns line up only if both use the same
        // font.
        QCOMPARE(header->font().family(), child<QListWidget>(setup, "List1")->font().family());
        QFontMetrics metrics(header->font());
        // Four narrow letters as wide as four broad ones: the font has a fixed pitch, without
        // which columns padded with spaces would not align.
        QCOMPARE(metrics.horizontalAdvance("iiii"), metrics.horizontalAdvance("MMMM"));

        walk(
            "EnterName", [&] { click(setup, "Command1"); },
            [&](QDialog* entry) {
              QCOMPARE(entry->windowTitle(), QString("Editor"));
              // Clubs have two addresses: Text4 is stored as the club's URL and Text3 as its
              // logo's. For grades the same window hides both boxes.
              QVERIFY(child(entry, "Text4")->isVisible());
              QCOMPARE(child<QLineEdit>(entry, "Text1")->maxLength(), 40);
              QCOMPARE(child<QLineEdit>(entry, "Text2")->maxLength(), 7);
              QCOMPARE(child<QLineEdit>(entry, "Text3")->maxLength(), 100);
              typeInto(entry, "Text1", "Riverside Rams");
              typeInto(entry, "Text2", "RR");
              typeInto(entry, "Text4", "http://rams.example");
              typeInto(entry, "Text3", "http://rams.example/logo.png");
              // The address is checked when its box is left, so the box needs the focus before OK
              // is clicked.
              focusOn(entry, "Text3");
              // Clicking OK leaves the logo box first: the address is refused and kept.
              click(entry, "cmdOK");
              QCOMPARE(lastMessage(platform),
                       warningMessage("The Logo URL must end with a .gif or .jpg"));
              QVERIFY(entry->isVisible());
              QCOMPARE(QApplication::focusWidget(), child(entry, "Text3"));
              // The ending is accepted in capitals, and the record read below still has it as
              // typed.
              typeInto(entry, "Text3", "http://rams.example/logo.GIF");
              focusOn(entry, "Text1");
              QTest::keyClick(child(entry, "Text1"), Qt::Key_Return);  // Enter in Name is OK
              QVERIFY(!entry->isVisible());
            });
        addNamed(setup, "Harbour City", "HC");
        // The list is ordered by name, not by record number: Harbour City was added second and is
        // record 2, yet stands first.
        QCOMPARE(entryNames(setup, 40), QStringList({"Harbour City", "Riverside Rams"}));
        QCOMPARE(child<QListWidget>(setup, "List1")->currentRow(), 0);  // the one just added
        // Command4 closes the editor and keeps the changes. The records are read after that,
        // because until then an added entry can still be given up, as the next test shows.
        click(setup, "Command4");
      });
  QCOMPARE(db.recordCount(TableKind::Clubs), 2);
  ClubRecord rams = db.readRecord<ClubRecord>(1);
  QCOMPARE(trimmed(rams.name()), std::string("Riverside Rams"));
  QCOMPARE(trimmed(rams.abbreviation()), std::string("RR"));
  QCOMPARE(trimmed(rams.clubUrl()), std::string("http://rams.example"));
  QCOMPARE(trimmed(rams.logoUrl()), std::string("http://rams.example/logo.GIF"));
  QCOMPARE(trimmed(db.readRecord<ClubRecord>(2).name()), std::string("Harbour City"));

  walk(
      "Setup", [&] { showListEditor(nullptr, context, ListKind::Grades); },
      [&](QDialog* setup) {
        // A name dialog cancelled adds nothing; grades have no addresses.
        walk(
            "EnterName", [&] { click(setup, "Command1"); },
            [&](QDialog* entry) {
              QVERIFY(!child(entry, "Text4")->isVisible());
              QVERIFY(!child(entry, "Text3")->isVisible());
              typeInto(entry, "Text1", "Reserve Grade");
              click(entry, "cmdCancel");
            });
        // Neither the list nor the database shows a trace of the cancelled entry; the count of 0
        // also means that no record number stays taken.
        QVERIFY(entries(setup).isEmpty());
        QCOMPARE(db.recordCount(TableKind::Grades), 0);
        // Entered out of alphabetical order on purpose: Under 18 becomes record 1 and First Grade
        // record 2, which is what the checks below read.
        addNamed(setup, "Under 18", "U18");
        addNamed(setup, "First Grade", "1st");
        click(setup, "Command4");
      });
  walk(
      "Setup", [&] { showListEditor(nullptr, context, ListKind::Grounds); },
      [&](QDialog* setup) {
        addNamed(setup, "Riverside Oval", "Oval");
        click(setup, "Command4");
      });
  QCOMPARE(db.recordCount(TableKind::Grades), 2);
  QCOMPARE(trimmed(db.readRecord<GradeRecord>(2).name()), std::string("First Grade"));
  QCOMPARE(trimmed(db.readRecord<GradeRecord>(2).abbreviation()), std::string("1st"));
  QCOMPARE(db.recordCount(TableKind::Grounds), 1);
  QCOMPARE(trimmed(db.readRecord<GroundRecord>(1).name()), std::string("Riverside Oval"));

  walk(
      "Setup", [&] { showListEditor(nullptr, context, ListKind::Teams); },
      [&](QDialog* setup) {
        QCOMPARE(child<QListWidget>(setup, "headerLine")->item(0)->text().trimmed(),
                 QString("Team Name                      Club"));
        walk(
            "Enterteam", [&] { click(setup, "Command1"); },
            [&](QDialog* entry) {
              QCOMPARE(entry->windowTitle(), QString("Enter Team"));
              QCOMPARE(child<QLineEdit>(entry, "Text1")->maxLength(), 20);
              auto* clubs = child<QComboBox>(entry, "Combo1");
              // Exactly the two clubs, by name, with no blank entry among them.
              QCOMPARE(clubs->count(), 2);
              QCOMPARE(clubs->itemText(0), QString("Harbour City"));
              typeInto(entry, "Text1", "Rams A");
              // OK is clicked before a club is chosen: the window must not quietly take the first
              // of the list.
              click(entry, "cmdOK");
              QCOMPARE(lastMessage(platform),
                       criticalMessage("You must select a club for this team"));
              // The refusal leaves the window open with the name still in it, so only the club has
              // to be added.
              QVERIFY(entry->isVisible());
              choose(entry, "Combo1", "Riverside Rams");
              click(entry, "cmdOK");
            });
        addTeam(setup, "Rams B", "Riverside Rams");
        addTeam(setup, "City Firsts", "Harbour City");
        QCOMPARE(entryNames(setup, 30), QStringList({"City Firsts", "Rams A", "Rams B"}));
        // The club's column begins at character 31, after the 30 kept for the team's name. Entry 1
        // is Rams A, since City Firsts comes before it.
        QCOMPARE(entries(setup)[1].mid(31, 30).trimmed(), QString("Riverside Rams"));

        // A double click edits: Rams B moves to Harbour City.
        auto* list = child<QListWidget>(setup, "List1");
        // Makes the entry current before the walk, so that currentItem() below gives the row to
        // double-click.
        selectEntry(setup, "Rams B");
        walk(
            "Enterteam",
            [&] { doubleClick(list, list->visualItemRect(list->currentItem()).center()); },
            [&](QDialog* entry) {
              QCOMPARE(child<QLineEdit>(entry, "Text1")->text(), QString("Rams B"));
              QCOMPARE(child<QComboBox>(entry, "Combo1")->currentText(), QString("Riverside Rams"));
              choose(entry, "Combo1", "Harbour City");
              click(entry, "cmdOK");
            });
        // Still entry 2: the order goes by team name, and a change of club does not move the line.
        QCOMPARE(entries(setup)[2].mid(31, 30).trimmed(), QString("Harbour City"));
        click(setup, "Command4");
      });
  QCOMPARE(db.recordCount(TableKind::Teams), 3);
  struct Expected {
    const char* name;
    int club;
  };
  // In record order, which is the order of entry and not that of the list. Rams B keeps its number
  // 2 and now has club 2, Harbour City.
  const Expected teams[] = {{"Rams A", 1}, {"Rams B", 2}, {"City Firsts", 2}};
  for (int n = 1; n <= 3; ++n) {
    TeamRecord team = db.readRecord<TeamRecord>(n);
    QCOMPARE(trimmed(team.name()), std::string(teams[n - 1].name));
    QCOMPARE(team.club(), teams[n - 1].club);
  }
  QVERIFY(db.databaseModified);
}

void ReferenceWindowsTest::listEditorRefusesAClubInUseAndAsksBeforeLosingChanges() {
  DatabaseBuilder b;
  // Each club stands for one case: this one is held by a team, Harbour City by a player, and Old
  // Boys by nobody, so it alone can be deleted.
  int rams = b.club("Riverside Rams");
  int city = b.club("Harbour City");
  b.club("Old Boys");
  b.team("Rams A", rams);
  b.player("H Walker", city);
  FakePlatform platform;
  EditContext editing;
  const WindowContext context{b.db(), platform, editing, false};

  walk(
      "Setup", [&] { showListEditor(nullptr, context, ListKind::Clubs); },
      [&](QDialog* setup) {
        click(setup, "Command5");
        QCOMPARE(platform.helpTopics, std::vector<int>{400});
        // Nothing is selected at first: the focus frame on the first entry is no choice.
        QVERIFY(child<QListWidget>(setup, "List1")->selectedItems().isEmpty());
        // Delete without a selection must neither ask nor delete, even though the list has a first
        // entry in focus.
        click(setup, "Command6");
        QVERIFY(platform.messages.empty());

        // Taken in the order the messages appear: Yes to the question and Ok to the refusal for
        // Riverside Rams, the same pair for Harbour City, then No for Old Boys.
        platform.answers = {Answer::Yes, Answer::Ok, Answer::Yes, Answer::Ok, Answer::No};
        selectEntry(setup, "Riverside Rams");
        click(setup, "Command6");
        selectEntry(setup, "Harbour City");
        click(setup, "Command6");
        selectEntry(setup, "Old Boys");
        click(setup, "Command6");  // answered No
        const std::string question = "Are you sure you want to delete this item?";
        QCOMPARE(platform.messageTexts(),
                 (std::vector<std::string>{
                     question,
                     "There are teams that play for this club. You need to first change the "
                     "club for these teams before the club can be deleted.",
                     question,
                     "There are players that play for this club. You need to first change the "
                     "club for these players before the club can be deleted.",
                     question}));
        // Message 0 is the question and message 1 the refusal that followed the Yes.
        QCOMPARE(platform.messages[1].icon, MessageIcon::Critical);
        QCOMPARE(entries(setup).size(), 3);

        platform.answers = {Answer::Yes};
        selectEntry(setup, "Old Boys");
        click(setup, "Command6");
        // Old Boys was the third and last record, so the count falls from 3 to 2.
        QCOMPARE(entryNames(setup, 40), QStringList({"Harbour City", "Riverside Rams"}));
        QCOMPARE(b.db().recordCount(TableKind::Clubs), 2);  // the last record was freed

        addNamed(setup, "Valley Wanderers", "VW");
        // The new club counts as a record while the window is still open, although it can yet be
        // discarded.
        QCOMPARE(b.db().recordCount(TableKind::Clubs), 3);
        platform.messages.clear();
        platform.answers = {Answer::Cancel};
        // close() goes the way of the window's close box, so the question about the changes is
        // asked; Cancel keeps the window open.
        setup->close();  // the close box
        // Compared whole, the last value included: Cancel is the default answer, so a hasty Enter
        // loses nothing.
        QCOMPARE(lastMessage(platform), (Message{"Changes will be lost",
                                                 MessageIcon::Warning,
                                                 MessageButtons::OkCancel,
                                                 {},
                                                 {},
                                                 Answer::Cancel}));
        QVERIFY(setup->isVisible());
        platform.answers = {Answer::Ok};
        setup->close();
        QVERIFY(!setup->isVisible());
      });
  // The deletion stays; the addition was never written and its number is given back.
  QCOMPARE(b.db().recordCount(TableKind::Clubs), 2);
  // The refused deletion left record 1 as it was.
  QCOMPARE(trimmed(b.db().readRecord<ClubRecord>(1).name()), std::string("Riverside Rams"));
  // The deletion made before the discarded addition is a change to the database in its own right.
  QVERIFY(b.db().databaseModified);

  // Without a change the close box closes at once.
  platform.messages.clear();
  walk(
      "Setup", [&] { showListEditor(nullptr, context, ListKind::Grades); },
      [&](QDialog* setup) { setup->close(); });
  QVERIFY(platform.messages.empty());
}

void ReferenceWindowsTest::playersAreAddedAndADuplicateReportNameRefused() {
  // A league database; the context below says league as well, since the editor's positions depend
  // on it.
  DatabaseBuilder b(true);
  b.club("Riverside Rams");
  b.club("Harbour City");
  FakePlatform platform;
  EditContext editing;
  const WindowContext context{b.db(), platform, editing, true};

  walk(
      list_names::kPlayerList, [&] { showPlayerList(nullptr, context); },
      [&](QDialog* players) {
        QCOMPARE(players->windowTitle(), QString("Player List"));
        QCOMPARE(child<QLabel>(players, list_names::kCount)->text(),
                 QString("Checkbox shows 'Active' status"));
        QVERIFY(node(players, "Riverside Rams")->isExpanded());  // no allowed club: the first

        walk(
            editor_names::kPlayerEditor, [&] { click(players, list_names::kNew); },
            [&](QDialog* editor) {
              QCOMPARE(editor->windowTitle(), QString("Players"));
              // What a new player starts with: active, counts of 0, and years left blank rather
              // than shown as 0.
              QVERIFY(child<QCheckBox>(editor, editor_names::kActive)->isChecked());
              QCOMPARE(child<QLineEdit>(editor, editor_names::kHistoryMatches)->text(),
                       QString("0"));
              QCOMPARE(child<QLineEdit>(editor, editor_names::kHistoryFirstYear)->text(),
                       QString());
              typeInto(editor, editor_names::kFirstName, "Alexander");
              typeInto(editor, editor_names::kLastName, "Smithson-Fairweather");
              // The report name is filled in when this box is left: the first initial, a space and
              // the last name, cut to 18 characters. "A " takes 2, which leaves 16 of the 20 in
              // "Smithson-Fairweather", so it ends at "Fairwea".
              leave(editor, editor_names::kLastName);
              QCOMPARE(child<QLineEdit>(editor, editor_names::kReportName)->text(),
                       QString("A Smithson-Fairwea"));
              // Typed with dashes; the record read at the end holds it with slashes, as
              // 05/11/1990.
              typeInto(editor, editor_names::kDateOfBirth, "05-11-1990");
              leave(editor, editor_names::kDateOfBirth);
              choose(editor, editor_names::kClub, "Harbour City");
              choose(editor, editor_names::kPosition, "Lock");
              typeInto(editor, editor_names::kRating, "4");
              typeInto(editor, editor_names::kHistoryTries, "12");
              typeInto(editor, editor_names::kHistoryFirstYear, "2015");
              click(editor, editor_names::kOk);
              QVERIFY(!editor->isVisible());
            });
        // The tree shows a player as last name, comma, first name, and places him under his club.
        QTreeWidgetItem* alex = node(players, "Smithson-Fairweather, Alexander");
        QCOMPARE(alex->parent(), node(players, "Harbour City"));
        QCOMPARE(alex->checkState(0), Qt::Checked);
        // The player just added is the selected one, so Edit or Delete would act on him.
        QVERIFY(alex->isSelected());

        walk(
            editor_names::kPlayerEditor, [&] { click(players, list_names::kNew); },
            [&](QDialog* editor) {
              typeInto(editor, editor_names::kLastName, "Smith");
              // The first player's report name in other letter case: the comparison ignores case,
              // so this is a duplicate.
              typeInto(editor, editor_names::kReportName, "a SMITHSON-fairwea");
              choose(editor, editor_names::kClub, "Riverside Rams");
              click(editor, editor_names::kOk);
              QCOMPARE(lastMessage(platform),
                       criticalMessage("A player with that report name already exists"));
              // A refused name leaves the editor open with its entries, so another report name is
              // all it takes to save.
              QVERIFY(editor->isVisible());
              typeInto(editor, editor_names::kReportName, "J Smith");
              click(editor, editor_names::kOk);
            });
        // No first name was typed, so the node's text ends with the comma.
        QCOMPARE(node(players, "Smith,")->parent(), node(players, "Riverside Rams"));
        click(players, list_names::kClose);
      });

  // The refused attempt used up no record; the two players are numbers 1 and 2.
  QCOMPARE(b.db().recordCount(TableKind::Players), 2);
  PlayerRecord alex = b.db().readRecord<PlayerRecord>(1);
  QCOMPARE(trimmed(alex.reportName()), std::string("A Smithson-Fairwea"));
  QCOMPARE(trimmed(alex.firstName()), std::string("Alexander"));
  QCOMPARE(trimmed(alex.dateOfBirth()), std::string("05/11/1990"));
  QCOMPARE(alex.club(), 2);
  QCOMPARE(alex.position(), 9);  // "Lock" is the last of the league positions
  QCOMPARE(alex.rating(), 4);
  QCOMPARE(alex.histTries(), 12);
  QCOMPARE(alex.yearFirstMatch(), 2015);
  // The year of the last match was left blank, which is stored as 0.
  QCOMPARE(alex.yearLastMatch(), 0);
  QCOMPARE(alex.active(), 1);
  QCOMPARE(trimmed(b.db().readRecord<PlayerRecord>(2).reportName()), std::string("J Smith"));
}

void ReferenceWindowsTest::playerEditorChecksOnLeavingBoxesAndAsksBeforeLosingChanges() {
  DatabaseBuilder b;
  b.club("Riverside Rams");
  FakePlatform platform;
  EditContext editing;
  // Zero stands for no player, so the editor opens for a new one.
  editing.currentPlayer = 0;
  const WindowContext context{b.db(), platform, editing, false};
  // Starts as true, so the check at the end proves that the editor returned false and not merely
  // that nothing was assigned.
  bool saved = true;
  walk(
      editor_names::kPlayerEditor, [&] { saved = showPlayerEditor(nullptr, context); },
      [&](QDialog* editor) {
        QCOMPARE(tabOrder(child(editor, editor_names::kFirstName)),
                 QStringList({"Text6",   "Text5",   "Text4",   "Text1",      "Check1_0",
                              "Text3",   "Combo1",  "Combo2",  "Text7",      "chkLeaveOffWebSite",
                              "Text2_1", "Text2_4", "Text2_5", "Text2_6",    "Text2_7",
                              "Text2_8", "Text2_2", "Text2_3", "Command1_0", "Command2",
                              "Command3"}));
        const Message dateMessage{"Incorrect Date Format", MessageIcon::Critical,
                                  MessageButtons::OkCancel, "Error"};
        // There is no month 13, so the date is refused on leaving the box.
        typeInto(editor, editor_names::kDateOfBirth, "31/13/1990");
        // Queued before the box is left, because the message is shown and answered during that
        // step.
        platform.answers = {Answer::Ok};
        leave(editor, editor_names::kDateOfBirth);
        QCOMPARE(lastMessage(platform), dateMessage);
        // Leaving was undone: Tab had moved on, and the focus has to come back for the user to
        // correct the date.
        QCOMPARE(QApplication::focusWidget(),
                 child(editor, editor_names::kDateOfBirth));  // OK: back to the box
        QCOMPARE(child<QLineEdit>(editor, editor_names::kDateOfBirth)->text(),
                 QString());  // the date it held
        typeInto(editor, editor_names::kDateOfBirth, "31/13/1990");
        platform.answers = {Answer::Cancel};
        leave(editor, editor_names::kDateOfBirth);
        QCOMPARE(child<QLineEdit>(editor, editor_names::kDateOfBirth)->text(),
                 QString());  // Cancel: emptied

        // Drops the date messages, so the whole list can be compared with the one about the
        // picture.
        platform.messages.clear();
        typeInto(editor, editor_names::kPictureUrl, "me.png");
        leave(editor, editor_names::kPictureUrl);
        QCOMPARE(platform.messageTexts(),
                 std::vector<std::string>{"The Picture URL must end with a .gif or .jpg"});
        QCOMPARE(QApplication::focusWidget(), child(editor, editor_names::kPictureUrl));
        // Two characters without a valid ending pass without a message: the count stays at the 1
        // from "me.png".
        typeInto(editor, editor_names::kPictureUrl, "ab");
        leave(editor, editor_names::kPictureUrl);
        QCOMPARE(platform.messages.size(), 1u);

        click(editor, editor_names::kHelp);
        // The player editor has a help topic of its own, 300, where the list editor opens 400.
        QCOMPARE(platform.helpTopics, std::vector<int>{300});

        // First the question is declined and the editor stays open with what was typed; then it is
        // accepted, this time by way of the close box.
        platform.answers = {Answer::Cancel};
        click(editor, editor_names::kCancel);
        QCOMPARE(lastMessage(platform), (Message{"Changes will not be saved",
                                                 MessageIcon::Warning,
                                                 MessageButtons::OkCancel,
                                                 {},
                                                 {},
                                                 Answer::Cancel}));
        QVERIFY(editor->isVisible());
        platform.answers = {Answer::Ok};
        editor->close();  // the close box asks the same
        QCOMPARE(lastMessage(platform).text, std::string("Changes will not be saved"));
      });
  // Giving up reports false, leaves no current player and takes no record number.
  QVERIFY(!saved);
  QCOMPARE(editing.currentPlayer, 0);
  QCOMPARE(b.db().recordCount(TableKind::Players), 0);

  // Nothing typed: Cancel closes without a question.
  platform.messages.clear();
  walk(
      editor_names::kPlayerEditor, [&] { saved = showPlayerEditor(nullptr, context); },
      [&](QDialog* editor) { click(editor, editor_names::kCancel); });
  QVERIFY(platform.messages.empty());
}

void ReferenceWindowsTest::playerEditorFollowsGoalsModeAndRugbyCode() {
  // One row for each rugby code and goals mode: what the editor should show, first with goals kept
  // apart and then with goals counted together.
  struct Case {
    bool separateGoals;
    bool league;
    const char* conversions;
    bool penaltiesShown;
    const char* firstPosition;
    // Entries in the position list, the blank one at the top included.
    int positions;
  };
  const Case cases[] = {{true, true, "Conversions", true, "Fullback", 10},
                        {false, false, "Goals", false, "Loosehead Prop", 12}};
  for (const Case& c : cases) {
    DatabaseBuilder b(c.league);  // a database of that code
    // Set before the editor opens, because the header decides which goal boxes it shows.
    b.header().setSeparateGoals(c.separateGoals ? 1 : 0);
    b.club("Riverside Rams");
    PlayerSpec playerDetails{"T Brown", "Brown", "Tom"};
    // Positions count from 1 and the blank entry has index 0, so position 1 is the first one with
    // a name: Fullback in league, Loosehead Prop in union.
    playerDetails.position = 1;
    // Shown as an empty box below, and stored as 0 once the editor is closed with OK.
    playerDetails.yearFirstMatch = 1850;  // outside the years shown
    // Has to survive OK in the second case too, where the penalties box is hidden and the user
    // cannot see the 7.
    playerDetails.histPenalties = 7;
    int player = b.player(playerDetails);
    FakePlatform platform;
    EditContext editing;
    editing.currentPlayer = player;
    const WindowContext context{b.db(), platform, editing, c.league};
    walk(
        editor_names::kPlayerEditor, [&] { showPlayerEditor(nullptr, context); },
        [&](QDialog* editor) {
          QCOMPARE(child<QLabel>(editor, "lblText2_5")->text(), QString(c.conversions));
          // With goals counted together, the penalties box and its label both go and the
          // conversions label reads "Goals".
          QCOMPARE(child(editor, editor_names::kHistoryPenalties)->isVisible(), c.penaltiesShown);
          QCOMPARE(child(editor, "lblText2_6")->isVisible(), c.penaltiesShown);
          auto* positions = child<QComboBox>(editor, editor_names::kPosition);
          QCOMPARE(positions->count(), c.positions);
          QCOMPARE(positions->itemText(0), QString());
          QCOMPARE(positions->currentText(), QString(c.firstPosition));
          QCOMPARE(child<QLineEdit>(editor, editor_names::kReportName)->text(), QString("T Brown"));
          QCOMPARE(child<QLineEdit>(editor, editor_names::kHistoryFirstYear)->text(), QString());
          QCOMPARE(child<QComboBox>(editor, editor_names::kClub)->currentText(),
                   QString("Riverside Rams"));
          // Keeping his own report name is no clash.
          click(editor, editor_names::kOk);
          QVERIFY(!editor->isVisible());
        });
    // Editing keeps the player's number; saving makes no second record.
    QCOMPARE(editing.currentPlayer, player);
    QCOMPARE(b.db().readRecord<PlayerRecord>(player).yearFirstMatch(), 0);
    QCOMPARE(b.db().readRecord<PlayerRecord>(player).histPenalties(), 7);
  }
}

void ReferenceWindowsTest::playerListTicksEditsAndDeletes() {
  DatabaseBuilder b;
  int rams = b.club("Riverside Rams");
  int city = b.club("Harbour City");
  // The builder hands back record numbers, which the scorecard row and the later reads need.
  int smith = b.player(PlayerSpec{"J Smith", "Smith", "John", rams});
  b.player(PlayerSpec{"B Jones", "Jones", "Bill", rams});
  // Club 0 is no club: he must still be listed, at the top level beside the clubs.
  b.player(PlayerSpec{"N Lone", "Lone", "Nick", 0});
  b.team("Rams A", rams);
  b.team("City Firsts", city);
  MatchSpec match;
  // One row of figures for Smith, all different from 0 except two, so it shows later whether his
  // row was kept or emptied.
  match.home = {ScorecardRow{smith, 2, 1, 0, 0, 3}};
  b.match(match);
  // Building the database may have left the mark set; cleared here, it can only come from what the
  // windows do.
  b.db().databaseModified = false;
  FakePlatform platform;
  EditContext editing;
  const WindowContext context{b.db(), platform, editing, false};

  walk(
      list_names::kPlayerList, [&] { showPlayerList(nullptr, context); },
      [&](QDialog* players) {
        auto* tree = child<QTreeWidget>(players, list_names::kPlayers);
        QCOMPARE(tree->topLevelItemCount(), 3);  // two clubs and the player without one
        QTreeWidgetItem* lone = node(players, "Lone, Nick");
        QVERIFY(!lone->parent());
        QCOMPARE(lone->checkState(0), Qt::Unchecked);

        // The tick is stored at once: the record is read while the list is still open, with no OK
        // in between.
        node(players, "Smith, John")->setCheckState(0, Qt::Unchecked);
        QCOMPARE(b.db().readRecord<PlayerRecord>(smith).active(), 0);
        QVERIFY(b.db().databaseModified);

        // A club node: Edit does nothing, Delete says what to do.
        tree->setCurrentItem(node(players, "Riverside Rams"));
        click(players, list_names::kEdit);
        QVERIFY(platform.messages.empty());
        click(players, list_names::kDelete);
        QCOMPARE(lastMessage(platform), plainMessage("You need to select a player to delete"));

        // A double click edits: Jones moves to Harbour City.
        QTreeWidgetItem* jones = node(players, "Jones, Bill");
        tree->setCurrentItem(jones);
        // The walk starts from a double click on the node's place in the tree, so the Edit button
        // is not involved.
        walk(
            editor_names::kPlayerEditor,
            [&] { doubleClick(tree, tree->visualItemRect(jones).center()); },
            [&](QDialog* editor) {
              QCOMPARE(child<QLineEdit>(editor, editor_names::kLastName)->text(), QString("Jones"));
              choose(editor, editor_names::kClub, "Harbour City");
              click(editor, editor_names::kOk);
            });
        QCOMPARE(node(players, "Jones, Bill")->parent(), node(players, "Harbour City"));
        // His new club is opened, so the player who moved is in view and not hidden in a closed
        // branch.
        QVERIFY(node(players, "Harbour City")->isExpanded());

        // Smith has played: the Delete key asks about him by name; the close box (Cancel)
        // changes nothing.
        tree->setCurrentItem(node(players, "Smith, John"));
        // He was unticked earlier. Ticked again, he gives "Make Inactive" something to change and
        // Cancel something to leave alone.
        node(players, "Smith, John")->setCheckState(0, Qt::Checked);
        platform.messages.clear();
        focusOn(players, list_names::kPlayers);
        QTest::keyClick(tree, Qt::Key_Delete);
        const Message question = lastMessage(platform);
        QVERIFY2(question.text.starts_with("Do you really want to delete this player?\n\n"
                                           "Smith, John (Riverside Rams) has played in 1 match."),
                 question.text.c_str());
        QCOMPARE(question.buttons, MessageButtons::YesNoCancel);
        // The answers keep their meaning as Yes, No and Cancel while the buttons carry their own
        // words; No is the one that makes him inactive.
        QCOMPARE(question.labelOf(Answer::No), std::string("Make Inactive"));
        QCOMPARE(question.labelOf(Answer::Yes), std::string("Delete and Remove from 1 Match"));
        QVERIFY(question.defaultAnswer == Answer::No);
        QCOMPARE(node(players, "Smith, John")->checkState(0), Qt::Checked);

        // "Make Inactive" keeps him and his match.
        platform.answers = {Answer::No};
        QTest::keyClick(tree, Qt::Key_Delete);
        QCOMPARE(node(players, "Smith, John")->checkState(0), Qt::Unchecked);
        QCOMPARE(b.db().readRecord<PlayerRecord>(smith).active(), 0);
        // Making him inactive does not touch the scorecard: the row is the one the match was built
        // with.
        QCOMPARE(b.db().readRecord<ScorecardRecord>(1).row(1),
                 (ScorecardRow{smith, 2, 1, 0, 0, 3}));

        // "Delete and Remove": he goes, and the user is told what became of the match.
        platform.answers = {Answer::Yes};
        click(players, list_names::kDelete);
        QVERIFY(nodes(players, "Smith, John").isEmpty());
        QCOMPARE(lastMessage(platform).icon, MessageIcon::Information);
        // The notice names the match with its score before and after. He had the only row on the
        // scorecard, so nothing remains of the 12.
        QCOMPARE(lastMessage(platform).text,
                 std::string("Smith, John has been deleted and taken out of 1 match:\n"
                             "01/04/2006 Rams A v City Firsts: 12-0, now 0-0"));

        // A player who never played: Yes or No.
        tree->setCurrentItem(node(players, "Lone, Nick"));
        platform.answers = {Answer::Yes};
        click(players, list_names::kDelete);
        // The question itself is the last message: with no match affected, no notice follows the
        // deletion.
        QCOMPARE(platform.messages[platform.messages.size() - 1].buttons, MessageButtons::YesNo);
        QVERIFY(nodes(players, "Lone, Nick").isEmpty());
        click(players, list_names::kClose);
      });
  // The deleted player's record stays in its place with "#" as its report name, so the players
  // after him keep their numbers; Jones is still record 2.
  QCOMPARE(trimmed(b.db().readRecord<PlayerRecord>(smith).reportName()), std::string("#"));
  QCOMPARE(b.db().readRecord<PlayerRecord>(2).club(), city);
  // His row is emptied rather than left pointing at a deleted player.
  QCOMPARE(b.db().readRecord<ScorecardRecord>(1).row(1), ScorecardRow{});
}

// The question as the desktop shows it: its buttons say what they do, and Enter takes the
// careful one.
void ReferenceWindowsTest::deleteQuestionOffersMakeInactiveAsItsDefault() {
  DatabaseBuilder b;
  int rams = b.club("Riverside Rams");
  b.team("Rams A", rams);
  b.team("Rams B", rams);
  int smith = b.player(PlayerSpec{"J Smith", "Smith", "John", rams});
  // Two matches, so the question and the button have to use the plural.
  for (const char* date : {"01/04/2006", "08/04/2006"})
    b.match(MatchSpec{.date = date, .home = {ScorecardRow{smith, 1, 0, 0, 0, 0}}});
  TempFolder folder;
  // The real platform, so that a real message box comes up. Its settings go to a file in the
  // temporary folder and not to those of whoever runs the test.
  QtPlatform platform(std::make_unique<QSettings>(
      QString::fromStdString(folder.file("Ovalbook.conf")), QSettings::IniFormat));
  EditContext editing;
  const WindowContext context{b.db(), platform, editing, false};

  // Filled in while the box is open and compared after the walk, when all windows are closed
  // again.
  QStringList buttons;
  QString defaultButton, text;
  walk(
      list_names::kPlayerList, [&] { showPlayerList(nullptr, context); },
      [&](QDialog* players) {
        auto* tree = child<QTreeWidget>(players, list_names::kPlayers);
        tree->setCurrentItem(node(players, "Smith, John"));
        // Set up before Delete is clicked, because the click does not return until the box has
        // been answered.
        ovalbook::testing::whenModalOpens([&](QWidget* modal) {
          auto* box = qobject_cast<QMessageBox*>(modal);
          if (!box) return;
          text = box->text();
          for (QAbstractButton* button : box->buttons()) buttons.append(button->text());
          // A box without a default button gives a null pointer; the empty text then fails the
          // comparison below.
          defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
          // Enter goes to the box and not to a chosen button, so it is the default button that
          // answers.
          QTest::keyClick(box, Qt::Key_Return);
        });
        click(players, list_names::kDelete);
        // The default answer kept the player in the list and took away his tick.
        QVERIFY(!nodes(players, "Smith, John").isEmpty());
        QCOMPARE(node(players, "Smith, John")->checkState(0), Qt::Unchecked);
        click(players, list_names::kClose);
      });
  QVERIFY2(text.startsWith("Do you really want to delete this player?\n\nSmith, John (Riverside "
                           "Rams) has played in 2 matches."),
           qPrintable(text));
  // The order of the buttons depends on the desktop's style, so it is put aside before comparing.
  buttons.sort();
  QCOMPARE(buttons, QStringList({"Cancel", "Delete and Remove from 2 Matches", "Make Inactive"}));
  QCOMPARE(defaultButton, QString("Make Inactive"));
  QCOMPARE(b.db().readRecord<PlayerRecord>(smith).active(), 0);
  QCOMPARE(trimmed(b.db().readRecord<PlayerRecord>(smith).reportName()), std::string("J Smith"));
}

void ReferenceWindowsTest::playerListFiltersAndTellsAlikeNamesApart() {
  DatabaseBuilder b;
  int rams = b.club("Riverside Rams");
  int city = b.club("Harbour City");
  b.player(PlayerSpec{"D Abbott", "Abbott", "David", rams, "04/07/1990"});
  // The one Abbott born in 1985; his number shows later whether Edit opened the right man of the
  // three.
  int second = b.player(PlayerSpec{"D Abbott2", "Abbott", "David", rams, "11/02/1985"});
  b.player(PlayerSpec{"D Abbott3", "Abbott", "David", city, "01/01/2000"});
  b.player(PlayerSpec{"J Smith", "Smith", "John", rams});
  FakePlatform platform;
  EditContext editing;
  const WindowContext context{b.db(), platform, editing, false};

  walk(
      list_names::kPlayerList, [&] { showPlayerList(nullptr, context); },
      [&](QDialog* players) {
        auto* tree = child<QTreeWidget>(players, list_names::kPlayers);
        // Taken before the resize: all of the extra 160 by 120 has to go to the tree, with the
        // rest of the window keeping its size.
        const QSize treeSize = tree->size();
        players->resize(players->width() + 160, players->height() + 120);
        QCoreApplication::processEvents();
        QCOMPARE(tree->size(), treeSize + QSize(160, 120));

        // The same name three times: each shows his club and date of birth; a name listed once
        // shows nothing more.
        QSet<QString> details;
        for (QTreeWidgetItem* abbott : nodes(players, "Abbott, David"))
          details.insert(abbott->text(1));
        QCOMPARE(details,
                 QSet<QString>({"Riverside Rams, 04-Jul-1990", "Riverside Rams, 11-Feb-1985",
                                "Harbour City, 01-Jan-2000"}));
        QCOMPARE(node(players, "Smith, John")->text(1), QString());

        auto* filter = child<QLineEdit>(players, list_names::kFilter);
        const struct {
          const char* typed;
          int shown;  // player nodes
        } cases[] = {{"abbott", 3}, {"harbour", 1}, {"1985", 1}, {"smith", 1}, {"", 4}};
        // The filter looks at more than names: "abbott" finds all three, "harbour" the one at that
        // club, "1985" the one born that year, and an empty filter brings back all 4.
        for (const auto& c : cases) {
          // Emptied by keyboard as a user would, since keyClicks() adds to what is there. For the
          // last case nothing is typed, so the emptied box is what gets tested.
          filter->selectAll();
          QTest::keyClick(filter, Qt::Key_Backspace);
          QTest::keyClicks(filter, c.typed);
          // Counts nodes with a check box, which players have and clubs do not. findItems()
          // returns hidden nodes too, so the count is right only if players filtered out have left
          // the tree.
          int shown = 0;
          for (QTreeWidgetItem* item : tree->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive))
            shown += item->flags() & Qt::ItemIsUserCheckable ? 1 : 0;
          QCOMPARE(shown, c.shown);
        }
        // The one found is the one edited.
        QTest::keyClicks(filter, "1985");
        QTreeWidgetItem* found = node(players, "Abbott, David");
        // The match must be in sight under his club, without the user having to open the branch.
        QVERIFY(found->parent() && found->parent()->isExpanded());
        tree->setCurrentItem(found);
        // Nothing is changed in the editor; walk() closes it once the number has been compared.
        walk(
            editor_names::kPlayerEditor, [&] { click(players, list_names::kEdit); },
            [&](QDialog*) { QCOMPARE(editing.currentPlayer, second); });
        click(players, list_names::kClose);
      });
}

// The box sets the player's byte 62 and nothing else of his reserved bytes: another program's
// values in them come through an edit as they were.
void ReferenceWindowsTest::leaveOffTheWebSiteIsSavedWithThePlayerAndKeepsTheReservedBytes() {
  DatabaseBuilder b;
  b.club("Riverside Rams");
  const int player = b.player(PlayerSpec{"T Brown", "Brown", "Tom"});
  PlayerRecord stored = b.db().readRecord<PlayerRecord>(player);
  const std::vector<int> reserved{63, 70, 77, 128, 137};
  // Gives each byte a value of its own with the top bit set, so none is 0 and a swap would show:
  // offset 63 gives 0xBF, 70 gives 0xC6, 128 gives 0x80 and 137 gives 0x89.
  auto mark = [](int offset) { return static_cast<std::uint8_t>(0x80 | (offset & 0x7F)); };
  for (int offset : reserved) stored.setByteAt(offset, mark(offset));
  // Stored before the editor opens, so the editor reads a record with these bytes already filled.
  b.db().writeRecord(player, stored);
  FakePlatform platform;
  EditContext editing;
  const WindowContext context{b.db(), platform, editing, false};

  // Ticked, unticked again, and left alone while the name is edited.
  const struct {
    const char* what;
    bool shownBefore;
    bool click;
    // What the byte should hold after OK. The cases build on one another, each starting from what
    // the one before saved: 0 becomes 1, stays 1, and goes back to 0, so their order matters.
    int byte62;
  } cases[] = {
      {"ticked", false, true, 1}, {"left alone", true, false, 1}, {"unticked", true, true, 0}};
  for (const auto& c : cases) {
    editing.currentPlayer = player;
    walk(
        editor_names::kPlayerEditor, [&] { showPlayerEditor(nullptr, context); },
        [&](QDialog* editor) {
          auto* box = child<QCheckBox>(editor, editor_names::kLeaveOffWebSite);
          QCOMPARE(box->text(), QString("Leave off the web site"));
          // The tick shown on opening comes from the stored byte, so this also proves that the
          // previous case was saved.
          QVERIFY2(box->isChecked() == c.shownBefore, c.what);
          if (c.click) {
            click(editor, editor_names::kLeaveOffWebSite);
            QVERIFY2(box->isChecked() != c.shownBefore, c.what);
          } else {
            // Changes something else, so that this OK has an edit to save while the box is left
            // alone.
            typeInto(editor, editor_names::kFirstName, "Thomas");
          }
          click(editor, editor_names::kOk);
          QVERIFY2(!editor->isVisible(), c.what);
        });
    const PlayerRecord saved = b.db().readRecord<PlayerRecord>(player);
    // Read twice, as the raw byte and through the record's view, which must agree on what 1 means.
    QVERIFY2(saved.byteAt(PlayerRecord::kSitePrivacyOffset) == c.byte62, c.what);
    QCOMPARE(saved.view().leftOffWebSite(), c.byte62 == 1);
    // Compared after every case, because an edit that rebuilt the record from the boxes alone
    // would lose these bytes.
    for (int offset : reserved) QVERIFY2(saved.byteAt(offset) == mark(offset), c.what);
  }
  // The name typed in the middle case came through the edit that followed it.
  QCOMPARE(trimmed(b.db().readRecord<PlayerRecord>(player).firstName()), std::string("Thomas"));

  // A new player starts off the box, and ticking it saves him left off.
  editing.currentPlayer = 0;
  walk(
      editor_names::kPlayerEditor, [&] { showPlayerEditor(nullptr, context); },
      [&](QDialog* editor) {
        QVERIFY(!child<QCheckBox>(editor, editor_names::kLeaveOffWebSite)->isChecked());
        typeInto(editor, editor_names::kFirstName, "Ann");
        typeInto(editor, editor_names::kLastName, "Lee");
        typeInto(editor, editor_names::kReportName, "A Lee");
        choose(editor, editor_names::kClub, "Riverside Rams");
        click(editor, editor_names::kLeaveOffWebSite);
        click(editor, editor_names::kOk);
      });
  // After OK the context holds the new player's number, which comes after the first one's; the
  // record is then read by it.
  QVERIFY(editing.currentPlayer > player);
  QVERIFY(b.db().readRecord<PlayerRecord>(editing.currentPlayer).view().leftOffWebSite());
}

QTEST_MAIN(ReferenceWindowsTest)
#include "reference_windows_test.moc"
