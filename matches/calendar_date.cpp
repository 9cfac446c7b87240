#include "matches/calendar_date.h"

#include <cstdio>
#include <ctime>

namespace ovalbook {

std::string dateText(CalendarDate date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day, date.month, date.year);
  return text;
}

CalendarDate clockToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return CalendarDate{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace ovalbook
