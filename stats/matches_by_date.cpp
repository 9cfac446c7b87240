#include "stats/matches_by_date.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace ovalbook {

std::vector<int> matchesByDate(const std::vector<MatchRecord>& matches) {
  struct Entry {
    std::uint64_t key;  // the yyyymmdd text packed first character highest: same order
    int match;
  };
  std::vector<Entry> entries;
  entries.reserve(matches.size());
  for (std::size_t i = 0; i < matches.size(); ++i) {
    if (matches[i].isFreed()) continue;
    const std::string date = matches[i].datePlayed();
    std::uint64_t key = 0;
    for (int at : {6, 7, 8, 9, 3, 4, 0, 1})
      key = (key << 8) | static_cast<unsigned char>(date[static_cast<std::size_t>(at)]);
    entries.push_back({key, static_cast<int>(i) + 1});
  }
  auto earlier = [](const Entry& a, const Entry& b) { return a.key < b.key; };
  // Matches are mostly entered in date order; such a table needs no sorting.
  if (!std::is_sorted(entries.begin(), entries.end(), earlier))
    std::stable_sort(entries.begin(), entries.end(), earlier);
  std::vector<int> order;
  order.reserve(entries.size());
  for (const Entry& e : entries) order.push_back(e.match);
  return order;
}

}  // namespace ovalbook
