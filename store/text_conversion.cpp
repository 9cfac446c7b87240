/*
 * Converts text between Windows-1252 and UTF-8 one character at a time, with the code point as the
 * form between the two. Towards single bytes, utf8CharacterAt decodes each position and byteOf
 * finds its byte; towards UTF-8, characterOf gives the code point and appendUtf8 writes it. Both
 * directions use kHighControls, so bytes 0x80 to 0x9F survive a round trip.
 */
#include "store/text_conversion.h"

#include <array>
#include <cstdint>
#include <optional>

namespace ovalbook {

namespace {

// Characters 0x80 to 0x9F of Windows-1252. The five bytes the code page leaves unassigned
// stand for the control characters of the same number, as the desktop's converter reads them.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t characterOf(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : byte;
}

std::optional<unsigned char> byteOf(char32_t c) {
  // Here the code page and Unicode share their numbers. Code points 0x80 to 0x9F go on to the
  // table, where only the five unassigned ones match: 0x81 gives byte 0x81, 0x80 gives nothing.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == c) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

}  // namespace

std::string singleByteFromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto decoded = utf8CharacterAt(utf8, at);
    if (!decoded) {
      // Steps over one byte only, so that a good character right after a bad byte is still
      // decoded.
      out += utf8[at++];
      continue;
    }
    const auto byte = byteOf(decoded->first);
    out += byte ? static_cast<char>(*byte) : '?';
    at += decoded->second;
  }
  return out;
}

std::string utf8FromSingleByte(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char byte : text) appendUtf8(out, characterOf(static_cast<unsigned char>(byte)));
  return out;
}

std::optional<std::pair<char32_t, std::size_t>> utf8CharacterAt(std::string_view s,
                                                                std::size_t at) {
  // Reads s[at] unchecked: the caller keeps at below s.size().
  const auto lead = static_cast<unsigned char>(s[at]);
  // Continuation bytes (0x80 to 0xBF) get length 0, as do 0xC0 and 0xC1, which could only start
  // overlong forms.
  std::size_t length = lead < 0x80                    ? 1
                       : lead >= 0xC2 && lead <= 0xDF ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
  if (length == 0 || at + length > s.size()) return std::nullopt;
  // The mask keeps the lead byte's payload bits: 0x1F, 0x0F and 0x07 for lengths 2, 3 and 4. For
  // C3 A9, 0xC3 leaves 3, and (3 << 6) | 0x29 is 0xE9.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(s[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not UTF-8.
  constexpr std::array<char32_t, 5> kShortest = {0, 0, 0x80, 0x800, 0x10000};
  // E0 80 80 decodes to 0, below the 0x800 that three bytes must reach, and is refused.
  if (c < kShortest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
  return std::pair{c, length};
}

int characterColumns(char32_t c) {
  if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F)) return 0;
  const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
                    (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
                    (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
                    (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                    (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                    (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
                    (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
  return wide ? 2 : 1;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace ovalbook
