#pragma once

#include <QObject>
#include <QTimer>

#include "store/recovery_journal.h"

namespace ovalbook {

class Database;

// Keeps the recovery journal of the open database up to date while the program runs: twice a
// second it is rewritten if the header, the file or the unsaved state changed, and at once
// whenever a step is taken, undone or done again. A run killed outright then loses at most the
// header changes of the last half second made outside a step; the records themselves are in
// the working files at once.
class RecoveryKeeper : public QObject {
 public:
  explicit RecoveryKeeper(Database& db, QObject* parent = nullptr);
  ~RecoveryKeeper() override;
  void keepNow() { journal_.record(db_); }

 private:
  Database& db_;
  RecoveryJournal journal_;
  QTimer timer_;
};

}  // namespace ovalbook
