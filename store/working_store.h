#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "store/mapped_table_source.h"
#include "store/slot_view.h"
#include "store/slot_write_watcher.h"
#include "store/table_kind.h"
#include "store/table_source.h"

namespace ovalbook {

// The working files of the open database: one file of fixed-length slots per table, named
// "~tmp" plus the table's extension, in a folder chosen by the caller. A lock file keeps a
// second process out of the same folder. Every single-record operation opens its file and
// closes it again; whole-table reads and writes serve open, save and statistics runs.
//
// A database just opened has no working files: each table is read from the opened file's copy
// in memory (readFromFile) until its first change, which writes the table's working file from
// that copy and then the change. Once written, a table's working file is the table. So a table
// without a working file is one its database file still holds as it was opened: a start after
// a crash reads those from the file again (readMissingFrom).
class WorkingStore : public TableSource {
 public:
  // Creates the folder if needed and takes its lock; throws StoreError when another process
  // holds it or the folder cannot be used.
  explicit WorkingStore(std::filesystem::path folder);
  ~WorkingStore() override;
  WorkingStore(const WorkingStore&) = delete;
  WorkingStore& operator=(const WorkingStore&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  // The common prefix of the working files: folder + "~tmp".
  std::string workingBase() const;
  std::string filePath(TableKind table) const;

  // Record n (1-based) of a table: the record's bytes from its slot. A slot beyond the end of
  // the file reads as zero bytes, like a record that was never written.
  std::vector<std::uint8_t> readRecord(TableKind table, int n) const override;
  // Writes the whole record into slot n, creating or extending the file as needed.
  void writeRecord(TableKind table, int n, std::span<const std::uint8_t> record);

  // Slots 1 to count in one read, each slotLength bytes (short files are padded with zeros).
  std::vector<std::uint8_t> readSlots(TableKind table, std::int64_t count) const;
  // The same bytes as readSlots, mapped from the file rather than copied (see SlotView).
  SlotView viewSlots(TableKind table, std::int64_t count) const override;
  // The first dest.size() bytes of the table's file into dest; what the file lacks is left as
  // it was in dest.
  void readAt(TableKind table, std::size_t from, std::span<std::uint8_t> dest) const override;
  // True when the table's working file exists and is not empty.
  bool hasData(TableKind table) const override;

  // Replaces every table's file at once with the given slot images (indexed by TableKind). The
  // new files are written under other names first and renamed into place only when all of them
  // are complete, so a failure leaves the old working files untouched.
  void replaceAll(const std::vector<std::span<const std::uint8_t>>& slotImages);
  void replaceAll(const std::vector<std::vector<std::uint8_t>>& slotImages);

  // The tables of a database file just opened: every working file goes, and each table is read
  // from file until it first changes. Told to the watcher as replaceAll is.
  void readFromFile(std::shared_ptr<const MappedTableSource> file);
  // After a crash: the tables that have no working file are read from file, the others stay.
  void readMissingFrom(std::shared_ptr<const MappedTableSource> file);
  // True when the table has a working file (it was changed since the open, or written whole).
  bool hasWorkingFile(TableKind table) const;
  // True while any table is still read from the opened file.
  bool readsFromFile() const;
  // Writes the working file of every table still read from the opened file, so that the
  // working files alone hold the database (the file changed on disk and cannot be read again).
  void writeTablesFromFile();
  // No table is read from a file any more; tables without a working file are empty (New).
  void forgetFile();

  // Deletes the nine working files and the recovery journal and undo history beside them,
  // ignoring any that do not exist.
  void discardAll();

  // Who is told of every writeRecord and replaceAll from now on (nobody: nullptr).
  void setWatcher(SlotWriteWatcher* watcher) { watcher_ = watcher; }

  // What the undo history needs to put a table back exactly as it was: its file's length (0
  // for a file that does not exist), the file cut back to a length, its bytes whole, and the
  // file replaced whole. None of these is told to the watcher.
  std::uint64_t fileSize(TableKind table) const;
  void truncate(TableKind table, std::uint64_t size);
  std::vector<std::uint8_t> readFile(TableKind table) const;
  void replaceTable(TableKind table, std::span<const std::uint8_t> bytes);

 private:
  // True while the table is read from file_ rather than its working file.
  bool fromFile(TableKind table) const {
    return file_ && fromFile_[static_cast<std::size_t>(table)];
  }
  // The table's working file written from file_, before its first change.
  void writeFromFile(TableKind table);
  // The table's working file replaced whole by bytes, through a staged file and a rename.
  void writeWhole(TableKind table, std::span<const std::uint8_t> bytes);

  std::filesystem::path folder_;
  std::shared_ptr<const MappedTableSource> file_;
  std::array<bool, kTables.size()> fromFile_{};
  int lockFd_ = -1;
  SlotWriteWatcher* watcher_ = nullptr;
};

}  // namespace ovalbook
