#include "store/slot_window.h"

#include <algorithm>
#include <span>

namespace ovalbook {

namespace {

// A run of 16 slots to a few hundred kilobytes: short enough that a pass that jumps reads
// little in vain, long enough that the reads of a pass in order cost little per slot.
constexpr int kShortestRun = 16;
constexpr std::size_t kLongestRunBytes = 512 * 1024;

}  // namespace

SlotWindow::SlotWindow(const TableSource& source, TableKind table, int count)
    : source_(source),
      table_(table),
      count_(count),
      slotLength_(static_cast<std::size_t>(tableInfo(table).slotLength)),
      run_(kShortestRun) {}

const std::uint8_t* SlotWindow::slot(int n) {
  if (n < 1 || n > count_) return nullptr;
  const int end = first_ + loaded_;
  if (first_ > 0 && n >= first_ && n < end) return buffer_.data() + (n - first_) * slotLength_;
  // On past the end of the last run, or the first read: read the next run from n. Anything
  // else (back, or further ahead than a run) is a jump the pass makes in place.
  const bool onward = first_ == 0 || (n >= end && n < end + run_);
  if (!onward || !readFrom(n)) return nullptr;
  return buffer_.data();
}

bool SlotWindow::readFrom(int n) {
  const int longestRun =
      std::max<int>(kShortestRun, static_cast<int>(kLongestRunBytes / slotLength_));
  // Straight on from the last run: the next is twice as long; otherwise start short again.
  run_ = first_ > 0 && n == first_ + loaded_ ? std::min(run_ * 2, longestRun) : kShortestRun;
  const int slots = std::min(run_, count_ - n + 1);
  buffer_.resize(static_cast<std::size_t>(longestRun) * slotLength_);
  if (!source_.readSlotsFrom(table_, n, std::span(buffer_.data(), slots * slotLength_))) {
    count_ = 0;  // the rest of the pass reads in place
    return false;
  }
  first_ = n;
  loaded_ = slots;
  return true;
}

}  // namespace ovalbook
