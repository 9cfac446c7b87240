// The statistician takes points off a team and sees it in the ladder, and has the bonus points of
// a grade's matches recalculated by the competition's rules, both from the Tools menu.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "app/main_window.h"
#include "report/report_renderer.h"
#include "stats/report_request.h"
#include "stats/statistics_run.h"
#include "store/database.h"
#include "store/records.h"
#include "store/undo_history.h"
#include "tests/gui/controls.h"
#include "tests/gui/fake_platform.h"
#include "tests/gui/opened_window.h"
#include "tests/support/database_builder.h"
#include "ui/competition_names.h"
#include "ui/date_box.h"

using namespace ovalbook;
using ovalbook::testing::action;
using ovalbook::testing::child;
using ovalbook::testing::DatabaseBuilder;
using ovalbook::testing::MatchSpec;
using ovalbook::testing::OpenedWindow;
using ovalbook::testing::press;
using ovalbook::testing::typeInto;
using ovalbook::testing::whenModalOpens;

namespace {

namespace names = ovalbook::competition_names;

// Two clubs' first teams in two grades, a player each; in union, with its bonus rules.
struct League {
  // Members are initialised in the order they are declared, so the builder must come first, the
  // clubs before the teams and players that take their numbers, and the grades before any call to
  // match().
  DatabaseBuilder b{false};
  int wanderers = b.club("Wanderers");
  int rovers = b.club("Rovers");
  int wanderersA = b.team("Wanderers A", wanderers);
  int roversA = b.team("Rovers A", rovers);
  int smith = b.player("Smith", wanderers);
  int brown = b.player("Brown", rovers);
  int first = b.grade("First Grade");
  int reserves = b.grade("Reserves");

  // This body runs after the member initialisers, so the rules go into the header of a builder
  // that already holds the teams and grades.
  League() { b.header().setCompetitionRules(CompetitionRules::unionDefaults()); }
  // A try is 5 points: the home side scores homeTries, the away side awayTries.
  int match(int homeTries, int awayTries, const std::string& date, int grade) {
    // No bonus points are given here, so a match starts at 0 - 0 and a recalculation has something
    // to change. Equal tries would be stored as result 2, the same as an away win, so callers pass
    // different numbers. For example, match(4, 5, ...) is 20 points to 25.
    return b.match(MatchSpec{.homeTeam = wanderersA,
                             .awayTeam = roversA,
                             .date = date,
                             .grade = grade,
                             .result = homeTries > awayTries ? 1 : 2,
                             .home = {{smith, homeTries, 0, 0, 0, 0}},
                             .away = {{brown, awayTries, 0, 0, 0, 0}}});
  }
};

// A missing entry ends the program at once, because setting index -1 would just clear the box and
// let the test go on with no choice made.
void choose(QWidget* dialog, const char* combo, const QString& entry) {
  auto* box = child<QComboBox>(dialog, combo);
  const int index = box->findText(entry);
  if (index < 0) qFatal("no entry %s in %s", qPrintable(entry), combo);
  box->setCurrentIndex(index);
}

QStringList row(QTreeWidget* list, int i) {
  QStringList texts;
  for (int column = 0; column < list->columnCount(); ++column)
    texts << list->topLevelItem(i)->text(column);
  return texts;
}

// The competition table of a grade, as the report viewer shows it.
std::vector<std::string> ladder(const Database& db, int grade) {
  // The wide date range takes in the matches of these tests, and the fixed day keeps the report
  // independent of the clock. The report runs on the database passed in, so it sees edits that
  // have not been saved to the file.
  ReportRequest r;
  r.reportType = ReportType::CompetitionTable;
  r.reportLength = 20;
  r.dateFrom = "18000101";
  r.dateTo = "21000101";
  r.today = "15/06/2010";
  r.gradeFilter = grade;
  ReportDocument report;
  if (!runStatistics(db, r, report)) qFatal("the ladder did not run");
  return renderViewerLines(report);
}

// The whole line must match, so a note with different points or another reason does not count as
// found.
bool hasLine(const std::vector<std::string>& lines, const std::string& wanted) {
  return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

// Opens a Tools menu window and hands it to the test, which closes it.
void openFromTools(MainWindow& window, const char* action, const char* windowName,
                   const std::function<void(QWidget*)>& test) {
  // The handler is set up before the menu entry is triggered, because the dialog is handled while
  // trigger() is still running. The flag then proves that the dialog opened and the test body
  // returned; without it, an entry that opened nothing would pass.
  bool ran = false;
  whenModalOpens([&](QWidget* dialog) {
    QCOMPARE(dialog->objectName(), QString(windowName));
    test(dialog);
    ran = true;
    // A failed check leaves the window open: it is closed so that the next test can run.
    if (QTest::currentTestFailed()) dialog->close();
  });
  window.findChild<QAction*>(action)->trigger();
  QVERIFY(ran);
  QVERIFY(!QApplication::activeModalWidget());
}

}  // namespace

// Each test builds its own League, saves it and opens the saved file in a new window, so no test
// depends on the edits or the undo steps of another.
class CompetitionWindowsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void deductionsAreAddedEditedAndRemovedAndShowInTheLadder();
  void recalculationPreviewsThenAppliesAsOneUndoStep();
  void recalculationCancelWritesNothing();
};

void CompetitionWindowsTest::deductionsAreAddedEditedAndRemovedAndShowInTheLadder() {
  League l;
  l.match(3, 1, "05/04/2006", l.first);
  OpenedWindow opened(l.b.save());
  Database& db = opened.db;
  const std::string note = "Wanderers A: 2 points deducted (fielded an ineligible player)";

  openFromTools(opened.window, "mnuPointsDeductions", names::kDeductionsWindow, [&](QWidget* d) {
    auto* lines = child<QTreeWidget>(d, names::kDeductions);
    QCOMPARE(lines->topLevelItemCount(), 0);
    choose(d, names::kDeductionTeam, "Wanderers A");
    choose(d, names::kDeductionGrade, "First Grade");
    typeInto(d, names::kDeductionPoints, "2");
    typeInto(d, names::kDeductionReason, "fielded an ineligible player");
    press(d, names::kAddDeduction);
    QCOMPARE(lines->topLevelItemCount(), 1);
    QCOMPARE(row(lines, 0),
             QStringList({"Wanderers A", "First Grade", "2", "fielded an ineligible player"}));
    QCOMPARE(db.undoHistory()->undoName(), std::string("Deduct Points Wanderers A"));
    // A deduction belongs to one grade: the note appears under the First Grade table and must be
    // absent from the Reserves one, though the same team is named.
    QVERIFY(hasLine(ladder(db, l.first), note));
    QVERIFY(!hasLine(ladder(db, l.reserves), note));

    // A second one fills the team: the window says so, and a third is refused.
    choose(d, names::kDeductionGrade, "Reserves");
    // Half points are accepted, and the text comes back unchanged when the line is chosen further
    // down.
    typeInto(d, names::kDeductionPoints, "1.5");
    typeInto(d, names::kDeductionReason, "late");
    press(d, names::kAddDeduction);
    QCOMPARE(lines->topLevelItemCount(), 2);
    QVERIFY(child<QLabel>(d, names::kDeductionsFull)->isVisible());
    QVERIFY(child<QLabel>(d, names::kDeductionsFull)->text().startsWith("Wanderers A holds two"));
    // The whole record is kept for comparison, so a refused third deduction that altered any part
    // of the team would be noticed, not just one that changed the list.
    const TeamRecord full = db.readRecord<TeamRecord>(l.wanderersA);
    press(d, names::kAddDeduction);
    QCOMPARE(opened.platform.messages.size(), std::size_t(1));
    QVERIFY(opened.platform.messages[0].text.find("already has as many deductions") !=
            std::string::npos);
    QVERIFY(db.readRecord<TeamRecord>(l.wanderersA) == full);
    // The notice follows the team chosen in the box: Wanderers A is still full, but Rovers A has
    // room.
    choose(d, names::kDeductionTeam, "Rovers A");
    QVERIFY(!child<QLabel>(d, names::kDeductionsFull)->isVisible());

    // Choosing a line shows it in the boxes; Edit writes them over it, to another team too.
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {},
                      lines->visualItemRect(lines->topLevelItem(1)).center());
    QCOMPARE(child<QLineEdit>(d, names::kDeductionPoints)->text(), QString("1.5"));
    QCOMPARE(child<QComboBox>(d, names::kDeductionTeam)->currentText(), QString("Wanderers A"));
    choose(d, names::kDeductionTeam, "Rovers A");
    typeInto(d, names::kDeductionPoints, "1");
    press(d, names::kEditDeduction);
    // The edited line moves from second place to first, so Rovers A now stands above Wanderers A.
    // The selection must move with it, because Remove below acts on the selected line without
    // another click.
    QCOMPARE(row(lines, 0), QStringList({"Rovers A", "Reserves", "1", "late"}));
    QCOMPARE(lines->currentItem(), lines->topLevelItem(0));
    QCOMPARE(db.undoHistory()->undoName(), std::string("Edit Deduction Rovers A"));

    press(d, names::kRemoveDeduction);
    QCOMPARE(lines->topLevelItemCount(), 1);
    QCOMPARE(db.undoHistory()->undoName(), std::string("Remove Deduction Rovers A"));
    QVERIFY(!child<QLabel>(d, names::kDeductionsFull)->isVisible());
    press(d, names::kCloseDeductions);
  });
  // The first deduction outlasts the closing of the window, while the one moved to Rovers A has
  // left its slot empty again after removal.
  QVERIFY(hasLine(ladder(db, l.first), note));
  QVERIFY(db.readRecord<TeamRecord>(l.roversA).deductionState(0) == TeamRecord::SlotState::Empty);
  QCOMPARE(action(&opened.window, "mnuUndo")->isEnabled(), true);
}

void CompetitionWindowsTest::recalculationPreviewsThenAppliesAsOneUndoStep() {
  League l;
  // The home side loses 20 to 25. It earns one point for four tries and one for losing by 7 or
  // fewer, while the away side earns one for its five tries, giving 2 - 1.
  const int lossBy5 = l.match(4, 5, "05/04/2006", l.first);    // home: 4 tries and within 7
  // The home side loses 5 to 10 and earns just the point for the close loss. The away side has two
  // tries, too few for a bonus, so the result is 1 - 0.
  const int laterLoss = l.match(1, 2, "12/04/2006", l.first);  // home: within 7
  // This match and the next would earn 2 - 1 as well, but one is played after 30 April and the
  // other is in Reserves. Each therefore tests one of the two filters.
  const int outside = l.match(4, 5, "01/05/2006", l.first);
  const int otherGrade = l.match(4, 5, "12/04/2006", l.reserves);
  OpenedWindow opened(l.b.save());
  Database& db = opened.db;

  openFromTools(opened.window, "mnuRecalculateBonus", names::kRecalculationWindow, [&](QWidget* d) {
    auto* apply = child<QPushButton>(d, names::kApply);
    QVERIFY(!apply->isEnabled());
    choose(d, names::kRecalculationGrade, "First Grade");
    typeInto(d, names::kRecalculationFrom, "1/4/2006");
    typeInto(d, names::kRecalculationTo, "4/2006");  // refused when Preview reads it
    // The answer is queued before the click, because the refusal puts up a message while Preview
    // is still being handled.
    opened.platform.answers = {Answer::Ok};
    press(d, names::kPreview);
    QCOMPARE(opened.platform.messages.size(), std::size_t(1));
    QVERIFY(!apply->isEnabled());
    typeInto(d, names::kRecalculationTo, "30/4/2006");
    press(d, names::kPreview);
    auto* changes = child<QTreeWidget>(d, names::kPreviewList);
    QCOMPARE(changes->topLevelItemCount(), 2);
    // The last two columns are the stored bonus points and the recalculated ones, home side first.
    QCOMPARE(row(changes, 0), QStringList({QString::number(lossBy5), "05-Apr-2006", "Wanderers A",
                                           "Rovers A", "0 - 0", "2 - 1"}));
    QCOMPARE(row(changes, 1).mid(4), QStringList({"0 - 0", "1 - 0"}));
    QCOMPARE(child<QLabel>(d, names::kPreviewSummary)->text(), QString("2 matches change."));
    QVERIFY(apply->isEnabled());
    // Preview works out the changes without writing them, so the database must not yet count as
    // modified.
    QVERIFY(!db.databaseModified);

    // Another day drops the preview, so Apply writes only what was shown.
    auto* to = child<DateBox>(d, names::kRecalculationTo);
    typeInto(to, "10/4/2006");
    // Return finishes the entry in the date box, and the old preview must be gone after it, before
    // Preview is pressed again.
    QTest::keyClick(to, Qt::Key_Return);
    QVERIFY(!apply->isEnabled());
    QCOMPARE(changes->topLevelItemCount(), 0);
    press(d, names::kPreview);
    // With the range now ending on 10 April, the match of 12 April drops out and one change is
    // left.
    QCOMPARE(changes->topLevelItemCount(), 1);
    // Apply also closes the window: this test does not close it, and openFromTools checks
    // afterwards that no modal window remains.
    press(d, names::kApply);
  });
  QCOMPARE(opened.platform.messages.back().text,
           std::string("Bonus points recalculated in 1 match."));
  const MatchRecord changed = db.readRecord<MatchRecord>(lossBy5);
  // Bonus points are stored in hundredths, so the 2 - 1 of the preview is kept as 200 and 100.
  QCOMPARE(changed.homeBonus(), 200);
  QCOMPARE(changed.awayBonus(), 100);
  // The later loss belongs here too: the first preview listed it, but the narrower range that was
  // applied did not.
  for (int untouched : {outside, otherGrade, laterLoss})
    QCOMPARE(db.readRecord<MatchRecord>(untouched).homeBonus() +
                 db.readRecord<MatchRecord>(untouched).awayBonus(),
             0);

  auto* undo = action(&opened.window, "mnuUndo");
  QCOMPARE(undo->text(), QString("&Undo Recalculate Bonus Points"));
  // One undo must clear the bonus points of both sides, since the recalculation is a single step.
  undo->trigger();
  QCOMPARE(db.readRecord<MatchRecord>(lossBy5).homeBonus(), 0);
  QCOMPARE(db.readRecord<MatchRecord>(lossBy5).awayBonus(), 0);
}

void CompetitionWindowsTest::recalculationCancelWritesNothing() {
  League l;
  const int match = l.match(4, 5, "05/04/2006", l.first);
  OpenedWindow opened(l.b.save());
  Database& db = opened.db;
  openFromTools(opened.window, "mnuRecalculateBonus", names::kRecalculationWindow, [&](QWidget* d) {
    // The dates are left as the window sets them, and that range must already take in the match of
    // 5 April 2006.
    choose(d, names::kRecalculationGrade, "First Grade");
    press(d, names::kPreview);
    // A change has to be waiting here, otherwise Cancel would have nothing to drop and the checks
    // below would prove little.
    QCOMPARE(child<QTreeWidget>(d, names::kPreviewList)->topLevelItemCount(), 1);
    press(d, names::kCancelRecalculation);
  });
  QCOMPARE(db.readRecord<MatchRecord>(match).homeBonus(), 0);
  QVERIFY(!db.databaseModified);
  // The history may be null, so that is tested before it is asked for an undo step; either case
  // shows that no step was recorded.
  QVERIFY(!db.undoHistory() || !db.undoHistory()->canUndo());
}

QTEST_MAIN(CompetitionWindowsTest)
#include "competition_windows_test.moc"
