/*
 * Packs each live match's date into a key once, then orders the record numbers by those keys.
 */
#include "stats/matches_by_date.h"

#include <algorithm>

#include "stats/date_key.h"

namespace ovalbook {

std::vector<int> matchesByDate(const TableView<MatchView>& matches) {
  struct Entry {
    PackedDate key;
    int match;
  };
  std::vector<Entry> entries;
  entries.reserve(static_cast<std::size_t>(matches.size()));
  for (int n = 1; n <= matches.size(); ++n) {
    const MatchView match = matches.record(n);
    if (match.isFreed()) continue;
    entries.push_back({packStoredDate(match.datePlayed()), n});
  }
  // Compares the date alone, so the stable sort leaves equal dates in the order collected: records
  // 1, 2 and 3 dated 8, 1 and 8 May come out as 2, 1, 3.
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
