#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace ovalbook {

// The order a window lists names in. The core's own order is the stored text's with letter
// case aside, which the reports and the files keep; the desktop program hands its windows'
// models the order of the user's language instead, which puts "Åström" and "Ó Briain" among
// the A and O names.
class TextOrder {
 public:
  virtual ~TextOrder() = default;

  // Whether a comes before b (stored single-byte texts).
  virtual bool before(std::string_view a, std::string_view b) const = 0;

  // Each text's place in this order, 0 first; texts that sort alike share a place. A whole
  // list is sorted through this, so an order that prepares each text first (a collation key)
  // does so once per text here rather than once per comparison.
  virtual std::vector<std::size_t> ranks(const std::vector<std::string_view>& texts) const;
};

// The stored text's order, letter case aside: "Adams" < "owen" < "Åström".
const TextOrder& storedTextOrder();

// The place of each of `count` items when sorted by less (which compares two items' indexes),
// 0 first; items that sort alike share the place of the first of them.
template <typename Less>
std::vector<std::size_t> ranksBy(std::size_t count, Less less) {
  std::vector<std::size_t> positions(count);
  for (std::size_t i = 0; i < count; ++i) positions[i] = i;
  std::stable_sort(positions.begin(), positions.end(), less);
  std::vector<std::size_t> rank(count);
  std::size_t place = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (k > 0 && less(positions[k - 1], positions[k])) place = k;
    rank[positions[k]] = place;
  }
  return rank;
}

// Sorts items by the text each one shows, in the given order; items that sort alike keep
// their order.
template <typename T, typename TextOf>
void sortByText(std::vector<T>& items, const TextOrder& order, TextOf textOf) {
  std::vector<std::string_view> texts;
  texts.reserve(items.size());
  for (const T& item : items) texts.push_back(textOf(item));
  const std::vector<std::size_t> rank = order.ranks(texts);
  std::vector<std::size_t> positions(items.size());
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
  std::stable_sort(positions.begin(), positions.end(),
                   [&](std::size_t a, std::size_t b) { return rank[a] < rank[b]; });
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (std::size_t i : positions) sorted.push_back(std::move(items[i]));
  items = std::move(sorted);
}

}  // namespace ovalbook
