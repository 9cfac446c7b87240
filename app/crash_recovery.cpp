/*
 * Finds unsaved changes in the store's folder, asks about them and restores them into the given
 * database; only a Yes followed by a successful restore gives Recovered.
 */
#include "app/crash_recovery.h"

#include "store/database.h"
#include "store/database_file.h"
#include "store/recovery_journal.h"
#include "ui/platform.h"

namespace ovalbook {

RecoveryChoice offerRecovery(Database& db, Platform& platform) {
  const RecoveryJournal journal(db.store().folder());
  std::optional<RecoveryJournal::Pending> pending = journal.pending();
  if (!pending) return RecoveryChoice::NothingToRecover;
  if (platform.showMessage(RecoveryJournal::question(pending->path)) != Answer::Yes)
    return RecoveryChoice::Discarded;
  if (Result<void> restored = RecoveryJournal::restore(db, *pending); !restored) {
    platform.showMessage(restored.failure());
    return RecoveryChoice::Discarded;
  }
  // A notice from locking is only shown: the changes are already restored, so the result stays
  // Recovered.
  if (std::optional<Message> notice = lockDatabaseFile(db)) platform.showMessage(*notice);
  return RecoveryChoice::Recovered;
}

}  // namespace ovalbook
