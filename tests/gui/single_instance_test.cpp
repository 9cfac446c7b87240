// A second copy of the program hands over to the first and ends.

#include "app/single_instance.h"

#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include "app/main_window.h"
#include "store/database.h"
#include "tests/gui/fake_platform.h"
#include "tests/gui/program_home.h"
#include "tests/support/database_builder.h"

using namespace ovalbook;
using ovalbook::testing::FakePlatform;
using ovalbook::testing::ProgramHome;
using ovalbook::testing::TempFolder;

// Checks the hand-over between two copies at three levels: the server name and a lone instance,
// two SingleInstance objects in one process, and two real program processes. The name derived from
// the working folder is what lets copies meet, so each test uses a temporary folder or home of its
// own. In the last two tests the first copy must be listening before the second one starts.
class SingleInstanceTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void nobodyToHandOverTo();
  void secondCopyAsksTheFirstToComeForward();
  void secondProgramEndsAndFirstKeepsRunning();
};

void SingleInstanceTest::nobodyToHandOverTo() {
  TempFolder folder;
  SingleInstance lonely(SingleInstance::serverNameFor(QString::fromStdString(folder.path())));
  QVERIFY(!lonely.handOverToRunningCopy(0));
  QVERIFY(SingleInstance::serverNameFor("/a/work") != SingleInstance::serverNameFor("/b/work"));
  QCOMPARE(SingleInstance::serverNameFor("/a/work"), SingleInstance::serverNameFor("/a/work"));
}

void SingleInstanceTest::secondCopyAsksTheFirstToComeForward() {
  TempFolder folder;
  QString name = SingleInstance::serverNameFor(QString::fromStdString(folder.path()));
  Database db(folder.path() / "work");
  FakePlatform platform;
  platform.settings["Options/Show Tips at Startup"] = "0";
  MainWindow window(db, platform);
  window.startUp(std::nullopt);
  // Minimized first, so that the cleared flag checked below can only come from bringToFront.
  window.showMinimized();

  SingleInstance first(name);
  QVERIFY(first.listen());
  QObject::connect(&first, &SingleInstance::activationRequested, &window,
                   &MainWindow::bringToFront);
  QSignalSpy asked(&first, &SingleInstance::activationRequested);

  // The second copy blocks while it waits for the answer, so it runs on its own thread here.
  bool handedOver = false;
  std::unique_ptr<QThread> second(
      QThread::create([&] { handedOver = SingleInstance(name).handOverToRunningCopy(2000); }));
  second->start();
  // The wait keeps this thread's event loop turning, which the first copy needs to take the
  // connection and answer; a plain QThread::wait would block it. Its 5000 ms outlast the 2000 ms
  // the second copy is given, and handedOver is read only once the thread has finished.
  QTRY_VERIFY_WITH_TIMEOUT(second->isFinished(), 5000);
  QVERIFY(handedOver);
  QCOMPARE(asked.count(), 1);
  QVERIFY(!(window.windowState() & Qt::WindowMinimized));
  QVERIFY(window.isVisible());
}

void SingleInstanceTest::secondProgramEndsAndFirstKeepsRunning() {
  ProgramHome home;
  QProcessEnvironment env = home.environment();
  QString name =
      SingleInstance::serverNameFor(QString::fromStdString(home.workingFolder().string()));

  QProcess first;
  first.setProcessEnvironment(env);
  first.start(OVALBOOK_PROGRAM, {});
  QVERIFY(first.waitForStarted());
  // Wait until the first copy listens (a connection without a request is ignored).
  QTRY_VERIFY_WITH_TIMEOUT(
      [&] {
        // The macro evaluates the lambda again on each try, so every attempt gets a new socket.
        QLocalSocket probe;
        probe.connectToServer(name);
        return probe.waitForConnected(100);
      }(),
      10000);

  QProcess second;
  second.setProcessEnvironment(env);
  second.start(OVALBOOK_PROGRAM, {});
  QVERIFY(second.waitForFinished(10000));
  QCOMPARE(second.exitStatus(), QProcess::NormalExit);
  QCOMPARE(second.exitCode(), 0);
  QCOMPARE(first.state(), QProcess::Running);

  // The first copy is still running here, so it is ended before the temporary home goes out of
  // scope.
  first.kill();
  first.waitForFinished(5000);
}

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
