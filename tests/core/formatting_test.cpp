/*
 * Pins down the text helpers for numbers, dates, colours and list entries with tables of input and
 * exact output. The helpers do not throw on malformed input but answer with zero, blanks or a run
 * of # signs, and many cases fix which of these applies. Blanks count too, since results go into
 * fixed-width columns: a number keeps a leading blank where a minus sign would stand.
 */
#include "store/formatting.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace ovalbook {
namespace {

using namespace std::string_literals;

struct TextCase {
  std::string input;
  std::string expected;
};

TEST(FormattingTrim, RemovesSpacesOnlyAndKeepsOtherBytes) {
  // The s suffix keeps the zero byte inside the string; a plain literal would end there. Only
  // blanks are trimmed, so the tab and the zero byte stay.
  const std::string padded = "  Wanderers\t\0  "s;
  EXPECT_EQ(trimRight(padded), "  Wanderers\t\0"s);
  EXPECT_EQ(trimLeft(padded), "Wanderers\t\0  "s);
  EXPECT_EQ(trim(padded), "Wanderers\t\0"s);
  EXPECT_EQ(trim("    "), "");
}

// Blanks inside a number are skipped, so "1 2" is 12 and "1 E - 2" is 0.01. D works as an exponent
// letter like E, and an exponent without digits is ignored, so "4E+x" is 4. A value out of range
// gives 0, not infinity.
TEST(FormattingNumericValue, ReadsTheNumberAtTheStart) {
  struct Case {
    std::string text;
    double expected;
  };
  const std::vector<Case> cases = {
      {" 12", 12},       {"12abc", 12},   {"1 2", 12},   {"2.5kg", 2.5}, {"abc", 0},
      {"", 0},           {"\t\n -7", -7}, {"- 5", -5},   {"+3", 3},      {".5", 0.5},
      {"5.", 5},         {"1.2.3", 1.2},  {"1E3", 1000}, {"2.5d2", 250}, {"1e-2", 0.01},
      {"1 E - 2", 0.01}, {"3days", 3},    {"4E", 4},     {"4E+x", 4},    {"-", 0},
      {".", 0},          {"+-5", 0},      {"1E999", 0},  {"1E-999", 0},  {"00012", 12},
      {"-0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text: [" + c.text + "]");
    EXPECT_DOUBLE_EQ(numericValue(c.text), c.expected);
  }
  // The comparison above treats -0 and 0 as equal, so the sign needs a check of its own.
  EXPECT_FALSE(std::signbit(numericValue("-0")));
}

TEST(FormattingNumberText, SinglePrecisionKeepsSevenDigits) {
  struct Case {
    float value;
    std::string expected;
  };
  // Seven significant digits are kept and the zero before the point is dropped. 9999999 still
  // fits, while 1e7 needs an eighth digit and turns to exponent form. Small values stay plain down
  // to seven decimals: 1e-7 is .0000001, but 1.5e-8 becomes 1.5E-08. Exact halves go to the even
  // digit, so 1234567.5 ends in 8 and 1234566.5 in 6.
  const std::vector<Case> cases = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {12.0f, " 12"},
      {0.25f, " .25"},
      {-0.5f, "-.5"},
      {0.1f, " .1"},
      {2.5f, " 2.5"},
      {33.33333f, " 33.33333"},
      {100.0f / 3.0f, " 33.33333"},
      {-12.75f, "-12.75"},
      {1234567.5f, " 1234568"},
      {9999999.0f, " 9999999"},
      {1e7f, " 1E+07"},
      {12345678.0f, " 1.234568E+07"},
      {1234566.5f, " 1234566"},
      {1e-7f, " .0000001"},
      {1.5e-8f, " 1.5E-08"},
      {-2.5e20f, "-2.5E+20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("expected: [" + c.expected + "]");
    EXPECT_EQ(numberText(c.value), c.expected);
  }
}

TEST(FormattingNumberText, DoubleKeepsFifteenDigits) {
  struct Case {
    double value;
    std::string expected;
  };
  // The same rules with fifteen digits. 999999999999999.9 rounds up to a sixteenth digit, so the
  // form must be chosen after rounding.
  const std::vector<Case> cases = {
      {1.0 / 3.0, " .333333333333333"},
      {0.1, " .1"},
      {-2.5, "-2.5"},
      {123456789012345.0, " 123456789012345"},
      {1e15, " 1E+15"},
      {999999999999999.9, " 1E+15"},
      {1e-300, " 1E-300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("expected: [" + c.expected + "]");
    EXPECT_EQ(numberText(c.value), c.expected);
  }
}

// Integers must not pass through a floating type, which would lose digits of the largest values.
// LLONG_MIN has no positive counterpart, so negating it to print the digits would overflow.
TEST(FormattingNumberText, IntegersAreExact) {
  EXPECT_EQ(numberText(12), " 12");
  EXPECT_EQ(numberText(0), " 0");
  EXPECT_EQ(numberText(std::int16_t{-5}), "-5");
  EXPECT_EQ(numberText(std::uint16_t{65535}), " 65535");
  EXPECT_EQ(numberText(LLONG_MIN), "-9223372036854775808");
  EXPECT_EQ(numberText(std::numeric_limits<unsigned long long>::max()), " 18446744073709551615");
}

TEST(FormattingFitText, PadsCutsAndShowsZeroAsDash) {
  struct Case {
    std::string text;
    int width;
    std::string expected;
  };
  // Only a lone 0, with or without blanks before it, becomes " -"; "00" and "0.0" are kept as
  // text. The dash is put in before the width is applied, so at width 1 only its leading blank
  // remains.
  const std::vector<Case> cases = {
      {"0", 5, " -   "},  {"   0", 5, " -   "},    {" 0", 2, " -"},     {"00", 5, "00   "},
      {"0.0", 4, "0.0 "}, {"abcdefg", 5, "abcde"}, {" 12", 5, " 12  "}, {"abcde", 5, "abcde"},
      {"", 3, "   "},     {"ab", 0, ""},           {"0", 1, " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text: [" + c.text + "] width " + std::to_string(c.width));
    EXPECT_EQ(fitText(c.text, c.width), c.expected);
  }
}

TEST(FormattingFormatFigure, TwoDecimalsCutToTheColumn) {
  struct Case {
    float value;
    std::string expected;
  };
  // Further decimals are cut, not rounded: 2/3 gives 0.66, and 999.999 gives 999.99 where rounding
  // would reach 1000.00 and overflow the column. From 1000 up, in either sign, and for NaN, #
  // signs fill the place.
  const std::vector<Case> cases = {
      {7.0f, " 7.00"},        {0.0f, " 0.00"},
      {0.5f, " 0.50"},        {12.5f, " 12.50"},
      {3.14159f, " 3.14"},    {12.345f, " 12.34"},
      {999.0f, " 999.00"},    {1000.0f, " ######"},
      {0.25f, " 0.25"},       {999.5f, " 999.50"},
      {999.01f, " 999.01"},   {999.999f, " 999.99"},
      {99.999f, " 99.99"},    {9.999f, " 9.99"},
      {0.005f, " 0.00"},      {2.0f / 3.0f, " 0.66"},
      {33.33333f, " 33.33"},  {1e-9f, " 0.00"},
      {123456.0f, " ######"}, {-2.5f, " -2.50"},
      {-1000.0f, " ######"},  {std::numeric_limits<float>::quiet_NaN(), " ######"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("expected: [" + c.expected + "]");
    EXPECT_EQ(formatFigure(c.value), c.expected);
  }
}

TEST(FormattingFormatLongDate, WritesAndRollsOverLikeACalendar) {
  // The text must be ten characters long, but day and month may run over: day 0 is the last day of
  // the month before, month 0 is December of the year before, and 31 February 2002 is 3 March.
  // Years below 100 are completed, 29 to 2029 and 30 to 1930, while 100 stays as it is. A date
  // that rolls past the year 9999 is refused.
  const std::vector<TextCase> cases = {
      {"05/03/2002", "05-Mar-2002"}, {"1/3/2002", "######"},        {"", "######"},
      {"05/03/20021", "######"},     {"15/00/2002", "15-Dec-2001"}, {"00/03/2002", "28-Feb-2002"},
      {"00/03/2000", "29-Feb-2000"}, {"31/02/2002", "03-Mar-2002"}, {"15/13/2002", "15-Jan-2003"},
      {"00/01/2002", "31-Dec-2001"}, {"05/03/0029", "05-Mar-2029"}, {"05/03/0030", "05-Mar-1930"},
      {"05/03/  85", "05-Mar-1985"}, {"31/12/9999", "31-Dec-9999"}, {"32/12/9999", "######"},
      {"01/01/0100", "01-Jan-0100"}, {"01/01/-001", "######"},      {"01/01/9E99", "######"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE("date: [" + c.input + "]");
    EXPECT_EQ(formatLongDate(c.input), c.expected);
  }
}

TEST(FormattingDayNumber, CountsApproximateDaysWithoutWrapping) {
  struct Case {
    std::string text;
    int expected;
  };
  // The count is (year - 1950) * 365 + (month - 1) * 30 + day, so 15 March 2002 is 18980 + 60 + 15
  // = 19055. It serves for rough distances only: 31 January and 1 February of a year share a
  // number. 12 October 2039 gives 32767, the largest 16-bit value, and later dates must go on
  // rising. Text of another length gives 0.
  const std::vector<Case> cases = {
      {"20020315", 52 * 365 + 2 * 30 + 15},
      {"2002315", 0},
      {"", 0},
      {"19500101", 1},
      {"19491231", -365 + 11 * 30 + 31},
      {"20391012", 32767},
      {"20391231", 89 * 365 + 11 * 30 + 31},
      {"20500101", 100 * 365 + 1},
      {"18600101", -90 * 365 + 1},
      {"9E990101", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text: [" + c.text + "]");
    EXPECT_EQ(dayNumber(c.text), c.expected);
  }
}

TEST(FormattingSeasonLabel, OneAndTwoYearSeasons) {
  struct Case {
    std::string date;
    bool twoYears;
    std::string expected;
  };
  // A two-year season turns over on 1 July: 30/06/2010 belongs to 2009/10 and 01/07/2010 to
  // 2010/11. The label is seven characters wide in all cases, and a date that cannot be read gives
  // seven blanks.
  const std::vector<Case> cases = {
      {"15/03/2002", false, "2002   "},
      {"", false, "       "},
      {"", true, "       "},
      {"  15/03/2002  ", false, "2002   "},
      {"1/3/2002", true, "       "},
      {"15/03/2002", true, "2001/02"},
      {"15/03/2000", true, "1999/00"},
      {"15/08/2001", true, "2001/02"},
      {"15/08/1999", true, "1999/00"},
      {"30/06/2010", true, "2009/10"},
      {"01/07/2010", true, "2010/11"},
      {"15/01/2001", true, "2000/01"},
      {"15/12/2009", true, "2009/10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("date: [" + c.date + "] two years " + std::to_string(c.twoYears));
    EXPECT_EQ(seasonLabel(c.date, c.twoYears), c.expected);
  }
}

TEST(FormattingAgeText, YearsAndMonthsLookingAtDaysOnlyInTheSameMonth) {
  struct Case {
    std::string start;
    std::string end;
    std::string expected;
  };
  // Months are subtracted without regard to days, so 31/12/1999 to 01/01/2000 is already one
  // month. Only when both dates fall in the same month does an earlier end day take one off: 20
  // March to 10 March gives 21y 11m, not 22y 0m.
  const std::vector<Case> cases = {
      {"05/03/1980", "10/03/2002", "22y 0m"},  {"20/01/1980", "10/03/2002", "22y 2m"},
      {"20/03/1980", "10/03/2002", "21y 11m"}, {"05/11/1980", "10/03/2002", "21y 4m"},
      {"10/03/1980", "10/03/2002", "22y 0m"},  {"", "10/03/2002", "####"},
      {"05/03/1980", "10/3/2002", "####"},     {"31/12/1999", "01/01/2000", "0y 1m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from [" + c.start + "] to [" + c.end + "]");
    EXPECT_EQ(ageText(c.start, c.end), c.expected);
  }
}

TEST(FormattingHtmlColour, SwapsRedAndBlue) {
  struct Case {
    std::int64_t colour;
    std::string expected;
  };
  // The cases work on the hexadecimal digits, padded to six: the last two come first, then the
  // third and fourth, then the first two. For six digits that swaps the outer bytes, but 0x1234567
  // gives 67, 34 and 12. Negative values are read as 32 bits, so -16777216 is FF000000 and gives
  // #0000FF.
  const std::vector<Case> cases = {
      {0xFF0000, "#0000FF"},  {0x0080FF, "#FF8000"}, {0, "#000000"},
      {0x000005, "#050000"},  {0xABCDEF, "#EFCDAB"}, {0x80000005, "#050080"},
      {0x1234567, "#673412"}, {-1, "#FFFFFF"},       {-16777216, "#0000FF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("expected: " + c.expected);
    EXPECT_EQ(htmlColour(c.colour), c.expected);
  }
}

TEST(FormattingEntryRecordNumber, ReadsTheNumberAtTheEnd) {
  struct Case {
    std::string entry;
    int width;
    int expected;
  };
  const std::string spaces(30, ' ');
  // Only the last width characters are read, so the width must cover the longest number: 12345
  // read with width 4 gives 2345. Entries that end in words, and negative numbers, give 0.
  const std::vector<Case> cases = {
      {"Wanderers" + spaces + numberText(12), 4, 12},
      {"Wanderers" + spaces + numberText(9999), 4, 9999},
      {"Smith, J" + spaces + numberText(12345), 5, 12345},
      {"Smith, J" + spaces + numberText(12345), 4, 2345},
      {".all clubs.", 4, 0},
      {"No result", 4, 0},
      {"", 4, 0},
      {"7", 4, 7},
      {"Odd" + spaces + "  -3", 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("entry: [" + c.entry + "] width " + std::to_string(c.width));
    EXPECT_EQ(entryRecordNumber(c.entry, c.width), c.expected);
  }
}

}  // namespace
}  // namespace ovalbook
