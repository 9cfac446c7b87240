#pragma once

#include <string>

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

// Today on the local clock. Only the desktop program and the command-line tool read it, as they
// open a window or start a report; everything below them takes today as an argument, so that a
// test or the --today option can name the day.
CalendarDate clockToday();

}  // namespace ovalbook
