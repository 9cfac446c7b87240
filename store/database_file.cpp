#include "store/database_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <variant>
#include <vector>

#include "store/database_lock.h"
#include "store/file_handle.h"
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
  return Message{
      "Save changes to existing database?", MessageIcon::Warning, MessageButtons::YesNoCancel, {}};
}

// Step 1 of New and Open: offer to save the changes. Returns an outcome to end the command
// with, or nothing to go on.
std::optional<FileOutcome> offerToSave(Database& db, Prompter& prompter) {
  if (!db.databaseModified) return std::nullopt;
  switch (prompter.ask(saveChangesQuestion())) {
    case Answer::Cancel:
      return FileCommandEnd::cancel();
    case Answer::Yes: {
      FileOutcome saved = saveDatabase(db, prompter);
      // A save that did not happen must not be followed by replacing the unsaved database.
      if (!isDone(saved)) return saved;
      // The command goes on to an outcome of its own, so what the save had to say is said now.
      if (saved->notice) prompter.ask(*saved->notice);
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

Message saveFailure(const std::string& path, const std::string& why) {
  return criticalMessage("File Save Aborted: could not write \"" + singleByteFromUtf8(path) +
                         "\": " + why + ". The file on disk is unchanged.");
}

// The database file opened for reading, once it is known to be a regular file no larger than
// any database can be, and its size.
struct FileToRead {
  std::unique_ptr<FileHandle> file;
  std::size_t size = 0;
};

// A failure's text is the reason, for the message that names the file.
Result<FileToRead> openForReading(const std::string& path) {
  // Without a writer at its other end, opening a pipe would wait for ever; opened without
  // waiting, it is refused below like a device or a folder.
  auto file = std::make_unique<FileHandle>(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file->get() < 0)
    return criticalMessage(errno == ENOENT ? "the file does not exist" : std::strerror(errno));
  struct stat st;
  if (::fstat(file->get(), &st) != 0 || !S_ISREG(st.st_mode))
    return criticalMessage("it is not a file");
  if (static_cast<std::uint64_t>(st.st_size) > largestDatabaseFileSize())
    return criticalMessage("it is larger than any Ovalbook database can be");
  return FileToRead{std::move(file), static_cast<std::size_t>(st.st_size)};
}

Result<Bytes> readWholeFile(const std::string& path) {
  Result<FileToRead> opened = openForReading(path);
  if (!opened) return opened.failure();
  Bytes bytes(opened->size);
  const ssize_t read = opened->file->readUpTo(bytes.data(), bytes.size(), 0);
  if (read < 0) return criticalMessage(std::strerror(errno));
  bytes.resize(static_cast<std::size_t>(read));  // shorter if the file shrank while it was read
  return bytes;
}

// The stamp of the file as it is being read, taken before it is read so that a write by another
// program during the read shows at the next save.
std::optional<FileStamp> stampOf(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::int64_t>(st.st_size),
                   static_cast<std::int64_t>(st.st_mtim.tv_sec),
                   static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

struct CopiedFile {
  std::shared_ptr<MappedTableSource> tables;
  HeaderRecord header;
  std::optional<FileStamp> stamp;
};

// The database file read once into memory of this process, checked and with its sections
// placed: what an open for editing reads its tables from until they change. A file another
// program writes later cannot change it.
Result<CopiedFile> copyDatabaseFile(const std::string& path) {
  const Result<FileToRead> file = openForReading(path);
  if (!file) return openFailure(path, file.failure().text);
  CopiedFile copied;
  copied.stamp = stampOf(file->file->get());
  try {
    copied.tables = std::make_shared<MappedTableSource>(file->file->get(), file->size,
                                                        MappedTableSource::Holding::PrivateCopy);
  } catch (const StoreError& e) {
    return openFailure(path, e.what());
  } catch (const std::bad_alloc&) {
    return openFailure(path, "not enough memory");
  }
  Result<HeaderRecord> checked = checkedHeader(path, copied.tables->fileBytes());
  if (!checked) return checked.failure();
  copied.header = checked.value();
  copied.tables->placeSections(copied.header);
  return copied;
}

std::string quoted(const std::string& path) {
  return "\"" + singleByteFromUtf8(path) + "\"";
}

Message lockedNotice(const std::string& path, const LockHolder& holder) {
  return Message{quoted(path) + " is open for editing in another copy of Ovalbook (" +
                     holder.describe() +
                     "). You can read it here; changes can be kept only by saving them under "
                     "another name with Save As.",
                 MessageIcon::Information,
                 MessageButtons::Ok,
                 {}};
}

// A save replaces the file with a new one, which has only the name saved to: the file's other
// names (hard links) go on showing the database as it was, and the user must hear of it.
Message splitLinkNotice(const std::string& path) {
  return Message{quoted(path) +
                     " had other names (hard links) besides this one. It was saved as a new file "
                     "under this name only; the other names still hold the database as it was "
                     "before this save.",
                 MessageIcon::Information,
                 MessageButtons::Ok,
                 {}};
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
                   MessageIcon::Warning,
                   MessageButtons::YesNo,
                   {}};
  std::optional<FileStamp> now = FileStamp::of(path);
  if (db.fileStamp && now && *now != *db.fileStamp)
    return Message{quoted(path) +
                       " has been changed on disk since it was opened here; saving would "
                       "overwrite those changes. Save the changes under another name?",
                   MessageIcon::Warning,
                   MessageButtons::YesNo,
                   {}};
  return std::nullopt;
}

// The file a save is about to replace, kept whole as NAME.bak through the same safe replacement.
// Nothing to keep where there is no ordinary file yet.
// A failure's text is the reason.
Result<void> keepBackupOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  const Result<Bytes> previous = readWholeFile(path);
  if (!previous) return previous.failure();
  // A first backup is as private as the database and belongs to the database's owner.
  SaveDetails details{.newFileLike = path};
  return replaceFileWhole(
      path + ".bak",
      std::string_view(reinterpret_cast<const char*>(previous->data()), previous->size()),
      &details);
}

// Save and Save As: the database written to path, the file there kept first when asked to.
FileOutcome saveTo(Database& db, const std::string& path) {
  if (db.keepsBackup) {
    if (const Result<void> kept = keepBackupOf(path); !kept)
      return saveFailure(path, "its backup \"" + singleByteFromUtf8(path) +
                                   ".bak\" could not be written (" + kept.failure().text + ")");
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
  if (!db.isReadOnly()) db.store().forgetFile();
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
    upgradeFontAndVersion(db.header);
    db.databaseModified = false;
    return FileCommandEnd::done();
  }
  Result<CopiedFile> file = copyDatabaseFile(path);
  if (!file) return file.failure();
  // No working file is written: each table is written to one as it first changes.
  try {
    db.store().readFromFile(file->tables);
  } catch (const StoreError& e) {
    return openFailure(path, e.what());
  }
  db.header = file->header;
  db.databasePath = path;
  upgradeOpenedHeader(db.header);
  db.databaseModified = false;
  db.fileStamp = file->stamp;
  FileCommandEnd opened = FileCommandEnd::done();
  if (std::optional<LockHolder> holder = lockFile(db, path))
    opened.notice = lockedNotice(path, *holder);
  return opened;
}

Result<void> readUnchangedTables(Database& db, const std::string& path,
                                 const std::optional<FileStamp>& stamp) {
  WorkingStore& store = db.store();
  const bool allWritten =
      std::all_of(std::begin(kTables), std::end(kTables),
                  [&](const TableInfo& t) { return store.hasWorkingFile(t.kind); });
  if (path.empty() || allWritten) return {};
  const Message changed = criticalMessage(
      "The unsaved changes to " + quoted(path) +
      " cannot be recovered: the file has been changed or removed since it was opened, and the "
      "records that had not been changed were to be read from it again.");
  if (!stamp || FileStamp::of(path) != stamp) return changed;
  Result<CopiedFile> file = copyDatabaseFile(path);
  if (!file) return file.failure();
  if (file->stamp != stamp) return changed;
  store.readMissingFrom(file->tables);
  return {};
}

FileOutcome openDatabaseFileReadOnly(Database& db, const std::string& path) {
  if (!db.isReadOnly())
    return openFailure(path, "a database with working files is opened for editing");
  const Result<FileToRead> file = openForReading(path);
  if (!file) return openFailure(path, file.failure().text);
  std::unique_ptr<MappedTableSource> tables;
  try {
    tables = std::make_unique<MappedTableSource>(file->file->get(), file->size);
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
  upgradeOpenedHeader(db.header);
  db.databaseModified = false;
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
    return saveFailure(
        path, "another copy of Ovalbook has it open for editing (" + holder->describe() + ")");

  HeaderRecord header = db.header;
  SaveDetails details;
  try {
    const std::vector<FileSection> sections = layOutSections(header);
    const Result<void> written = replaceFileWholeWith(
        path, [&](int fd) { return writeDatabaseContents(fd, db.source(), header, sections); },
        &details);
    if (!written) return saveFailure(path, written.failure().text);
  } catch (const StoreError& e) {
    return saveFailure(path, e.what());
  } catch (const std::bad_alloc&) {
    return saveFailure(path, "not enough memory");
  }
  db.header = header;
  FileCommandEnd saved = FileCommandEnd::done();
  if (details.splitHardLink) saved.notice = splitLinkNotice(path);
  return saved;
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
  FileDialogRequest request{
      "Save Database As", std::string(kDatabaseFilter) + "|All Files (*.*)|*.*", "obd",
      db.databasePath.empty() ? suggestedDatabaseName(db.header) : db.databasePath, true};
  std::optional<std::string> path = prompter.chooseSavePath(request);
  if (!path || path->empty()) return plainMessage("No file name entered - Save aborted");
  FileOutcome outcome = saveTo(db, *path);
  if (isDone(outcome)) {
    db.databasePath = *path;
    db.databaseModified = false;
    savedTo(db, *path);
  }
  return outcome;
}

}  // namespace ovalbook
