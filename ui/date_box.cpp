/*
 * Couples a line edit to a DateEntry: typed text, stepping keys and calendar picks all change
 * entry_, and refresh() then rewrites the box from it. Typed text is judged in commit(), which
 * runs before a key steps the date, before Enter is passed on, before the calendar opens, and from
 * a deferred check once the focus has left. Paths that can change the value on the user's behalf
 * note entry_.stored() first and compare it afterwards, so edited() is emitted only for a real
 * difference. showStored() makes no such comparison and so stays silent.
 */
#include "ui/date_box.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/platform.h"
#include "ui/text_codec.h"

namespace ovalbook {

namespace {

// Typed forms can be longer than the shown one ("13 September 2027").
constexpr int kTypedLength = 32;
constexpr int kIconSize = 16;

QDate qDateOf(CalendarDate d) {
  return QDate(d.year, d.month, d.day);
}

// CalendarDate is filled day first while QDate takes the year first; going through this pair of
// helpers keeps the two orders from being mixed up.
CalendarDate calendarDayOf(QDate d) {
  return CalendarDate{d.day(), d.month(), d.year()};
}

// A small page of a calendar: a coloured band over a grid of days. Drawn here, as icon themes
// need not hold one.
QIcon calendarIcon(const QPalette& palette) {
  QPixmap pixmap(kIconSize, kIconSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  const QColor ink = palette.color(QPalette::Text);
  painter.setPen(ink);
  painter.setBrush(palette.color(QPalette::Base));
  painter.drawRect(1, 2, 13, 12);
  painter.fillRect(2, 3, 12, 3, palette.color(QPalette::Highlight));
  // The marks start at x 3, 6, 9 and 12 and at y 7, 9 and 11, so the last one ends at x 13, inside
  // the outline whose right and bottom edges lie at 14.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column)
      painter.fillRect(3 + 3 * column, 7 + 2 * row, 2, 1, ink);
  return QIcon(pixmap);
}

}  // namespace

// The platform is kept by reference and has to outlive the box.
DateBox::DateBox(const QString& name, Platform& platform, DateEntry entry, QWidget* parent)
    : QLineEdit(parent), platform_(platform), entry_(std::move(entry)) {
  setObjectName(name);
  setMaxLength(kTypedLength);
  setToolTip(
      tr("Type a date such as 13/3/2027, 13-Mar-2027 or 2027-03-13.\n"
         "Up and Down change the day, Page Up and Page Down the month;\n"
         "Alt+Down opens the calendar."));
  QAction* open = addAction(calendarIcon(palette()), QLineEdit::TrailingPosition);
  open->setObjectName("calendarButton");
  open->setToolTip(tr("Calendar (Alt+Down)"));
  connect(open, &QAction::triggered, this, &DateBox::showCalendar);
  refresh();
}

QSize DateBox::sizeHint() const {
  QSize size = QLineEdit::sizeHint();
  // The sample has one digit more than a date such as 13-Mar-2027, which leaves some slack. As
  // minimumSizeHint() returns the same size, a layout does not squeeze the date out of view.
  const int text = fontMetrics().horizontalAdvance(QStringLiteral("00-Mmm-00000"));
  size.setWidth(text + kIconSize + 2 * textMargins().left() + 24);
  return size;
}

void DateBox::showStored(std::string_view stored) {
  // An equal value returns before refresh(), so text that is typed but not yet judged stays in the
  // box.
  if (entry_.stored() == stored) return;
  entry_.show(stored);
  refresh();
}

QDate DateBox::date() const {
  return entry_.date() ? qDateOf(*entry_.date()) : QDate();
}

void DateBox::setDate(QDate date) {
  // A null date is dropped here, so this call cannot blank the box.
  if (!date.isValid()) return;
  const std::string before = entry_.stored();
  entry_.choose(calendarDayOf(date));
  refresh();
  reportChange(before);
}

void DateBox::refresh() {
  const QString shown = decodeText(entry_.text(), TextEncoding::Windows1252);
  // setText() moves the cursor to the end and clears the selection and the undo history, so it is
  // called only when the text differs.
  if (text() != shown) setText(shown);
}

void DateBox::reportChange(const std::string& before) {
  if (entry_.stored() != before) Q_EMIT edited();
}

bool DateBox::commit() {
  // Judging now cancels the check queued by focusOutEvent(); otherwise a date refused through the
  // window's OK would be refused a second time when the timer fires.
  leaveCheckPending_ = false;
  const std::string before = entry_.stored();
  const std::optional<Message> refusal =
      entry_.enter(encodeText(text(), TextEncoding::Windows1252));
  if (!refusal) {
    refresh();
    reportChange(before);
    return true;
  }
  // The user's answer can itself change the held value, so the box is redrawn and the change
  // reported on this path too. A true result asks for the focus back, with everything selected so
  // that new typing replaces the old text.
  const bool back = entry_.answerRefusal(platform_.showMessage(*refusal));
  refresh();
  reportChange(before);
  if (back) {
    setFocus(Qt::OtherFocusReason);
    selectAll();
  }
  // False even when the answer emptied the box, so a caller that was about to step, open the
  // calendar or pass on Enter stops in both cases.
  return false;
}

void DateBox::step(bool (DateEntry::*move)(int), int count) {
  if (!commit()) return;
  // Read after commit(), so typed text and the step count as separate changes: with 13/3/2027
  // newly typed, Up first stores and reports that day, then moves on by 1 and reports again.
  const std::string before = entry_.stored();
  (entry_.*move)(count);
  refresh();
  reportChange(before);
}

void DateBox::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Keys on the numeric pad carry KeypadModifier; with it masked out they match the same cases as
  // the main keys.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if ((key == Qt::Key_Down && modifiers == Qt::AltModifier) ||
      (key == Qt::Key_F4 && modifiers == Qt::NoModifier)) {
    showCalendar();
    return;
  }
  if (modifiers == Qt::NoModifier) {
    switch (key) {
      case Qt::Key_Up:
        step(&DateEntry::stepDays, 1);
        return;
      case Qt::Key_Down:
        step(&DateEntry::stepDays, -1);
        return;
      case Qt::Key_PageUp:
        step(&DateEntry::stepMonths, 1);
        return;
      case Qt::Key_PageDown:
        step(&DateEntry::stepMonths, -1);
        return;
      default:
        break;
    }
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // A refused date keeps the window from acting on the Enter as well.
    if (!commit()) return;
  }
  QLineEdit::keyPressEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Another window coming to the front (a message box, the calendar) is not the user leaving.
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
  if (cancelButton_ && QApplication::focusWidget() == cancelButton_) return;
  leaveCheckPending_ = true;
  // Judged once the focus has arrived, unless the window's OK judges it first.
  QTimer::singleShot(0, this, [this] {
    if (!leaveCheckPending_) return;
    leaveCheckPending_ = false;
    // A window hidden in the meantime raises no message about a date nobody is entering any more.
    // The timer is bound to this, so it does not fire after the box is deleted.
    if (window()->isVisible()) commit();
  });
}

// Needed once, at the first opening. The popup is a child of the box and the calendar a child of
// the popup, so Qt deletes them along with it.
void DateBox::buildCalendar() {
  popup_ = new QFrame(this, Qt::Popup);
  popup_->setObjectName("calendarPopup");
  popup_->setFrameShape(QFrame::StyledPanel);
  calendar_ = new QCalendarWidget(popup_);
  calendar_->setObjectName("calendar");
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  auto* layout = new QVBoxLayout(popup_);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->addWidget(calendar_);
  // A click or Enter on a day takes it; moving about the month does not.
  connect(calendar_, &QCalendarWidget::clicked, this, &DateBox::calendarPicked);
  connect(calendar_, &QCalendarWidget::activated, this, &DateBox::calendarPicked);
}

void DateBox::showCalendar() {
  // What was typed is judged first, so that the calendar opens on it.
  if (!commit()) return;
  if (!popup_) buildCalendar();
  // The range comes before the selection, because QCalendarWidget holds the selected day to the
  // range in force at that moment.
  calendar_->setDateRange(qDateOf(entry_.firstDay()), qDateOf(entry_.lastDay()));
  calendar_->setSelectedDate(qDateOf(entry_.calendarDay()));
  // The popup's height and width are used below to place it, so it must have its final size before
  // it is shown.
  popup_->adjustSize();
  QPoint at = mapToGlobal(QPoint(0, height()));
  if (const QScreen* screen = this->screen()) {
    const QRect room = screen->availableGeometry();
    if (at.y() + popup_->height() > room.bottom())
      at.setY(mapToGlobal(QPoint(0, 0)).y() - popup_->height());
    // Keeps the popup within the screen's sides: with room from 0 to 1919 and a popup 250 wide, x
    // stays between 0 and 1669. The inner max covers a popup wider than the screen, as std::clamp
    // needs an upper bound no smaller than the lower.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - popup_->width())));
  }
  popup_->move(at);
  popup_->show();
  // PopupFocusReason is one of the reasons focusOutEvent() ignores, so moving into the calendar
  // queues no check.
  calendar_->setFocus(Qt::PopupFocusReason);
}

void DateBox::calendarPicked(QDate day) {
  // Hidden first, so the popup is already gone when setDate() emits edited() and its receivers
  // run.
  popup_->hide();
  setDate(day);
  setFocus(Qt::PopupFocusReason);
}

}  // namespace ovalbook
