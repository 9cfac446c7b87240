// The date boxes of the match window and the player editor, typed into by keyboard as a
// statistician does: every form the box reads, the arrow and page keys, the calendar, and the
// refusal of what it cannot read.

#include "ui/date_box.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "matches/edit_context.h"
#include "store/formatting.h"
#include "store/records.h"
#include "tests/gui/controls.h"
#include "tests/gui/fake_platform.h"
#include "tests/support/database_builder.h"
#include "ui/match_windows.h"
#include "ui/reference_windows.h"
#include "ui/window_context.h"
#include "ui/window_picture.h"

using namespace ovalbook;
using ovalbook::testing::child;
using ovalbook::testing::DatabaseBuilder;
using ovalbook::testing::FakePlatform;
using ovalbook::testing::MatchSpec;
using ovalbook::testing::PlayerSpec;
using ovalbook::testing::press;
using ovalbook::testing::shownWindow;
using ovalbook::testing::typeInto;
using ovalbook::testing::whenModalOpens;

namespace {

// Stands in for the clock, so the outcome does not depend on the day of the run. The date of birth
// test needs it: 7/11/2025 must lie after today's year, 2024.
CalendarDate fixedToday() {
  return CalendarDate{15, 6, 2024};
}

// A club with two teams and one stored match, played on 12/03/2027.
struct Club {
  // Must stay the first member: the ids below are initialised in declaration order by calls on it,
  // and the teams and the player need the id of the club made before them.
  DatabaseBuilder b;
  int wanderers = b.club("Wanderers");
  int teamA = b.team("Wanderers A", wanderers);
  int teamB = b.team("Wanderers B", wanderers);
  int smith = b.player(PlayerSpec{"J Smith", "Smith", "John", wanderers});
  int stored = b.match(MatchSpec{.homeTeam = teamA, .awayTeam = teamB, .date = "12/03/2027"});
  FakePlatform platform;
  EditContext ctx;
  QWidget main;

  Club() {
    main.setObjectName("Form2");
    main.show();
  }
  WindowContext context() { return WindowContext{b.db(), platform, ctx, false, fixedToday}; }
  // Reads the record back from the database, so a test sees what was really stored. The stored
  // form is 12/03/2027, where the box shows 12-Mar-2027.
  std::string storedDate(int match) { return b.db().readRecord<MatchRecord>(match).datePlayed(); }
};

// The stored match opened from the list, its window active so that focus changes reach it.
QWidget* openStoredMatch(Club& club) {
  // Failures end the run through qFatal because QVERIFY returns without a value, which a function
  // returning a pointer cannot do.
  showMatchList(&club.main, club.context());
  QWidget* list = shownWindow("MatchSelect");
  if (!list) qFatal("no match list");
  auto* rows = list->findChild<QAbstractItemView*>("ListView1");
  // Row 0 is the stored match, the only one the club has.
  rows->setCurrentIndex(rows->model()->index(0, 0));
  press(list, "Command2");
  QWidget* form = shownWindow("MatchForm");
  if (!form) qFatal("no match window");
  form->activateWindow();
  if (!QTest::qWaitForWindowActive(form)) qWarning("the match window is not active");
  return form;
}

// The picture of the window with the calendar laid over it where it opened.
QImage windowWithCalendar(QWidget* window, QWidget* popup) {
  QImage image = withTitleBar(window);
  QPainter painter(&image);
  // The popup is a window of its own, so both origins are taken to screen coordinates; their
  // difference is the popup's place inside the window.
  const QPoint at = popup->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0));
  painter.drawPixmap(at + QPoint(1, 26), popup->grab());
  return image;
}

void closeWindows() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "MatchSelect") delete w;
}

}  // namespace

class DateBoxTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Qt Test calls this after each test function and after each data row, so a match list left open
  // by one row is not there for the next to find.
  void cleanup() { closeWindows(); }
  void everyFormTypedIsSavedAsTheDay_data();
  void everyFormTypedIsSavedAsTheDay();
  void arrowAndPageKeysMoveTheDayAndTheMonth();
  void calendarOpensOnTheDayAndTakesTheOnePicked();
  void whatCannotBeReadIsRefusedAndTheDateKept();
  void dateOfBirthTakesTheSameFormsAndMayBeBlank();
};

// Each row runs against a new Club. No row may expect 12/03/2027, the date already stored, or a
// save that changed nothing would pass.
void DateBoxTest::everyFormTypedIsSavedAsTheDay_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("stored");
  QTest::newRow("day/month/year") << "13/3/2027"
                                  << "13/03/2027";
  QTest::newRow("over the shown date") << "13-Mar-2027"
                                       << "13/03/2027";
  QTest::newRow("year first") << "2027-03-13"
                              << "13/03/2027";
  // With the last row this pins two-digit years from both sides: 27 becomes 2027 and 51 becomes
  // 1951. The year at which the century turns is not fixed by these rows.
  QTest::newRow("two-digit year") << "14/3/27"
                                  << "14/03/2027";
  // Outer blanks, a small first letter and the month's full name are all accepted at once.
  QTest::newRow("month name") << "  15 march 2027 "
                              << "15/03/2027";
  QTest::newRow("long ago") << "16.3.51"
                            << "16/03/1951";
}

void DateBoxTest::everyFormTypedIsSavedAsTheDay() {
  QFETCH(QString, typed);
  QFETCH(QString, stored);
  Club club;
  QWidget* form = openStoredMatch(club);
  auto* date = child<QLineEdit>(form, "Date1");
  QCOMPARE(date->text(), QString("12-Mar-2027"));
  typeInto(date, typed);
  // In one go: the box takes the text as it stands when OK is pressed.
  press(form, "Command1");
  // The window closing is the sign that the date was accepted; a refused date leaves it open, as
  // the refusal test below checks.
  QVERIFY(!shownWindow("MatchForm"));
  QCOMPARE(QString::fromStdString(club.storedDate(club.stored)), stored);
  QVERIFY(club.platform.messages.empty());
  // The list shows it in the same form as the window.
  auto* rows = child<QAbstractItemView>(shownWindow("MatchSelect"), "ListView1");
  QCOMPARE(rows->model()->index(0, 1).data().toString(),
           QString::fromStdString(formatLongDate(stored.toStdString())));
}

void DateBoxTest::arrowAndPageKeysMoveTheDayAndTheMonth() {
  Club club;
  QWidget* form = openStoredMatch(club);
  auto* date = child<QLineEdit>(form, "Date1");
  date->setFocus(Qt::TabFocusReason);
  // The steps build on one another: each row starts from the date the row before it left. Up and
  // Page Up go to later dates, Down and Page Down to earlier ones.
  const struct {
    Qt::Key key;
    const char* shown;
  } steps[] = {
      {Qt::Key_Up, "13-Mar-2027"},       {Qt::Key_Down, "12-Mar-2027"},
      {Qt::Key_Down, "11-Mar-2027"},     {Qt::Key_PageUp, "11-Apr-2027"},
      {Qt::Key_PageDown, "11-Mar-2027"}, {Qt::Key_PageDown, "11-Feb-2027"},
  };
  for (const auto& s : steps) {
    QTest::keyClick(date, s.key);
    QCOMPARE(date->text(), QString(s.shown));
  }
  // A typed date is taken before the key moves it.
  typeInto(date, "31/1/2027");
  QTest::keyClick(date, Qt::Key_PageUp);
  // February 2027 has no 31st, so a month on from 31 January stops at its last day, the 28th. The
  // next Up counts from that 28th and so reaches 1 March.
  QCOMPARE(date->text(), QString("28-Feb-2027"));
  QTest::keyClick(date, Qt::Key_Up);
  QCOMPARE(date->text(), QString("01-Mar-2027"));
  press(form, "Command1");
  QCOMPARE(club.storedDate(club.stored), std::string("01/03/2027"));
}

void DateBoxTest::calendarOpensOnTheDayAndTakesTheOnePicked() {
  Club club;
  QWidget* form = openStoredMatch(club);
  auto* date = child<DateBox>(form, "Date1");
  date->setFocus(Qt::TabFocusReason);
  QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
  // This pointer serves both openings below, so the box has to keep its calendar when the popup
  // closes.
  QCalendarWidget* calendar = date->calendar();
  QVERIFY(calendar);
  QTRY_VERIFY(calendar->window()->isVisible());
  QCOMPARE(calendar->window()->objectName(), QString("calendarPopup"));
  QCOMPARE(calendar->selectedDate(), QDate(2027, 3, 12));
  // The popup may cover the box or hang below it, but must not start above its top edge.
  QVERIFY(calendar->window()->geometry().top() >= date->mapToGlobal(QPoint(0, 0)).y());

  // The picture is made only when the variable names a folder; an ordinary run skips this step.
  if (const QByteArray shots = qgetenv("OVALBOOK_SHOTS"); !shots.isEmpty())
    QVERIFY(windowWithCalendar(form, calendar->window())
                .save(QDir(QString::fromLocal8Bit(shots)).filePath("MatchForm-Calendar.png")));

  // Moving about the month picks nothing; Enter takes the day, and the focus is back in the box.
  auto* days = calendar->findChild<QTableView*>();
  QVERIFY(days);
  // Right goes from the 12th to the 13th and Down a week further, to the 20th. The box still shows
  // the 12th until Return is pressed.
  QTest::keyClick(days, Qt::Key_Right);
  QTest::keyClick(days, Qt::Key_Down);
  QVERIFY(calendar->window()->isVisible());
  QCOMPARE(date->text(), QString("12-Mar-2027"));
  QTest::keyClick(days, Qt::Key_Return);
  QTRY_VERIFY(!calendar->window()->isVisible());
  QCOMPARE(date->text(), QString("20-Mar-2027"));
  QTRY_VERIFY(date->hasFocus());

  // The box's button opens it too; Escape closes it and changes nothing.
  QToolButton* button = nullptr;
  // The box holds its button as a tool button child, which is told from other such children by the
  // name of its default action.
  for (QToolButton* b : date->findChildren<QToolButton*>())
    if (b->defaultAction() && b->defaultAction()->objectName() == "calendarButton") button = b;
  QVERIFY(button);
  QTest::mouseClick(button, Qt::LeftButton);
  QTRY_VERIFY(calendar->window()->isVisible());
  // The second opening starts from the day picked before, not from the one the match was stored
  // with.
  QCOMPARE(calendar->selectedDate(), QDate(2027, 3, 20));
  QTest::keyClick(days, Qt::Key_Escape);
  QTRY_VERIFY(!calendar->window()->isVisible());
  QCOMPARE(date->text(), QString("20-Mar-2027"));

  press(form, "Command1");
  QCOMPARE(club.storedDate(club.stored), std::string("20/03/2027"));
}

void DateBoxTest::whatCannotBeReadIsRefusedAndTheDateKept() {
  Club club;
  QWidget* form = openStoredMatch(club);
  auto* date = child<QLineEdit>(form, "Date1");
  // The common end of the refusals below, with its leading blank. Whole messages are compared, so
  // a change of wording in the box has to be made here too.
  const std::string examples =
      " Type the day, the month and the year, such as 15/6/2024, 15-Jun-2024 or 2024-06-15.";

  // What the old box left of "13-Mar-2027": refused on leaving the box, the date kept.
  typeInto(date, "13-Mar--");
  QTest::keyClick(date, Qt::Key_Tab);
  // Retried rather than checked at once, as the refusal may come only after the key event has been
  // handled; the same goes for the focus returning.
  QTRY_COMPARE(club.platform.messages.size(), std::size_t{1});
  QCOMPARE(club.platform.messages.back(), warningMessage("\"13-Mar--\" is not a date." + examples));
  QCOMPARE(date->text(), QString("12-Mar-2027"));
  QTRY_VERIFY(date->hasFocus());

  // Enter on a day that is not in the calendar.
  typeInto(date, "31/04/2027");
  QTest::keyClick(date, Qt::Key_Return);
  // Checked without waiting: on Enter the refusal must have been given by the time the key click
  // returns.
  QCOMPARE(club.platform.messages.back(),
           warningMessage("\"31/04/2027\" is not a date." + examples));
  QCOMPARE(date->text(), QString("12-Mar-2027"));

  // OK straight from the box: one message, nothing saved, the window stays.
  typeInto(date, "29/02/2027");
  press(form, "Command1");
  // Gives a second message, such as one for losing the focus to the button, time to turn up. The
  // three counted next are those for Tab, Enter and OK.
  QTest::qWait(20);
  QCOMPARE(club.platform.messages.size(), std::size_t{3});
  QVERIFY(form->isVisible());
  QCOMPARE(club.storedDate(club.stored), std::string("12/03/2027"));
  QVERIFY(date->hasFocus());

  // A match must have a date, so an empty box is refused with its own wording; a date of birth may
  // be empty.
  typeInto(date, "");
  press(form, "Command1");
  QCOMPARE(club.platform.messages.back(), warningMessage("A date is needed here." + examples));
  // This one can be read as a date but its year is beyond 2099, so the message names the day in
  // the shown form and gives the limits instead of the examples.
  typeInto(date, "13/3/2207");
  press(form, "Command1");
  QCOMPARE(club.platform.messages.back(),
           warningMessage("13-Mar-2207 is outside the years a date can take here, 1800 to 2099."));
  QVERIFY(form->isVisible());

  // 2028 is a leap year and 2027 is not, so the 29th is taken this time. It also shows that a
  // window which has refused several dates can still save.
  typeInto(date, "29/02/2028");
  press(form, "Command1");
  QVERIFY(!shownWindow("MatchForm"));
  QCOMPARE(club.storedDate(club.stored), std::string("29/02/2028"));
}

void DateBoxTest::dateOfBirthTakesTheSameFormsAndMayBeBlank() {
  Club club;
  PlayerRecord smith = club.b.db().readRecord<PlayerRecord>(club.smith);
  // Written straight into the record, past the editor, so that the editor has to read the dashed
  // form by itself and show it as 05-Nov-1990.
  smith.setDateOfBirth("05-11-1990");  // as an earlier version kept what was typed
  club.b.db().writeRecord(club.smith, smith);
  // The editor is told which player to open through the edit context; the call below does not name
  // one.
  club.ctx.currentPlayer = club.smith;
  const Message refusal{"Incorrect Date Format", MessageIcon::Critical, MessageButtons::OkCancel,
                        "Error"};
  bool saved = false;
  // Set up before showPlayerEditor() is called, because that call does not return until the editor
  // closes. A failed check inside leaves only this lambda, not the test.
  whenModalOpens([&](QWidget* editor) {
    QVERIFY(editor);
    auto* born = child<QLineEdit>(editor, "Text1");
    QCOMPARE(born->text(), QString("05-Nov-1990"));
    born->setFocus(Qt::TabFocusReason);
    QTest::keyClick(born, Qt::Key_Up);
    QCOMPARE(born->text(), QString("06-Nov-1990"));
    typeInto(born, "7 Nov 90");
    QTest::keyClick(born, Qt::Key_Tab);
    QTRY_COMPARE(born->text(), QString("07-Nov-1990"));
    typeInto(born, "7/11/2025");  // after today's year
    // The refusal offers OK and Cancel, so its answer has to be in place before Tab brings it up.
    club.platform.answers = {Answer::Ok};
    QTest::keyClick(born, Qt::Key_Tab);
    QTRY_COMPARE(club.platform.messages.size(), std::size_t{1});
    QCOMPARE(club.platform.messages.back(), refusal);
    // The box goes back to the last date it took, 7 November, not to the 5th that the record still
    // holds.
    QCOMPARE(born->text(), QString("07-Nov-1990"));
    QTRY_VERIFY(born->hasFocus());
    press(editor, "Command1_0");
  });
  saved = showPlayerEditor(&club.main, club.context());
  QVERIFY(saved);
  // Trailing blanks are cut off so that only the date itself is compared; below, a blank field
  // then equals the empty string.
  QCOMPARE(trimRight(club.b.db().readRecord<PlayerRecord>(club.smith).dateOfBirth()),
           std::string("07/11/1990"));

  // Emptied, the date of birth is blank.
  whenModalOpens([&](QWidget* editor) {
    auto* born = child<QLineEdit>(editor, "Text1");
    QCOMPARE(born->text(), QString("07-Nov-1990"));
    typeInto(born, "");
    press(editor, "Command1_0");
  });
  QVERIFY(showPlayerEditor(&club.main, club.context()));
  QCOMPARE(trimRight(club.b.db().readRecord<PlayerRecord>(club.smith).dateOfBirth()),
           std::string());
  // Still the one refusal from the first editor: emptying the box raised no message.
  QCOMPARE(club.platform.messages.size(), std::size_t{1});
}

QTEST_MAIN(DateBoxTest)
#include "date_box_test.moc"
