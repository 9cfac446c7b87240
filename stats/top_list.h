#pragma once

#include <concepts>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ovalbook {

// One place of a ranked report.
struct TopListSlot {
  float score = -1;
  int subject = 0;  // player or team record number
  std::string entryText;
  float tieScore = 0;  // orders equal scores where a report asks for it
};

// The best entries of a ranked report, reportLength places. A candidate goes in front of the
// first place ranked below it (a lower score, or an equal score and a lower tie score); an
// empty place counts as score -1. So equal candidates keep the order in which they were
// offered, a candidate equal to the last place is dropped, and whatever is pushed off the
// last place is gone.
class TopList {
 public:
  explicit TopList(int reportLength);

  int reportLength() const { return length_; }

  // A candidate with a score of 0 or less is not entered.
  void offerCandidate(float score, int subject, std::string entryText);
  // The same, building the entry text only when the candidate is entered.
  template <typename MakeText>
  requires std::invocable<MakeText&>
  void offerCandidate(float score, int subject, MakeText&& makeText) {
    if (score > 0 && wouldEnter(score)) enter(score, subject, makeText());
  }

  // Entry by rank alone, whatever the sign of the score.
  bool wouldEnter(float score, float tieScore = 0) const;
  void enter(float score, int subject, std::string entryText, float tieScore = 0);

  // The places that hold an entry, best first: place i of the report is element i - 1.
  std::vector<TopListSlot> slots() const;

 private:
  struct RanksAhead {
    bool operator()(const TopListSlot& a, const TopListSlot& b) const {
      return a.score > b.score || (a.score == b.score && a.tieScore > b.tieScore);
    }
  };
  int length_;
  std::multiset<TopListSlot, RanksAhead> entries_;
};

}  // namespace ovalbook
