/*
 * Checks and converts the texts of the request's boxes. A check answers with an error message for
 * a text it refuses and with nothing for one it accepts, so an empty optional means success.
 */
#include "stats/request_boxes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "store/formatting.h"

namespace ovalbook {

namespace {

// The length is tested first, which keeps the three substr calls inside the text.
bool hasDateShape(std::string_view text) {
  if (text.size() != 10) return false;
  double day = numericValue(text.substr(0, 2));
  double month = numericValue(text.substr(3, 2));
  double year = numericValue(text.substr(6, 4));
  return day >= 1 && day <= 31 && month >= 1 && month <= 12 && year >= 1800;
}

Message errorMessage(std::string text) {
  return Message{std::move(text), MessageIcon::Critical, MessageButtons::OkCancel, "Error"};
}

}  // namespace

// Clamped while still a double, because converting a double too large for an int is undefined.
// "2.5" gives 2, "3.5" gives 4 and "40000" gives 32767.
int storedNumber(std::string_view text) {
  double rounded = std::nearbyint(numericValue(text));
  return static_cast<int>(std::clamp(rounded, -32768.0, 32767.0));
}

std::string boxNumber(int value) {
  return trimLeft(numberText(value));
}

std::string boxDate(std::string_view stored) {
  // With no zero byte, find returns npos and min falls back to the whole length. Blanks are
  // trimmed after the cut, so those just before the zero byte go too.
  return trimRight(stored.substr(0, std::min(stored.find('\0'), stored.size())));
}

std::optional<Message> dateBoxMessage(std::string_view text) {
  if (hasDateShape(text)) return std::nullopt;
  return errorMessage("Incorrect Date Format");
}

std::optional<Message> reportLengthMessage(std::string_view text) {
  double length = numericValue(text);
  if (length >= 5 && length <= 2000) return std::nullopt;
  return errorMessage("Value must be between 5 and 2000 entries");
}

}  // namespace ovalbook
