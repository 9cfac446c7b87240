#pragma once

namespace ovalbook {

// The longest run of consecutive steps that keep something going (scoring, winning), followed
// one step at a time in match order, with the matches its first and last steps came in. Of two
// runs equally long the earlier is kept.
class LongestRun {
 public:
  void step(bool kept, int match) {
    if (!kept) {
      current_ = 0;
      return;
    }
    if (current_++ == 0) currentFrom_ = match;
    if (current_ > length_) {
      length_ = current_;
      from_ = currentFrom_;
      to_ = match;
    }
  }

  int length() const { return length_; }
  // Match record numbers; 0 while there has been no run.
  int from() const { return from_; }
  int to() const { return to_; }

 private:
  int current_ = 0;
  int currentFrom_ = 0;
  int length_ = 0;
  int from_ = 0;
  int to_ = 0;
};

}  // namespace ovalbook
