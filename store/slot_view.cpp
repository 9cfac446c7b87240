/*
 * Holds a run of read-only bytes that is buffered, mapped or borrowed, and hands it on by moving,
 * so that a mapping is released exactly once.
 */
#include "store/slot_view.h"

#include <sys/mman.h>

#include <utility>

namespace ovalbook {

// data_ and size_ are read from buffer_ after the move into it, which relies on buffer_ being
// declared first.
SlotView::SlotView(std::vector<std::uint8_t> buffer)
    : buffer_(std::move(buffer)), data_(buffer_.data()), size_(buffer_.size()) {}

SlotView SlotView::mapped(const std::uint8_t* address, std::size_t size) {
  SlotView view;
  view.data_ = address;
  view.size_ = size;
  view.mapped_ = true;
  return view;
}

SlotView SlotView::borrowed(const std::uint8_t* address, std::size_t size) {
  SlotView view;
  view.data_ = address;
  view.size_ = size;
  return view;
}

SlotView::~SlotView() {
  release();
}

// The members' defaults make this an empty view first, so the release in the assignment finds
// nothing to free.
SlotView::SlotView(SlotView&& other) noexcept {
  *this = std::move(other);
}

SlotView& SlotView::operator=(SlotView&& other) noexcept {
  if (this == &other) return *this;
  release();
  // A moved vector keeps its storage, so data_ stays valid for a buffered view too.
  buffer_ = std::move(other.buffer_);
  data_ = std::exchange(other.data_, nullptr);
  size_ = std::exchange(other.size_, 0);
  // Clearing the source's flag keeps its destructor from unmapping the bytes this view now holds.
  mapped_ = std::exchange(other.mapped_, false);
  owner_ = std::move(other.owner_);
  return *this;
}

void SlotView::release() {
  if (mapped_ && data_ != nullptr) ::munmap(const_cast<std::uint8_t*>(data_), size_);
  buffer_.clear();
  data_ = nullptr;
  size_ = 0;
  mapped_ = false;
  owner_.reset();
}

}  // namespace ovalbook
