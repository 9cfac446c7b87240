#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "report/report_cell.h"

namespace ovalbook {

// One place of a ranked report.
struct TopListSlot {
  float score = -1;
  int subject = 0;         // player or team record number
  ReportRow entry;         // the place's own cells, its records included
  float tieScore = 0;      // orders equal scores where a report asks for it
  std::int64_t offer = 0;  // when it was offered: orders places that are equal otherwise
};

// The best entries of a ranked report, reportLength places. A candidate goes in front of the
// first place ranked below it (a lower score, or an equal score and a lower tie score); an
// empty place counts as score -1. So equal candidates keep the order in which they were
// offered, a candidate equal to the last place is dropped, and whatever is pushed off the
// last place is gone.
//
// Those rules keep exactly the first reportLength candidates in (score, tie score, offer)
// order, so the places are gathered unordered, kept as a heap with the last place on top once
// the list is full, and put in order when they are read. A complete list of every player
// (thousands of places) costs one sort rather than a tree insertion each.
class TopList {
 public:
  explicit TopList(int reportLength);

  int reportLength() const { return length_; }
  // Room for the places of at most this many candidates: a complete list of every player then
  // fills without moving its places again and again.
  void reserveFor(int candidates);

  // A candidate with a score of 0 or less is not entered.
  void offerCandidate(float score, int subject, ReportRow entry);
  // The same, building the entry only when the candidate is entered.
  template <typename MakeText>
  requires std::invocable<MakeText&>
  void offerCandidate(float score, int subject, MakeText&& makeText) {
    if (score > 0 && wouldEnter(score)) enter(score, subject, makeText());
  }

  // Entry by rank alone, whatever the sign of the score.
  bool wouldEnter(float score, float tieScore = 0) const;
  void enter(float score, int subject, ReportRow entry, float tieScore = 0);

  // The places that hold an entry, best first: place i of the report is element i - 1.
  const std::vector<TopListSlot>& slots() const;

 private:
  bool full() const { return static_cast<int>(places_.size()) >= length_; }
  const TopListSlot& lastPlace() const;

  int length_;
  std::int64_t offers_ = 0;
  // Unordered while the list fills, a heap (last place first) once full, in report order
  // after slots().
  mutable std::vector<TopListSlot> places_;
  mutable bool heap_ = false;
  mutable bool ordered_ = true;
};

}  // namespace ovalbook
