/*
 * Turns eight date characters into a sortable number and back, one byte per character.
 */
#include "stats/date_key.h"

#include <array>

namespace ovalbook {

namespace {

PackedDate packAt(std::string_view text, const std::array<std::size_t, 8>& positions) {
  PackedDate key = 0;
  for (std::size_t at : positions) {
    // The unsigned cast keeps a character above 127 from spilling sign bits into the other bytes.
    const auto byte = at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
    key = (key << 8) | byte;
  }
  return key;
}

}  // namespace

PackedDate packDateKey(std::string_view key) {
  return packAt(key, {0, 1, 2, 3, 4, 5, 6, 7});
}

PackedDate packStoredDate(std::string_view date) {
  // The positions pick year, month, day: 25/12/1998 packs as 19981225.
  return packAt(date, {6, 7, 8, 9, 3, 4, 0, 1});
}

std::string dateKeyText(PackedDate key) {
  std::string text(8, '\0');
  for (int i = 7; i >= 0; --i, key >>= 8)
    text[static_cast<std::size_t>(i)] = static_cast<char>(key & 0xFF);
  return text;
}

}  // namespace ovalbook
