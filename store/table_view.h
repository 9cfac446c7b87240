#pragma once

#include <cstddef>
#include <utility>

#include "store/slot_view.h"
#include "store/table_kind.h"

namespace ovalbook {

// Records 1 to size() of a table, read whole once and seen in place through View (PlayerView,
// MatchView): what a run that walks a whole table reads, without copying the records.
template <typename View>
class TableView {
 public:
  TableView() = default;
  TableView(SlotView slots, int count) : slots_(std::move(slots)), count_(count) {}

  int size() const { return count_; }
  // Record n, 1 to size().
  View record(int n) const { return View(slots_.data() + static_cast<std::size_t>(n - 1) * kSlot); }

 private:
  static constexpr std::size_t kSlot = tableInfo(View::kTable).slotLength;
  SlotView slots_;
  int count_ = 0;
};

}  // namespace ovalbook
