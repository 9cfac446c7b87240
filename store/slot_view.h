#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace ovalbook {

// Read-only bytes of a table's first slots, for runs that walk a whole table once. The working
// file is mapped into memory rather than copied: its pages already sit in the system's file
// cache, so mapping them costs a fraction of reading them into a buffer. Where mapping fails,
// the bytes are read into a buffer instead; either way they are what readSlots gives.
// The working files belong to this process alone (the folder is locked), and nothing writes
// them while a view is alive, so the mapping cannot change or shrink under the reader. A
// database file opened only for reading is mapped once, whole, and its views borrow from it.
class SlotView {
 public:
  SlotView() = default;
  explicit SlotView(std::vector<std::uint8_t> buffer);
  // Takes over a mapping of its own, unmapped when the view goes.
  static SlotView mapped(const std::uint8_t* address, std::size_t size);
  // Bytes owned by someone else (a database file mapped whole), who keeps them alive and
  // unchanged for as long as the view is used.
  static SlotView borrowed(const std::uint8_t* address, std::size_t size);
  // Keeps the owner of borrowed bytes alive for as long as the view lives (a copy of a database
  // file that a later open may replace while a window still reads the old one).
  void keepAlive(std::shared_ptr<const void> owner) { owner_ = std::move(owner); }
  ~SlotView();
  SlotView(SlotView&& other) noexcept;
  SlotView& operator=(SlotView&& other) noexcept;
  SlotView(const SlotView&) = delete;
  SlotView& operator=(const SlotView&) = delete;

  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  void release();

  std::vector<std::uint8_t> buffer_;
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
  std::shared_ptr<const void> owner_;
};

}  // namespace ovalbook
