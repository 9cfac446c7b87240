/*
 * Checks how typed, stored and shown dates turn into one another. The first tests call free
 * functions that read typed text, format stored text and do calendar arithmetic. The rest drive a
 * DateEntry, whose enter gives back nothing when the text is taken and a message when it is
 * refused. A refusal is then settled through answerRefusal, and the tests follow what happens to
 * date, text and stored, three views of one value. Today is a constant, so results do not depend
 * on the day the tests run.
 */
#include "matches/date_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ovalbook {
namespace {

constexpr CalendarDate kToday{15, 6, 2026};
constexpr int kLatestTwoDigitYear = 2046;  // twenty years after today's

TEST(ReadTypedDate, TheFormsPeopleType) {
  struct Case {
    std::string typed;
    std::optional<CalendarDate> day;
  };
  // Numbers alone are read day first unless a four-digit year opens the text, so 3/13/2027 fails
  // on month 13, while a named month may come before the day, as in Mar 13 2027.
  const Case cases[] = {
      // day, month, year
      {"13/3/2027", CalendarDate{13, 3, 2027}},
      {"13/03/2027", CalendarDate{13, 3, 2027}},
      {"1-2-2027", CalendarDate{1, 2, 2027}},
      {"13.03.2027", CalendarDate{13, 3, 2027}},
      {"13 3 2027", CalendarDate{13, 3, 2027}},
      // a four-digit year first
      {"2027-03-13", CalendarDate{13, 3, 2027}},
      {"2027/3/13", CalendarDate{13, 3, 2027}},
      // month names, any case, three letters or more
      {"13-Mar-2027", CalendarDate{13, 3, 2027}},
      {"13-MAR-2027", CalendarDate{13, 3, 2027}},
      {"13 march 2027", CalendarDate{13, 3, 2027}},
      {"13Mar2027", CalendarDate{13, 3, 2027}},
      {"4 Sept 2027", CalendarDate{4, 9, 2027}},
      {"Mar 13 2027", CalendarDate{13, 3, 2027}},
      {"March 13, 2027", CalendarDate{13, 3, 2027}},
      {"  13/3/2027\t", CalendarDate{13, 3, 2027}},  // blanks around
      // two-digit years, within the hundred years ending 2046
      {"13/3/27", CalendarDate{13, 3, 2027}},
      {"13-Mar-46", CalendarDate{13, 3, 2046}},
      {"13-Mar-47", CalendarDate{13, 3, 1947}},
      {"1/1/00", CalendarDate{1, 1, 2000}},
      {"1/1/99", CalendarDate{1, 1, 1999}},
      // leap days and the ends of months
      {"29/02/2024", CalendarDate{29, 2, 2024}},
      {"29/02/2000", CalendarDate{29, 2, 2000}},
      {"29/02/2027", std::nullopt},
      {"29/02/1900", std::nullopt},
      {"31/04/2027", std::nullopt},
      {"30/04/2027", CalendarDate{30, 4, 2027}},
      {"31/12/2027", CalendarDate{31, 12, 2027}},
      {"00/03/2027", std::nullopt},
      {"13/00/2027", std::nullopt},
      {"13/13/2027", std::nullopt},
      {"32/01/2027", std::nullopt},
      {"01/01/0000", std::nullopt},
      // what the old box left behind, and other things that are not one day
      {"13-Mar--", std::nullopt},
      {"13-Mar", std::nullopt},
      {"3/13/2027", std::nullopt},  // a month first is never guessed
      {"13/3/202", std::nullopt},   // three-digit year
      {"13/3/7", std::nullopt},
      {"013/3/2027", std::nullopt},
      {"13-Ma-2027", std::nullopt},  // two letters name no month
      {"13-Mary-2027", std::nullopt},
      {"13 Mar 3 2027", std::nullopt},
      {"13/3/2027!", std::nullopt},
      {"next friday", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"2027", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(readTypedDate(c.typed, kLatestTwoDigitYear), c.day);
  }
}

// The second argument is the last year of the window, so 2046 allows 1947 to 2046: 46 becomes
// 2046, but 47 would be 2047 and drops back a century to 1947.
TEST(ReadTypedDate, TwoDigitYearsFallInTheHundredYearsEndingWithTheLatest) {
  EXPECT_EQ(fullYear(27, 2046), 2027);
  EXPECT_EQ(fullYear(46, 2046), 2046);
  EXPECT_EQ(fullYear(47, 2046), 1947);
  EXPECT_EQ(fullYear(0, 2046), 2000);
  EXPECT_EQ(fullYear(0, 2099), 2000);
  EXPECT_EQ(fullYear(99, 2099), 2099);
  EXPECT_EQ(fullYear(26, 2026), 2026);
  EXPECT_EQ(fullYear(27, 2026), 1927);
}

TEST(ShownDate, LongDateForADayAndTheStoredTextOtherwise) {
  // The two texts with zero bytes give their length, 12 and 4, because a std::string made from a
  // bare literal would stop at the first zero and lose the padding being tested.
  const std::pair<std::string, std::string> cases[] = {
      {"13/03/2027", "13-Mar-2027"},
      {"05-11-1990", "05-Nov-1990"},  // a date of birth kept as it was typed
      {"29/02/2024", "29-Feb-2024"},
      {"31/04/2027", "31/04/2027"},  // names no day: shown as it is held
      {"1990", "1990"},
      {"05/11/1990  ", "05-Nov-1990"},
      {std::string("05/11/1990\0\0", 12), "05-Nov-1990"},
      {std::string("\0\0\0\0", 4), ""},
      {"", ""},
  };
  for (const auto& [stored, shown] : cases) EXPECT_EQ(shownDate(stored), shown) << stored;
}

TEST(CalendarArithmetic, StepsAcrossMonthsYearsAndLeapDays) {
  // The extra parentheses round the expected CalendarDate keep the commas in its braces from being
  // taken as separators of macro arguments.
  EXPECT_EQ(addDays({31, 12, 2026}, 1), (CalendarDate{1, 1, 2027}));
  EXPECT_EQ(addDays({1, 3, 2024}, -1), (CalendarDate{29, 2, 2024}));
  EXPECT_EQ(addDays({1, 3, 2027}, -1), (CalendarDate{28, 2, 2027}));
  // A month step that would land past the end of the month stops at its last day: 31 January 2024
  // plus one month is 29 February, and 31 March 2027 minus one is 28 February.
  EXPECT_EQ(addMonths({31, 1, 2024}, 1), (CalendarDate{29, 2, 2024}));
  EXPECT_EQ(addMonths({31, 3, 2027}, -1), (CalendarDate{28, 2, 2027}));
  EXPECT_EQ(addMonths({15, 12, 2026}, 1), (CalendarDate{15, 1, 2027}));
  EXPECT_EQ(addMonths({15, 1, 2027}, -1), (CalendarDate{15, 12, 2026}));
}

TEST(DateEntry, TakesWhatItReadsAndShowsTheLongDate) {
  DateEntry box("15/06/2026", kToday, matchDateRules());
  EXPECT_EQ(box.text(), "15-Jun-2026");
  EXPECT_EQ(box.enter("13-Mar-2027"), std::nullopt);
  EXPECT_EQ(box.date(), (CalendarDate{13, 3, 2027}));
  EXPECT_EQ(box.text(), "13-Mar-2027");
  EXPECT_EQ(box.stored(), "13/03/2027");
  EXPECT_EQ(box.enter(" 13-Mar-2027 "), std::nullopt) << "the text as shown is taken";
}

TEST(DateEntry, RefusesWhatItCannotReadAndKeepsTheValue) {
  struct Case {
    std::string typed;
    std::string message;
  };
  // 13/03/2207 is a real day, so it is refused for its year, with a message of its own, and not as
  // unreadable.
  const Case cases[] = {
      {"13-Mar--",
       "\"13-Mar--\" is not a date. Type the day, the month and the year, such as 15/6/2026, "
       "15-Jun-2026 or 2026-06-15."},
      {"31/04/2027",
       "\"31/04/2027\" is not a date. Type the day, the month and the year, such as 15/6/2026, "
       "15-Jun-2026 or 2026-06-15."},
      {"",
       "A date is needed here. Type the day, the month and the year, such as 15/6/2026, "
       "15-Jun-2026 or 2026-06-15."},
      {"13/03/2207", "13-Mar-2207 is outside the years a date can take here, 1800 to 2099."},
      {"01/01/1799", "01-Jan-1799 is outside the years a date can take here, 1800 to 2099."},
  };
  // A new box for each case starts from 12 March 2027, so the checks after the refusal show that
  // this value survived and not one left by an earlier case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    DateEntry box("12/03/2027", kToday, matchDateRules());
    EXPECT_EQ(box.enter(c.typed), warningMessage(c.message));
    EXPECT_TRUE(box.answerRefusal(Answer::Ok)) << "the focus goes back to the box";
    EXPECT_EQ(box.date(), (CalendarDate{12, 3, 2027}));
    EXPECT_EQ(box.text(), "12-Mar-2027");
    EXPECT_EQ(box.stored(), "12/03/2027");
  }
}

TEST(DateEntry, KeysAndCalendarMoveTheDayWithinTheYearsTaken) {
  DateEntry box("28/02/2024", kToday, matchDateRules());
  EXPECT_TRUE(box.stepDays(1));
  EXPECT_EQ(box.text(), "29-Feb-2024");
  EXPECT_TRUE(box.stepDays(1));
  EXPECT_EQ(box.text(), "01-Mar-2024");
  EXPECT_TRUE(box.stepMonths(-1));
  EXPECT_EQ(box.text(), "01-Feb-2024");
  EXPECT_TRUE(box.choose({31, 1, 2024}));
  EXPECT_TRUE(box.stepMonths(1));
  EXPECT_EQ(box.text(), "29-Feb-2024") << "the day is kept within the shorter month";
  EXPECT_EQ(box.calendarDay(), (CalendarDate{29, 2, 2024}));

  // 31/12/2099 is the last day these rules take, so a step beyond it returns false, as does
  // choosing a day in 1799, and the box keeps the day it had.
  EXPECT_TRUE(box.choose({31, 12, 2099}));
  EXPECT_FALSE(box.stepDays(1));
  EXPECT_FALSE(box.choose({1, 1, 1799}));
  EXPECT_EQ(box.text(), "31-Dec-2099");
}

// A date of birth: blank allowed, no year after today's, the program's own message.
DateRules birthRules() {
  // Ending the range at today's year, 2026, also moves the two-digit window, which the test below
  // sees when 27 is read as 1927.
  return DateRules{
      1800, kToday.year, true,
      Message{"Incorrect Date Format", MessageIcon::Critical, MessageButtons::OkCancel, "Error"},
      true};
}

TEST(DateEntry, ABoxThatMayBeBlank) {
  DateEntry box("", kToday, birthRules());
  EXPECT_EQ(box.text(), "");
  EXPECT_EQ(box.enter("5/11/90"), std::nullopt);
  EXPECT_EQ(box.stored(), "05/11/1990");
  EXPECT_EQ(box.enter("1/1/27"), std::nullopt);
  EXPECT_EQ(box.stored(), "01/01/1927") << "no two-digit year lands after today's";
  EXPECT_EQ(box.enter(""), std::nullopt);
  EXPECT_EQ(box.date(), std::nullopt);
  EXPECT_EQ(box.stored(), "");
  EXPECT_EQ(box.calendarDay(), kToday);
  // The first step on a blank box puts in today itself and not the day before, so -1 gives 15 June
  // and not 14 June.
  EXPECT_TRUE(box.stepDays(-1));
  EXPECT_EQ(box.date(), kToday) << "a blank box starts from today";

  // enter returns an optional message, so true here means that the text was refused and there is
  // something for answerRefusal to settle.
  ASSERT_TRUE(box.enter("31/13/1990"));
  EXPECT_TRUE(box.answerRefusal(Answer::Ok));
  EXPECT_EQ(box.date(), kToday);
  // Four digits leave no century to choose, so unlike 1/1/27 above this stays 2027 and is refused.
  ASSERT_TRUE(box.enter("01/01/2027"));  // after this year
  EXPECT_FALSE(box.answerRefusal(Answer::Cancel));
  EXPECT_EQ(box.stored(), "") << "Cancel empties the box";
}

TEST(DateEntry, AStoredTextIsKeptAsItIsUntilTheDayChanges) {
  DateEntry dashes("05-11-1990", kToday, birthRules());
  EXPECT_EQ(dashes.text(), "05-Nov-1990");
  // 5/11/1990 names the day already held, so the stored text keeps its dashes; the step to 6
  // November then rewrites it with slashes.
  EXPECT_EQ(dashes.enter("5/11/1990"), std::nullopt);
  EXPECT_EQ(dashes.stored(), "05-11-1990") << "the same day: the record is left as it is";
  EXPECT_TRUE(dashes.stepDays(1));
  EXPECT_EQ(dashes.stored(), "06/11/1990");

  // 1990 alone names no day, so date is empty, yet entering the text just as shown passes.
  // Changing it to 1991 makes it a new entry, which is refused and leaves the stored text alone.
  DateEntry odd("1990", kToday, birthRules());
  EXPECT_EQ(odd.text(), "1990");
  EXPECT_EQ(odd.date(), std::nullopt);
  EXPECT_EQ(odd.enter("1990"), std::nullopt) << "left as shown, it is not judged";
  EXPECT_EQ(odd.stored(), "1990");
  EXPECT_TRUE(odd.enter("1991"));
  EXPECT_EQ(odd.stored(), "1990");

  odd.show("12/03/2001");
  EXPECT_EQ(odd.text(), "12-Mar-2001");
}

}  // namespace
}  // namespace ovalbook
