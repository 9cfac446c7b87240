/*
 * Orders stored texts byte by byte with A to Z taken as lower case, and turns an order's
 * comparison into shared places through ranksBy.
 */
#include "store/text_order.h"

#include <algorithm>

namespace ovalbook {

namespace {

class StoredTextOrder : public TextOrder {
 public:
  bool before(std::string_view a, std::string_view b) const override {
    auto lower = [](char c) {
      // Unsigned, so that bytes from 0x80 up sort after 'z' even where char is signed.
      const auto u = static_cast<unsigned char>(c);
      return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
    };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return lower(x) < lower(y); });
  }
};

}  // namespace

std::vector<std::size_t> TextOrder::ranks(const std::vector<std::string_view>& texts) const {
  return ranksBy(texts.size(),
                 [&](std::size_t a, std::size_t b) { return before(texts[a], texts[b]); });
}

const TextOrder& storedTextOrder() {
  static const StoredTextOrder order;
  return order;
}

}  // namespace ovalbook
