#include "ui/collated_text_order.h"

#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>

#include "ui/text_codec.h"

namespace ovalbook {

namespace {

QLocale collatingLocale() {
  const QLocale locale;
  return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}

}  // namespace

CollatedTextOrder::CollatedTextOrder() : collator_(collatingLocale()) {
  // "adams" and "Adams" are one name for the reader; ties keep the stored order.
  collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

bool CollatedTextOrder::before(std::string_view a, std::string_view b) const {
  return collator_.compare(decodeText(a), decodeText(b)) < 0;
}

std::vector<std::size_t> CollatedTextOrder::ranks(
    const std::vector<std::string_view>& texts) const {
  std::vector<QCollatorSortKey> keys;
  keys.reserve(texts.size());
  for (std::string_view text : texts) keys.push_back(collator_.sortKey(decodeText(text)));
  std::vector<std::size_t> positions(texts.size());
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
  std::stable_sort(positions.begin(), positions.end(),
                   [&](std::size_t x, std::size_t y) { return keys[x].compare(keys[y]) < 0; });
  std::vector<std::size_t> rank(texts.size());
  std::size_t place = 0;
  for (std::size_t k = 0; k < positions.size(); ++k) {
    if (k > 0 && keys[positions[k - 1]].compare(keys[positions[k]]) < 0) place = k;
    rank[positions[k]] = place;
  }
  return rank;
}

const TextOrder& windowTextOrder() {
  static const CollatedTextOrder order;
  return order;
}

}  // namespace ovalbook
