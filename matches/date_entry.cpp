/*
 * Reads dates as people type them and as records store them, and keeps the value of one date box.
 * Typed text is split into runs of digits and letters, matched against the accepted orders and
 * turned into a day that must be real. The box holds three things in step: the day, the text shown
 * and, until the day changes, the record's own text. They are written together in show and set, so
 * typing, stepping and choosing change the value through set once the rules are met.
 */
#include "matches/date_entry.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "store/formatting.h"

namespace ovalbook {

namespace {

// A two-digit year reaches at most this far ahead of today: a fixture list is drawn up a season
// or two ahead, while a two-digit year further on is far more likely to be one long past.
constexpr int kTwoDigitYearsAhead = 20;

// In lower case because partsOf lowers the typed letters; a month's number is its place here plus
// one.
constexpr std::array<std::string_view, 12> kMonthNames = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};
// Two letters would not do: "ma" fits March and May, "ju" June and July.
constexpr std::size_t kShortestMonthName = 3;

struct Part {
  bool digits;
  std::string text;
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isSeparator(char c) {
  return c == '/' || c == '-' || c == '.' || c == ',' || c == ' ' || c == '\t';
}

// The runs of digits and of letters, or nothing when the text holds anything else.
std::optional<std::vector<Part>> partsOf(std::string_view text) {
  std::vector<Part> parts;
  bool open = false;
  for (char c : text) {
    if (isSeparator(c)) {
      open = false;
      continue;
    }
    if (!isDigit(c) && !isLetter(c)) return std::nullopt;
    const bool digit = isDigit(c);
    // A change between digits and letters also starts a new part, so "13mar2027" splits into 13,
    // mar and 2027, while several separators in a row add no empty part.
    if (!open || parts.back().digits != digit) parts.push_back(Part{digit, {}});
    open = true;
    parts.back().text += static_cast<char>(digit ? c : c | 0x20);  // letters in lower case
  }
  return parts;
}

// Callers pass at most four digits, so the sum cannot overflow.
int numberOf(const std::string& digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

// 1 to 12 for a month name or the first three letters or more of one, 0 otherwise.
int monthOfName(const std::string& word) {
  if (word.size() < kShortestMonthName) return 0;
  for (std::size_t m = 0; m < kMonthNames.size(); ++m)
    if (kMonthNames[m].starts_with(word)) return static_cast<int>(m) + 1;
  return 0;
}

// Refusing three digits or more keeps a year from being taken for a day or a month.
std::optional<int> dayOrMonth(const Part& p) {
  if (!p.digits || p.text.empty() || p.text.size() > 2) return std::nullopt;
  return numberOf(p.text);
}

std::optional<int> yearOf(const Part& p, int latestTwoDigitYear) {
  if (!p.digits) return std::nullopt;
  if (p.text.size() == 4) return numberOf(p.text);
  if (p.text.size() == 2) return fullYear(numberOf(p.text), latestTwoDigitYear);
  return std::nullopt;
}

// A month of 0 is how an unknown month name or an unreadable month number arrives here.
std::optional<CalendarDate> dayOf(std::optional<int> day, int month, std::optional<int> year) {
  if (!day || !year || month < 1) return std::nullopt;
  const CalendarDate date{*day, month, *year};
  if (!isRealDay(date)) return std::nullopt;
  return date;
}

// A stored text ends at its first zero byte, as a field never written holds zeros.
std::string storedText(std::string_view stored) {
  return trimRight(stored.substr(0, stored.find('\0')));
}

}  // namespace

// The first candidate lies in the century of latestYear, so it is at most 99 years too late and
// one step back is enough. This needs twoDigitYear to be 0 to 99.
int fullYear(int twoDigitYear, int latestYear) {
  int year = latestYear - latestYear % 100 + twoDigitYear;
  if (year > latestYear) year -= 100;
  return year;
}

std::optional<CalendarDate> readTypedDate(std::string_view typed, int latestTwoDigitYear) {
  const std::optional<std::vector<Part>> parts = partsOf(typed);
  if (!parts || parts->size() != 3) return std::nullopt;
  const Part& a = (*parts)[0];
  const Part& b = (*parts)[1];
  const Part& c = (*parts)[2];
  if (!a.digits && b.digits)  // Mar 13 2027
    return dayOf(dayOrMonth(b), monthOfName(a.text), yearOf(c, latestTwoDigitYear));
  if (!a.digits) return std::nullopt;
  if (!b.digits)  // 13-Mar-2027
    return dayOf(dayOrMonth(a), monthOfName(b.text), yearOf(c, latestTwoDigitYear));
  // Must be tested before the day-first form, where dayOrMonth would refuse a four-digit first
  // part.
  if (a.text.size() == 4)  // 2027-03-13
    return dayOf(dayOrMonth(c), dayOrMonth(b).value_or(0), numberOf(a.text));
  return dayOf(dayOrMonth(a), dayOrMonth(b).value_or(0), yearOf(c, latestTwoDigitYear));
}

std::optional<CalendarDate> storedDateOf(std::string_view stored) {
  const std::string text = storedText(stored);
  if (text.size() != 10) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool separator = i == 2 || i == 5;
    // Refuses a digit at place 2 or 5 and anything but a digit elsewhere, so numberOf gets digits
    // only.
    if (isDigit(text[i]) == separator) return std::nullopt;
  }
  const CalendarDate date{numberOf(text.substr(0, 2)), numberOf(text.substr(3, 2)),
                          numberOf(text.substr(6, 4))};
  if (!isRealDay(date)) return std::nullopt;
  return date;
}

std::string longDateText(CalendarDate date) {
  return formatLongDate(dateText(date));
}

std::string shownDate(std::string_view stored) {
  if (std::optional<CalendarDate> date = storedDateOf(stored)) return longDateText(*date);
  return storedText(stored);
}

DateRules matchDateRules() {
  return DateRules{};
}

DateEntry::DateEntry(std::string_view stored, CalendarDate today, DateRules rules)
    : today_(today), rules_(std::move(rules)) {
  show(stored);
}

std::string DateEntry::stored() const {
  if (keptStored_) return *keptStored_;
  return date_ ? dateText(*date_) : std::string();
}

// The day is not held to the years in the rules, so a record's unusual date is still shown. The
// text is moved from last, after the other two fields have been made from it.
void DateEntry::show(std::string_view stored) {
  std::string text = storedText(stored);
  date_ = storedDateOf(text);
  text_ = date_ ? longDateText(*date_) : text;
  keptStored_ = std::move(text);
}

// Dropping the kept text makes stored() write the new day, or a blank, from here on.
void DateEntry::set(std::optional<CalendarDate> date) {
  keptStored_.reset();
  date_ = date;
  text_ = date ? longDateText(*date) : std::string();
}

bool DateEntry::takes(CalendarDate date) const {
  return isRealDay(date) && date.year >= rules_.firstYear && date.year <= rules_.lastYear;
}

std::optional<Message> DateEntry::enter(std::string_view typed) {
  const std::string text = trim(typed);
  // Comes before the blank test and the reading, so leaving the box untouched is accepted even
  // when it shows a text that names no day, or is blank where a blank would be refused.
  if (text == text_) return std::nullopt;
  if (text.empty()) {
    if (!rules_.blankAllowed) return refusalOf(text, std::nullopt);
    set(std::nullopt);
    return std::nullopt;
  }
  // A two-digit year never lands after the last year the box takes.
  const int latest = std::min(today_.year + kTwoDigitYearsAhead, rules_.lastYear);
  const std::optional<CalendarDate> read = readTypedDate(text, latest);
  if (!read || !takes(*read)) return refusalOf(text, read);
  // The same day typed another way changes nothing: a record's 05-11-1990 stays as written when
  // 5/11/1990 is entered.
  if (read != date_) set(read);
  return std::nullopt;
}

Message DateEntry::refusalOf(std::string_view typed, std::optional<CalendarDate> read) const {
  if (rules_.refusal) return *rules_.refusal;
  const CalendarDate t = today_;
  // Today supplies the examples: 5 March 2027 gives 5/3/2027 and 2027-03-05, the last one cut from
  // the padded month and day of dateText.
  const std::string examples = std::to_string(t.day) + "/" + std::to_string(t.month) + "/" +
                               std::to_string(t.year) + ", " + longDateText(t) + " or " +
                               std::to_string(t.year) + "-" + dateText(t).substr(3, 2) + "-" +
                               dateText(t).substr(0, 2);
  const std::string years =
      std::to_string(rules_.firstYear) + " to " + std::to_string(rules_.lastYear);
  if (read)
    return warningMessage(longDateText(*read) + " is outside the years a date can take here, " +
                          years + ".");
  const std::string what = typed.empty() ? std::string("A date is needed here.")
                                         : "\"" + std::string(typed) + "\" is not a date.";
  return warningMessage(what + " Type the day, the month and the year, such as " + examples + ".");
}

bool DateEntry::answerRefusal(Answer answer) {
  if (answer == Answer::Cancel && rules_.cancelEmpties) {
    set(std::nullopt);
    return false;
  }
  return true;
}

bool DateEntry::stepDays(int days) {
  // The first step on a blank box gives today itself, with no days added.
  if (!date_) return choose(today_);
  return choose(addDays(*date_, days));
}

bool DateEntry::stepMonths(int months) {
  if (!date_) return choose(today_);
  return choose(addMonths(*date_, months));
}

bool DateEntry::choose(CalendarDate date) {
  // The keys and the calendar both end here, so neither can pass the year limits, and a refused
  // day leaves the value alone.
  if (!takes(date)) return false;
  if (date != date_) set(date);
  return true;
}

// Because show accepts a day outside the years in the rules, such a day is moved here to the
// nearest end of the range.
CalendarDate DateEntry::calendarDay() const {
  const CalendarDate day = date_.value_or(today_);
  if (day.year < rules_.firstYear) return firstDay();
  if (day.year > rules_.lastYear) return lastDay();
  return day;
}

}  // namespace ovalbook
