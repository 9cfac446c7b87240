#include "stats/matches_by_date.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace ovalbook {

std::vector<int> matchesByDate(const TableView<MatchView>& matches) {
  struct Entry {
    std::uint64_t key;  // the yyyymmdd text packed first character highest: same order
    int match;
  };
  std::vector<Entry> entries;
  entries.reserve(static_cast<std::size_t>(matches.size()));
  for (int n = 1; n <= matches.size(); ++n) {
    const MatchView match = matches.record(n);
    if (match.isFreed()) continue;
    const std::string date = match.datePlayed();
    std::uint64_t key = 0;
    for (int at : {6, 7, 8, 9, 3, 4, 0, 1})
      key = (key << 8) | static_cast<unsigned char>(date[static_cast<std::size_t>(at)]);
    entries.push_back({key, n});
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
