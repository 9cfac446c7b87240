// What a desktop user expects of the main window: a database handed over by a second start,
// the recent list, a dropped file and the standard keys.

#include <QAction>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QThread>
#include <QUrl>
#include <QtTest>

#include "app/main_window.h"
#include "app/single_instance.h"
#include "store/database.h"
#include "store/records.h"
#include "tests/gui/controls.h"
#include "tests/gui/fake_platform.h"
#include "tests/support/database_builder.h"

using namespace ovalbook;
using ovalbook::testing::child;
using ovalbook::testing::DatabaseBuilder;
using ovalbook::testing::FakePlatform;
using ovalbook::testing::TempFolder;

namespace {

// Drives a real main window from outside, through menu actions, drag events, key presses and a
// signal from a second start, while FakePlatform plays the user. A test queues answers and file
// names first, sets off the action, then reads back the recorded messages, the settings and the
// header. The fixture leaves one club in a modified database, so a changed club count shows that
// another database was opened. Tests that want no save question clear databaseModified before they
// act.
const Message kSaveQuestion{
    "Save changes to existing database?", MessageIcon::Warning, MessageButtons::YesNoCancel, {}};

// A database file with the given number of clubs, saved in its own folder.
struct SavedDatabase {
  DatabaseBuilder builder;
  QString path;
  explicit SavedDatabase(int clubs) {
    for (int i = 1; i <= clubs; ++i) builder.club("Club " + std::to_string(i));
    builder.header().setDatabaseTitle("Saved");
    path = QString::fromStdString(builder.save());
  }
};

// A running main window over a database with one unsaved club.
struct Fixture {
  // Members are destroyed in reverse order, so the window goes before the platform and database it
  // was given, and the folder that holds the working files goes last.
  TempFolder folder;
  Database db{folder.path() / "work"};
  FakePlatform platform;
  std::unique_ptr<MainWindow> window;

  Fixture() {
    platform.settings["Options/Show Tips at Startup"] = "0";
    window = std::make_unique<MainWindow>(db, platform);
    window->startUp(std::nullopt);
    ClubRecord club;
    club.setName("Unsaved");
    db.writeRecord(1, club);
    db.setRecordCount(TableKind::Clubs, 1);
    db.markModified();
  }
  int clubs() const { return db.header.count(TableKind::Clubs); }
  QStringList recentCaptions() const {
    QStringList captions;
    for (QAction* a : child<QMenu>(window.get(), "mnuRecent")->actions()) captions << a->text();
    return captions;
  }
};

// The caller owns the result. Drag and drop events keep only a pointer to it, so it must outlive
// the events that carry it.
QMimeData* filesDragged(const QStringList& paths) {
  auto* mime = new QMimeData;
  QList<QUrl> urls;
  for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
  mime->setUrls(urls);
  return mime;
}

}  // namespace

class DesktopConventionsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void fileGivenOnASecondStartOpensInTheFirst();
  void openedDatabasesAreListedNewestFirstAndKeptPerUser();
  void aRecentDatabaseThatWentIsDroppedWithAMessage();
  void droppedDatabaseOpensAfterTheSaveQuestion();
  void standardKeysTriggerTheirCommands();
};

void DesktopConventionsTest::fileGivenOnASecondStartOpensInTheFirst() {
  Fixture f;
  SavedDatabase other(3);
  const QString name = SingleInstance::serverNameFor(QString::fromStdString(f.folder.path()));
  SingleInstance first(name);
  QVERIFY(first.listen());
  QObject::connect(&first, &SingleInstance::openRequested, f.window.get(),
                   &MainWindow::openFromAnotherStart);
  // Without this queued No the fake would answer Cancel to a Yes/No/Cancel box, and the
  // handed-over database would not open.
  f.platform.answers = {Answer::No};

  // The second copy blocks while it waits for the answer, so it runs on its own thread here.
  bool handedOver = false;
  std::unique_ptr<QThread> second(QThread::create(
      [&] { handedOver = SingleInstance(name).handOverToRunningCopy(2000, other.path); }));
  second->start();
  // The retrying check keeps this thread's event loop running, so the first copy can answer while
  // the second waits. handedOver is read only after the thread has finished.
  QTRY_VERIFY_WITH_TIMEOUT(second->isFinished(), 5000);
  QVERIFY(handedOver);
  // The request may be handled after the second copy is done, so the count is polled until it goes
  // from 1 to 3.
  QTRY_COMPARE(f.clubs(), 3);
  QCOMPARE(f.platform.messages.at(0), kSaveQuestion);
  QCOMPARE(QString::fromStdString(f.db.databasePath), other.path);
  // windowTitle() still holds Qt's placeholder for the unsaved mark, which has to go before the
  // end of the title can be compared.
  QVERIFY(f.window->windowTitle().remove(QStringLiteral("[*]")).endsWith("Saved"));
}

void DesktopConventionsTest::openedDatabasesAreListedNewestFirstAndKeptPerUser() {
  Fixture f;
  f.db.databaseModified = false;
  QVERIFY(!child<QMenu>(f.window.get(), "mnuRecent")->isEnabled());
  SavedDatabase a(1), b(2);
  f.platform.openFiles = {a.path, b.path, a.path};
  // Opening a, b and a again gives the lists a, then b a, then a b: a repeated file moves to the
  // top and takes no second entry.
  for (int i = 0; i < 3; ++i) child<QAction>(f.window.get(), "mnuOpen")->trigger();
  QCOMPARE(f.recentCaptions().size(), 2);
  QVERIFY(f.recentCaptions()[0].startsWith("&1 "));
  QCOMPARE(f.platform.settings["Recent Databases/File1"], a.path);
  QCOMPARE(f.platform.settings["Recent Databases/File2"], b.path);

  // A new run of the program shows the same list, and its entries open their files.
  Fixture later;
  later.platform.settings = f.platform.settings;
  // The fixture built its first window over empty settings, so a new one is made after the copied
  // settings are in place.
  later.window = std::make_unique<MainWindow>(later.db, later.platform);
  later.db.databaseModified = false;
  QCOMPARE(later.recentCaptions(), f.recentCaptions());
  child<QAction>(later.window.get(), "mnuRecent2")->trigger();
  QCOMPARE(later.clubs(), 2);
  QCOMPARE(later.platform.settings["Recent Databases/File1"], b.path);
}

void DesktopConventionsTest::aRecentDatabaseThatWentIsDroppedWithAMessage() {
  Fixture f;
  SavedDatabase kept(2);
  const QString gone = QString::fromStdString(f.folder.file("gone.obd"));
  f.platform.settings["Recent Databases/File1"] = gone;
  f.platform.settings["Recent Databases/File2"] = kept.path;
  f.window = std::make_unique<MainWindow>(f.db, f.platform);

  // The open database is still modified, yet one message is expected: a missing file is reported
  // without asking the save question first.
  child<QAction>(f.window.get(), "mnuRecent1")->trigger();
  QCOMPARE(f.platform.messages.size(), std::size_t(1));
  QCOMPARE(f.platform.messages[0], RecentDatabases::missingMessage(gone.toStdString()));
  QCOMPARE(f.clubs(), 1);  // nothing was opened
  QCOMPARE(f.recentCaptions().size(), 1);
  QCOMPARE(f.platform.settings["Recent Databases/File1"], kept.path);
  // The remaining entry has moved up from File2 to File1. The check passes whether File2 was
  // emptied or removed, as a missing key in the map also yields a null string.
  QCOMPARE(f.platform.settings["Recent Databases/File2"], QString());
}

void DesktopConventionsTest::droppedDatabaseOpensAfterTheSaveQuestion() {
  Fixture f;
  SavedDatabase other(4);
  const struct {
    QStringList dragged;
    bool accepted;
  } drags[] = {{{QString::fromStdString(f.folder.file("notes.txt"))}, false},
               {{QString::fromStdString(f.folder.file("notes.txt")), other.path}, true}};
  // A text file alone is refused, but one database among the dragged files is enough for the
  // window to accept them.
  for (const auto& d : drags) {
    std::unique_ptr<QMimeData> mime(filesDragged(d.dragged));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(f.window.get(), &enter);
    QCOMPARE(enter.isAccepted(), d.accepted);
  }

  const struct {
    Answer answer;
    int clubsAfter;
  } drops[] = {{Answer::Cancel, 1}, {Answer::No, 4}};
  for (const auto& d : drops) {
    // Each answer gets a fresh fixture, so both start from one club and no messages.
    Fixture g;
    g.platform.answers = {d.answer};
    std::unique_ptr<QMimeData> mime(filesDragged({other.path}));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(g.window.get(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g.window.get(), &drop);
    QTRY_COMPARE(g.platform.messages.size(), std::size_t(1));
    QCOMPARE(g.platform.messages.back(), kSaveQuestion);
    QCOMPARE(g.clubs(), d.clubsAfter);  // Cancel keeps the open database
  }
}

void DesktopConventionsTest::standardKeysTriggerTheirCommands() {
  Fixture f;
  f.db.databaseModified = false;
  // Shortcuts reach their actions only in an active window, so the keys wait for activation.
  f.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  f.db.header.setDatabaseTitle("Keys");
  f.window->refreshFromModel();

  QTest::keySequence(f.window.get(), QKeySequence::Open);  // the Open dialog, cancelled
  QCOMPARE(f.platform.fileRequests.size(), std::size_t(1));
  QCOMPARE(f.platform.fileRequests.back().title, std::string("Open Database"));
  // Qt has no standard keys for Save As and Quit on some platforms, so these two are spelled out.
  QTest::keyClick(f.window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);  // Save As
  QCOMPARE(f.platform.fileRequests.size(), std::size_t(2));
  QTest::keySequence(f.window.get(), QKeySequence::HelpContents);
  QCOMPARE(f.platform.helpTopics, std::vector<int>{10});
  QTest::keySequence(f.window.get(), QKeySequence::New);  // a new database, without the title
  QVERIFY(!f.window->windowTitle().contains("Keys"));
  QTest::keyClick(f.window.get(), Qt::Key_Q, Qt::ControlModifier);  // Quit
  QTRY_VERIFY(!f.window->isVisible());
}

QTEST_MAIN(DesktopConventionsTest)
#include "desktop_conventions_test.moc"
