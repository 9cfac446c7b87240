/*
 * Drives the recovery journal from a half-second timer and the undo history's change callback,
 * both ending in keepNow().
 */
#include "app/recovery_keeper.h"

#include "store/database.h"

namespace ovalbook {

RecoveryKeeper::RecoveryKeeper(Database& db, QObject* parent)
    : QObject(parent), db_(db), journal_(db.store().folder()) {
  connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::keepNow);
  timer_.start(500);
  if (UndoHistory* history = db_.undoHistory()) history->setOnChange([this] { keepNow(); });
  keepNow();
}

RecoveryKeeper::~RecoveryKeeper() {
  // The callback captures this, so it must not outlive the keeper.
  if (UndoHistory* history = db_.undoHistory()) history->setOnChange({});
}

}  // namespace ovalbook
