#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "store/database.h"
#include "store/header_record.h"
#include "store/table_kind.h"

namespace ovalbook {

// One record a change worked out beforehand is to write.
struct RecordWrite {
  TableKind table = TableKind::Players;
  int n = 0;
  std::vector<std::uint8_t> bytes;
};

// Writes records into the open database so that a failure part of the way through (a full
// disk under the working files) leaves it exactly as it was: every slot written so far and the
// header are put back before the failure goes on. A merge writes hundreds of records, and half
// of them would be a database no one asked for.
class RecordRollback {
 public:
  explicit RecordRollback(Database& db);
  ~RecordRollback();
  RecordRollback(const RecordRollback&) = delete;
  RecordRollback& operator=(const RecordRollback&) = delete;

  // Slot n of table, beyond the table's count too (the count is the header's, put back with it).
  void write(TableKind table, int n, std::span<const std::uint8_t> bytes);
  template <typename Record>
  void write(int n, const Record& record) {
    write(Record::kTable, n, record.span());
  }
  // Everything written is to stay.
  void commit() { committed_ = true; }

 private:
  struct Written {
    TableKind table;
    int n;
    std::vector<std::uint8_t> before;
  };
  void putBack() noexcept;

  Database& db_;
  HeaderRecord headerBefore_;
  std::vector<Written> written_;
  bool committed_ = false;
};

}  // namespace ovalbook
