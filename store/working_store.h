#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "store/slot_view.h"
#include "store/slot_write_watcher.h"
#include "store/table_kind.h"
#include "store/table_source.h"

namespace ovalbook {

// The working files of the open database: one file of fixed-length slots per table, named
// "~tmp" plus the table's extension, in a folder chosen by the caller. A lock file keeps a
// second process out of the same folder. Every single-record operation opens its file and
// closes it again; whole-table reads and writes serve open, save and statistics runs.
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
  std::filesystem::path folder_;
  int lockFd_ = -1;
  SlotWriteWatcher* watcher_ = nullptr;
};

}  // namespace ovalbook
