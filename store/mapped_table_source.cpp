#include "store/mapped_table_source.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "store/store_error.h"

namespace ovalbook {

namespace {

// The longest slot: a view of a section's last record spans a whole slot, which may reach
// past the end of the file by this much less the record's own length.
constexpr std::size_t kLongestSlot = [] {
  std::size_t longest = 0;
  for (const TableInfo& info : kTables)
    longest = std::max(longest, static_cast<std::size_t>(info.slotLength));
  return longest;
}();

// The file laid over zero pages one slot longer than itself, so that what a view reads past
// the file's end is zero, as it is past the end of a working file. Null when it cannot be
// mapped.
const std::uint8_t* mapWhole(int fd, std::size_t fileSize, std::size_t mappedSize) {
  void* area = ::mmap(nullptr, mappedSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) return nullptr;
  if (fileSize > 0 &&
      ::mmap(area, fileSize, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) {
    ::munmap(area, mappedSize);
    return nullptr;
  }
  return static_cast<const std::uint8_t*>(area);
}

}  // namespace

MappedTableSource::MappedTableSource(int fd, std::size_t fileSize, Holding holding)
    : fileSize_(fileSize) {
  const std::size_t mappedSize = fileSize + kLongestSlot;
  if (holding == Holding::MappedInPlace) data_ = mapWhole(fd, fileSize, mappedSize);
  if (data_ != nullptr) {
    mappedSize_ = mappedSize;
    file_ = FileHandle(::fcntl(fd, F_DUPFD_CLOEXEC, 0));  // without it, passes use the mapping
    return;
  }
  // Memory of its own, fresh from the system and so already zero past the file's end. Tens of
  // megabytes in small pages cost a fault each as the read fills them, several times what the
  // read itself costs, so large pages are asked for (a hint: without them it is only slower).
  void* area =
      ::mmap(nullptr, mappedSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) throw std::bad_alloc();
  ::madvise(area, mappedSize, MADV_HUGEPAGE);
  copy_ = static_cast<std::uint8_t*>(area);
  copySize_ = mappedSize;
  const ssize_t read = readUpTo(fd, copy_, fileSize, 0);
  if (read >= 0 && static_cast<std::size_t>(read) == fileSize) {
    data_ = copy_;
    return;
  }
  const std::string why = read < 0 ? std::strerror(errno) : "the file shrank while it was read";
  ::munmap(copy_, copySize_);  // no destructor runs after a throw from here
  throw StoreError(why);
}

MappedTableSource::~MappedTableSource() {
  if (mappedSize_ > 0) ::munmap(const_cast<std::uint8_t*>(data_), mappedSize_);
  if (copySize_ > 0) ::munmap(copy_, copySize_);
}

void MappedTableSource::placeSections(const HeaderRecord& header) {
  for (const TableInfo& info : kTables) {
    const std::int64_t count = std::max<std::int64_t>(header.count(info.kind), 0);
    sections_[static_cast<std::size_t>(info.kind)] = {
        count > 0 ? static_cast<std::size_t>(header.start(info.kind) - 1) : 0, count};
  }
}

std::size_t MappedTableSource::sectionLength(TableKind table) const {
  const TableInfo& info = tableInfo(table);
  const std::int64_t count = section(table).count;
  if (count <= 0) return 0;
  return static_cast<std::size_t>(count - 1) * info.slotLength + info.recordLength;
}

std::vector<std::uint8_t> MappedTableSource::readRecord(TableKind table, int n) const {
  const TableInfo& info = tableInfo(table);
  std::vector<std::uint8_t> record(info.recordLength, 0);
  if (n >= 1 && n <= section(table).count)
    std::memcpy(record.data(),
                data_ + section(table).offset + static_cast<std::size_t>(n - 1) * info.slotLength,
                record.size());
  return record;
}

SlotView MappedTableSource::viewSlots(TableKind table, std::int64_t count) const {
  const std::size_t size =
      static_cast<std::size_t>(std::max<std::int64_t>(count, 0)) * tableInfo(table).slotLength;
  if (size == 0) return SlotView();
  // Within the section, the last slot reaches at most one slot past the file's end, which the
  // mapping covers with zeros.
  if (count <= section(table).count) return SlotView::borrowed(data_ + section(table).offset, size);
  std::vector<std::uint8_t> slots(size, 0);
  readInto(table, slots);
  return SlotView(std::move(slots));
}

void MappedTableSource::readAt(TableKind table, std::size_t from,
                               std::span<std::uint8_t> dest) const {
  const std::size_t length = sectionLength(table);
  if (from >= length) return;
  const std::size_t n = std::min(dest.size(), length - from);
  std::memcpy(dest.data(), data_ + section(table).offset + from, n);
}

bool MappedTableSource::hasData(TableKind table) const {
  return section(table).count > 0;
}

void MappedTableSource::releasePages(TableKind table) const {
  // Only a mapping of the file: the memory a file was read into holds the one copy of its bytes.
  if (mappedSize_ == 0 || section(table).count <= 0) return;
  // The mapping is private and never written, so a page given back is read again from the
  // file, or is zero again past its end. Pages shared with the next section go too, and come
  // back the same way.
  const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t first = section(table).offset / pageSize * pageSize;
  const std::size_t end = std::min(section(table).offset + sectionLength(table), mappedSize_);
  // A hint: where it fails the pages simply stay.
  ::madvise(const_cast<std::uint8_t*>(data_) + first, end - first, MADV_DONTNEED);
}

bool MappedTableSource::readsInOrderFaster(TableKind /*table*/) const {
  return file_.valid();
}

bool MappedTableSource::readSlotsFrom(TableKind table, int first,
                                      std::span<std::uint8_t> dest) const {
  if (!file_.valid() || first < 1) return false;
  // As a view shows them: the file's bytes for slots of the section, which may run into the
  // next section or past the file's end (zero), and zero for slots beyond the section.
  const std::size_t slotLength = tableInfo(table).slotLength;
  const std::size_t skipped = static_cast<std::size_t>(first - 1) * slotLength;
  const std::size_t inSection =
      static_cast<std::size_t>(std::max<std::int64_t>(section(table).count, 0)) * slotLength;
  const std::size_t start = section(table).offset + skipped;
  std::size_t wanted = skipped < inSection ? std::min(dest.size(), inSection - skipped) : 0;
  wanted = start < fileSize_ ? std::min(wanted, fileSize_ - start) : 0;
  // A file cut short by another program since the open reads as zero where it ends.
  const ssize_t read = file_.readUpTo(dest.data(), wanted, static_cast<off_t>(start));
  if (read < 0) return false;
  const auto done = static_cast<std::size_t>(read);
  std::memset(dest.data() + done, 0, dest.size() - done);
  return true;
}

}  // namespace ovalbook
