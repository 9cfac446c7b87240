/*
 * Does the calendar arithmetic on CalendarDate and converts it to and from "dd/mm/yyyy" text. Text
 * is read in two ways: calendarDateOf() refuses anything that is not a real day, while
 * pickerDateOf() ends with a usable day whatever it is given. Both the month arithmetic and the
 * picker rely on daysInMonth() to keep a day inside its month.
 */
#include "matches/calendar_date.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "store/formatting.h"

namespace ovalbook {

namespace {

// Century years are leap years only when 400 divides them: 2000 is one, 1900 is not.
bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The number in a part of the text; 0 for a part past its end.
int partOf(std::string_view text, std::size_t from, std::size_t length) {
  if (from >= text.size()) return 0;
  return static_cast<int>(numericValue(text.substr(from, length)));
}

}  // namespace

int daysInMonth(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && isLeapYear(year)) return 29;
  return kDays[month - 1];
}

bool isRealDay(CalendarDate date) {
  // A month outside 1 to 12 has 0 days, so this test refuses it as well.
  return date.year >= 1 && date.year <= 9999 && date.day >= 1 &&
         date.day <= daysInMonth(date.month, date.year);
}

CalendarDate addDays(CalendarDate date, int days) {
  namespace chrono = std::chrono;
  const chrono::year_month_day from{chrono::year(date.year),
                                    chrono::month(static_cast<unsigned>(date.month)),
                                    chrono::day(static_cast<unsigned>(date.day))};
  // Going through sys_days, a plain count of days, carries the sum over month and year ends:
  // 31/12/2026 plus 1 is 01/01/2027.
  const chrono::year_month_day moved{chrono::sys_days(from) + chrono::days(days)};
  return CalendarDate{static_cast<int>(static_cast<unsigned>(moved.day())),
                      static_cast<int>(static_cast<unsigned>(moved.month())),
                      static_cast<int>(moved.year())};
}

CalendarDate addMonths(CalendarDate date, int months) {
  // Counts months from year 0, with January as 0. For 31/01/2024 plus 1 the index is 24289: year
  // 2024, remainder 1, so February, and day 31 is cut to 29.
  const long long index = static_cast<long long>(date.year) * 12 + (date.month - 1) + months;
  // C++ division rounds towards zero, so a negative index is shifted by 11 first to round down;
  // otherwise the month would fall below 1.
  const long long year = index >= 0 ? index / 12 : (index - 11) / 12;
  CalendarDate moved{date.day, static_cast<int>(index - year * 12) + 1, static_cast<int>(year)};
  moved.day = std::min(moved.day, daysInMonth(moved.month, moved.year));
  return moved;
}

std::string dateText(CalendarDate date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day, date.month, date.year);
  return text;
}

std::optional<CalendarDate> calendarDateOf(std::string_view text) {
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
  auto number = [&](std::size_t from, std::size_t length) -> std::optional<int> {
    int value = 0;
    const char* first = text.data() + from;
    auto [end, error] = std::from_chars(first, first + length, value);
    // The number must fill its whole field, so "1 " is refused rather than read as 1.
    if (error != std::errc{} || end != first + length) return std::nullopt;
    return value;
  };
  const std::optional<int> day = number(0, 2), month = number(3, 2), year = number(6, 4);
  // Day and month are tested before the casts to unsigned below, which would turn a negative
  // number into a large one.
  if (!day || !month || !year || *day < 1 || *month < 1) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year(*year),
                                        std::chrono::month(static_cast<unsigned>(*month)),
                                        std::chrono::day(static_cast<unsigned>(*day))};
  if (!ymd.ok()) return std::nullopt;
  return CalendarDate{*day, *month, *year};
}

CalendarDate pickerDateOf(std::string_view stored) {
  CalendarDate date{1, 1, 2000};
  const int month = partOf(stored, 3, 2);
  if (month >= 1 && month <= 12) date.month = month;
  const int day = partOf(stored, 0, 2);
  // The year is still 2000 here, a leap year, so 29 February is accepted for now. For "29/02/2023"
  // the last step then cuts the day to 28.
  if (day >= 1 && day <= daysInMonth(date.month, date.year)) date.day = day;
  const int year = partOf(stored, 6, 4);
  if (year >= 1601 && year <= 9999) date.year = year;
  date.day = std::min(date.day, daysInMonth(date.month, date.year));
  return date;
}

CalendarDate clockToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  // tm_mon counts from 0 and tm_year from 1900.
  return CalendarDate{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace ovalbook
