#include "stats/top_list.h"

#include <algorithm>

namespace ovalbook {

namespace {

bool ranksAhead(float score, float tieScore, const TopListSlot& other) {
  return score > other.score || (score == other.score && tieScore > other.tieScore);
}

// Report order: rank, then the earlier offer first.
bool before(const TopListSlot& a, const TopListSlot& b) {
  if (ranksAhead(a.score, a.tieScore, b)) return true;
  if (ranksAhead(b.score, b.tieScore, a)) return false;
  return a.offer < b.offer;
}

}  // namespace

TopList::TopList(int reportLength) : length_(std::max(reportLength, 0)) {}

void TopList::reserveFor(int candidates) {
  places_.reserve(static_cast<std::size_t>(std::clamp(candidates, 0, length_)));
}

void TopList::offerCandidate(float score, int subject, ReportRow entry) {
  if (score > 0 && wouldEnter(score)) enter(score, subject, std::move(entry));
}

const TopListSlot& TopList::lastPlace() const {
  // A full list is a heap unless slots() has put it in order since.
  return heap_ ? places_.front() : places_.back();
}

bool TopList::wouldEnter(float score, float tieScore) const {
  // Every entry ranks ahead of an empty place, so while places are free that is the test.
  if (!full()) return ranksAhead(score, tieScore, TopListSlot{});
  return !places_.empty() && ranksAhead(score, tieScore, lastPlace());
}

void TopList::enter(float score, int subject, ReportRow entry, float tieScore) {
  if (!wouldEnter(score, tieScore)) return;
  TopListSlot place{score, subject, std::move(entry), tieScore, offers_++};
  ordered_ = false;
  if (!full()) {
    places_.push_back(std::move(place));
    if (full()) {
      std::make_heap(places_.begin(), places_.end(), before);
      heap_ = true;
    }
    return;
  }
  if (!heap_) {
    std::make_heap(places_.begin(), places_.end(), before);
    heap_ = true;
  }
  // The last place is pushed off.
  std::pop_heap(places_.begin(), places_.end(), before);
  places_.back() = std::move(place);
  std::push_heap(places_.begin(), places_.end(), before);
}

const std::vector<TopListSlot>& TopList::slots() const {
  if (!ordered_) {
    std::sort(places_.begin(), places_.end(), before);
    ordered_ = true;
    heap_ = false;
  }
  return places_;
}

}  // namespace ovalbook
