#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace ovalbook {

// The field getters an owned record and a view of one share: numbers little-endian and
// fixed-width text, at offsets from the record's first byte (Derived::data()).
template <typename Derived>
class FieldReader {
 public:
  std::int16_t int16At(int offset) const {
    const std::uint8_t* b = first();
    return static_cast<std::int16_t>(b[offset] | (b[offset + 1] << 8));
  }
  std::int32_t int32At(int offset) const {
    const std::uint8_t* b = first();
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | b[offset + i];
    return static_cast<std::int32_t>(v);
  }
  float floatAt(int offset) const {
    auto bits = static_cast<std::uint32_t>(int32At(offset));
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  std::uint8_t byteAt(int offset) const { return first()[offset]; }
  // The whole fixed-width field, padding included. A field that was never written holds zero
  // bytes, and older writers end a shorter text with one: the text ends at the first zero byte
  // and the rest reads as blanks, so no zero byte reaches a list, a report or a file.
  std::string textAt(int offset, int width) const {
    const char* begin = reinterpret_cast<const char*>(first() + offset);
    const auto size = static_cast<std::size_t>(width);
    const void* zero = std::memchr(begin, 0, size);
    if (!zero) return std::string(begin, size);
    std::string text(begin, static_cast<const char*>(zero));
    text.resize(size, ' ');
    return text;
  }
  // The field as stored, without a copy: up to its first zero byte, with the blanks it was
  // padded with. For the long reports that read a name of every player and cut or trim it.
  std::string_view storedTextAt(int offset, int width) const {
    const char* begin = reinterpret_cast<const char*>(first() + offset);
    const auto size = static_cast<std::size_t>(width);
    const void* zero = std::memchr(begin, 0, size);
    return std::string_view(begin, zero ? static_cast<const char*>(zero) - begin : size);
  }
  // Whether a text field was never written (its first byte is zero), which a few lists show
  // differently from a field cleared to blanks.
  bool neverWrittenAt(int offset) const { return first()[offset] == 0; }

  bool operator==(const FieldReader&) const = default;

 private:
  const std::uint8_t* first() const { return static_cast<const Derived&>(*this).data(); }
};

// A fixed-length record kept as the exact bytes it has on disk. Fields are read and written at
// their offsets, little-endian, so a record read and written back keeps every byte, reserved
// ones included, and nothing depends on how the compiler lays out a struct.
template <int Length>
class RecordBytes : public FieldReader<RecordBytes<Length>> {
 public:
  static constexpr int kLength = Length;

  RecordBytes() { bytes_.fill(0); }
  explicit RecordBytes(std::span<const std::uint8_t> raw) {
    bytes_.fill(0);
    std::memcpy(bytes_.data(), raw.data(), std::min<std::size_t>(raw.size(), Length));
  }

  const std::array<std::uint8_t, Length>& bytes() const { return bytes_; }
  const std::uint8_t* data() const { return bytes_.data(); }
  std::span<const std::uint8_t> span() const { return {bytes_.data(), bytes_.size()}; }
  bool operator==(const RecordBytes&) const = default;

  void setInt16At(int offset, int value) {
    auto v = static_cast<std::uint16_t>(value);
    bytes_[offset] = static_cast<std::uint8_t>(v & 0xFF);
    bytes_[offset + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  void setInt32At(int offset, std::int64_t value) {
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
      bytes_[offset + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
  }
  void setFloatAt(int offset, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    setInt32At(offset, bits);
  }
  void setByteAt(int offset, int value) { bytes_[offset] = static_cast<std::uint8_t>(value); }

  // Stored left-justified, padded with spaces, cut to the width.
  void setTextAt(int offset, int width, std::string_view text) {
    auto n = std::min<std::size_t>(text.size(), width);
    std::memcpy(bytes_.data() + offset, text.data(), n);
    std::memset(bytes_.data() + offset + n, ' ', width - n);
  }
  void clearAt(int offset, int width) { std::memset(bytes_.data() + offset, 0, width); }

 private:
  std::array<std::uint8_t, Length> bytes_;
};

// A record's bytes read in place from a whole-table read, for the getters of its table. The
// bytes belong to the read: a view lives no longer than it.
template <int Length>
class RecordView : public FieldReader<RecordView<Length>> {
 public:
  static constexpr int kLength = Length;

  explicit RecordView(const std::uint8_t* first) : first_(first) {}
  const std::uint8_t* data() const { return first_; }
  std::span<const std::uint8_t> span() const { return {first_, static_cast<std::size_t>(Length)}; }

 private:
  const std::uint8_t* first_;
};

}  // namespace ovalbook
