#include "store/undo_history.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "store/database.h"
#include "store/safe_file.h"
#include "store/store_error.h"

namespace ovalbook {

namespace {

using Bytes = UndoHistory::Bytes;

constexpr std::string_view kMagic = "OVALBOOK UNDO 1\n";
// A frame: the payload's length (4 bytes), a checksum of kind and payload (8), the kind (1),
// the payload. A frame cut short or overwritten by a crash fails its checksum, and the history
// read back ends before it.
constexpr std::size_t kFrameHead = 13;
constexpr char kStepTaken = 'S';
constexpr char kStepAmended = 'A';
constexpr char kUndone = 'U';
constexpr char kRedone = 'R';
// The file is written anew once it holds more than this beyond twice what it keeps.
constexpr std::uint64_t kSlack = std::uint64_t{1} << 20;

std::uint64_t checksum(char kind, const std::uint8_t* data, std::size_t size) {
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::uint8_t b) {
    h ^= b;
    h *= 1099511628211ull;
  };
  mix(static_cast<std::uint8_t>(kind));
  for (std::size_t i = 0; i < size; ++i) mix(data[i]);
  return h;
}

class Writer {
 public:
  void u8(std::uint8_t v) { out_.push_back(v); }
  void u32(std::uint32_t v) { put(v, 4); }
  void u64(std::uint64_t v) { put(v, 8); }
  void bytes(const Bytes& b) { out_.insert(out_.end(), b.begin(), b.end()); }
  void sized(const Bytes& b) {
    u64(b.size());
    bytes(b);
  }
  void text(const std::string& s) {
    u32(static_cast<std::uint32_t>(s.size()));
    out_.insert(out_.end(), s.begin(), s.end());
  }
  Bytes take() { return std::move(out_); }

 private:
  void put(std::uint64_t v, int width) {
    for (int i = 0; i < width; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  Bytes out_;
};

// Reads what Writer wrote; any read past the end, or a value out of its range, sets bad().
class Reader {
 public:
  explicit Reader(const Bytes& in) : in_(in) {}
  bool bad() const { return bad_; }
  bool atEnd() const { return at_ == in_.size(); }
  std::uint8_t u8() { return static_cast<std::uint8_t>(get(1)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(get(4)); }
  std::uint64_t u64() { return get(8); }
  Bytes bytes(std::uint64_t n) {
    if (bad_ || n > in_.size() - at_) {
      bad_ = true;
      return {};
    }
    Bytes b(in_.begin() + static_cast<std::ptrdiff_t>(at_),
            in_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
    at_ += n;
    return b;
  }
  Bytes sized() { return bytes(u64()); }
  std::string text() {
    const Bytes b = bytes(u32());
    return std::string(b.begin(), b.end());
  }
  void fail() { bad_ = true; }

 private:
  std::uint64_t get(int width) {
    if (bad_ || static_cast<std::size_t>(width) > in_.size() - at_) {
      bad_ = true;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | in_[at_ + static_cast<std::size_t>(i)];
    at_ += static_cast<std::size_t>(width);
    return v;
  }
  const Bytes& in_;
  std::size_t at_ = 0;
  bool bad_ = false;
};

Bytes encode(const UndoHistory::Step& step) {
  Writer w;
  w.text(step.name);
  w.sized(step.headerBefore);
  w.sized(step.headerAfter);
  w.u32(static_cast<std::uint32_t>(step.tables.size()));
  for (const UndoHistory::TableChange& t : step.tables) {
    w.u8(static_cast<std::uint8_t>(t.table));
    w.u8(t.whole ? 1 : 0);
    w.u64(t.sizeBefore);
    w.u64(t.sizeAfter);
    if (t.whole) {
      w.sized(t.fileBefore);
      w.sized(t.fileAfter);
      continue;
    }
    w.u32(static_cast<std::uint32_t>(t.slots.size()));
    for (const auto& [n, images] : t.slots) {
      w.u32(static_cast<std::uint32_t>(n));
      w.bytes(images.before);
      w.bytes(images.after);
    }
  }
  return w.take();
}

std::optional<UndoHistory::Step> decode(const Bytes& payload) {
  Reader r(payload);
  UndoHistory::Step step;
  step.name = r.text();
  step.headerBefore = r.sized();
  step.headerAfter = r.sized();
  if (step.headerBefore.size() != step.headerAfter.size() ||
      (!step.headerBefore.empty() && step.headerBefore.size() != HeaderRecord::kLength))
    return std::nullopt;
  const std::uint32_t tables = r.u32();
  for (std::uint32_t i = 0; i < tables && !r.bad(); ++i) {
    UndoHistory::TableChange t;
    const std::uint8_t kind = r.u8();
    if (kind >= kTables.size()) return std::nullopt;
    t.table = static_cast<TableKind>(kind);
    t.whole = r.u8() != 0;
    t.sizeBefore = r.u64();
    t.sizeAfter = r.u64();
    if (t.whole) {
      t.fileBefore = r.sized();
      t.fileAfter = r.sized();
    } else {
      const auto length = static_cast<std::uint64_t>(tableInfo(t.table).recordLength);
      const std::uint32_t slots = r.u32();
      for (std::uint32_t k = 0; k < slots && !r.bad(); ++k) {
        const std::uint32_t n = r.u32();
        if (n < 1 || n > 0x7fffffffu) r.fail();
        UndoHistory::SlotImages images{r.bytes(length), r.bytes(length)};
        t.slots.emplace(static_cast<int>(n), std::move(images));
      }
    }
    step.tables.push_back(std::move(t));
  }
  if (r.bad() || !r.atEnd()) return std::nullopt;
  return step;
}

Bytes frame(char kind, const Bytes& payload) {
  Writer w;
  w.u32(static_cast<std::uint32_t>(payload.size()));
  w.u64(checksum(kind, payload.data(), payload.size()));
  w.u8(static_cast<std::uint8_t>(kind));
  w.bytes(payload);
  return w.take();
}

bool appendToFile(const std::filesystem::path& path, const Bytes& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written =
      writeAll(fd, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) &&
      ::fdatasync(fd) == 0;
  return ::close(fd) == 0 && written;
}

// Restores the flag it set when the scope ends, however it ends.
class Applying {
 public:
  explicit Applying(bool& flag) : flag_(flag) { flag_ = true; }
  ~Applying() { flag_ = false; }
  Applying(const Applying&) = delete;
  Applying& operator=(const Applying&) = delete;

 private:
  bool& flag_;
};

}  // namespace

std::size_t UndoHistory::Step::size() const {
  std::size_t bytes = name.size() + headerBefore.size() + headerAfter.size();
  for (const TableChange& t : tables) {
    bytes += t.fileBefore.size() + t.fileAfter.size();
    for (const auto& [n, images] : t.slots) bytes += images.before.size() + images.after.size();
  }
  return bytes;
}

UndoHistory::UndoHistory(Database& db, std::filesystem::path folder)
    : db_(db), folder_(std::move(folder)) {}

std::string UndoHistory::undoName() const {
  return canUndo() ? steps_[position_ - 1].name : std::string();
}

std::string UndoHistory::redoName() const {
  return canRedo() ? steps_[position_].name : std::string();
}

// --- Recording a step -------------------------------------------------------------------------

void UndoHistory::beginStep(std::string name) {
  if (depth_++ > 0) return;
  open_ = Step{};
  open_.name = std::move(name);
  headerAtBegin_.assign(db_.header.bytes().begin(), db_.header.bytes().end());
  amending_ = false;
  recording_ = true;
  touched_ = failed_ = false;
}

void UndoHistory::beginAmendingLast() {
  if (depth_++ > 0) return;
  headerAtBegin_.assign(db_.header.bytes().begin(), db_.header.bytes().end());
  touched_ = failed_ = false;
  amending_ = position_ > 0;
  recording_ = amending_;
  // Only what is written now is gathered; it joins the last step as the amend ends.
  open_ = Step{};
}

void UndoHistory::renameStep(std::string name) {
  if (depth_ > 0 && recording_) open_.name = std::move(name);
}

UndoHistory::TableChange& UndoHistory::tableOf(TableKind table) {
  for (TableChange& t : open_.tables)
    if (t.table == table) return t;
  TableChange t;
  t.table = table;
  t.sizeBefore = db_.store().fileSize(table);
  open_.tables.push_back(std::move(t));
  return open_.tables.back();
}

void UndoHistory::capture(TableKind table, int n) {
  TableChange& t = tableOf(table);
  if (t.whole || t.slots.contains(n)) return;
  t.slots.emplace(n, SlotImages{db_.store().readRecord(table, n), {}});
}

// The tables as they were when the step began, whole: their files now, with the slots the step
// already wrote given back their old bytes, at their old lengths.
void UndoHistory::captureWholeTables() {
  for (const TableInfo& info : kTables) {
    TableChange& t = tableOf(info.kind);
    if (t.whole) continue;
    Bytes file = db_.store().readFile(info.kind);
    for (const auto& [n, images] : t.slots) {
      const std::size_t at = static_cast<std::size_t>(n - 1) * info.slotLength;
      if (file.size() < at + images.before.size()) file.resize(at + images.before.size(), 0);
      std::copy(images.before.begin(), images.before.end(),
                file.begin() + static_cast<std::ptrdiff_t>(at));
    }
    file.resize(static_cast<std::size_t>(t.sizeBefore), 0);
    t.fileBefore = std::move(file);
    t.slots.clear();
    t.whole = true;
  }
}

void UndoHistory::slotWillChange(TableKind table, int n) noexcept {
  if (applying_) return;
  if (depth_ == 0) {
    // A write outside any step (a tidy-up) is kept with the step before it, so that undoing
    // that step cannot overwrite it.
    beginAmendingLast();
    implicit_ = true;
  }
  if (!recording_) {
    touched_ = true;
    return;
  }
  try {
    capture(table, n);
  } catch (...) {
    failed_ = true;
  }
}

void UndoHistory::slotChanged(TableKind, int) noexcept {
  if (applying_ || !implicit_ || depth_ != 1) return;
  implicit_ = false;
  endStep();
}

void UndoHistory::tablesWillBeReplaced() noexcept {
  if (applying_) return;
  if (depth_ == 0) {
    // Every table replaced from outside a step is another database opened: nothing before it
    // can be put back.
    clear();
    return;
  }
  if (!recording_) {
    touched_ = true;
    return;
  }
  try {
    // Joining whole tables to a step of slots is beyond what an amend needs: such an amend
    // cannot be kept, and the history goes.
    if (amending_) throw StoreError("tables replaced while amending a step");
    captureWholeTables();
  } catch (...) {
    failed_ = true;
  }
}

void UndoHistory::endStep() noexcept {
  if (depth_ == 0 || --depth_ > 0) return;
  implicit_ = false;
  try {
    finishStep();
  } catch (...) {
    clear();
  }
  open_ = Step{};
}

void UndoHistory::recordAfterImages(Step& step) const {
  const WorkingStore& store = db_.store();
  for (TableChange& t : step.tables) {
    t.sizeAfter = store.fileSize(t.table);
    if (t.whole) {
      t.fileAfter = store.readFile(t.table);
      continue;
    }
    for (auto it = t.slots.begin(); it != t.slots.end();) {
      it->second.after = store.readRecord(t.table, it->first);
      it = it->second.after == it->second.before ? t.slots.erase(it) : std::next(it);
    }
  }
  std::erase_if(step.tables, [](const TableChange& t) {
    return t.whole ? t.fileBefore == t.fileAfter : t.slots.empty() && t.sizeBefore == t.sizeAfter;
  });
}

void UndoHistory::finishStep() {
  if (failed_) {
    clear();
    return;
  }
  if (!recording_) {
    // Nothing to join, but the steps undone were undone from another state than this one.
    if (touched_ && redoCount() > 0) clear();
    return;
  }
  const HeaderRecord& now = db_.header;
  Step step = std::move(open_);
  if (amending_) {
    // Most amends write nothing (nothing needed tidying): the last step stays as it is.
    if (step.tables.empty() &&
        std::equal(headerAtBegin_.begin(), headerAtBegin_.end(), now.bytes().begin()))
      return;
    step = joinedToLastStep(std::move(step));
  }
  recordAfterImages(step);
  // A byte the step changed keeps its value from before the step; the others are as they were
  // when this part of it began.
  Bytes before = headerAtBegin_;
  Bytes after(now.bytes().begin(), now.bytes().end());
  if (!step.headerBefore.empty())
    for (std::size_t i = 0; i < before.size(); ++i)
      if (step.headerBefore[i] != step.headerAfter[i]) before[i] = step.headerBefore[i];
  if (before == after) {
    step.headerBefore.clear();
    step.headerAfter.clear();
  } else {
    step.headerBefore = std::move(before);
    step.headerAfter = std::move(after);
  }
  if (amending_) {
    if (step == steps_[position_ - 1]) return;
    replaceLastStep(std::move(step));
  } else {
    if (step.empty()) return;
    pushStep(std::move(step));
  }
  changed();
}

// The last step with what an amend wrote added: a slot or a file length it already had keeps
// the value from before it.
UndoHistory::Step UndoHistory::joinedToLastStep(Step amend) const {
  Step joined = steps_[position_ - 1];
  for (TableChange& t : amend.tables) {
    auto old = std::find_if(joined.tables.begin(), joined.tables.end(),
                            [&](const TableChange& o) { return o.table == t.table; });
    if (old == joined.tables.end()) {
      joined.tables.push_back(std::move(t));
    } else if (!old->whole) {
      for (auto& [n, images] : t.slots) old->slots.try_emplace(n, std::move(images));
    }
  }
  return joined;
}

void UndoHistory::pushStep(Step step) {
  const Bytes payload = encode(step);
  steps_.resize(position_);
  steps_.push_back(std::move(step));
  ++position_;
  keepWithinLimits();
  append(kStepTaken, payload);
}

void UndoHistory::replaceLastStep(Step step) {
  steps_.resize(position_);
  if (step.empty()) {
    // The tidy-up put back all the step had changed: there is nothing left to undo.
    steps_.pop_back();
    --position_;
    rewriteFile();
    return;
  }
  const Bytes payload = encode(step);
  steps_.back() = std::move(step);
  keepWithinLimits();
  append(kStepAmended, payload);
}

std::size_t UndoHistory::liveBytes() const {
  std::size_t bytes = 0;
  for (const Step& s : steps_) bytes += s.size();
  return bytes;
}

void UndoHistory::keepWithinLimits() {
  while (position_ > 1 && (steps_.size() > kMaxSteps || liveBytes() > kMaxBytes)) {
    steps_.erase(steps_.begin());
    --position_;
  }
}

void UndoHistory::changed() {
  if (onChange_) onChange_();
}

// --- Undo and redo ----------------------------------------------------------------------------

void UndoHistory::apply(const Step& step, Way way) {
  const Applying applying(applying_);
  WorkingStore& store = db_.store();
  const bool back = way == Way::Back;
  for (const TableChange& t : step.tables) {
    if (t.whole) {
      store.replaceTable(t.table, back ? t.fileBefore : t.fileAfter);
      continue;
    }
    const std::uint64_t now = store.fileSize(t.table);
    const std::uint64_t target = back ? t.sizeBefore : t.sizeAfter;
    for (const auto& [n, images] : t.slots)
      store.writeRecord(t.table, n, back ? images.before : images.after);
    // A file is cut back only when nothing else has lengthened it since the step.
    if (now == (back ? t.sizeAfter : t.sizeBefore) && store.fileSize(t.table) != target)
      store.truncate(t.table, target);
  }
  if (!step.headerBefore.empty()) {
    auto bytes = db_.header.bytes();
    const Bytes& to = back ? step.headerBefore : step.headerAfter;
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (step.headerBefore[i] != step.headerAfter[i]) bytes[i] = to[i];
    db_.header = HeaderRecord(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
  }
}

Result<void> UndoHistory::move(Way way) {
  const bool back = way == Way::Back;
  if (back ? !canUndo() : !canRedo()) return {};
  const Step& step = steps_[back ? position_ - 1 : position_];
  try {
    apply(step, way);
  } catch (const StoreError& e) {
    try {
      apply(step, back ? Way::Forward : Way::Back);
    } catch (const StoreError&) {
      // The failure that stopped the step is the one reported.
    }
    return criticalMessage(std::string("Could not ") + (back ? "undo" : "redo") + " \"" +
                           step.name + "\": " + e.what());
  }
  position_ = back ? position_ - 1 : position_ + 1;
  append(back ? kUndone : kRedone, {});
  db_.markModified();
  changed();
  return {};
}

Result<void> UndoHistory::undo() {
  return move(Way::Back);
}

Result<void> UndoHistory::redo() {
  return move(Way::Forward);
}

void UndoHistory::clear() {
  steps_.clear();
  position_ = 0;
  std::error_code ec;
  std::filesystem::remove(filePath(), ec);
  fileKnown_ = !ec;
  fileBytes_ = 0;
}

// --- The file ---------------------------------------------------------------------------------

void UndoHistory::append(char kind, const Bytes& payload) {
  if (!fileKnown_ || fileBytes_ == 0) {
    rewriteFile();
    return;
  }
  const Bytes bytes = frame(kind, payload);
  if (!appendToFile(filePath(), bytes)) {
    // What was appended is not known: the whole history is written anew next time.
    fileKnown_ = false;
    return;
  }
  fileBytes_ += bytes.size();
  if (fileBytes_ > 2 * static_cast<std::uint64_t>(liveBytes()) + kSlack) rewriteFile();
}

void UndoHistory::rewriteFile() {
  if (steps_.empty()) {
    clear();
    return;
  }
  Bytes bytes(kMagic.begin(), kMagic.end());
  for (const Step& step : steps_) {
    const Bytes f = frame(kStepTaken, encode(step));
    bytes.insert(bytes.end(), f.begin(), f.end());
  }
  for (std::size_t i = position_; i < steps_.size(); ++i) {
    const Bytes f = frame(kUndone, {});
    bytes.insert(bytes.end(), f.begin(), f.end());
  }
  const bool written =
      replaceFileWhole(filePath().string(),
                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
          .ok();
  fileKnown_ = written;
  fileBytes_ = written ? bytes.size() : 0;
}

bool UndoHistory::replay(char kind, const Bytes& payload) {
  switch (kind) {
    case kStepTaken:
    case kStepAmended: {
      std::optional<Step> step = decode(payload);
      if (!step || (kind == kStepAmended && position_ == 0)) return false;
      steps_.resize(position_);
      if (kind == kStepTaken) {
        steps_.push_back(std::move(*step));
        ++position_;
      } else {
        steps_.back() = std::move(*step);
      }
      keepWithinLimits();
      return true;
    }
    case kUndone:
      if (position_ == 0 || !payload.empty()) return false;
      --position_;
      return true;
    case kRedone:
      if (position_ == steps_.size() || !payload.empty()) return false;
      ++position_;
      return true;
    default:
      return false;
  }
}

void UndoHistory::restore() {
  steps_.clear();
  position_ = 0;
  std::ifstream in(filePath(), std::ios::binary);
  if (!in) {
    fileKnown_ = !std::filesystem::exists(filePath());
    fileBytes_ = 0;
    return;
  }
  const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t at = kMagic.size();
  if (file.size() < at || !std::equal(kMagic.begin(), kMagic.end(), file.begin())) {
    fileKnown_ = false;
    fileBytes_ = 0;
    return;
  }
  while (file.size() - at >= kFrameHead) {
    Bytes head(file.begin() + static_cast<std::ptrdiff_t>(at),
               file.begin() + static_cast<std::ptrdiff_t>(at + kFrameHead));
    Reader r(head);
    const std::uint32_t length = r.u32();
    const std::uint64_t sum = r.u64();
    const char kind = static_cast<char>(r.u8());
    if (length > file.size() - at - kFrameHead) break;
    const std::uint8_t* data = file.data() + at + kFrameHead;
    if (checksum(kind, data, length) != sum) break;
    if (!replay(kind, Bytes(data, data + length))) break;
    at += kFrameHead + length;
  }
  // A torn end is not appended to: the next change writes the history anew.
  fileKnown_ = at == file.size();
  fileBytes_ = at;
}

}  // namespace ovalbook
