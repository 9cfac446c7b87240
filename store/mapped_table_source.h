#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "store/file_handle.h"
#include "store/header_record.h"
#include "store/table_source.h"

namespace ovalbook {

// The tables of a database file read where they lie in the file, for commands that only read:
// each section holds its records at slot distances, as a working file does, so whole-table
// views lie over the file's bytes and nothing is copied or written.
//
// The file is mapped read-only and private, once, whole. Its pages are the system's file
// cache, so a report that reads only the players and matches never touches the scorecards.
// Saves replace a database by renaming a new file over it, so a save by another program while
// this one reads leaves the mapped file as it was. Where a file cannot be mapped, it is read
// whole into one buffer instead. A pass through the largest table reads it from the file in
// runs instead of through the mapping (readSlotsFrom), which is several times cheaper than mapping
// its pages one by one.
//
// A database open for editing stays open for hours, while any other program may write its file
// in place; a mapping would then change under the reader (or fault, where the file shrank). Its
// tables are read from a private copy instead: the file read whole into memory once, which
// nothing outside this process can change.
class MappedTableSource : public TableSource {
 public:
  enum class Holding { MappedInPlace, PrivateCopy };
  // No file: every table is empty.
  MappedTableSource() = default;
  // The whole of an open regular file of fileSize bytes, mapped or copied; throws StoreError
  // when it can be neither mapped nor read.
  MappedTableSource(int fd, std::size_t fileSize, Holding holding = Holding::MappedInPlace);
  ~MappedTableSource() override;
  MappedTableSource(const MappedTableSource&) = delete;
  MappedTableSource& operator=(const MappedTableSource&) = delete;

  // The file as it was mapped, for the checks an open makes before it trusts the header.
  std::span<const std::uint8_t> fileBytes() const { return {data_, fileSize_}; }
  // Where each table lies: the header's starts and counts, already checked against the file.
  void placeSections(const HeaderRecord& header);

  std::vector<std::uint8_t> readRecord(TableKind table, int n) const override;
  SlotView viewSlots(TableKind table, std::int64_t count) const override;
  void readAt(TableKind table, std::size_t from, std::span<std::uint8_t> dest) const override;
  bool hasData(TableKind table) const override;
  void releasePages(TableKind table) const override;
  bool readsInOrderFaster(TableKind table) const override;
  bool readSlotsFrom(TableKind table, int first, std::span<std::uint8_t> dest) const override;
  // The bytes a table's section spans, as a working file of the table holds them.
  std::size_t sectionLength(TableKind table) const;
  std::span<const std::uint8_t> sectionBytes(TableKind table) const {
    return {data_ + section(table).offset, sectionLength(table)};
  }

 private:
  struct Section {
    std::size_t offset = 0;
    std::int64_t count = 0;
  };
  const Section& section(TableKind table) const {
    return sections_[static_cast<std::size_t>(table)];
  }

  const std::uint8_t* data_ = nullptr;
  std::size_t fileSize_ = 0;
  std::size_t mappedSize_ = 0;    // 0 when the file was read into buffer_ instead
  FileHandle file_;               // the file, kept open for readSlotsFrom while it is mapped
  std::uint8_t* copy_ = nullptr;  // the file read into memory of its own, unmapped at the end
  std::size_t copySize_ = 0;
  std::array<Section, kTables.size()> sections_{};
};

}  // namespace ovalbook
