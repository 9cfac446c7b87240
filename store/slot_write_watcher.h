#pragma once

#include "store/table_kind.h"

namespace ovalbook {

// Told of every change a WorkingStore is about to make to its files and has just made, so that
// what each change overwrote can be kept (the undo history). A change is announced before it
// is made, while the files still hold what it will replace, and its end is announced whether
// or not it succeeded.
class SlotWriteWatcher {
 public:
  virtual ~SlotWriteWatcher() = default;
  virtual void slotWillChange(TableKind table, int n) = 0;
  virtual void slotChanged(TableKind table, int n) = 0;
  // Every table at once, as opening another database replaces them.
  virtual void tablesWillBeReplaced() = 0;
  virtual void tablesReplaced() = 0;
};

}  // namespace ovalbook
