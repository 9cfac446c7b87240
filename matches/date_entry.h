#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "matches/calendar_date.h"
#include "store/message.h"

namespace ovalbook {

// Reading what people type into a date box, and the one form in which the program's windows
// show a date.
//
// The windows show a date as the reports print it, "13-Mar-2027" (formatLongDate): the month is
// spelt out, so a day-first and a month-first reader see the same day, and a club's database
// reads the same on every desktop it is opened on, whatever that desktop's own date format.

// The year a two-digit year stands for: the one ending in those digits among the hundred years
// that end with latestYear. With latestYear 2046, 27 is 2027 and 47 is 1947.
int fullYear(int twoDigitYear, int latestYear);

// The day a typed text names, or nothing when it cannot be read as one real day. Blanks around
// the text are ignored. It reads, with '/', '-', '.', ',' or blanks between the parts:
//   day month year        13/3/2027, 13.03.27, 13-3-2027
//   year month day        2027-03-13 (a four-digit year first)
//   day month-name year   13-Mar-2027, 13 march 2027
//   month-name day year   Mar 13 2027, March 13, 2027
// A month name is the English name or its first three letters or more, in any letter case
// ("Sep", "Sept", "September"). A year has four digits or two; a two-digit year is read by
// fullYear with latestTwoDigitYear. A month never comes first as a number: 3/13/2027 is refused
// rather than guessed.
std::optional<CalendarDate> readTypedDate(std::string_view typed, int latestTwoDigitYear);

// The day a stored date names: ten characters, the day, month and year at the places of
// "dd/mm/yyyy" with any separators (older records kept dates of birth as they were typed,
// 05-11-1990), making a real day. Trailing blanks and what follows a zero byte are ignored.
std::optional<CalendarDate> storedDateOf(std::string_view stored);

// "13-Mar-2027".
std::string longDateText(CalendarDate date);

// A stored date as the windows show it: the long date when it names a day, otherwise the text as
// stored (trailing blanks and zero bytes left out), so that nothing a record holds is hidden.
std::string shownDate(std::string_view stored);

// What a date box takes.
struct DateRules {
  int firstYear = 1800;
  int lastYear = 2099;
  bool blankAllowed = false;
  // Shown for a text that is not such a date; without one the box explains what it reads.
  std::optional<Message> refusal;
  // Cancel on the refusal empties the box; only for a box that may be blank.
  bool cancelEmpties = false;
};

// A match is dated from 1800 to 2099, the years the statistics window's date range covers unless
// the user widens it: a match outside them would be left out of every report by default.
DateRules matchDateRules();

// One date box without its widget: the value, what the box shows, and one method per thing the
// user does. Nothing half-read is ever kept: a text the box cannot read is refused and the value
// stays as it was. A two-digit year is read within the hundred years that end 20 years after
// today's year, or with the box's last year where that comes sooner (a date of birth: 90 is
// 1990, and 25 in 2026 is 2025, never a birth yet to come).
class DateEntry {
 public:
  // stored: the date as a record holds it ("dd/mm/yyyy" or blank). today places two-digit years
  // and the calendar of a blank box.
  DateEntry(std::string_view stored, CalendarDate today, DateRules rules);

  // The text the box shows: the long date, nothing, or a stored text that names no day.
  const std::string& text() const { return text_; }
  // The day; nothing for a blank box or a stored text that names no day.
  const std::optional<CalendarDate>& date() const { return date_; }
  // The value as a record stores it: "dd/mm/yyyy", blank, or the stored text the box opened
  // with, as long as it still stands for the value shown.
  std::string stored() const;
  const DateRules& rules() const { return rules_; }

  // The window shows another record.
  void show(std::string_view stored);

  // The user has finished typing (Enter, the focus leaves the box, OK): nothing when the text
  // was taken (the text as shown already is always taken), otherwise the refusal to show.
  std::optional<Message> enter(std::string_view typed);
  // The answer to a refusal: true when the focus goes back to the box.
  bool answerRefusal(Answer answer);

  // The up and down keys move the day, page up and page down the month; a blank box starts
  // from today. False when that would leave the years the box takes.
  bool stepDays(int days);
  bool stepMonths(int months);
  // A day picked on the calendar; false outside the years the box takes.
  bool choose(CalendarDate date);

  // The day the calendar opens on, and the first and last days it offers.
  CalendarDate calendarDay() const;
  CalendarDate firstDay() const { return CalendarDate{1, 1, rules_.firstYear}; }
  CalendarDate lastDay() const { return CalendarDate{31, 12, rules_.lastYear}; }

 private:
  bool takes(CalendarDate date) const;
  void set(std::optional<CalendarDate> date);
  Message refusalOf(std::string_view typed, std::optional<CalendarDate> read) const;

  CalendarDate today_;
  DateRules rules_;
  std::optional<CalendarDate> date_;
  std::string text_;
  // The record's own text while the value still is the day it names.
  std::optional<std::string> keptStored_;
};

}  // namespace ovalbook
