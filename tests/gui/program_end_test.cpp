// When the program ends: only through the main window's Exit or close box, after the save
// question, never because some other window happened to close last. Each path runs inside the
// application's own event loop, as in the real program, since Qt only ever quits from there.

#include <QAction>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "app/main_window.h"
#include "store/database.h"
#include "tests/gui/controls.h"
#include "tests/gui/fake_platform.h"
#include "tests/support/database_builder.h"
#include "ui/report_viewer_window.h"
#include "ui/statistics_window.h"
#include "ui/text_codec.h"

using namespace ovalbook;
using ovalbook::testing::child;
using ovalbook::testing::click;
using ovalbook::testing::FakePlatform;
using ovalbook::testing::TempFolder;
using ovalbook::testing::whenModalOpens;

namespace {

const std::filesystem::path kDemo =
    std::filesystem::path(OVALBOOK_RESOURCE_DIR) / ".." / "examples" / "demo.obd";

// The exit code of a run that the test itself stopped with the program still going.
constexpr int kStillRunning = 77;

// Informing messages appear in real boxes that belong to no window, as on an X server without
// a window manager, where no window is ever active for a box to belong to. The test presses
// their OK; questions are answered from the queue as usual.
struct OwnerlessBoxPlatform : FakePlatform {
  Answer showMessage(const Message& message) override {
    const Answer answer = FakePlatform::showMessage(message);
    if (message.buttons != MessageButtons::Ok) return answer;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Ovalbook"),
                    decodeText(message.text, TextEncoding::Utf8), QMessageBox::Ok);
    box.exec();
    return answer;
  }
};

// Notes every request to quit that reaches the application, whoever made it, and whether the
// application went along with it (a window that refuses to close keeps it running).
class QuitWatch : public QObject {
 public:
  QuitWatch() { qApp->installEventFilter(this); }
  ~QuitWatch() override { qApp->removeEventFilter(this); }
  bool requested = false;
  bool ended = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != qApp || event->type() != QEvent::Quit) return false;
    requested = true;
    // Delivered here, so that the outcome shows: Qt ignores the event when a window refused.
    static_cast<QObject*>(qApp)->event(event);
    ended = ended || event->isAccepted();
    return true;
  }
};

// Runs the steps inside QApplication::exec(). A quit they cause, at once or posted for later,
// ends exec() with 0; otherwise the run is stopped with kStillRunning once they are done.
int runInEventLoop(QuitWatch& watch, const std::function<void()>& steps) {
  // Anything still queued from before belongs to no run.
  QCoreApplication::sendPostedEvents();
  QTimer::singleShot(0, qApp, [&watch, steps] {
    steps();
    QCoreApplication::sendPostedEvents();
    if (!watch.ended) QCoreApplication::exit(kStillRunning);
  });
  return QApplication::exec();
}

// A copy of the demo database opened at start-up, with work not yet saved.
struct Fixture {
  TempFolder folder;
  Database db{folder.path() / "work"};
  OwnerlessBoxPlatform platform;
  std::unique_ptr<MainWindow> window;

  Fixture() {
    platform.settings["Options/Show Tips at Startup"] = "0";
    const std::string copy = folder.file("demo.obd");
    std::filesystem::copy_file(kDemo, copy);
    window = std::make_unique<MainWindow>(db, platform);
    window->startUp(QString::fromStdString(copy));
    db.markModified();
  }
  ~Fixture() {
    if (ReportViewerWindow* viewer = ReportViewerWindow::openViewer()) viewer->close();
    if (StatisticsWindow* statistics = StatisticsWindow::openWindow()) statistics->close();
  }
  bool workingFilesExist() const { return db.source().hasData(TableKind::Players); }
};

}  // namespace

class ProgramEndTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void reportSavedWithTheMainWindowHiddenKeepsRunning();
  void endsOnlyThroughTheMainWindowAfterTheQuestion_data();
  void endsOnlyThroughTheMainWindowAfterTheQuestion();
};

void ProgramEndTest::reportSavedWithTheMainWindowHiddenKeepsRunning() {
  Fixture f;
  QuitWatch watch;
  bool walked = false;
  const int code = runInEventLoop(watch, [&] {
    MainWindow* main = f.window.get();
    click(main, "Command8");
    StatisticsWindow* statistics = StatisticsWindow::openWindow();
    QVERIFY(statistics);
    QVERIFY(!main->isVisible());

    auto* type = child<QComboBox>(statistics, "Combo3");
    type->setCurrentIndex(1);
    Q_EMIT type->activated(1);
    click(statistics, "Command2_0");
    QTRY_VERIFY(ReportViewerWindow::openViewer());  // the report is made on a thread of its own
    ReportViewerWindow* viewer = ReportViewerWindow::openViewer();

    f.platform.saveFiles = {QString::fromStdString(f.folder.file("points.txt"))};
    QString boxText;
    whenModalOpens([&boxText](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) return;
      boxText = box->text();
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    click(viewer, "Command2_0");
    // The words every save shows, and the file below them.
    QCOMPARE(boxText,
             QStringLiteral("Report has been saved\n\n") +
                 QDir::toNativeSeparators(QString::fromStdString(f.folder.file("points.txt"))));
    QCoreApplication::sendPostedEvents();
    QVERIFY2(!watch.requested, "the closed message box ended the program");

    // The windows that stood in for the main window close one by one; it comes back.
    click(viewer, "Command1");
    QCoreApplication::sendPostedEvents();
    QVERIFY2(!watch.requested, "the closed report viewer ended the program");
    click(statistics, "Command1");
    QVERIFY(main->isVisible());
    walked = true;
  });
  QVERIFY(walked);
  QVERIFY(!watch.requested);
  QCOMPARE(code, kStillRunning);
  QVERIFY(f.workingFilesExist());
  QVERIFY(f.db.databaseModified);
  QCOMPARE(f.platform.messageTexts(),
           std::vector<std::string>{"Report has been saved\n\n" + f.folder.file("points.txt")});
}

void ProgramEndTest::endsOnlyThroughTheMainWindowAfterTheQuestion_data() {
  QTest::addColumn<bool>("closeBox");
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("ends");
  QTest::newRow("Exit, No") << false << int(Answer::No) << true;
  QTest::newRow("Exit, Cancel") << false << int(Answer::Cancel) << false;
  QTest::newRow("close box, No") << true << int(Answer::No) << true;
  QTest::newRow("close box, Cancel") << true << int(Answer::Cancel) << false;
}

void ProgramEndTest::endsOnlyThroughTheMainWindowAfterTheQuestion() {
  QFETCH(bool, closeBox);
  QFETCH(int, answer);
  QFETCH(bool, ends);
  Fixture f;
  QuitWatch watch;
  f.platform.answers = {static_cast<Answer>(answer)};
  const int code = runInEventLoop(watch, [&] {
    if (closeBox) {
      // What the desktop does when its close box is pressed.
      QVERIFY(f.window->windowHandle());
      f.window->windowHandle()->close();
    } else {
      child<QAction>(f.window.get(), "mnuExit")->trigger();
    }
  });
  QCOMPARE(f.platform.messageTexts(), std::vector<std::string>{"Save changes to database?"});
  QCOMPARE(watch.requested, ends);
  QCOMPARE(code, ends ? 0 : kStillRunning);
  QCOMPARE(f.window->isVisible(), !ends);
  QCOMPARE(f.workingFilesExist(), !ends);
}

QTEST_MAIN(ProgramEndTest)
#include "program_end_test.moc"
