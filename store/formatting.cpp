/*
 * Converts numbers, dates, seasons, ages and colours between text and values for fixed-width
 * display. Reading goes through numericValue and its NumberScanner, which yields 0 for unreadable
 * digits, so the date functions built on it check lengths and ranges, not digits. Writing goes
 * through the numberText overloads; for reals these call realText, which adds the sign, and
 * magnitudeText, which lays out the digits. Callers that join pieces strip the leading space
 * numberText gives. Nothing is kept between calls.
 */
#include "store/formatting.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace ovalbook {

namespace {

bool isSpace(char c) {
  return c == ' ';
}

// Wider than isSpace on purpose: tabs and line feeds are skipped inside numbers, but trimming
// leaves them in place.
bool isNumberBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view lastChars(std::string_view s, std::size_t count) {
  return s.size() > count ? s.substr(s.size() - count) : s;
}

// Reads the number at the start of a text into a plain form std::from_chars accepts,
// so the decimal point is the full stop whatever the process locale says.
class NumberScanner {
 public:
  // Keeps only a view, so the text must outlive the scanner. Reading moves pos_ forward, so a
  // scanner serves for one call of value.
  explicit NumberScanner(std::string_view text) : text_(text) {}

  double value() {
    skipBlanks();
    bool negative = false;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
      negative = text_[pos_] == '-';
      ++pos_;
    }
    // The leading zero does not alter the value: ".5" is read as "0.5" and "12" as "012".
    std::string plain = "0";
    if (!takeMantissa(plain)) {
      return 0.0;
    }
    takeExponent(plain);
    double result = 0.0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), result);
    (void)end;
    // from_chars reports a magnitude out of range as an error, so "1E999" gives 0 rather than
    // infinity.
    if (ec != std::errc{} || !std::isfinite(result)) {
      return 0.0;
    }
    // Adding zero turns a negative zero into zero, so "-0" never shows a sign.
    return (negative ? -result : result) + 0.0;
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size() && isNumberBlank(text_[pos_])) {
      ++pos_;
    }
  }

  // Digits and at most one point; true when at least one digit was seen.
  bool takeMantissa(std::string& plain) {
    // Blanks are dropped between digits, so "1 234" is read as 1234. A second point ends the
    // number: "1.2.3" is 1.2.
    bool digits = false;
    bool point = false;
    for (;;) {
      skipBlanks();
      if (pos_ >= text_.size()) {
        break;
      }
      const char c = text_[pos_];
      if (isDigit(c)) {
        digits = true;
      } else if (c == '.' && !point) {
        point = true;
      } else {
        break;
      }
      plain += c;
      ++pos_;
    }
    return digits;
  }

  // An exponent letter counts only when digits follow it; otherwise reading stops
  // before the letter ("3days" is 3).
  void takeExponent(std::string& plain) {
    if (pos_ >= text_.size()) {
      return;
    }
    const char letter = text_[pos_];
    if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') {
      return;
    }
    ++pos_;
    // The letter is always written as 'e', the one from_chars is sure to know: "1D3" becomes
    // "01e3", which is 1000.
    std::string exponent = "e";
    skipBlanks();
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
      exponent += text_[pos_];
      ++pos_;
    }
    bool digits = false;
    for (;;) {
      skipBlanks();
      if (pos_ >= text_.size() || !isDigit(text_[pos_])) {
        break;
      }
      exponent += text_[pos_];
      digits = true;
      ++pos_;
    }
    // Without digits the collected exponent is dropped. pos_ has then passed the letter, which is
    // harmless because the exponent is the last thing read.
    if (digits) {
      plain += exponent;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// The text of a finite, non-zero magnitude rounded to `digits` significant digits.
template <typename Real>
std::string magnitudeText(Real magnitude, int digits) {
  std::array<char, 64> buffer{};
  // Scientific form has one digit before the point, so a precision of digits - 1 gives exactly
  // `digits` significant digits. Rounding happens here, before the exponent is read:
  // 999999999999999.9 at 15 digits becomes 1 with exponent 15, and is shown as "1E+15".
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                    std::chars_format::scientific, digits - 1);
  const std::string_view scientific(buffer.data(), result.ptr - buffer.data());
  const std::size_t e = scientific.find('e');
  std::string mantissa;
  for (char c : scientific.substr(0, e)) {
    if (isDigit(c)) {
      mantissa += c;
    }
  }
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
  // Trailing zeros go, but one digit is kept. 1234.5 leaves the mantissa "12345" with exponent 3,
  // and the last return puts the point after four digits.
  while (mantissa.size() > 1 && mantissa.back() == '0') {
    mantissa.pop_back();
  }
  const int length = static_cast<int>(mantissa.size());

  if (exponent >= digits || exponent < -digits) {
    std::string text = mantissa.substr(0, 1);
    if (length > 1) {
      text += '.';
      text += mantissa.substr(1);
    }
    const int shown = std::abs(exponent);
    text += exponent < 0 ? "E-" : "E+";
    // The exponent has at least two digits; one of three digits is written in full, as in
    // "1E+100".
    if (shown < 10) {
      text += '0';
    }
    return text + std::to_string(shown);
  }
  if (exponent < 0) {
    // No zero stands before the point: 0.05 has exponent -2 and mantissa "5", so one zero is put
    // in and the text is ".05".
    return "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
  }
  const int whole = exponent + 1;
  // The digits end before the units place, so zeros fill up to it: 1200 has mantissa "12" and four
  // whole digits.
  if (length <= whole) {
    return mantissa + std::string(static_cast<std::size_t>(whole - length), '0');
  }
  return mantissa.substr(0, whole) + "." + mantissa.substr(whole);
}

template <typename Real>
std::string realText(Real value, int digits) {
  if (std::isnan(value)) {
    return " NaN";
  }
  // A negative zero has its sign bit set but must not show a '-', hence the second test.
  const char sign = std::signbit(value) && value != 0 ? '-' : ' ';
  if (std::isinf(value)) {
    return std::string(1, sign) + "Inf";
  }
  if (value == 0) {
    return " 0";
  }
  return sign + magnitudeText(std::abs(value), digits);
}

// A real held where a whole number is meant, rounded half to even.
double whole(double value) {
  return std::nearbyint(value);
}

// A whole number written with at least two digits ("05", "99", "-04").
std::string twoDigits(double value) {
  const std::string digits = trimLeft(numberText(std::abs(value)));
  const std::string padded = digits.size() < 2 ? "0" + digits : digits;
  return value < 0 ? "-" + padded : padded;
}

// Days from 1970-01-01 of a proleptic Gregorian date; month is 1-12.
long long daysFromCivil(long long year, int month, int day) {
  // Years are counted from March, which puts the leap day at the end of the year, so January and
  // February belong to the year before.
  year -= month <= 2 ? 1 : 0;
  // An era is 400 years, or 146097 days. The adjustment makes the division round down for negative
  // years too.
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yearOfEra = year - era * 400;
  const int shiftedMonth = month > 2 ? month - 3 : month + 9;
  const long long dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // The constant makes 1970-01-01 day 0: era 4 gives 584388 days and the day within the era is
  // 135080, together 719468.
  return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
  long long year;
  int month;
  int day;
};

// The inverse of daysFromCivil, with the same March-based years and eras. Day 0 becomes day 135080
// of era 4, year 369 of the era, day 306 of that year, and so 1 January 1970.
CivilDate civilFromDays(long long days) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  // Leap days are taken out before dividing by 365, otherwise the last days of a long era would
  // fall into a later year.
  const long long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

// Division that rounds down, where C++ rounds toward zero: -1 by 12 gives -1, so a month index
// below zero lands in the year before.
long long floorDiv(long long a, long long b) {
  const long long q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string trimRight(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0 && isSpace(s[end - 1])) {
    --end;
  }
  return std::string(s.substr(0, end));
}

std::string trimLeft(std::string_view s) {
  std::size_t start = 0;
  while (start < s.size() && isSpace(s[start])) {
    ++start;
  }
  return std::string(s.substr(start));
}

std::string trim(std::string_view s) {
  return trimLeft(trimRight(s));
}

double numericValue(std::string_view text) {
  return NumberScanner(text).value();
}

// Seven digits hide the binary tail of a float: 0.1f is written " .1".
std::string numberText(float value) {
  return realText(value, 7);
}

std::string numberText(double value) {
  return realText(value, 15);
}

std::string numberText(long long value) {
  // to_string already writes the '-' of a negative value, so only the others need the leading
  // space.
  return (value < 0 ? "" : " ") + std::to_string(value);
}

std::string numberText(unsigned long long value) {
  return " " + std::to_string(value);
}

std::string fitText(std::string_view text, int width) {
  if (width <= 0) {
    return {};
  }
  const auto size = static_cast<std::size_t>(width);
  std::string_view digits = text;
  while (!digits.empty() && isSpace(digits.front())) digits.remove_prefix(1);
  std::string fitted(size, ' ');
  // Only a text that is exactly "0" after its leading spaces becomes a dash; "0.00" and "0 " stay
  // as they are. At width 1 the dash is cut off and a blank remains.
  const std::string_view shown = digits == "0" ? std::string_view(" -") : text;
  shown.substr(0, size).copy(fitted.data(), size);
  return fitted;
}

std::string formatFigure(float p) {
  // Infinity is caught by the second test. Everything beyond this point is below 1000 in
  // magnitude, so the whole part has at most three digits.
  if (std::isnan(p) || std::abs(p) >= 1000.0f) {
    return " ######";
  }
  if (p < 0.0f) {
    return " -" + trimLeft(formatFigure(-p));
  }
  std::string s = trimLeft(numberText(p));
  if (s.find('E') != std::string::npos) {
    // Far below a hundredth: the cut to two decimals leaves nothing of it.
    return " 0.00";
  }
  // Kept in floats so the products round as the stored single-precision value does.
  const float hundredths = p * 100.0f;
  const float tenths = p * 10.0f;
  // Asks whether the first two decimals hold anything. If so, a zero is added when the second one
  // is 0, making 2.5 "2.50". If not, ".00" is appended even after existing decimals: 7.004 becomes
  // "7.004.00", and the cut below leaves "7.00".
  if (std::trunc(hundredths) != std::trunc(p) * 100.0f) {
    if (std::nearbyint(tenths) * 10.0f == std::nearbyint(hundredths)) {
      s += '0';
    }
  } else {
    s += ".00";
  }
  // numberText leaves out the zero before the point, so ".50" needs one. Zero itself already reads
  // "0.00".
  if (p < 1.0f && p != 0.0f) {
    s = "0" + s;
  }
  // These two steps put the point in the fourth place, so that cutting to 6 characters leaves two
  // decimals: "  7.00", " 12.34", "999.50". The padding is then replaced by a single space.
  if (p < 100.0f) {
    s = " " + s;
  }
  if (p < 10.0f) {
    s = " " + s;
  }
  return " " + trimLeft(std::string_view(s).substr(0, 6));
}

std::string formatLongDate(std::string_view ddmmyyyy) {
  const std::string invalid = "######";
  // Only the length is checked; the separators at the third and sixth places are never looked at.
  if (ddmmyyyy.size() != 10) {
    return invalid;
  }
  const double yearValue = whole(numericValue(ddmmyyyy.substr(6)));
  const double monthValue = whole(numericValue(ddmmyyyy.substr(3, 2)));
  const double dayValue = whole(numericValue(ddmmyyyy.substr(0, 2)));
  // Two-character parts stay within +-99; only the year needs a guard before the
  // conversion to an integer.
  if (!(yearValue >= 0 && yearValue <= 9999)) {
    return invalid;
  }
  auto year = static_cast<long long>(yearValue);
  // An unreadable year is 0 and so becomes 2000. With month and day unreadable too, month 0 is
  // December 1999 and day 0 the day before its first: "30-Nov-1999".
  if (year < 30) {
    year += 2000;
  } else if (year < 100) {
    year += 1900;
  }
  // Months and days outside their range carry into the neighbouring months and years.
  const long long monthIndex = year * 12 + static_cast<long long>(monthValue) - 1;
  // Month 13 of 2001 gives index 24024, which is month 1 of 2002. Days are added to the first of
  // the month, so 31/02/2001 comes out as 3 March.
  const long long monthYear = floorDiv(monthIndex, 12);
  const auto month = static_cast<int>(monthIndex - monthYear * 12) + 1;
  const long long firstOfMonth = daysFromCivil(monthYear, month, 1);
  const CivilDate date = civilFromDays(firstOfMonth + static_cast<long long>(dayValue) - 1);
  // Checked again because carrying can leave the range: 32/12/9999 falls in year 10000. It also
  // keeps the year text within 4 characters, which the zero padding below relies on.
  if (date.year < 100 || date.year > 9999) {
    return invalid;
  }
  std::string text = date.day < 10 ? "0" : "";
  text += std::to_string(date.day) + "-";
  text += kMonthNames[static_cast<std::size_t>(date.month - 1)];
  text += "-";
  const std::string yearText = std::to_string(date.year);
  return text + std::string(4 - yearText.size(), '0') + yearText;
}

int dayNumber(std::string_view yyyymmdd) {
  if (yyyymmdd.size() != 8) {
    return 0;
  }
  // The result orders dates only roughly: 31 January and 1 February of a year both count 31 days
  // into it. 15 March 2002 gives 52 * 365 + 2 * 30 + 15 = 19055.
  const double days = (numericValue(yyyymmdd.substr(0, 4)) - 1950) * 365 +
                      (numericValue(yyyymmdd.substr(4, 2)) - 1) * 30 +
                      numericValue(yyyymmdd.substr(6, 2));
  const double rounded = whole(days);
  if (!(rounded >= INT_MIN && rounded <= INT_MAX)) {
    return 0;
  }
  return static_cast<int>(rounded);
}

std::string seasonLabel(std::string_view ddmmyyyy, bool twoYearSeasons) {
  const std::string d = trim(ddmmyyyy);
  if (d.size() != 10) {
    return std::string(7, ' ');
  }
  const std::string_view date(d);
  if (!twoYearSeasons) {
    return std::string(date.substr(6)) + "   ";
  }
  const double month = whole(numericValue(date.substr(3, 2)));
  const double yy = whole(numericValue(date.substr(8)));
  const std::string lastTwo(date.substr(8));
  // 15/03/2000 has yy 0, so previous wraps to 99 and the century drops from 20 to 19: "1999/00". A
  // date in September 1999 gets the same label from the branch below, where 100 wraps to 0.
  if (month >= 1 && month <= 6) {
    double previous = yy - 1;
    if (previous < 0) {
      previous = 99;
    }
    const std::string century = lastTwo == "00"
                                    ? trimLeft(numberText(numericValue(date.substr(6, 2)) - 1))
                                    : std::string(date.substr(6, 2));
    return century + twoDigits(previous) + "/" + lastTwo;
  }
  // July onwards, and any month that is not a month, opens the season in its own year.
  double next = yy + 1;
  if (next > 99) {
    next = 0;
  }
  return std::string(date.substr(6)) + "/" + twoDigits(next);
}

std::string ageText(std::string_view start, std::string_view end) {
  if (start.size() < 10 || end.size() < 10) {
    return "####";
  }
  double years = numericValue(lastChars(end, 4)) - numericValue(lastChars(start, 4));
  double months = numericValue(end.substr(3, 2)) - numericValue(start.substr(3, 2));
  const std::string_view startMonth = start.substr(3, 2);
  const std::string_view endMonth = end.substr(3, 2);
  const std::string_view startDay = start.substr(0, 2);
  const std::string_view endDay = end.substr(0, 2);
  // In the same month but before the day, the last month is not complete. From 15/03/1980 to
  // 10/03/2002 months becomes 11 and the next step lowers 22 years to 21: "21y 11m".
  if (startMonth == endMonth && startDay > endDay) {
    months = 11;
  }
  // Month and day are compared as text, month first, which orders them properly only when both are
  // padded with zeros.
  if (std::string(startMonth) + std::string(startDay) >
      std::string(endMonth) + std::string(endDay)) {
    years -= 1;
  }
  // From 05/11/1980 to 10/02/2002 the months are 2 - 11 = -9, which becomes 3, and the year was
  // already taken off above: "21y 3m".
  if (months < 0) {
    months += 12;
  }
  if (months > 11) {
    months -= 12;
  }
  // The space between the parts is the one numberText puts before a value that is not negative.
  return trimLeft(numberText(years)) + "y" + numberText(months) + "m";
}

std::string htmlColour(std::int64_t colour) {
  const std::uint64_t bits =
      colour < 0 ? static_cast<std::uint32_t>(colour) : static_cast<std::uint64_t>(colour);
  std::array<char, 20> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), bits, 16);
  std::string hex(buffer.data(), result.ptr);
  for (char& c : hex) {
    if (c >= 'a' && c <= 'f') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  // Padding to six digits gives each colour byte its place: 255 is "FF", then "0000FF", and with
  // the pairs reversed "#FF0000".
  if (hex.size() < 6) {
    hex.insert(0, 6 - hex.size(), '0');
  }
  // Red sits in the low byte; wider values keep their lowest byte as red.
  return "#" + hex.substr(hex.size() - 2) + hex.substr(2, 2) + hex.substr(0, 2);
}

int entryRecordNumber(std::string_view entry, int width) {
  if (width <= 0) {
    return 0;
  }
  // Blanks before the number are skipped, so an entry ending in "  12" gives 12. Other text at the
  // start of those characters stops the reading at once and gives 0.
  const double number = whole(numericValue(lastChars(entry, static_cast<std::size_t>(width))));
  if (!(number >= 0 && number <= INT_MAX)) {
    return 0;
  }
  return static_cast<int>(number);
}

bool containsText(std::string_view text, std::string_view part) {
  // Only A-Z is folded, byte by byte, so accented letters match in their own case only.
  auto lower = [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<char>(u + ('a' - 'A')) : c;
  };
  auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                           [&](char a, char b) { return lower(a) == lower(b); });
  // The empty part needs its own test: in an empty text the search returns the end, which would
  // read as not found.
  return part.empty() || found != text.end();
}

}  // namespace ovalbook
