/*
 * Serves each table either from the opened database file in memory or from a working file in a
 * locked folder. fromFile_ holds that choice per table: reads follow it, and a first writeRecord
 * or truncate has writeFromFile copy the table out before changing it. Whole tables are written
 * under a staging name and renamed over the target, so a half-written table never stands under the
 * working name. writeRecord, replaceAll and readFromFile tell the watcher before they change
 * anything and again when they end.
 */
#include "store/working_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "store/file_handle.h"
#include "store/store_error.h"

namespace ovalbook {

namespace {

constexpr const char* kLockName = "~tmp.lock";
constexpr const char* kStagingPrefix = "~new";
// What the recovery journal and the undo history keep beside the working files goes with them.
constexpr const char* kRecoveryName = "~tmp.rcv";
constexpr const char* kUndoName = "~tmp.und";

std::string systemMessage() {
  return std::strerror(errno);
}

void writeAllAt(int fd, const std::uint8_t* data, std::size_t size, off_t offset,
                const std::string& path) {
  // pwrite may take fewer bytes than asked. If it takes 60 of 100, the next round writes the
  // remaining 40 from data + 60 at offset + 60.
  while (size > 0) {
    ssize_t n = ::pwrite(fd, data, size, offset);
    // A signal came before any byte was written, so the same call is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as a failure too, since repeating such a write might never end.
    if (n <= 0) throw StoreError("Could not write " + path + ": " + systemMessage());
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
}

// Reads up to size bytes at offset; what lies past the end of the file stays as it was (zero).
void readFileAt(const FileHandle& file, std::uint8_t* data, std::size_t size, off_t offset,
                const std::string& path) {
  if (file.readUpTo(data, size, offset) < 0)
    throw StoreError("Could not read " + path + ": " + systemMessage());
}

}  // namespace

WorkingStore::WorkingStore(std::filesystem::path folder) : folder_(std::move(folder)) {
  std::error_code ec;
  // The error code is not looked at: a folder that could not be made shows up as a failure of the
  // open below.
  std::filesystem::create_directories(folder_, ec);
  std::string lockPath = (folder_ / kLockName).string();
  lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0)
    throw StoreError("Could not use the working folder " + folder_.string() + ": " +
                     systemMessage());
  // LOCK_NB fails at once instead of waiting for the other holder. The lock belongs to the open
  // descriptor and not to the file's existence, so a lock file left by a crash does not block the
  // next start. The descriptor is closed by hand because the destructor does not run when a
  // constructor throws.
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(lockFd_);
    lockFd_ = -1;
    throw StoreError("The working folder " + folder_.string() +
                     " is in use by another copy of Ovalbook.");
  }
}

WorkingStore::~WorkingStore() {
  if (lockFd_ >= 0) {
    std::error_code ec;
    std::filesystem::remove(folder_ / kLockName, ec);
    ::close(lockFd_);
  }
}

std::string WorkingStore::workingBase() const {
  return (folder_ / "~tmp").string();
}

std::string WorkingStore::filePath(TableKind table) const {
  return workingBase() + std::string(tableInfo(table).extension);
}

std::vector<std::uint8_t> WorkingStore::readRecord(TableKind table, int n) const {
  if (fromFile(table)) return file_->readRecord(table, n);
  const TableInfo& info = tableInfo(table);
  std::vector<std::uint8_t> record(info.recordLength, 0);
  std::string path = filePath(table);
  FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) return record;
  // Records count from 1: with slots of 100 bytes, record 3 starts at byte 200. The cast comes
  // before the product so that it is computed as off_t and not as int.
  readFileAt(file, record.data(), record.size(), static_cast<off_t>(n - 1) * info.slotLength, path);
  return record;
}

void WorkingStore::writeRecord(TableKind table, int n, std::span<const std::uint8_t> record) {
  // Told before any byte changes, while the slot's old content can still be read.
  if (watcher_) watcher_->slotWillChange(table, n);
  // The watcher hears of the end of the write even when it failed: a half-written slot is
  // still a change to keep.
  struct Announce {
    SlotWriteWatcher* watcher;
    TableKind table;
    int n;
    ~Announce() {
      if (watcher) watcher->slotChanged(table, n);
    }
  } announce{watcher_, table, n};
  // Must come before the slot is written. Otherwise the record would go to a file that reads still
  // pass over, and a later writeFromFile would replace that file and lose it.
  if (fromFile(table)) writeFromFile(table);
  const TableInfo& info = tableInfo(table);
  std::string path = filePath(table);
  FileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
  if (!file.valid()) throw StoreError("Could not write " + path + ": " + systemMessage());
  // A longer record is cut so that it cannot run into the next slot; a shorter one leaves the rest
  // of the slot as it was.
  std::size_t size = std::min<std::size_t>(record.size(), info.recordLength);
  writeAllAt(file.get(), record.data(), size, static_cast<off_t>(n - 1) * info.slotLength, path);
  // Closed explicitly, because some file systems report a failed write only at close.
  if (!file.close()) throw StoreError("Could not write " + path + ": " + systemMessage());
}

std::vector<std::uint8_t> WorkingStore::readSlots(TableKind table, std::int64_t count) const {
  const TableInfo& info = tableInfo(table);
  // A negative count is taken as zero. The buffer starts zeroed, which is what pads slots the file
  // lacks.
  std::vector<std::uint8_t> slots(
      static_cast<std::size_t>(std::max<std::int64_t>(count, 0)) * info.slotLength, 0);
  readInto(table, slots);
  return slots;
}

SlotView WorkingStore::viewSlots(TableKind table, std::int64_t count) const {
  const std::size_t size =
      static_cast<std::size_t>(std::max<std::int64_t>(count, 0)) * tableInfo(table).slotLength;
  // mmap refuses a length of zero.
  if (size == 0) return SlotView();
  if (fromFile(table)) {
    SlotView view = file_->viewSlots(table, count);
    // The view gets a share in the file, because forgetFile may drop file_ while the view is still
    // in use.
    view.keepAlive(file_);
    return view;
  }
  FileHandle file(::open(filePath(table).c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st;
  if (!file.valid() || ::fstat(file.get(), &st) != 0 || st.st_size <= 0)
    return SlotView(readSlots(table, count));
  // The last slot of a working file ends with its record, and a damaged file may end sooner,
  // so the file is laid over zero pages: what it lacks reads as zero, as readSlots pads it.
  void* area = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) return SlotView(readSlots(table, count));
  // With 4096-byte pages, a size of 10000 and a file of 5000 bytes, the file covers the first two
  // pages, the kernel zeroes bytes 5000 to 8191, and the third page stays anonymous zeros. Mapping
  // the file for the full size would instead raise SIGBUS when the third page is touched.
  const std::size_t fileBytes = std::min(static_cast<std::size_t>(st.st_size), size);
  // MAP_FIXED puts the file over the start of the area just reserved. The mapping outlasts the
  // descriptor, which closes on return, and a later rename over the working file leaves the mapped
  // one in place.
  if (::mmap(area, fileBytes, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, file.get(), 0) ==
      MAP_FAILED) {
    ::munmap(area, size);
    return SlotView(readSlots(table, count));
  }
  return SlotView::mapped(static_cast<const std::uint8_t*>(area), size);
}

void WorkingStore::readAt(TableKind table, std::size_t from, std::span<std::uint8_t> dest) const {
  if (dest.empty()) return;
  if (fromFile(table)) return file_->readAt(table, from, dest);
  std::string path = filePath(table);
  FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.valid()) readFileAt(file, dest.data(), dest.size(), static_cast<off_t>(from), path);
}

bool WorkingStore::hasData(TableKind table) const {
  if (fromFile(table)) return file_->hasData(table);
  struct stat st;
  return ::stat(filePath(table).c_str(), &st) == 0 && st.st_size > 0;
}

void WorkingStore::replaceAll(const std::vector<std::vector<std::uint8_t>>& slotImages) {
  // The spans refer to the caller's images, so no table is copied here.
  replaceAll(std::vector<std::span<const std::uint8_t>>(slotImages.begin(), slotImages.end()));
}

void WorkingStore::replaceAll(const std::vector<std::span<const std::uint8_t>>& slotImages) {
  if (watcher_) watcher_->tablesWillBeReplaced();
  // Declared before the work starts, so the watcher is also told when an exception ends it. On
  // success it runs after forgetFile, when reads already go to the new files.
  struct Announce {
    SlotWriteWatcher* watcher;
    ~Announce() {
      if (watcher) watcher->tablesReplaced();
    }
  } announce{watcher_};
  // Filled in the order of kTables, which lets the rename loop pair staged[i] with kTables[i].
  std::vector<std::string> staged;
  auto removeStaged = [&] {
    for (const auto& p : staged) ::unlink(p.c_str());
  };
  try {
    for (const TableInfo& info : kTables) {
      // Too few images make at() throw, and the handler below then removes what was staged so far.
      const auto& image = slotImages.at(static_cast<std::size_t>(info.kind));
      std::string path = (folder_ / kStagingPrefix).string() + std::string(info.extension);
      FileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
      if (!file.valid()) throw StoreError("Could not write " + path + ": " + systemMessage());
      // Noted before the write, so that a partly written file is removed as well.
      staged.push_back(path);
      writeAllAt(file.get(), image.data(), image.size(), 0, path);
      if (!file.close()) throw StoreError("Could not write " + path + ": " + systemMessage());
    }
  } catch (...) {
    removeStaged();
    throw;
  }
  // Records beyond a table's count are never read, so the old files' tails need no keeping.
  for (std::size_t i = 0; i < staged.size(); ++i) {
    std::string target = filePath(kTables[i].kind);
    if (::rename(staged[i].c_str(), target.c_str()) != 0) {
      // Taken before removeStaged, whose unlink calls may change errno.
      std::string why = systemMessage();
      removeStaged();
      throw StoreError("Could not replace " + target + ": " + why);
    }
  }
  // Each table has its working file now. Flags left set would make reads pass over the new files.
  forgetFile();
}

void WorkingStore::readFromFile(std::shared_ptr<const MappedTableSource> file) {
  if (watcher_) watcher_->tablesWillBeReplaced();
  struct Announce {
    SlotWriteWatcher* watcher;
    ~Announce() {
      if (watcher) watcher->tablesReplaced();
    }
  } announce{watcher_};
  // A working file left from the database open before would be taken for a change to this one.
  for (const TableInfo& info : kTables) {
    const std::string path = filePath(info.kind);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
      throw StoreError("Could not remove " + path + ": " + systemMessage());
  }
  // Reached only once no old working file is left, so a failed unlink leaves file_ and the flags
  // as they were.
  file_ = std::move(file);
  fromFile_.fill(true);
}

void WorkingStore::readMissingFrom(std::shared_ptr<const MappedTableSource> file) {
  file_ = std::move(file);
  for (const TableInfo& info : kTables)
    fromFile_[static_cast<std::size_t>(info.kind)] = !hasWorkingFile(info.kind);
}

bool WorkingStore::hasWorkingFile(TableKind table) const {
  struct stat st;
  // Existence alone counts, unlike in hasData: a table cut to nothing has an empty working file,
  // and readMissingFrom must not bring its old records back.
  return ::stat(filePath(table).c_str(), &st) == 0;
}

bool WorkingStore::readsFromFile() const {
  return std::any_of(std::begin(kTables), std::end(kTables),
                     [this](const TableInfo& info) { return fromFile(info.kind); });
}

void WorkingStore::writeTablesFromFile() {
  // writeFromFile clears a table's flag as soon as its file is in place, so after a failure part
  // way the remaining tables are still read from the opened file.
  for (const TableInfo& info : kTables)
    if (fromFile(info.kind)) writeFromFile(info.kind);
}

void WorkingStore::forgetFile() {
  file_.reset();
  fromFile_.fill(false);
}

void WorkingStore::writeFromFile(TableKind table) {
  writeWhole(table, file_->sectionBytes(table));
  // Cleared after the write: if writeWhole throws, the table is still read from the opened file.
  fromFile_[static_cast<std::size_t>(table)] = false;
}

void WorkingStore::discardAll() {
  forgetFile();
  for (const TableInfo& info : kTables) ::unlink(filePath(info.kind).c_str());
  ::unlink((folder_ / kRecoveryName).c_str());
  ::unlink((folder_ / kUndoName).c_str());
}

std::uint64_t WorkingStore::fileSize(TableKind table) const {
  if (fromFile(table)) return file_->sectionLength(table);
  struct stat st;
  if (::stat(filePath(table).c_str(), &st) != 0) {
    // A missing file is an empty table; other errors throw, so that a file that cannot be examined
    // is not taken for an empty one.
    if (errno == ENOENT) return 0;
    throw StoreError("Could not read " + filePath(table) + ": " + systemMessage());
  }
  return static_cast<std::uint64_t>(st.st_size);
}

void WorkingStore::truncate(TableKind table, std::uint64_t size) {
  const std::string path = filePath(table);
  if (fromFile(table)) writeFromFile(table);
  // Opening with O_CREAT would leave an empty file where there was none, and readMissingFrom would
  // take the table for a changed one.
  if (size == 0 && fileSize(table) == 0) return;
  FileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
  // A size beyond the end lengthens the file with zero bytes.
  if (!file.valid() || ::ftruncate(file.get(), static_cast<off_t>(size)) != 0 || !file.close())
    throw StoreError("Could not write " + path + ": " + systemMessage());
}

std::vector<std::uint8_t> WorkingStore::readFile(TableKind table) const {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fileSize(table)));
  readAt(table, 0, bytes);
  return bytes;
}

void WorkingStore::replaceTable(TableKind table, std::span<const std::uint8_t> bytes) {
  writeWhole(table, bytes);
  // No copy from the opened file is needed first, as its bytes are replaced whole.
  fromFile_[static_cast<std::size_t>(table)] = false;
}

void WorkingStore::writeWhole(TableKind table, std::span<const std::uint8_t> bytes) {
  // Staged in the same folder, hence normally on the same file system, where rename replaces the
  // target in one step.
  const std::string path =
      (folder_ / kStagingPrefix).string() + std::string(tableInfo(table).extension);
  FileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!file.valid()) throw StoreError("Could not write " + path + ": " + systemMessage());
  try {
    writeAllAt(file.get(), bytes.data(), bytes.size(), 0, path);
    if (!file.close()) throw StoreError("Could not write " + path + ": " + systemMessage());
  } catch (...) {
    ::unlink(path.c_str());
    throw;
  }
  const std::string target = filePath(table);
  if (::rename(path.c_str(), target.c_str()) != 0) {
    std::string why = systemMessage();
    ::unlink(path.c_str());
    throw StoreError("Could not replace " + target + ": " + why);
  }
}

}  // namespace ovalbook
