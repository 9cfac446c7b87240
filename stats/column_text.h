#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/formatting.h"

namespace ovalbook {

// The column formatters of the reports' fixed-width lines.
inline std::string num(std::int64_t n) {
  return numberText(static_cast<long long>(n));
}
inline std::string num(float x) {
  return numberText(x);
}
inline std::string fit(std::string_view text, int width) {
  return fitText(text, width);
}

}  // namespace ovalbook
