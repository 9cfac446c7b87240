#pragma once

#include <cstdint>
#include <vector>

#include "store/table_kind.h"
#include "store/table_source.h"

namespace ovalbook {

// The slots of a large table for a pass that reads each about once, in record order, from a
// source that reads such a pass faster than it shows it in place (TableSource::readsInOrderFaster):
// the slots ahead are read in runs into one buffer. As with the system's own read-ahead, a
// run starts short and doubles while the pass keeps going forward, so a pass that jumps about
// reads little it does not use.
class SlotWindow {
 public:
  // Of slots 1 to count of the table.
  SlotWindow(const TableSource& source, TableKind table, int count);

  // Slot n's bytes, valid until the next call; null when n is behind the slots read or far
  // ahead of them, or the source did not read them: the caller then reads the slot in place.
  const std::uint8_t* slot(int n);

 private:
  bool readFrom(int n);

  const TableSource& source_;
  TableKind table_;
  int count_;
  std::size_t slotLength_;
  std::vector<std::uint8_t> buffer_;
  int first_ = 0;   // the first slot in buffer_; 0 before the first read
  int loaded_ = 0;  // slots in buffer_
  int run_;         // slots the next read takes
};

}  // namespace ovalbook
