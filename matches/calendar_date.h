#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ovalbook {

// A day of the calendar as the date picker holds it.
struct CalendarDate {
  int day = 1;
  int month = 1;
  int year = 2000;
  bool operator==(const CalendarDate&) const = default;
};

// "dd/mm/yyyy", the form in which reports take today's date.
std::string dateText(CalendarDate date);
// The day a "dd/mm/yyyy" text names, or nothing when it is not that form or not a real day
// (31/02/2024).
std::optional<CalendarDate> calendarDateOf(std::string_view text);

// The days of a month, 28 to 31; 0 for a month outside 1 to 12.
int daysInMonth(int month, int year);
// Whether the day lies on the calendar: a month of 1 to 12, a day within it, a year from 1 to
// 9999 (the four digits a stored date has room for).
bool isRealDay(CalendarDate date);
// The day so many days later (earlier for a negative count).
CalendarDate addDays(CalendarDate date, int days);
// The same day so many months later, or the month's last day when it is shorter (31 Jan + 1
// month is 28 or 29 Feb).
CalendarDate addMonths(CalendarDate date, int months);

// The day the match window's date picker shows for a stored "dd/mm/yyyy" text: it starts from
// 01/01/2000, then takes the month, the day and the year in turn, each only where the picker can
// show it, and keeps the day within the month.
CalendarDate pickerDateOf(std::string_view stored);

// Today on the local clock. Only the desktop program and the command-line tool read it, as they
// open a window or start a report; everything below them takes today as an argument, so that a
// test or the --today option can name the day.
CalendarDate clockToday();

}  // namespace ovalbook
