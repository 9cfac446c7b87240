#pragma once

#include <string>
#include <string_view>

namespace ovalbook {

// What a number box can take: the values its record field holds and how many decimals it is
// typed with. A box limited this way takes digits (a minus sign where the field holds
// negatives, a decimal point where decimals count) and nothing that would not fit.
struct NumberRange {
  enum class Verdict {
    Fits,        // a number the field holds, or an empty box, which stores 0
    Unfinished,  // on the way to one: "-", "." or "-."
    Refused,     // letters, signs out of place, more decimals, or a value beyond the field
  };

  double lowest = 0;
  double highest = 0;
  int decimals = 0;

  Verdict check(std::string_view text) const;
  // Said when something typed or pasted is refused, e.g. "Whole numbers from 0 to 999 only".
  std::string refusal() const;

  // The usual ranges of counts kept in record fields.
  static constexpr NumberRange count(double highest) { return {0, highest, 0}; }
};

}  // namespace ovalbook
