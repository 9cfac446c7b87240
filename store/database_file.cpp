#include "store/database_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <variant>
#include <vector>

#include "store/database_lock.h"
#include "store/file_stamp.h"
#include "store/formatting.h"
#include "store/mapped_table_source.h"
#include "store/safe_file.h"
#include "store/safe_file_name.h"
#include "store/store_error.h"
#include "store/text_conversion.h"

namespace ovalbook {

namespace {

using Bytes = std::vector<std::uint8_t>;

Message saveChangesQuestion() {
  return Message{"Save changes to existing database?", MessageIcon::Warning,
                 MessageButtons::YesNoCancel, {}};
}

// Step 1 of New and Open: offer to save the changes. Returns an outcome to end the command
// with, or nothing to go on.
std::optional<FileOutcome> offerToSave(Database& db, Prompter& prompter) {
  if (!db.databaseModified) return std::nullopt;
  switch (prompter.ask(saveChangesQuestion())) {
    case Answer::Cancel: return FileCommandEnd::cancel();
    case Answer::Yes: {
      FileOutcome saved = saveDatabase(db, prompter);
      // A save that did not happen must not be followed by replacing the unsaved database.
      if (!isDone(saved)) return saved;
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

Message openFailure(const std::string& path, const std::string& why) {
  return criticalMessage("Could not open the database \"" + singleByteFromUtf8(path) + "\": " +
                         why + ". The database that was open is unchanged.");
}

Message saveFailure(const std::string& path, const std::string& why) {
  return criticalMessage("File Save Aborted: could not write \"" + singleByteFromUtf8(path) +
                         "\": " + why + ". The file on disk is unchanged.");
}

// A file descriptor that closes itself.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The database file opened for reading, once it is known to be a regular file no larger than
// any database can be; its size goes to size.
std::unique_ptr<OpenFile> openForReading(const std::string& path, std::size_t& size,
                                         std::string& why) {
  // Without a writer at its other end, opening a pipe would wait for ever; opened without
  // waiting, it is refused below like a device or a folder.
  auto file = std::make_unique<OpenFile>(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file->get() < 0) {
    why = errno == ENOENT ? "the file does not exist" : std::strerror(errno);
    return nullptr;
  }
  struct stat st;
  if (::fstat(file->get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "it is not a file";
    return nullptr;
  }
  if (static_cast<std::uint64_t>(st.st_size) > largestDatabaseFileSize()) {
    why = "it is larger than any Ovalbook database can be";
    return nullptr;
  }
  size = static_cast<std::size_t>(st.st_size);
  return file;
}

std::optional<Bytes> readWholeFile(const std::string& path, std::string& why) {
  std::size_t size = 0;
  std::unique_ptr<OpenFile> file = openForReading(path, size, why);
  if (!file) return std::nullopt;
  Bytes bytes(size);
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(file->get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) break;  // the file shrank while it was read
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

// Every section must lie inside the file before anything is copied out of it.
std::optional<std::string> checkSections(const HeaderRecord& h, std::size_t fileLength) {
  for (const TableInfo& info : kTables) {
    std::int64_t count = h.count(info.kind);
    if (count < 0) return "a record count is negative";
    if (count == 0) continue;
    std::int64_t start = h.start(info.kind);
    std::int64_t end = start - 1 + static_cast<std::int64_t>(info.slotLength) * (count - 1) +
                       info.recordLength;
    if (start < 1 || end > static_cast<std::int64_t>(fileLength))
      return "the file is shorter than its header says (it may be damaged or cut short)";
  }
  return std::nullopt;
}

// The header of a file about to be opened, once the file is long enough to hold one, is of a
// version this program reads, and holds every section it names; otherwise the refusal.
Result<HeaderRecord> checkedHeader(const std::string& path, std::span<const std::uint8_t> file) {
  if (file.size() < static_cast<std::size_t>(kHeaderLength))
    return openFailure(path, "the file is too short to be an Ovalbook database");
  HeaderRecord candidate(file.first(kHeaderLength));
  if (numericValue(kProgramVersion) < numericValue(candidate.formatVersion()))
    return criticalMessage(
        std::string("Error: This file has been generated by a more advanced version of "
                    "Ovalbook.  An upgrade to Ovalbook is required to open this file - Please "
                    "visit ") +
        kDownloadAddress + " to download.");
  if (auto damage = checkSections(candidate, file.size())) return openFailure(path, *damage);
  return candidate;
}

// A section holds its records at slot distances, exactly as the working file wants them, so
// the section's bytes serve as the working file; what lies between records is never read.
std::span<const std::uint8_t> sectionBytes(const Bytes& file, const HeaderRecord& h,
                                           const TableInfo& info) {
  std::int64_t count = h.count(info.kind);
  if (count <= 0) return {};
  std::size_t from = static_cast<std::size_t>(h.start(info.kind) - 1);
  return {file.data() + from,
          static_cast<std::size_t>(count - 1) * info.slotLength + info.recordLength};
}

void applyOpenDefaults(HeaderRecord& h) {
  if (numericValue(h.formatVersion()) < 2) {
    h.setHtmlTableBack1Colour(0x0080FF);
    h.setHtmlHeadingTextColour(0xFFFFFF);
    h.setHtmlNormalTextColour(0x000000);
    h.setHtmlTableBack2Colour(0xD0D0D0);
    h.setHtmlTableBack3Colour(0xE0E0E0);
    h.setHtmlFont("Arial");
  }
}

void finishOpen(Database& db) {
  if (db.header.byteAt(1225) < 65) db.header.setHtmlFont("Arial");
  db.header.setFormatVersion(kProgramVersion);
  db.databaseModified = false;
}

// The whole file image: sections in table order, each starting right after the last byte
// written so far (never before position 3000), then the header over the first bytes. The
// layout follows from the counts alone, so the image is sized once and each working file is
// read straight into its place.
// Where each table goes in the file: sections one after another from the first section
// position, each its records at slot distances with the last record's slot cut short. The
// header's starts are set to match.
struct FileSection {
  const TableInfo* info;
  std::size_t offset;
  std::size_t length;
};

std::vector<FileSection> layOutSections(HeaderRecord& header) {
  std::vector<FileSection> sections;
  std::size_t end = 0;
  for (const TableInfo& info : kTables) {
    std::int64_t count = header.count(info.kind);
    std::size_t offset = std::max<std::size_t>(end, kFirstSectionPosition - 1);
    header.setStart(info.kind, static_cast<std::int64_t>(offset) + 1);
    if (count <= 0) continue;
    std::size_t length = static_cast<std::size_t>(count - 1) * info.slotLength + info.recordLength;
    sections.push_back({&info, offset, length});
    end = offset + length;
  }
  return sections;
}

// Writes the database file to fd a few hundred slots at a time: the largest database is tens
// of megabytes, which a save never holds whole. Bytes a working file holds after a record stay
// out of the file; the gap before the first section is zero.
std::optional<std::string> writeFileContents(int fd, const Database& db,
                                             const HeaderRecord& header,
                                             const std::vector<FileSection>& sections) {
  auto failed = [] { return std::optional<std::string>(std::strerror(errno)); };
  auto put = [fd](const std::uint8_t* data, std::size_t size) {
    return writeAll(fd, std::string_view(reinterpret_cast<const char*>(data), size));
  };
  if (!put(header.bytes().data(), kHeaderLength)) return failed();
  std::size_t written = kHeaderLength;
  constexpr std::size_t kChunk = 1 << 20;
  Bytes chunk;
  for (const FileSection& s : sections) {
    if (s.offset > written) {
      chunk.assign(s.offset - written, 0);
      if (!put(chunk.data(), chunk.size())) return failed();
    }
    const std::size_t slot = static_cast<std::size_t>(s.info->slotLength);
    const std::size_t tail = slot - static_cast<std::size_t>(s.info->recordLength);
    const std::size_t slotsAtOnce = std::max<std::size_t>(kChunk / slot, 1);
    for (std::size_t from = 0; from < s.length; from += slotsAtOnce * slot) {
      const std::size_t size = std::min(slotsAtOnce * slot, s.length - from);
      chunk.assign(size, 0);
      db.source().readAt(s.info->kind, from, chunk);
      for (std::size_t at = s.info->recordLength; tail > 0 && at < size; at += slot)
        std::memset(chunk.data() + at, 0, std::min(tail, size - at));
      if (!put(chunk.data(), size)) return failed();
    }
    written = s.offset + s.length;
  }
  return std::nullopt;
}

std::string quoted(const std::string& path) {
  return "\"" + singleByteFromUtf8(path) + "\"";
}

Message lockedNotice(const std::string& path, const LockHolder& holder) {
  return Message{quoted(path) + " is open for editing in another copy of Ovalbook (" +
                     holder.describe() +
                     "). You can read it here; changes can be kept only by saving them under "
                     "another name with Save As.",
                 MessageIcon::Information, MessageButtons::Ok, {}};
}

// Takes the lock on the file just opened or saved when the database locks its file; returns
// who holds it when another does. The lock on the file left behind goes.
std::optional<LockHolder> lockFile(Database& db, const std::string& path) {
  if (!db.locksItsFile) return std::nullopt;
  if (db.fileLock && db.fileLock->databasePath() == path) return std::nullopt;
  db.fileLock.reset();
  auto taken = DatabaseLock::take(path);
  if (const LockHolder* holder = std::get_if<LockHolder>(&taken)) return *holder;
  db.fileLock = std::move(std::get<std::unique_ptr<DatabaseLock>>(taken));
  return std::nullopt;
}

// After a save to path: the file as written is the one to compare with, and the one locked.
void savedTo(Database& db, const std::string& path) {
  db.fileStamp = FileStamp::of(path);
  lockFile(db, path);
}

// Save over the file the database came from: not when another copy has it open, nor when
// something else wrote it since this run read it. The user is told and offered Save As.
std::optional<Message> reasonNotToSaveOver(const Database& db) {
  const std::string& path = db.databasePath;
  if (std::optional<LockHolder> holder = DatabaseLock::otherHolder(path))
    return Message{quoted(path) + " is open for editing in another copy of Ovalbook (" +
                       holder->describe() +
                       "), so it is not saved over. Save the changes under another name?",
                   MessageIcon::Warning, MessageButtons::YesNo, {}};
  std::optional<FileStamp> now = FileStamp::of(path);
  if (db.fileStamp && now && *now != *db.fileStamp)
    return Message{quoted(path) +
                       " has been changed on disk since it was opened here; saving would "
                       "overwrite those changes. Save the changes under another name?",
                   MessageIcon::Warning, MessageButtons::YesNo, {}};
  return std::nullopt;
}

// The file a save is about to replace, kept whole as NAME.bak through the same safe replacement.
// Nothing to keep where there is no ordinary file yet.
std::optional<std::string> keepBackupOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string why;
  std::optional<Bytes> previous = readWholeFile(path, why);
  if (!previous) return why;
  return replaceFileWhole(
      path + ".bak",
      std::string_view(reinterpret_cast<const char*>(previous->data()), previous->size()));
}

// Save and Save As: the database written to path, the file there kept first when asked to.
FileOutcome saveTo(Database& db, const std::string& path) {
  if (db.keepsBackup) {
    if (std::optional<std::string> why = keepBackupOf(path))
      return saveFailure(path, "its backup \"" + singleByteFromUtf8(path) +
                                   ".bak\" could not be written (" + *why + ")");
  }
  return writeDatabaseFile(db, path);
}

// A database never saved is offered its title as its file name; the title every new database
// starts with names nothing, so it is not offered.
std::string suggestedDatabaseName(const HeaderRecord& header) {
  const std::string title = trim(header.databaseTitle());
  const std::string name = safeFileName(title);
  if (name.empty() || title == kNewDatabaseTitle) return {};
  return name + ".obd";
}

}  // namespace

std::optional<Message> lockDatabaseFile(Database& db) {
  if (db.databasePath.empty()) return std::nullopt;
  if (std::optional<LockHolder> holder = lockFile(db, db.databasePath))
    return lockedNotice(db.databasePath, *holder);
  return std::nullopt;
}

FileOutcome newDatabase(Database& db, bool leagueMode, Prompter& prompter) {
  if (auto stop = offerToSave(db, prompter)) return *stop;
  db.databaseModified = false;
  db.header = HeaderRecord::newDatabaseValues(leagueMode, kProgramVersion);
  db.databasePath.clear();
  db.fileLock.reset();
  db.fileStamp.reset();
  return FileCommandEnd::done();
}

FileOutcome openDatabase(Database& db, Prompter& prompter) {
  if (auto stop = offerToSave(db, prompter)) return *stop;
  FileDialogRequest request{"Open Database", kDatabaseFilter, "obd", "", false};
  std::optional<std::string> path = prompter.chooseOpenPath(request);
  if (!path) return FileCommandEnd::cancel();
  return openDatabaseFile(db, *path);
}

FileOutcome openNamedDatabase(Database& db, const std::string& path, Prompter& prompter) {
  if (auto stop = offerToSave(db, prompter)) return *stop;
  return openDatabaseFile(db, path);
}

FileOutcome openDatabaseFile(Database& db, const std::string& path) {
  if (path.empty()) {
    finishOpen(db);
    return FileCommandEnd::done();
  }
  std::string why;
  std::optional<Bytes> file = readWholeFile(path, why);
  if (!file) return openFailure(path, why);
  const Result<HeaderRecord> checked = checkedHeader(path, *file);
  if (!checked) return checked.failure();
  const HeaderRecord& candidate = checked.value();

  std::vector<std::span<const std::uint8_t>> images;
  for (const TableInfo& info : kTables) images.push_back(sectionBytes(*file, candidate, info));
  try {
    db.store().replaceAll(images);
  } catch (const StoreError& e) {
    return openFailure(path, e.what());
  }
  db.header = candidate;
  db.databasePath = path;
  applyOpenDefaults(db.header);
  finishOpen(db);
  db.fileStamp = FileStamp::of(path);
  FileCommandEnd opened = FileCommandEnd::done();
  if (std::optional<LockHolder> holder = lockFile(db, path))
    opened.notice = lockedNotice(path, *holder);
  return opened;
}

FileOutcome openDatabaseFileReadOnly(Database& db, const std::string& path) {
  if (!db.isReadOnly())
    return openFailure(path, "a database with working files is opened for editing");
  std::string why;
  std::size_t size = 0;
  std::unique_ptr<OpenFile> file = openForReading(path, size, why);
  if (!file) return openFailure(path, why);
  std::unique_ptr<MappedTableSource> tables;
  try {
    tables = std::make_unique<MappedTableSource>(file->get(), size);
  } catch (const StoreError& e) {
    return openFailure(path, e.what());
  } catch (const std::bad_alloc&) {
    return openFailure(path, "not enough memory");
  }
  const Result<HeaderRecord> checked = checkedHeader(path, tables->fileBytes());
  if (!checked) return checked.failure();
  tables->placeSections(checked.value());
  db.readTablesFrom(std::move(tables));
  db.header = checked.value();
  db.databasePath = path;
  applyOpenDefaults(db.header);
  finishOpen(db);
  db.fileStamp = FileStamp::of(path);
  return FileCommandEnd::done();
}

FileOutcome writeDatabaseFile(Database& db, const std::string& path) {
  struct Check {
    TableKind table;
    const char* message;
  };
  static constexpr Check kChecks[] = {
      {TableKind::Players, "File Save Aborted: Temporary player file have been erased."},
      {TableKind::Matches, "File Save Aborted: Temporary match file have been erased."},
      {TableKind::Scorecards, "File Save Aborted: Temporary scorecard file have been erased."},
  };
  for (const Check& check : kChecks)
    if (db.recordCount(check.table) > 0 && !db.source().hasData(check.table))
      return criticalMessage(check.message);
  if (std::optional<LockHolder> holder = DatabaseLock::otherHolder(path))
    return saveFailure(path, "another copy of Ovalbook has it open for editing (" +
                                 holder->describe() + ")");

  HeaderRecord header = db.header;
  try {
    const std::vector<FileSection> sections = layOutSections(header);
    if (auto why = replaceFileWholeWith(path, [&](int fd) {
          return writeFileContents(fd, db, header, sections);
        }))
      return saveFailure(path, *why);
  } catch (const StoreError& e) {
    return saveFailure(path, e.what());
  } catch (const std::bad_alloc&) {
    return saveFailure(path, "not enough memory");
  }
  db.header = header;
  return FileCommandEnd::done();
}

FileOutcome saveDatabase(Database& db, Prompter& prompter) {
  if (db.databasePath.empty()) return saveDatabaseAs(db, prompter);
  if (std::optional<Message> question = reasonNotToSaveOver(db)) {
    if (prompter.ask(*question) != Answer::Yes) return FileCommandEnd::cancel();
    return saveDatabaseAs(db, prompter);
  }
  FileOutcome outcome = saveTo(db, db.databasePath);
  if (isDone(outcome)) {
    db.databaseModified = false;
    savedTo(db, db.databasePath);
  }
  return outcome;
}

FileOutcome saveDatabaseAs(Database& db, Prompter& prompter) {
  FileDialogRequest request{"Save Database As",
                            std::string(kDatabaseFilter) + "|All Files (*.*)|*.*", "obd",
                            db.databasePath.empty() ? suggestedDatabaseName(db.header)
                                                    : db.databasePath,
                            true};
  std::optional<std::string> path = prompter.chooseSavePath(request);
  if (!path || path->empty())
    return plainMessage("No file name entered - Save aborted");
  FileOutcome outcome = saveTo(db, *path);
  if (isDone(outcome)) {
    db.databasePath = *path;
    db.databaseModified = false;
    savedTo(db, *path);
  }
  return outcome;
}

}  // namespace ovalbook
