// The statistician checks the database from the main window's Tools menu and opens what is wrong.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "app/main_window.h"
#include "store/database.h"
#include "tests/gui/controls.h"
#include "tests/gui/fake_platform.h"
#include "tests/gui/opened_window.h"
#include "tests/support/database_builder.h"
#include "tests/support/faulty_database.h"

using namespace ovalbook;
using ovalbook::testing::action;
using ovalbook::testing::child;
using ovalbook::testing::FakePlatform;
using ovalbook::testing::OpenedWindow;

namespace {

// Hidden windows are skipped, so a null result means no window of that name is on screen; the test
// uses this both to find a window and to show that none opened.
QWidget* topLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

// Item views take mouse input on their viewport, and visualItemRect is in viewport coordinates, so
// the centre can be passed on as it is. The row must exist, since item() gives null past the end.
void doubleClickRow(QListWidget* list, int row) {
  const QRect rect = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

}  // namespace

class CheckDatabaseTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void listsEveryProblemAndOpensTheMatchOfOne();
};

void CheckDatabaseTest::listsEveryProblemAndOpensTheMatchOfOne() {
  ovalbook::testing::DatabaseBuilder faulty;
  ovalbook::testing::buildFaultyDatabase(faulty);
  const std::string path = faulty.save();

  OpenedWindow opened(path);
  MainWindow& window = opened.window;
  QVERIFY(action(&window, "mnuCheckDatabase")->isEnabled());

  action(&window, "mnuCheckDatabase")->trigger();
  QWidget* check = topLevel("frmCheckDatabase");
  QVERIFY(check);
  // The main window gives way to the check window and is expected back once that closes, at the
  // end of the test.
  QVERIFY(!window.isVisible());
  auto* list = child<QListWidget>(check, "lstProblems");
  const std::vector<std::string> expected = ovalbook::testing::faultyDatabaseProblems();
  // Comparing the counts first keeps the index into expected within bounds in the loop below.
  QCOMPARE(list->count(), static_cast<int>(expected.size()));
  for (int i = 0; i < list->count(); ++i)
    QCOMPARE(list->item(i)->text(), QString::fromStdString(expected[static_cast<std::size_t>(i)]));
  if (const QByteArray shots = qgetenv("OVALBOOK_SHOTS"); !shots.isEmpty())
    check->grab().save(QString::fromUtf8(shots) + "/check-database.png");

  // The team's line has nothing to open; the match's line opens its match in place of the list.
  doubleClickRow(list, 0);
  QVERIFY(!topLevel("MatchForm"));
  doubleClickRow(list, 1);  // match 2: the typed points disagree with the card
  QWidget* form = topLevel("MatchForm");
  QVERIFY(form);
  QVERIFY(!check->isVisible());
  // The typed 10 stands beside the 12 from the card, which is the disagreement the chosen line
  // reported.
  QCOMPARE(child<QLineEdit>(form, "Text6_0")->text(), QString("10"));
  QCOMPARE(child<QLabel>(form, "Label8_0")->text(), QString("12"));
  form->close();
  // The list may come back only after events are processed, hence the retrying check. Nothing was
  // edited in the match, so the same number of problems must still be listed.
  QTRY_VERIFY(check->isVisible());
  QCOMPARE(list->count(), static_cast<int>(expected.size()));

  check->close();
  QTRY_VERIFY(window.isVisible());
}

QTEST_MAIN(CheckDatabaseTest)
#include "check_database_test.moc"
