#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "store/slot_view.h"
#include "store/table_kind.h"

namespace ovalbook {

// Where the open database's tables are read from: the working files of a database being
// edited, or the database file itself for a command that only reads. Records sit at slot
// distances in both, so the same reads serve either.
class TableSource {
 public:
  virtual ~TableSource() = default;

  // Record n (1-based) of a table: the record's bytes from its slot, zero bytes for a slot
  // that holds none.
  virtual std::vector<std::uint8_t> readRecord(TableKind table, int n) const = 0;
  // Slots 1 to count seen in place, each slotLength bytes; what the source lacks reads as zero.
  virtual SlotView viewSlots(TableKind table, std::int64_t count) const = 0;
  // The table's bytes from byte `from` on into dest; what the source lacks is left as it was.
  virtual void readAt(TableKind table, std::size_t from, std::span<std::uint8_t> dest) const = 0;
  // The table's first dest.size() bytes.
  void readInto(TableKind table, std::span<std::uint8_t> dest) const { readAt(table, 0, dest); }
  // True when the source holds any bytes of the table.
  virtual bool hasData(TableKind table) const = 0;
  // True when a pass that reads a large table once, in record order, costs less through
  // readSlotsFrom than through a view: a file read in place maps its pages one at a time as a view
  // touches them, which costs several times what reading the same bytes in runs does.
  virtual bool readsInOrderFaster(TableKind /*table*/) const { return false; }
  // Slots first, first + 1, ... of a table (first 1-based) into dest, whole slots, as a view of
  // the table would show them: what the source lacks reads as zero. False when the source did
  // not read them (one that does not read in order faster never does); the view still can.
  virtual bool readSlotsFrom(TableKind /*table*/, int /*first*/,
                             std::span<std::uint8_t> /*dest*/) const {
    return false;
  }
  // Says that the table's bytes read so far are not needed again soon. A source that reads a
  // file in place hands their memory back to the system; views stay valid and read the same
  // bytes again from the file when touched. Others ignore it.
  virtual void releasePages(TableKind /*table*/) const {}
};

}  // namespace ovalbook
