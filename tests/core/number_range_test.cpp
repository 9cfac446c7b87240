/*
 * Checks which texts a number box may hold while the user types, and the message shown when a text
 * is refused. A range is two limits and a number of decimals, and each text gets one of three
 * verdicts: it fits, it is refused, or it is unfinished and may still grow into a number.
 */
#include "store/number_range.h"

#include <gtest/gtest.h>

#include <string>

namespace ovalbook {
namespace {

using Verdict = NumberRange::Verdict;

TEST(NumberRange, OnlyWhatTheFieldHoldsCanBeTyped) {
  const NumberRange tries = NumberRange::count(32767);
  const NumberRange bonus{-327.68, 327.67, 2};
  const NumberRange rating{1, 5, 0};
  struct Case {
    // Points at one of the ranges declared above, which outlive the table.
    const NumberRange* range;
    std::string text;
    Verdict expected;
  };
  // A sign or a point alone is unfinished only where the range has negatives or decimals to
  // complete it. Limits are inclusive: 327.67 is the top of bonus, so 327.68 is refused, as is the
  // third decimal in 1.255.
  const Case cases[] = {
      {&tries, "", Verdict::Fits},  // an empty box stores 0
      {&tries, "0", Verdict::Fits},
      {&tries, "32767", Verdict::Fits},
      {&tries, "32768", Verdict::Refused},
      {&tries, "Tam", Verdict::Refused},
      {&tries, "3a", Verdict::Refused},
      {&tries, "-1", Verdict::Refused},
      {&tries, "1.5", Verdict::Refused},
      {&tries, " 2", Verdict::Refused},
      {&tries, "007", Verdict::Fits},
      {&bonus, "-", Verdict::Unfinished},
      {&bonus, ".", Verdict::Unfinished},
      {&bonus, "-.", Verdict::Unfinished},
      {&bonus, "1.25", Verdict::Fits},
      {&bonus, "1.255", Verdict::Refused},
      {&bonus, "1.2.", Verdict::Refused},
      {&bonus, "-327.68", Verdict::Fits},
      {&bonus, "-327.69", Verdict::Refused},
      {&bonus, "300", Verdict::Fits},  // the window's own check says it must be below 300
      {&bonus, "327.68", Verdict::Refused},
      {&bonus, "1e3", Verdict::Refused},
      {&rating, "0", Verdict::Refused},
      {&rating, "5", Verdict::Fits},
      {&rating, "6", Verdict::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.range->check(c.text), c.expected);
  }
}

TEST(NumberRange, RefusalSaysWhatFits) {
  EXPECT_EQ(NumberRange::count(999).refusal(), "Whole numbers from 0 to 999 only");
  // Zero decimals give the "Whole numbers" wording, two decimals give "Numbers". The extra
  // parentheses keep the macro from splitting its argument at the commas inside the braces.
  EXPECT_EQ((NumberRange{-327.68, 327.67, 2}.refusal()), "Numbers from -327.68 to 327.67 only");
}

}  // namespace
}  // namespace ovalbook
