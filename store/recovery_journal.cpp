#include "store/recovery_journal.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "store/database.h"
#include "store/database_file.h"
#include "store/safe_file.h"
#include "store/store_error.h"
#include "store/text_conversion.h"

namespace ovalbook {

namespace {

constexpr std::string_view kMagic = "OVALBOOK RECOVERY 1\n";

// The journal's bytes: the magic line, "changed" or "saved", the stamp of the file, its path,
// then the header's bytes.
std::string journalText(const Database& db) {
  std::ostringstream out(std::ios::binary);
  out << kMagic << (db.databaseModified ? "changed" : "saved") << "\n";
  if (db.fileStamp) {
    const FileStamp& s = *db.fileStamp;
    out << "stamp " << s.device << " " << s.inode << " " << s.size << " " << s.modifiedSeconds
        << " " << s.modifiedNanoseconds << "\n";
  } else {
    out << "stamp none\n";
  }
  out << db.databasePath << "\n";
  const auto& header = db.header.bytes();
  // The header is binary and may hold line breaks or zero bytes, so it comes last and is measured
  // by length.
  out.write(reinterpret_cast<const char*>(header.data()),
            static_cast<std::streamsize>(header.size()));
  return out.str();
}

}  // namespace

RecoveryJournal::RecoveryJournal(std::filesystem::path folder) : folder_(std::move(folder)) {}

void RecoveryJournal::record(Database& db) {
  // A path with a line break cannot be kept in one line; such a database is not kept.
  if (db.databasePath.find('\n') != std::string::npos) return;
  if (db.databaseModified && !db.isReadOnly() && db.store().readsFromFile() &&
      FileStamp::of(db.databasePath) != db.fileStamp) {
    try {
      db.store().writeTablesFromFile();
    } catch (const StoreError&) {
      return;  // the journal stays as it was, and the next look tries again
    }
  }
  std::string text = journalText(db);
  if (text == lastWritten_) return;
  if (replaceFileWhole(filePath().string(), text)) lastWritten_ = std::move(text);
}

std::optional<RecoveryJournal::Pending> RecoveryJournal::pending() const {
  std::ifstream in(filePath(), std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!text.starts_with(kMagic)) return std::nullopt;
  std::istringstream lines(text.substr(kMagic.size()));
  std::string state, stampLine, path;
  if (!std::getline(lines, state) || state != "changed") return std::nullopt;
  if (!std::getline(lines, stampLine) || !std::getline(lines, path)) return std::nullopt;
  // Counted from after the magic line, which is why its length is added back below. If the path
  // line has no line break, tellg fails and the next check returns nothing.
  const std::size_t headerAt = static_cast<std::size_t>(lines.tellg());
  constexpr auto kHeaderLength = static_cast<std::size_t>(HeaderRecord::kLength);
  if (lines.fail() || text.size() - kMagic.size() - headerAt != kHeaderLength) return std::nullopt;
  Pending p;
  p.path = path;
  p.header = HeaderRecord(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(text.data() + kMagic.size() + headerAt),
      kHeaderLength));
  std::istringstream stamp(stampLine);
  std::string word;
  FileStamp s;
  // A line of "stamp none" runs out of words, so the stamp stays unset.
  if (stamp >> word >> s.device >> s.inode >> s.size >> s.modifiedSeconds >> s.modifiedNanoseconds)
    p.stamp = s;
  return p;
}

Message RecoveryJournal::question(const std::string& path) {
  const std::string file = path.empty() ? "a database not yet saved" : singleByteFromUtf8(path);
  // No throws the changes away, so Enter recovers them.
  return Message{"Ovalbook was not closed properly. Recover the unsaved changes to " + file + "?",
                 MessageIcon::Question,
                 MessageButtons::YesNo,
                 {},
                 {},
                 Answer::Yes};
}

Result<void> RecoveryJournal::restore(Database& db, const Pending& pending) {
  if (Result<void> tables = readUnchangedTables(db, pending.path, pending.stamp); !tables)
    return tables;
  db.header = pending.header;
  db.databasePath = pending.path;
  db.fileStamp = pending.stamp;
  db.databaseModified = true;
  // The steps that led to these changes can still be undone.
  if (UndoHistory* history = db.undoHistory()) history->restore();
  return {};
}

}  // namespace ovalbook
