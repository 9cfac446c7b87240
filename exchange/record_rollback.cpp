#include "exchange/record_rollback.h"

namespace ovalbook {

RecordRollback::RecordRollback(Database& db) : db_(db), headerBefore_(db.header) {}

RecordRollback::~RecordRollback() {
  if (!committed_) putBack();
}

void RecordRollback::write(TableKind table, int n, std::span<const std::uint8_t> bytes) {
  Written written{table, n, {}};
  // A slot past the table's count holds whatever an earlier database left there, and is never
  // read while it lies beyond the count, which the header put back restores.
  const std::vector<std::uint8_t> before = db_.store().readRecord(table, n);
  written.before.assign(before.begin(), before.end());
  written_.push_back(std::move(written));
  db_.store().writeRecord(table, n, bytes);
}

void RecordRollback::putBack() noexcept {
  for (auto it = written_.rbegin(); it != written_.rend(); ++it) {
    try {
      db_.store().writeRecord(it->table, it->n, it->before);
    } catch (...) {
      // The failure that stopped the writes is the one reported.
    }
  }
  db_.header = headerBefore_;
}

}  // namespace ovalbook
