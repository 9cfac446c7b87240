#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/database_lock.h"
#include "store/file_stamp.h"
#include "store/header_record.h"
#include "store/table_source.h"
#include "store/table_view.h"
#include "store/undo_history.h"
#include "store/working_store.h"

namespace ovalbook {

inline constexpr const char* kProgramVersion = "2.3";

// The open database: the header held in memory, the working files, the path it came from and
// whether it differs from that file. One per run, handed to whatever needs it.
class Database {
 public:
  explicit Database(std::filesystem::path workingFolder);
  // A database without working files, for a command that only reads: its tables are read
  // straight from the file openDatabaseFileReadOnly gives it, and it cannot be changed.
  Database();
  ~Database();

  HeaderRecord header;
  std::string databasePath;
  // Whether the database differs from its file: New, Open and Save clear it, and every change
  // to the working store or to a setting sets it through markModified().
  bool databaseModified = false;
  void markModified() { databaseModified = true; }
  // Whether Save and Save As keep the file they replace as NAME.bak (the desktop program sets
  // it from the user's choice; the command line keeps none).
  bool keepsBackup = false;
  // Whether the file opened or saved is locked for editing while it stays open (the desktop
  // program); the command line only reads, and locks nothing.
  bool locksItsFile = false;
  // The lock on databasePath while this run has it open for editing, when locksItsFile.
  std::unique_ptr<DatabaseLock> fileLock;
  // The file at databasePath as this run last read or wrote it: a save checks that nothing
  // else wrote it since.
  std::optional<FileStamp> fileStamp;

  // The working files; a database open only for reading has none and throws StoreError.
  WorkingStore& store();
  const WorkingStore& store() const;
  bool isReadOnly() const { return !store_; }
  // Where every read of a table goes: the working files, or the file open for reading.
  const TableSource& source() const { return store_ ? *store_ : *fileTables_; }
  // The tables of a file opened for reading only, in place of what the database read before.
  void readTablesFrom(std::unique_ptr<TableSource> tables) { fileTables_ = std::move(tables); }
  std::string workingBase() const { return store().workingBase(); }
  std::string filePath(TableKind table) const { return store().filePath(table); }

  std::int32_t recordCount(TableKind table) const { return header.count(table); }
  void setRecordCount(TableKind table, std::int64_t value) { header.setCount(table, value); }

  template <typename Record>
  Record readRecord(int n) const {
    return Record(source().readRecord(Record::kTable, n));
  }
  template <typename Record>
  void writeRecord(int n, const Record& record) {
    store().writeRecord(Record::kTable, n, record.span());
  }
  // All records 1 to count of a table in one read, for operations that walk a whole table.
  template <typename Record>
  std::vector<Record> readAll() const {
    const TableInfo& info = tableInfo(Record::kTable);
    std::int32_t count = recordCount(Record::kTable);
    const SlotView slots = source().viewSlots(Record::kTable, count);
    std::vector<Record> records;
    records.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (std::int32_t i = 0; i < count; ++i)
      records.emplace_back(std::span<const std::uint8_t>(
          slots.data() + static_cast<std::size_t>(i) * info.slotLength, info.recordLength));
    return records;
  }

  // The same records seen in place, for runs that only read them.
  template <typename View>
  TableView<View> viewAll() const {
    const std::int32_t count = std::max(recordCount(View::kTable), 0);
    return TableView<View>(source().viewSlots(View::kTable, count), count);
  }

  // The steps of the working files that can be undone (store/undo_history.h); none for a
  // database open only for reading.
  UndoHistory* undoHistory() { return undo_.get(); }
  const UndoHistory* undoHistory() const { return undo_.get(); }

  // The working files go, and with them the history of their changes.
  void discardAll() {
    if (undo_) undo_->clear();
    if (store_) store_->discardAll();
  }

 private:
  std::unique_ptr<WorkingStore> store_;      // none for a database open only for reading
  std::unique_ptr<TableSource> fileTables_;  // the file's tables when there are no working files
  std::unique_ptr<UndoHistory> undo_;        // told of every write to store_
};

}  // namespace ovalbook
