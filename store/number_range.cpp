/*
 * Scans the text once for characters that have no place in the number, then converts it as a whole
 * and compares it with the bounds. The refusal sentence is worded from the same fields the check
 * uses.
 */
#include "store/number_range.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "store/formatting.h"

namespace ovalbook {

NumberRange::Verdict NumberRange::check(std::string_view text) const {
  if (text.empty()) return Verdict::Fits;
  std::size_t at = 0;
  if (text[0] == '-') {
    if (lowest >= 0) return Verdict::Refused;
    ++at;
  }
  int digits = 0;
  int fraction = -1;  // digits after the decimal point; -1 before one
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && fraction < 0 && decimals > 0) {
      fraction = 0;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      ++digits;
      // With decimals 2, the 5 in "1.25" brings fraction to 2 and passes; one more digit makes it
      // 3 and is refused.
      if (fraction >= 0 && ++fraction > decimals) return Verdict::Refused;
    } else {
      return Verdict::Refused;
    }
  }
  if (digits == 0) return Verdict::Unfinished;
  const double value = std::strtod(std::string(text).c_str(), nullptr);
  if (value < lowest || value > highest) return Verdict::Refused;
  return Verdict::Fits;
}

std::string NumberRange::refusal() const {
  const std::string kind = decimals > 0 ? "Numbers" : "Whole numbers";
  return kind + " from " + trimLeft(numberText(lowest)) + " to " + trimLeft(numberText(highest)) +
         " only";
}

}  // namespace ovalbook
