/*
 * Measures and cuts text for fields whose width is counted in bytes, without splitting a
 * character. Two kinds of text come in: typed text, which is UTF-8 whatever the database holds,
 * and stored text, which is already in the database's encoding. Each walk over UTF-8 steps by
 * characterLength, and both cutting functions share wholeCharactersWithin. Column functions count
 * what the font shows instead of bytes. The functions keep no state and only return new values.
 */
#include "store/field_text.h"

#include <algorithm>

#include "store/text_conversion.h"

namespace ovalbook {

namespace {

// The length in bytes of the character that starts at `at`: a stray byte is one of its own.
std::size_t characterLength(std::string_view utf8, std::size_t at) {
  const auto decoded = utf8CharacterAt(utf8, at);
  // The fallback of 1 also keeps the loops that step by this length moving past a stray byte.
  return decoded ? decoded->second : 1;
}

// The bytes one character of a UTF-8 text takes once stored.
std::size_t storedCharacterLength(std::size_t utf8Length, TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? utf8Length : 1;
}

// The length of the longest start of whole characters of a UTF-8 text whose stored form is at
// most `width` bytes.
std::size_t wholeCharactersWithin(std::string_view utf8, int width, TextEncoding encoding) {
  // A negative width becomes 0 here; cast directly to an unsigned type it would turn into a huge
  // room.
  const std::size_t room = static_cast<std::size_t>(std::max(width, 0));
  std::size_t at = 0;
  std::size_t used = 0;
  while (at < utf8.size()) {
    const std::size_t length = characterLength(utf8, at);
    used += storedCharacterLength(length, encoding);
    // The test comes before the step, so the character that overflows is left out whole. With "éé"
    // and width 3, UTF-8 uses 2, then 4, and returns 2 bytes; Windows-1252 uses 1, then 2, and
    // returns all 4 typed bytes.
    if (used > room) break;
    at += length;
  }
  return at;
}

// The columns of the character at `at` of a UTF-8 text (a stray byte takes one).
std::size_t columnsAt(std::string_view utf8, std::size_t at) {
  const auto decoded = utf8CharacterAt(utf8, at);
  return decoded ? static_cast<std::size_t>(characterColumns(decoded->first)) : 1;
}

}  // namespace

std::size_t shownColumns(std::string_view stored, TextEncoding encoding) {
  if (encoding == TextEncoding::Windows1252) return stored.size();
  std::size_t columns = 0;
  for (std::size_t at = 0; at < stored.size(); at += characterLength(stored, at))
    columns += columnsAt(stored, at);
  return columns;
}

std::string alignedInColumns(std::string_view padded, TextEncoding encoding) {
  std::string aligned(padded);
  const std::size_t columns = shownColumns(padded, encoding);
  // "é" padded to 10 bytes shows 9 columns, so one blank is added: 11 bytes, 10 columns. The
  // comparison also keeps the unsigned subtraction from wrapping.
  if (columns < padded.size()) aligned.append(padded.size() - columns, ' ');
  return aligned;
}

std::string entryColumn(std::string_view entry, std::size_t position, std::size_t width,
                        TextEncoding encoding) {
  // The check on position matters because substr throws when it starts beyond the end.
  if (encoding == TextEncoding::Windows1252)
    return position < entry.size() ? std::string(entry.substr(position, width)) : std::string();
  std::size_t column = 0;
  // The entry's size doubles as "not found yet", since the loop never reaches it. If the entry
  // ends before position, both ends stay there and the result is empty.
  std::size_t begin = entry.size();
  std::size_t end = entry.size();
  for (std::size_t at = 0; at < entry.size(); at += characterLength(entry, at)) {
    // A wide character that begins before position is skipped, while one that begins in the last
    // column is taken whole. For "éab", position 1 and width 1, begin is byte 2, end is byte 3,
    // and the result is "a".
    if (column >= position && begin == entry.size()) begin = at;
    if (column >= position + width) {
      end = at;
      break;
    }
    column += columnsAt(entry, at);
  }
  return std::string(entry.substr(begin, end - begin));
}

std::size_t storedLength(std::string_view utf8, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return utf8.size();
  std::size_t characters = 0;
  for (std::size_t at = 0; at < utf8.size(); at += characterLength(utf8, at)) ++characters;
  return characters;
}

bool fitsField(std::string_view utf8, int width, TextEncoding encoding) {
  return roomLeftInField(utf8, width, encoding) >= 0;
}

int roomLeftInField(std::string_view utf8, int width, TextEncoding encoding) {
  // The length is made signed before subtracting, so a text that is too long gives a negative
  // number that fitsField can test.
  return width - static_cast<int>(storedLength(utf8, encoding));
}

std::string cutToField(std::string_view stored, int width, TextEncoding encoding) {
  const std::size_t room = static_cast<std::size_t>(std::max(width, 0));
  // Stored Windows-1252 bytes must not go through the UTF-8 walk, which could take two of them for
  // one character.
  if (encoding == TextEncoding::Windows1252) return std::string(stored.substr(0, room));
  return std::string(stored.substr(0, wholeCharactersWithin(stored, width, encoding)));
}

std::string cutTypedToField(std::string_view utf8, int width, TextEncoding encoding) {
  // The result can hold more bytes than width when the database is Windows-1252, because it is
  // still UTF-8 and only its stored form has to fit.
  return std::string(utf8.substr(0, wholeCharactersWithin(utf8, width, encoding)));
}

std::string firstCharacter(std::string_view stored, TextEncoding encoding) {
  if (stored.empty()) return {};
  const std::size_t length = encoding == TextEncoding::Utf8 ? characterLength(stored, 0) : 1;
  return std::string(stored.substr(0, length));
}

std::optional<Message> fieldOverflow(std::string_view stored, int width, std::string_view label,
                                     TextEncoding encoding) {
  // The text is already in stored form, so its size in bytes is compared directly, unlike in
  // fitsField.
  if (static_cast<int>(stored.size()) <= width) return std::nullopt;
  const std::string unit = encoding == TextEncoding::Utf8 ? " bytes" : " characters";
  std::string text = std::string(label) + " is too long: it takes " +
                     std::to_string(stored.size()) + unit + ", and its field holds " +
                     std::to_string(width) + ".";
  if (encoding == TextEncoding::Utf8)
    text += " A letter with an accent or from another alphabet takes two bytes or more.";
  return warningMessage(std::move(text));
}

}  // namespace ovalbook
