/*
 * Turns text between UTF-8, which callers here work in, and the bytes of a UTF-8 or Windows-1252
 * source. Reading has no failure result: a byte that does not decode as UTF-8 is taken as a
 * Windows-1252 character. Storing can fail, so storableText first asks unstorableCharacters what
 * would be lost and converts only when nothing would be.
 */
#include "store/outside_text.h"

#include <algorithm>

#include "store/text_conversion.h"

namespace ovalbook {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The converter gives "?" for a character the code page lacks, so a "?" result means missing
// unless the character was a question mark itself.
bool inCodePage(char32_t c) {
  std::string one;
  appendUtf8(one, c);
  return singleByteFromUtf8(one) != "?" || c == U'?';
}

std::string characterList(const std::vector<char32_t>& characters) {
  std::string list;
  for (char32_t c : characters) {
    if (!list.empty()) list += " ";
    list += "\"";
    appendUtf8(list, c);
    list += "\"";
  }
  return list;
}

}  // namespace

bool isWellFormedUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const auto decoded = utf8CharacterAt(bytes, at);
    if (!decoded) return false;
    at += decoded->second;
  }
  return true;
}

OutsideText readOutsideText(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) {
    bytes.remove_prefix(kByteOrderMark.size());
    // A mark says UTF-8; a stray byte after it is still read rather than lost.
    return {
        isWellFormedUtf8(bytes) ? std::string(bytes) : utf8FromStored(bytes, TextEncoding::Utf8),
        TextEncoding::Utf8, true};
  }
  // Plain ASCII is well-formed UTF-8, so it is reported as Utf8; without a mark, one undecodable
  // byte makes the whole text read as Windows-1252.
  if (isWellFormedUtf8(bytes)) return {std::string(bytes), TextEncoding::Utf8, false};
  return {utf8FromSingleByte(bytes), TextEncoding::Windows1252, false};
}

std::vector<char32_t> unstorableCharacters(std::string_view utf8, TextEncoding encoding) {
  std::vector<char32_t> missing;
  if (encoding == TextEncoding::Utf8) return missing;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto decoded = utf8CharacterAt(utf8, at);
    if (!decoded) {
      ++at;  // not UTF-8: kept as the byte it is, which the code page holds
      continue;
    }
    at += decoded->second;
    const char32_t c = decoded->first;
    if (!inCodePage(c) && std::find(missing.begin(), missing.end(), c) == missing.end())
      missing.push_back(c);
  }
  return missing;
}

Result<std::string> storableText(std::string_view utf8, TextEncoding encoding,
                                 std::string_view what) {
  if (encoding == TextEncoding::Utf8) return std::string(utf8);
  const std::vector<char32_t> missing = unstorableCharacters(utf8, encoding);
  if (missing.empty()) return singleByteFromUtf8(utf8);
  return warningMessage(std::string(what) + " \"" + std::string(utf8) + "\" has " +
                        characterList(missing) +
                        ", which this database cannot store: it keeps its names in "
                        "Windows-1252. Convert it to UTF-8 (Settings) to keep every letter.");
}

std::string utf8FromStored(std::string_view stored, TextEncoding encoding) {
  if (encoding == TextEncoding::Windows1252) return utf8FromSingleByte(stored);
  if (isWellFormedUtf8(stored)) return std::string(stored);
  std::string out;
  out.reserve(stored.size());
  // Good sequences are copied whole and a stray byte is converted alone, after which decoding
  // resumes at the next byte. In 41 E9 42 the E9 starts no valid sequence, so it becomes é while A
  // and B stay as they are.
  for (std::size_t at = 0; at < stored.size();) {
    const auto decoded = utf8CharacterAt(stored, at);
    const std::size_t length = decoded ? decoded->second : 1;
    out +=
        decoded ? std::string(stored.substr(at, length)) : utf8FromSingleByte(stored.substr(at, 1));
    at += length;
  }
  return out;
}

}  // namespace ovalbook
