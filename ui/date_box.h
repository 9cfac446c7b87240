#pragma once

#include <QDate>
#include <QLineEdit>
#include <string_view>

#include "matches/date_entry.h"

class QAbstractButton;
class QCalendarWidget;
class QFrame;

namespace ovalbook {

class Platform;

// A date box. It takes a date typed as people write it (13/3/2027, 13-Mar-2027, 2027-03-13,
// 13/3/27) and shows it as the long date; the up and down keys move it a day, page up and page
// down a month; its button, Alt+Down and F4 open a calendar. What it cannot read is refused with
// a message when the user has finished typing (Enter, leaving the box, or the window's OK through
// commit()), the date it held stays and the focus comes back to it.
//
// A plain line edit rather than a sectioned date editor: typing over one section at a time is
// what lost the year of "13-Mar-2027". The DateEntry decides everything; the box shows it and
// forwards the keys, the calendar and the focus leaving.
class DateBox : public QLineEdit {
  Q_OBJECT
 public:
  DateBox(const QString& name, Platform& platform, DateEntry entry, QWidget* parent = nullptr);

  const DateEntry& entry() const { return entry_; }
  // The window shows another record; nothing is signalled.
  void showStored(std::string_view stored);
  // The day shown, or a null date for a blank box.
  QDate date() const;
  // As if the user had picked the day on the calendar.
  void setDate(QDate date);

  // Judges what was typed, as the window's OK does before it saves: false when it was refused,
  // and the focus is then back in the box (unless Cancel emptied it).
  bool commit();
  // Leaving the box for the window's Cancel judges nothing: that is a way out, not an entry.
  void setCancelButton(QAbstractButton* cancel) { cancelButton_ = cancel; }

  void showCalendar();
  // The calendar once it has been opened.
  QCalendarWidget* calendar() const { return calendar_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 Q_SIGNALS:
  // The user changed the value: entry().stored() is what the record gets.
  void edited();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void refresh();
  void reportChange(const std::string& before);
  void step(bool (DateEntry::*move)(int), int count);
  void buildCalendar();
  void calendarPicked(QDate day);

  Platform& platform_;
  DateEntry entry_;
  QAbstractButton* cancelButton_ = nullptr;
  QFrame* popup_ = nullptr;
  QCalendarWidget* calendar_ = nullptr;
  bool leaveCheckPending_ = false;
};

}  // namespace ovalbook
