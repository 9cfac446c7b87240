#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "store/header_record.h"
#include "store/message.h"
#include "store/result.h"
#include "store/table_kind.h"
#include "store/table_source.h"

namespace ovalbook {

// The .obd file as bytes: what a file must hold to be read, where its sections lie, how a
// database is written into one and how the header of an older file is brought up to date. The
// file commands (store/database_file) find, lock, back up and replace the files; this knows
// nothing of paths beyond naming one in a refusal.

inline constexpr const char* kDownloadAddress = "https://www.ovalbook.org/download";
inline constexpr int kHeaderLength = 1652;
inline constexpr int kFirstSectionPosition = 3000;

// The largest file a database can be: every section full, laid end to end after the header
// area. Counts are 16 bits, except the scorecards', of which there are two per match. A larger
// file is no database and is refused before it is read into memory.
constexpr std::uint64_t largestDatabaseFileSize() {
  std::uint64_t size = kFirstSectionPosition - 1;
  for (const TableInfo& info : kTables) {
    const std::uint64_t records = info.kind == TableKind::Scorecards ? 2 * 32767 : 32767;
    size += records * static_cast<std::uint64_t>(info.slotLength);
  }
  return size;
}

// A file that could not be opened, for the reason why; the database that was open stays.
Message openFailure(const std::string& path, const std::string& why);

// The header of the file at path, whose bytes are file, once the file is long enough to hold
// one, is of a version this program reads and holds every section it names; otherwise the
// refusal.
Result<HeaderRecord> checkedHeader(const std::string& path, std::span<const std::uint8_t> file);

// A section holds its records at slot distances, exactly as a working file wants them, so the
// section's bytes serve as the table's; what lies between records is never read. Only for a
// header checkedHeader passed.
std::span<const std::uint8_t> sectionBytes(std::span<const std::uint8_t> file,
                                           const HeaderRecord& header, const TableInfo& info);

// The header a file opens with: a file older than 2 had no HTML colours and gets their defaults,
// a font that cannot be one becomes Arial, and the header takes this program's version.
void upgradeOpenedHeader(HeaderRecord& header);
// The last two steps alone, for an open that read no file.
void upgradeFontAndVersion(HeaderRecord& header);

// Where a table goes in the file: its records at slot distances from offset (0-based), the last
// record's slot cut short, length bytes in all.
struct FileSection {
  const TableInfo* info;
  std::size_t offset;
  std::size_t length;
};

// The sections of a save, one after another from the first section position, in table order;
// the header's starts are set to match (a table with no records keeps a start too).
std::vector<FileSection> layOutSections(HeaderRecord& header);

// Writes the database file to fd: the header, then each section read from tables a few hundred
// slots at a time (the largest database is tens of megabytes, which a save never holds whole).
// Bytes a slot holds after its record stay out of the file; the gap before the first section is
// zero. The failure's text is the system's reason.
Result<void> writeDatabaseContents(int fd, const TableSource& tables, const HeaderRecord& header,
                                   const std::vector<FileSection>& sections);

}  // namespace ovalbook
