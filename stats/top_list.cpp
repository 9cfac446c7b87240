#include "stats/top_list.h"

#include <algorithm>
#include <iterator>

namespace ovalbook {

TopList::TopList(int reportLength) : length_(std::max(reportLength, 0)) {}

void TopList::offerCandidate(float score, int subject, std::string entryText) {
  if (score > 0 && wouldEnter(score)) enter(score, subject, std::move(entryText));
}

bool TopList::wouldEnter(float score, float tieScore) const {
  const TopListSlot candidate{score, 0, {}, tieScore};
  RanksAhead ranksAhead;
  if (static_cast<int>(entries_.size()) < length_ && ranksAhead(candidate, TopListSlot{}))
    return true;
  return !entries_.empty() && ranksAhead(candidate, *std::prev(entries_.end()));
}

void TopList::enter(float score, int subject, std::string entryText, float tieScore) {
  if (!wouldEnter(score, tieScore)) return;
  // A multiset puts a new element after those equal to it: the offer order of equal scores.
  entries_.insert(TopListSlot{score, subject, std::move(entryText), tieScore});
  if (static_cast<int>(entries_.size()) > length_) entries_.erase(std::prev(entries_.end()));
}

std::vector<TopListSlot> TopList::slots() const {
  return std::vector<TopListSlot>(entries_.begin(), entries_.end());
}

}  // namespace ovalbook
