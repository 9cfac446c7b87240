#pragma once

// The small text functions every list and report uses: numbers to text and back,
// fixed-width columns, dates, seasons, ages, HTML colours and the record numbers
// carried at the end of list entries. All are pure; text is single-byte, so every
// length and position here counts bytes.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace ovalbook {

// Blanks are spaces only: stored fields are space padded, and a zero byte is data.
std::string trimRight(std::string_view s);
std::string trimLeft(std::string_view s);
std::string trim(std::string_view s);
// Whether part occurs in text, letters A-Z matching either case; an empty part occurs in every
// text. What the lists' filter boxes look for.
bool containsText(std::string_view text, std::string_view part);

// The number at the start of a text. Spaces, tabs and line feeds are skipped
// anywhere inside the number; then an optional sign, digits, at most one '.', and an
// optional exponent (E or D in either case, optional sign, digits). Reading stops at
// the first other character. No digits, or a magnitude beyond double range, gives 0.
double numericValue(std::string_view text);

// Decimal text with a leading space for zero and positive values ('-' for negative),
// no thousands separators, no trailing zeros after the point and no "0" before the
// point of a value between -1 and 1. Reals keep at most 7 (float) or 15 (double)
// significant digits; once rounded to that many digits, a value whose decimal
// exponent e lies outside -digits <= e < digits is written as mantissa and exponent:
// " 1.234568E+07", " 1E-08".
std::string numberText(float value);
std::string numberText(double value);
std::string numberText(long long value);
std::string numberText(unsigned long long value);

template <std::integral T>
requires(!std::same_as<T, bool>) std::string numberText(T value) {
  if constexpr (std::signed_integral<T>) {
    return numberText(static_cast<long long>(value));
  } else {
    return numberText(static_cast<unsigned long long>(value));
  }
}

// Exactly width characters: a zero ("0" after leading spaces) becomes a dash " -",
// longer text is cut, shorter text is padded with spaces. A width of 0 or less gives "".
std::string fitText(std::string_view text, int width);

// A report figure with two decimals, cut (not rounded) to the column: " 7.00",
// " 12.34", " 999.50". From 1000 up, or for a value that is not a number, " ######".
// A negative value is written as its magnitude with a '-' in front.
std::string formatFigure(float p);

// "dd/mm/yyyy" to "dd-Mmm-yyyy", with out-of-range parts rolled over as a calendar
// does; two-digit years 0-29 are 2000-2029 and 30-99 are 1930-1999. A text that is
// not 10 characters, or a year outside 100-9999, gives "######".
std::string formatLongDate(std::string_view ddmmyyyy);

// An approximate day count for comparing dates (365-day years, 30-day months from
// 1950): 0 unless the text is 8 characters. Values beyond the range of int give 0.
int dayNumber(std::string_view yyyymmdd);

// The 7-character season of a date: "2002   " for one-year seasons, "2001/02" for
// seasons that span two years (January to June belongs to the season begun the
// year before). A text that is not a date (after trimming, not 10 characters) gives
// 7 spaces.
std::string seasonLabel(std::string_view ddmmyyyy, bool twoYearSeasons);

// Whole years and months from start to end ("22y 0m"); "####" when either date is
// shorter than 10 characters.
std::string ageText(std::string_view start, std::string_view end);

// "#RRGGBB" of a colour held with red in the low byte. A negative colour is read as
// its 32-bit unsigned pattern.
std::string htmlColour(std::int64_t colour);

// The record number carried at the end of a list entry, read from its last width
// characters. An entry without a number, or with one that cannot be a record number
// (negative or too large), gives 0.
int entryRecordNumber(std::string_view entry, int width = 4);

}  // namespace ovalbook
