/*
 * Orders stored names by collation in two ways that use the same collator: before decodes and
 * compares one pair, while ranks prepares a key for each text first.
 */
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

CollatedTextOrder::CollatedTextOrder(TextEncoding encoding)
    : collator_(collatingLocale()), encoding_(encoding) {
  // "adams" and "Adams" are one name for the reader; ties keep the stored order.
  collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

bool CollatedTextOrder::before(std::string_view a, std::string_view b) const {
  return collator_.compare(decodeText(a, encoding_), decodeText(b, encoding_)) < 0;
}

// Each text is decoded once instead of at each comparison; sorting 10,000 names can take over
// 100,000 comparisons.
std::vector<std::size_t> CollatedTextOrder::ranks(
    const std::vector<std::string_view>& texts) const {
  std::vector<QCollatorSortKey> keys;
  keys.reserve(texts.size());
  for (std::string_view text : texts)
    keys.push_back(collator_.sortKey(decodeText(text, encoding_)));
  return ranksBy(keys.size(),
                 [&](std::size_t x, std::size_t y) { return keys[x].compare(keys[y]) < 0; });
}

// Both orders are built at the first call and last until the program ends, so callers may keep the
// reference. An encoding other than UTF-8 gets the Windows-1252 order.
const TextOrder& windowTextOrder(TextEncoding encoding) {
  static const CollatedTextOrder singleByte(TextEncoding::Windows1252);
  static const CollatedTextOrder utf8(TextEncoding::Utf8);
  return encoding == TextEncoding::Utf8 ? utf8 : singleByte;
}

}  // namespace ovalbook
