// Paths a statistician walks through the main window, Form2.

#include "app/main_window.h"

#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/command_line.h"
#include "app/crash_recovery.h"
#include "store/database.h"
#include "store/database_file.h"
#include "store/records.h"
#include "store/recovery_journal.h"
#include "tests/gui/controls.h"
#include "tests/gui/fake_platform.h"
#include "tests/support/database_builder.h"
#include "ui/statistics_window.h"

using namespace ovalbook;
using ovalbook::testing::action;
using ovalbook::testing::FakePlatform;
using ovalbook::testing::shownTitle;
using ovalbook::testing::TempFolder;
using ovalbook::testing::whenModalOpens;

namespace {

// The path starts from the resource folder fixed at build time and climbs one level to the
// examples. Tests copy this file into a temporary folder and open the copy, because saving,
// backing up and locking write to the opened path and beside it.
const std::filesystem::path kDemo =
    std::filesystem::path(OVALBOOK_RESOURCE_DIR) / ".." / "examples" / "demo.obd";

// Together with kDatabaseActions these are the controls that work on an open database, and
// databaseCommandsEnabled reads both lists. mnuNew and mnuOpen are left out on purpose of the
// check: they stay usable after a failed open, when all of these are off.
const QStringList kDatabaseButtons = {"Command9",   "Command5_0", "Command5_1", "Command5_2",
                                      "Command5_3", "Command6",   "Command7",   "Command8"};
const QStringList kDatabaseActions = {"mnuConfig", "mnuSave", "mnuSaveAs", "mnuHTMLConfig"};

// A fresh working folder, database and user for each test.
struct Fixture {
  // The folder comes first because db is built from its path. Members are destroyed in reverse, so
  // the database goes before the folder that holds its working files.
  TempFolder folder;
  Database db{folder.path() / "work"};
  FakePlatform platform;
  // The tip is a modal dialog shown during start-up, and a test that armed no handler for it would
  // hang inside start(). The first-start test clears the settings again to bring it back.
  Fixture() { platform.settings["Options/Show Tips at Startup"] = "0"; }

  // Without a path the window starts on a new database; with one it opens that file. The window
  // works on this fixture's db and platform, so the fixture must outlive it: declare the fixture
  // first and the window after it.
  std::unique_ptr<MainWindow> start(const std::optional<QString>& path = std::nullopt) {
    auto window = std::make_unique<MainWindow>(db, platform);
    window->startUp(path);
    return window;
  }
  // Writes records 1 to n straight into the database and then sets the count, behind the window's
  // back. It doesn't mark the database as modified, so a test that wants the closing question
  // calls markModified itself.
  void addClubs(int n) {
    for (int i = 1; i <= n; ++i) {
      ClubRecord club;
      club.setName("Club " + std::to_string(i));
      db.writeRecord(i, club);
    }
    db.setRecordCount(TableKind::Clubs, n);
  }
  void addTeams(int n) {
    for (int i = 1; i <= n; ++i) {
      TeamRecord team;
      team.setName("Team " + std::to_string(i));
      // Teams all belong to club 1, so a test calls addClubs before addTeams to give them a club
      // that exists.
      team.setClub(1);
      db.writeRecord(i, team);
    }
    db.setRecordCount(TableKind::Teams, n);
  }
};

// Binary mode keeps line ends as they are, so two results can be compared byte for byte. A file
// that can't be opened gives an empty string and no error.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

QPushButton* button(QWidget* w, const QString& name) {
  auto* b = w->findChild<QPushButton*>(name);
  // qFatal ends the whole test program, so callers can use the result without a null check, and a
  // misspelt control name stops the run at the spot where it is used.
  if (!b) qFatal("no button %s", qPrintable(name));
  return b;
}
// True means that every listed button and action is in the expected state. A mixture of enabled
// and disabled controls therefore fails for true and for false alike, which is why callers pass
// the expected state and don't negate the result.
bool databaseCommandsEnabled(QWidget* w, bool expected) {
  for (const QString& name : kDatabaseButtons)
    if (button(w, name)->isEnabled() != expected) return false;
  for (const QString& name : kDatabaseActions)
    if (action(w, name)->isEnabled() != expected) return false;
  return true;
}

Message critical(const char* text) {
  return criticalMessage(text);
}

QRadioButton* codeOption(QWidget* w, bool league) {
  return w->findChild<QRadioButton*>(league ? "Option1_0" : "Option1_1");
}

// What the player editor shows as the position of the first player of the player list.
QString shownPosition(QWidget* mainWindow) {
  // This text survives if either dialog fails to open or a check in a handler leaves early, so the
  // caller's comparison then fails with a readable value.
  QString shown = "(no editor)";
  // Each handler is armed before the click that opens its dialog, because that click doesn't
  // return until the dialog closes. This also keeps the captured local alive while the handlers
  // run. A failing QVERIFY leaves just the handler it stands in, not the test.
  whenModalOpens([&shown](QWidget* players) {
    QVERIFY(players);
    whenModalOpens([&shown](QWidget* editor) {
      QVERIFY(editor);
      shown = editor->findChild<QComboBox*>("Combo2")->currentText();
      editor->close();
    });
    auto* tree = players->findChild<QTreeWidget*>("TreeView1");
    // The recursive flag makes the search go below the top level of the tree; without it findItems
    // looks at top-level items alone.
    const QList<QTreeWidgetItem*> found =
        tree->findItems("Smith", Qt::MatchContains | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    tree->setCurrentItem(found.front());
    QTest::mouseClick(button(players, "Command2"), Qt::LeftButton);  // Edit
    players->close();
  });
  QTest::mouseClick(button(mainWindow, "Command6"), Qt::LeftButton);
  return shown;
}

// A saved union database of one club whose one player plays at Fly Half (position 8, the
// league's Second Row).
std::string unionClubFile(const TempFolder& folder, int recordedCode = 2) {
  // The recorded code goes in as a raw byte of the header: 2 is a union database, and 0 one that
  // records no code. The result is copied into the caller's folder, so it lasts as long as that
  // folder. copy_file refuses an existing target, so call this once per folder.
  testing::DatabaseBuilder b(false);
  b.header().setDatabaseTitle("Union Club");
  b.header().setByteAt(HeaderRecord::kRugbyCodeOffset, recordedCode);
  b.club("Wanderers");
  b.player(testing::PlayerSpec{.reportName = "J Smith", .lastName = "Smith", .position = 8});
  const std::string path = folder.file("union.obd");
  std::filesystem::copy_file(b.save(), path);
  return path;
}

}  // namespace

// Qt Test runs the private slots as tests, in the order declared, and takes the rows of a test
// from the slot of the same name ending in _data. Tests that need a window build their own
// Fixture, so none depends on what an earlier one left. Q_OBJECT in a .cpp file is what makes the
// .moc include at the end necessary.
class MainWindowTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void firstStartShowsTipAndChoosesUnion();
  void switchedOffTipsAreNotShown();
  void leagueChoiceIsStoredOnExitAndComesBack();
  void codeTickedOnAnUntouchedNewDatabaseBringsItsStartingValues();
  void rugbyCodeReachesTheWindowsOpenedAfterTheChoice();
  void switchingTheCodeAsksAndRenamesPositionsOnlyAfterYes();
  void anOpenedDatabaseShowsItsOwnCode();
  void buttonsReportWhatIsMissing();
  void openDatabaseBringsItsTitleAndCommands_data();
  void openDatabaseBringsItsTitleAndCommands();
  void failedStartUpOpenKeepsCommandsDisabledUntilNew();
  void closingQuestionCancelKeepsRunning();
  void closingQuestionNoDiscardsWorkingFiles();
  void closingWithAnAbandonedSaveKeepsRunning();
  void closingWithYesSavesAndCloses();
  void settingsTitleShowsInCaption();
  void titleMarksUnsavedChangesAndSavesNameTheirFile();
  void commandLinePathLosesItsQuotes();
  void saveKeepsTheFileItReplacesUnlessTurnedOff();
  void aFileOpenElsewhereIsReadButNotSavedOver();
};

void MainWindowTest::firstStartShowsTipAndChoosesUnion() {
  Fixture f;
  f.platform.settings.clear();  // nothing stored yet
  QString tipName;
  // Armed before start(), since the tip opens during start-up and blocks until cmdOK is clicked.
  // The name is compared after start() returns, so a tip that never came shows up as an empty
  // name.
  whenModalOpens([&](QWidget* modal) {
    QVERIFY(modal);
    tipName = modal->objectName();
    QTest::mouseClick(button(modal, "cmdOK"), Qt::LeftButton);
  });
  auto window = f.start();
  QCOMPARE(tipName, QString("frmTip"));
  QCOMPARE(window->objectName(), QString("Form2"));
  QVERIFY(window->findChild<QRadioButton*>("Option1_1")->isChecked());
  QVERIFY(!window->findChild<QRadioButton*>("Option1_0")->isChecked());
  // A new database in Rugby Union: try 5, conversion 2, penalty 3, drop goal 3, goals apart;
  // a win 4.
  QVERIFY(f.db.header.separateGoals());
  QCOMPARE(f.db.header.scorePoints(0), 5.0f);
  QCOMPARE(f.db.header.scorePoints(1), 2.0f);
  QCOMPARE(f.db.header.scorePoints(3), 3.0f);
  QCOMPARE(f.db.header.competitionPoints(0), 4);
  QCOMPARE(shownTitle(window.get()), QString("Ovalbook : no title"));
  QVERIFY(databaseCommandsEnabled(window.get(), true));
  QVERIFY(!f.db.databaseModified);
}

void MainWindowTest::switchedOffTipsAreNotShown() {
  Fixture f;
  // The flags are shared with the handler by pointer, not by reference, because the handler may
  // fire after the test function has already left on a failed check.
  auto modalSeen = std::make_shared<bool>(false);
  auto checked = std::make_shared<bool>(false);
  // A modal dialog would block here; close it quickly instead of hanging.
  whenModalOpens(
      [modalSeen, checked](QWidget* modal) {
        *checked = true;
        if (modal) {
          *modalSeen = true;
          modal->close();
        }
      },
      200);
  auto window = f.start();
  // Events must run until the handler has reported, with or without a dialog. Checking modalSeen
  // sooner would pass merely because nobody had looked yet.
  QTRY_VERIFY(*checked);
  QVERIFY(!*modalSeen);
}

void MainWindowTest::leagueChoiceIsStoredOnExitAndComesBack() {
  Fixture f;
  auto window = f.start();
  QTest::mouseClick(window->findChild<QRadioButton*>("Option1_0"), Qt::LeftButton);
  QVERIFY(window->model().leagueMode());
  // New takes the code ticked at that moment, so the header then holds league values: goals
  // combined, and 2 points at index 1.
  action(window.get(), "mnuNew")->trigger();
  QVERIFY(!f.db.header.separateGoals());  // Rugby League combines goals
  QCOMPARE(f.db.header.scorePoints(1), 2.0f);
  QVERIFY(window->close());
  // The choice reaches the settings when the window closes, so it is read only after close() has
  // returned true.
  QCOMPARE(f.platform.settings["Mode/Code"], QString("True"));

  // The second window gets the same platform, and with it the stored setting. It is shown without
  // startUp, so the ticked option must already be right once the window is built.
  auto again = std::make_unique<MainWindow>(f.db, f.platform);
  again->show();
  QVERIFY(again->findChild<QRadioButton*>("Option1_0")->isChecked());
  QTest::mouseClick(again->findChild<QRadioButton*>("Option1_1"), Qt::LeftButton);
  QVERIFY(again->close());
  QCOMPARE(f.platform.settings["Mode/Code"], QString("False"));
}

void MainWindowTest::codeTickedOnAnUntouchedNewDatabaseBringsItsStartingValues() {
  // touch is what happens to the new database before the code is switched. followsTheCode says
  // whether the switch then replaces the whole header with the other code's starting values, or
  // records the new code and leaves the rest alone.
  struct Case {
    const char* what;
    std::function<void(Fixture&, MainWindow&)> touch;
    bool followsTheCode;
  };
  const Case cases[] = {
      {"untouched", [](Fixture&, MainWindow&) {}, true},
      {"a club added",
       [](Fixture& f, MainWindow&) {
         f.addClubs(1);
         f.db.markModified();
       },
       false},
      {"settings closed with OK",
       [](Fixture&, MainWindow& w) {
         // OK is clicked without editing anything: accepting the settings dialog is enough to make
         // the database count as the user's own.
         whenModalOpens([](QWidget* modal) {
           QVERIFY(modal);
           QTest::mouseClick(button(modal, "cmdOK"), Qt::LeftButton);
         });
         QTest::mouseClick(button(&w, "Command9"), Qt::LeftButton);
       },
       false},
      {"saved",
       [](Fixture& f, MainWindow& w) {
         f.platform.saveFiles = {QString::fromStdString(f.folder.file("saved.obd"))};
         action(&w, "mnuSaveAs")->trigger();
       },
       false},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.platform.settings["Mode/Code"] = "True";  // the last run chose Rugby League
    auto window = f.start();
    // These are the two complete headers an untouched database moves between. Comparing whole
    // headers also catches a setting that a switch changes or forgets to change.
    const HeaderRecord league = HeaderRecord::newDatabaseValues(true, kProgramVersion);
    const HeaderRecord unionCode = HeaderRecord::newDatabaseValues(false, kProgramVersion);
    QVERIFY2(f.db.header == league, c.what);
    c.touch(f, *window);
    const HeaderRecord before = f.db.header;

    // Any other database keeps its settings and records the code it is switched to.
    HeaderRecord switched = before;
    // The expected header is built from the one before the click by changing its recorded code
    // alone. Switching back to league must then give exactly the earlier header, since that one
    // came from a league start.
    switched.recordLeagueMode(false);
    QTest::mouseClick(window->findChild<QRadioButton*>("Option1_1"), Qt::LeftButton);
    QVERIFY2(f.db.header == (c.followsTheCode ? unionCode : switched), c.what);
    QTest::mouseClick(window->findChild<QRadioButton*>("Option1_0"), Qt::LeftButton);
    QVERIFY2(f.db.header == (c.followsTheCode ? league : before), c.what);
    // Reads as an implication: if the database follows the code, switching it must not mark it
    // modified. The touched cases are not restricted here.
    QVERIFY2(!f.db.databaseModified || !c.followsTheCode, c.what);
    // With the flag cleared, close() has no unsaved changes to ask about, so the case needs no
    // answer lined up.
    f.db.databaseModified = false;
    window->close();
  }
}

void MainWindowTest::rugbyCodeReachesTheWindowsOpenedAfterTheChoice() {
  Fixture f;
  const std::string copy = f.folder.file("demo.obd");
  std::filesystem::copy_file(kDemo, copy);
  auto window = f.start(QString::fromStdString(copy));
  // The cases go league, union, league, so league is reached from the opened file and again from a
  // union state. The counts 10 and 12 tell the two position lists apart.
  struct Case {
    const char* option;
    bool league;
    int positions;  // entries of the player editor's position list, the blank one included
  };
  const Case cases[] = {{"Option1_0", true, 10}, {"Option1_1", false, 12}, {"Option1_0", true, 10}};
  for (const Case& c : cases) {
    f.platform.answers = {Answer::Yes};  // switch the demo's players' positions too
    QTest::mouseClick(window->findChild<QRadioButton*>(c.option), Qt::LeftButton);

    // No list can have -1 entries, so the comparison below fails if the editor never opened.
    int positions = -1;
    whenModalOpens([&positions](QWidget* players) {
      QVERIFY(players);
      whenModalOpens([&positions](QWidget* editor) {
        QVERIFY(editor);
        positions = editor->findChild<QComboBox*>("Combo2")->count();
        editor->close();
      });
      QTest::mouseClick(button(players, "Command4"), Qt::LeftButton);  // NEW: Form5
      players->close();
    });
    QTest::mouseClick(button(window.get(), "Command6"), Qt::LeftButton);
    QVERIFY2(positions == c.positions, c.option);

    QTest::mouseClick(button(window.get(), "Command8"), Qt::LeftButton);
    // The statistics window, unlike the player list, doesn't hold up the click that opens it, so
    // it is fetched afterwards and must be closed by hand before the next case.
    StatisticsWindow* statistics = StatisticsWindow::openWindow();
    QVERIFY(statistics);
    QVERIFY2(statistics->currentRequest().leagueMode == c.league, c.option);
    statistics->close();
    QVERIFY(window->isVisible());
  }
}

void MainWindowTest::switchingTheCodeAsksAndRenamesPositionsOnlyAfterYes() {
  Fixture f;
  TempFolder files;
  const std::string path = unionClubFile(files);
  auto window = f.start(QString::fromStdString(path));
  QVERIFY(codeOption(window.get(), false)->isChecked());
  QCOMPARE(shownPosition(window.get()), QString("Fly Half"));
  // A copy, not a reference: it is compared with the live header after the question is answered
  // No.
  const HeaderRecord before = f.db.header;

  f.platform.answers = {Answer::No};
  QTest::mouseClick(codeOption(window.get(), true), Qt::LeftButton);
  QCOMPARE(f.platform.messages.size(), std::size_t(1));
  // This refers to an entry of the platform's message list, so it is read before the second switch
  // adds another message.
  const Message& asked = f.platform.messages[0];
  QVERIFY2(asked.text.find("changes the position of 1 player (Fly Half becomes Second Row)") !=
               std::string::npos,
           asked.text.c_str());
  QCOMPARE(asked.labelOf(Answer::Yes), std::string("Switch to Rugby League"));
  QCOMPARE(asked.labelOf(Answer::No), std::string("Keep Rugby Union"));
  QVERIFY(asked.defaultAnswer == Answer::No);
  // No: the switch goes back and nothing changed.
  QVERIFY(codeOption(window.get(), false)->isChecked());
  QVERIFY(!codeOption(window.get(), true)->isChecked());
  QVERIFY(f.db.header == before);
  QVERIFY(!f.db.databaseModified);
  // The position is read through the player editor again, because an unchanged header alone would
  // not show that the player record was left alone.
  QCOMPARE(shownPosition(window.get()), QString("Fly Half"));

  f.platform.answers = {Answer::Yes};
  QTest::mouseClick(codeOption(window.get(), true), Qt::LeftButton);
  QCOMPARE(f.platform.messages.size(), std::size_t(2));
  QVERIFY(codeOption(window.get(), true)->isChecked());
  QCOMPARE(f.db.header.recordedLeagueMode(), std::optional<bool>(true));
  QVERIFY(f.db.databaseModified);
  QCOMPARE(shownPosition(window.get()), QString("Second Row"));
  // The switch is one step of the undo history.
  QCOMPARE(action(window.get(), "mnuUndo")->text(), QString("&Undo Switch to Rugby League"));
  // One undo must bring back the ticked option and the recorded code together, and one redo must
  // apply both again. The save that follows therefore writes the league state.
  action(window.get(), "mnuUndo")->trigger();
  QVERIFY(codeOption(window.get(), false)->isChecked());
  QCOMPARE(f.db.header.recordedLeagueMode(), std::optional<bool>(false));
  action(window.get(), "mnuRedo")->trigger();
  QVERIFY(codeOption(window.get(), true)->isChecked());
  action(window.get(), "mnuSave")->trigger();
  QVERIFY(!f.db.databaseModified);
  QVERIFY(window->close());
  QCOMPARE(f.platform.settings["Mode/Code"], QString("True"));  // the last code chosen

  // Reopened by a user whose own choice is Rugby Union, it is the league database it was saved.
  Fixture later;
  // The stored setting and the code in the file now disagree, which shows that the file's own code
  // wins when a database is opened.
  later.platform.settings["Mode/Code"] = "False";
  auto again = later.start(QString::fromStdString(path));
  QVERIFY(codeOption(again.get(), true)->isChecked());
  QCOMPARE(shownPosition(again.get()), QString("Second Row"));
}

void MainWindowTest::anOpenedDatabaseShowsItsOwnCode() {
  // The player is stored as position 8 in each case, and the shown code alone decides its name:
  // Fly Half in union, Second Row in league. With code 0 the user's stored choice decides; with
  // code 2 it doesn't matter.
  struct Case {
    const char* what;
    int recordedCode;
    const char* userChoice;  // Mode/Code
    bool shownLeague;
    const char* position;
  };
  const Case cases[] = {
      {"union, for a league user", 2, "True", false, "Fly Half"},
      {"none recorded, for a league user", 0, "True", true, "Second Row"},
      {"none recorded, for a union user", 0, "False", false, "Fly Half"},
  };
  for (const Case& c : cases) {
    Fixture f;
    TempFolder files;
    f.platform.settings["Mode/Code"] = c.userChoice;
    const std::string path = unionClubFile(files, c.recordedCode);
    auto window = f.start(QString::fromStdString(path));
    QVERIFY2(codeOption(window.get(), c.shownLeague)->isChecked(), c.what);
    QVERIFY2(shownPosition(window.get()) == c.position, c.what);
    // Opening chose nothing: a new database takes the user's own code, and so does the next run.
    action(window.get(), "mnuNew")->trigger();
    const bool userLeague = QString(c.userChoice) == "True";
    // In the first case the window showed union for the opened file, and New must return it to
    // league, the user's own code. That would fail if opening a file overwrote the user's choice.
    QVERIFY2(codeOption(window.get(), userLeague)->isChecked(), c.what);
    QVERIFY2(f.db.header.recordedLeagueMode() == userLeague, c.what);
    QVERIFY(window->close());
    QVERIFY2(f.platform.settings["Mode/Code"] == c.userChoice, c.what);
  }
  // Saved again unswitched, a file that records no code keeps every byte.
  Fixture f;
  TempFolder files;
  const std::string path = unionClubFile(files, 0);
  // Read before the window opens the file. The save below is forced by markModified though nothing
  // differs, so a code quietly added to the header would show up as a changed byte.
  const std::string bytes = fileBytes(path);
  auto window = f.start(QString::fromStdString(path));
  f.db.markModified();
  action(window.get(), "mnuSave")->trigger();
  QCOMPARE(fileBytes(path), bytes);
}

void MainWindowTest::buttonsReportWhatIsMissing() {
  Fixture f;
  auto window = f.start();
  struct Case {
    const char* button;
    const char* message;
  };
  // On an empty database each button stops at its first unmet condition. The messages are cleared
  // per case, so entry 0 belongs to the button just clicked.
  const Case empty[] = {{"Command5_3", "Enter a club first"},
                        {"Command6", "Enter a club first"},
                        {"Command7", "Enter at least one club first"},
                        {"Command8", "Enter a club first"}};
  for (const Case& c : empty) {
    f.platform.messages.clear();
    QTest::mouseClick(button(window.get(), c.button), Qt::LeftButton);
    QCOMPARE(f.platform.messages.size(), size_t(1));
    QVERIFY2(f.platform.messages[0] == critical(c.message), c.button);
  }

  // One club and one team: matches need two teams, statistics passes teams and wants players.
  f.addClubs(1);
  f.addTeams(1);
  const Case oneTeam[] = {{"Command7", "Enter at least two teams first"},
                          {"Command8", "Enter some players first"}};
  for (const Case& c : oneTeam) {
    f.platform.messages.clear();
    QTest::mouseClick(button(window.get(), c.button), Qt::LeftButton);
    QCOMPARE(f.platform.messages.size(), size_t(1));
    QVERIFY2(f.platform.messages[0] == critical(c.message), c.button);
  }
  // The players and teams preconditions now pass: their windows open, with nothing to report.
  const std::pair<const char*, const char*> opens[] = {{"Command6", "frmPlayerList"},
                                                       {"Command5_3", "Setup"}};
  for (const auto& [name, windowName] : opens) {
    f.platform.messages.clear();
    QString opened;
    // The timer fires inside the dialog's own event loop, while the click is still waiting for it
    // to close. If no dialog opened, the name stays empty and the comparison fails.
    QTimer::singleShot(0, [&opened] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        opened = modal->objectName();
        modal->close();
      }
    });
    QTest::mouseClick(button(window.get(), name), Qt::LeftButton);
    QCOMPARE(f.platform.messages.size(), size_t(0));
    QCOMPARE(opened, QString(windowName));
  }
  PlayerRecord player;
  player.setReportName("J Smith");
  f.db.writeRecord(1, player);
  // The count is set after the record is written. With a club, a team and one player in place,
  // statistics gets past those checks and stops at the missing match.
  f.db.setRecordCount(TableKind::Players, 1);
  f.platform.messages.clear();
  QTest::mouseClick(button(window.get(), "Command8"), Qt::LeftButton);
  QVERIFY(f.platform.messages.at(0) == critical("Enter a match first"));
}

// However a database comes (named at start-up, or rebuilt by the recovery after a run that did
// not close), it comes with its own title, blank or not, and with every command that needs a
// database: the settings, where a blank title is given one, among them.
void MainWindowTest::openDatabaseBringsItsTitleAndCommands_data() {
  // The column names and types must match the QFETCH calls in the test, which look them up by
  // name.
  QTest::addColumn<QString>("title");
  QTest::addColumn<bool>("recovered");
  QTest::newRow("blank, named at start-up") << QString() << false;
  QTest::newRow("blank, recovered") << QString() << true;
  QTest::newRow("titled, recovered") << QString("Harbour Rugby") << true;
}

void MainWindowTest::openDatabaseBringsItsTitleAndCommands() {
  QFETCH(QString, title);
  QFETCH(bool, recovered);
  TempFolder files;
  const std::string path = files.file("club.obd");
  {
    // The inner block ends this database before its file is opened by another one.
    Database source(files.path() / "source");
    source.header = HeaderRecord::newDatabaseValues(false, kProgramVersion);
    source.header.setDatabaseTitle(title.toStdString());
    QVERIFY(isDone(writeDatabaseFile(source, path)));
  }
  Fixture f;
  // Declared before the window so that it is destroyed after it: in the recovered rows the window
  // shows this database and not the fixture's.
  std::optional<Database> again;
  std::unique_ptr<MainWindow> window;
  if (recovered) {
    // What start-up does after a run that was killed with the file open and changed.
    const std::filesystem::path work = f.folder.path() / "killed";
    {
      // The change is marked before the journal records it, and the database then goes away
      // without being saved. What remains in the work folder is what the recovery has to build on.
      Database killed(work);
      QVERIFY(isDone(openDatabaseFile(killed, path)));
      killed.markModified();
      RecoveryJournal(work).record(killed);
    }
    // Opened on the same work folder as the killed run, because the journal was written there. The
    // Yes must be lined up before offerRecovery asks.
    again.emplace(work);
    f.platform.answers = {Answer::Yes};
    QVERIFY(offerRecovery(*again, f.platform) == RecoveryChoice::Recovered);
    window = std::make_unique<MainWindow>(*again, f.platform);
    window->startUpRecovered();
  } else {
    window = f.start(QString::fromStdString(path));
  }
  // A recovered database still holds unsaved work, so its caption carries the star from the start;
  // one opened by name doesn't.
  const QString mark = recovered ? "*" : "";
  QCOMPARE(shownTitle(window.get()), "Ovalbook : " + title + mark);
  QVERIFY(databaseCommandsEnabled(window.get(), true));

  whenModalOpens([&](QWidget* modal) {
    QVERIFY(modal);
    auto* box = modal->findChild<QLineEdit*>("Text1");
    QCOMPARE(box->text(), title);
    QVERIFY(box->isEnabled() && !box->isReadOnly());
    box->selectAll();
    QTest::keyClicks(box, "Named at last");
    QTest::mouseClick(button(modal, "cmdOK"), Qt::LeftButton);
  });
  QTest::mouseClick(button(window.get(), "Command9"), Qt::LeftButton);
  QCOMPARE(shownTitle(window.get()), QString("Ovalbook : Named at last*"));
  // The title was changed and not saved, so closing asks, and No lets the window go without
  // writing the file.
  f.platform.answers = {Answer::No};
  window->close();
}

void MainWindowTest::failedStartUpOpenKeepsCommandsDisabledUntilNew() {
  TempFolder files;
  const std::string path = files.file("broken.obd");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // window tries to open it.
  std::ofstream(path) << "not a database";
  Fixture f;
  auto window = f.start(QString::fromStdString(path));
  QCOMPARE(f.platform.messages.size(), std::size_t(1));
  // After a failed open the caption has no title at all, which differs from the "no title" of a
  // new database checked below.
  QCOMPARE(shownTitle(window.get()), QString("Ovalbook : "));
  QVERIFY(databaseCommandsEnabled(window.get(), false));
  QVERIFY(action(window.get(), "mnuNew")->isEnabled());
  QVERIFY(action(window.get(), "mnuOpen")->isEnabled());

  action(window.get(), "mnuNew")->trigger();
  QCOMPARE(shownTitle(window.get()), QString("Ovalbook : no title"));
  QVERIFY(databaseCommandsEnabled(window.get(), true));

  // Once enabled they stay enabled, over a blank title too.
  f.db.header.setDatabaseTitle("");
  // The title was set directly in the header, so the window has to be told to read it again. The
  // commands must depend on whether a database is open, not on its title.
  window->refreshFromModel();
  QVERIFY(databaseCommandsEnabled(window.get(), true));
}

void MainWindowTest::closingQuestionCancelKeepsRunning() {
  Fixture f;
  auto window = f.start();
  f.db.markModified();
  f.platform.answers = {Answer::Cancel};
  QVERIFY(!window->close());
  QVERIFY(window->isVisible());
  QCOMPARE(f.platform.messages.size(), size_t(1));
  QVERIFY(f.platform.messages[0] ==
          (Message{
              "Save changes to database?", MessageIcon::Warning, MessageButtons::YesNoCancel, {}}));
  QVERIFY(f.db.databaseModified);
  // count() looks without adding an entry, where operator[] would create the key. Its absence
  // shows that a cancelled close stops before the code is stored.
  QVERIFY(f.platform.settings.count("Mode/Code") == 0);  // not unloaded
}

void MainWindowTest::closingQuestionNoDiscardsWorkingFiles() {
  Fixture f;
  auto window = f.start();
  f.addClubs(1);
  f.db.markModified();
  // Adding a club created this working file. Checking it here gives the later check that it is
  // gone a meaning.
  QVERIFY(std::filesystem::exists(f.db.filePath(TableKind::Clubs)));
  f.platform.answers = {Answer::No};
  QVERIFY(window->close());
  QVERIFY(!std::filesystem::exists(f.db.filePath(TableKind::Clubs)));
  QVERIFY(f.platform.fileRequests.empty());
  QCOMPARE(f.platform.settings["Mode/Code"], QString("False"));
}

void MainWindowTest::closingWithAnAbandonedSaveKeepsRunning() {
  Fixture f;
  auto window = f.start();
  f.addClubs(2);
  f.db.markModified();
  // Yes on a never-saved database asks for a name; cancelling that must not lose the work.
  f.platform.answers = {Answer::Yes};
  // An empty name stands for a file dialog that was cancelled. Message 0 is then the closing
  // question and message 1 the report of the abandoned save.
  f.platform.saveFiles = {QString()};
  QVERIFY(!window->close());
  QVERIFY(window->isVisible());
  QCOMPARE(f.platform.fileRequests.size(), size_t(1));
  QCOMPARE(f.platform.fileRequests[0].title, std::string("Save Database As"));
  QCOMPARE(f.platform.messages.size(), size_t(2));
  QCOMPARE(f.platform.messages[1].text, std::string("No file name entered - Save aborted"));
  QVERIFY(f.db.databaseModified);
  QVERIFY(std::filesystem::exists(f.db.filePath(TableKind::Clubs)));

  // A save that fails also keeps the program running.
  f.platform.messages.clear();
  f.platform.answers = {Answer::Yes};
  // The folder doesn't exist, so the write itself fails. The question and one critical message
  // appear, and close() must again return false with the changes still marked.
  f.platform.saveFiles = {QStringLiteral("/nonexistent-folder/club.obd")};
  QVERIFY(!window->close());
  QCOMPARE(f.platform.messages.size(), size_t(2));
  QCOMPARE(f.platform.messages[1].icon, MessageIcon::Critical);
  QVERIFY(f.db.databaseModified);

  // The user can still choose not to save.
  f.platform.answers = {Answer::No};
  QVERIFY(window->close());
}

void MainWindowTest::closingWithYesSavesAndCloses() {
  Fixture f;
  TempFolder out;
  auto window = f.start();
  f.addClubs(2);
  f.db.markModified();
  QString path = QString::fromStdString(out.file("club.obd"));
  f.platform.answers = {Answer::Yes};
  f.platform.saveFiles = {path};
  QVERIFY(window->close());
  QVERIFY(QFile::exists(path));
  // A second database with its own working folder reads the file back, so the two clubs must have
  // come from the saved file and not from the first database's working files.
  Database check(out.path() / "check");
  QVERIFY(isDone(openDatabaseFile(check, path.toStdString())));
  QCOMPARE(check.recordCount(TableKind::Clubs), 2);
}

void MainWindowTest::settingsTitleShowsInCaption() {
  Fixture f;
  auto window = f.start();
  whenModalOpens([&](QWidget* modal) {
    QVERIFY(modal);
    QCOMPARE(modal->objectName(), QString("frmConfig"));
    auto* title = modal->findChild<QLineEdit*>("Text1");
    title->selectAll();
    // The spaces around the name are typed on purpose: the caption shows the title trimmed,
    // followed by the star for the unsaved change.
    QTest::keyClicks(title, "  Rams 2024  ");
    QTest::mouseClick(button(modal, "cmdOK"), Qt::LeftButton);
  });
  QTest::mouseClick(button(window.get(), "Command9"), Qt::LeftButton);
  QCOMPARE(shownTitle(window.get()), QString("Ovalbook : Rams 2024*"));
  QVERIFY(f.db.databaseModified);
}

void MainWindowTest::titleMarksUnsavedChangesAndSavesNameTheirFile() {
  Fixture f;
  auto window = f.start();
  auto* status = window->findChild<QStatusBar*>("statusLine");
  QVERIFY(status);
  // The title every new database has names nothing: no name is offered for it.
  f.platform.saveFiles = {QString()};
  action(window.get(), "mnuSaveAs")->trigger();
  // The offered name is looked up even though the dialog was cancelled, since the request is
  // recorded before it is answered. An abandoned save also leaves the status line empty.
  QCOMPARE(f.platform.fileRequests.back().initialName, std::string());
  QCOMPARE(status->currentMessage(), QString());

  f.db.header.setDatabaseTitle("Rams: 2024/25");
  f.addClubs(1);
  f.db.markModified();
  window->refreshFromModel();
  QCOMPARE(shownTitle(window.get()), QString("Ovalbook : Rams: 2024/25*"));

  const QString path = QString::fromStdString(f.folder.file("rams.obd"));
  f.platform.saveFiles = {path};
  action(window.get(), "mnuSaveAs")->trigger();
  // The offered name comes from the title with the characters unfit for a file name taken out:
  // "Rams: 2024/25" becomes "Rams 2024 25", and .obd is added.
  QCOMPARE(f.platform.fileRequests.back().initialName, std::string("Rams 2024 25.obd"));
  QCOMPARE(shownTitle(window.get()), QString("Ovalbook : Rams: 2024/25"));
  QCOMPARE(status->currentMessage(), "Database saved to " + QDir::toNativeSeparators(path));

  // A plain save asks nothing and says where it went too.
  status->clearMessage();
  f.db.markModified();
  window->refreshFromModel();
  QCOMPARE(shownTitle(window.get()), QString("Ovalbook : Rams: 2024/25*"));
  // The number of file dialogs so far; a plain save must leave it unchanged, because the database
  // already has a path.
  const std::size_t asked = f.platform.fileRequests.size();
  action(window.get(), "mnuSave")->trigger();
  QCOMPARE(f.platform.fileRequests.size(), asked);
  QCOMPARE(status->currentMessage(), "Database saved to " + QDir::toNativeSeparators(path));
  QCOMPARE(shownTitle(window.get()), QString("Ovalbook : Rams: 2024/25"));

  // A title that holds the mark's own placeholder shows it as typed.
  f.db.header.setDatabaseTitle("Club [*] Stats");
  window->refreshFromModel();
  // No star follows, because the title was set without marking the database modified.
  QCOMPARE(shownTitle(window.get()), QString("Ovalbook : Club [*] Stats"));

  // Another database: the word about the last one's file goes.
  action(window.get(), "mnuNew")->trigger();
  QCOMPARE(status->currentMessage(), QString());
}

void MainWindowTest::commandLinePathLosesItsQuotes() {
  // The first argument is the program name, so one argument means no database. A pair of quotes
  // with nothing between them counts as no path too.
  QCOMPARE(databaseArgument({"ovalbook"}), std::nullopt);
  QCOMPARE(databaseArgument({"ovalbook", "\"/home/pat/My Club.obd\""}),
           std::optional<QString>("/home/pat/My Club.obd"));
  QCOMPARE(databaseArgument({"ovalbook", "/home/pat/club.obd"}),
           std::optional<QString>("/home/pat/club.obd"));
  QCOMPARE(databaseArgument({"ovalbook", "\"\""}), std::nullopt);
}

void MainWindowTest::saveKeepsTheFileItReplacesUnlessTurnedOff() {
  Fixture f;
  const std::string copy = f.folder.file("club.obd");
  // The suffix is added to the full name, so club.obd is kept as club.obd.bak.
  const std::string backup = copy + ".bak";
  std::filesystem::copy_file(kDemo, copy);
  // Taken before the save: the backup must equal these bytes, and the saved file, with its new
  // title, must differ from them.
  const std::string before = fileBytes(copy);
  auto window = f.start(QString::fromStdString(copy));
  f.db.header.setDatabaseTitle("Renamed");
  f.db.markModified();
  action(window.get(), "mnuSave")->trigger();
  QVERIFY(f.platform.messages.empty());
  QVERIFY(fileBytes(backup) == before);
  QVERIFY(fileBytes(copy) != before);

  // Turned off in the settings dialog, for this user: the next save keeps nothing.
  whenModalOpens([&](QWidget* modal) {
    QVERIFY(modal);
    auto* keep = modal->findChild<QCheckBox*>("chkKeepBackup");
    QVERIFY(keep && keep->isChecked());
    QTest::mouseClick(keep, Qt::LeftButton);
    QTest::mouseClick(button(modal, "cmdOK"), Qt::LeftButton);
  });
  QTest::mouseClick(button(window.get(), "Command9"), Qt::LeftButton);
  QCOMPARE(f.platform.settings["Options/Keep Backup"], QString("0"));
  // The first save left this backup. It is removed so that a file found there after the second
  // save could only be a new one.
  std::filesystem::remove(backup);
  action(window.get(), "mnuSave")->trigger();
  QVERIFY(!std::filesystem::exists(backup));
  f.platform.answers = {Answer::No};
  window->close();
}

void MainWindowTest::aFileOpenElsewhereIsReadButNotSavedOver() {
  Fixture f;
  const std::string copy = f.folder.file("club.obd");
  const std::string other = f.folder.file("mine.obd");
  std::filesystem::copy_file(kDemo, copy);
  // Another user on another machine sharing the folder has it open.
  std::ofstream(copy + ".lock") << "pat@clubhouse.example 4711\n";
  const std::string before = fileBytes(copy);
  auto window = f.start(QString::fromStdString(copy));
  QCOMPARE(f.platform.messages.size(), std::size_t(1));
  // The user and the process number in the message are the two parts of the lock file's line,
  // split at the space.
  QCOMPARE(f.platform.messages[0].text,
           "\"" + copy +
               "\" is open for editing in another copy of Ovalbook (pat@clubhouse.example, "
               "process 4711). You can read it here; changes can be kept only by saving them "
               "under another name with Save As.");
  QVERIFY(f.db.recordCount(TableKind::Players) > 0);  // read all the same

  // Saving over it is refused, with Save As offered: No leaves it as it was.
  f.db.header.setDatabaseTitle("Mine now");
  f.db.markModified();
  f.platform.answers = {Answer::No};
  action(window.get(), "mnuSave")->trigger();
  QCOMPARE(f.platform.messages.size(), std::size_t(2));
  // This is the second message: the first was the notice on opening. The refused save writes
  // nothing and leaves the database marked as modified.
  QVERIFY(f.platform.messages[1].text.find("so it is not saved over") != std::string::npos);
  QCOMPARE(fileBytes(copy), before);
  QVERIFY(f.db.databaseModified);
  // Yes saves under another name, which this copy then holds.
  f.platform.answers = {Answer::Yes};
  f.platform.saveFiles = {QString::fromStdString(other)};
  action(window.get(), "mnuSave")->trigger();
  QCOMPARE(fileBytes(copy), before);
  QVERIFY(!f.db.databaseModified);
  // Saving under another name moves the database to that path, so later saves go there.
  QCOMPARE(f.db.databasePath, other);
  // The new file gets a lock of its own that holds this process's number after a space. The other
  // user's lock on the first file must stay as it was.
  QVERIFY(fileBytes(other + ".lock").find(" " + std::to_string(::getpid())) != std::string::npos);
  QCOMPARE(fileBytes(copy + ".lock"), std::string("pat@clubhouse.example 4711\n"));
  window->close();
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
