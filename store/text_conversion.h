#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ovalbook {

// The program's text is single-byte Windows-1252, as databases store it; file names are the
// file system's UTF-8. Where one meets the other (a file named in a message, a message printed
// to a terminal), these convert between them.

// UTF-8 to Windows-1252: a character the code page lacks becomes "?", and bytes that are not
// UTF-8 at all (a name written in some older encoding) are kept as they are.
std::string singleByteFromUtf8(std::string_view utf8);
// Windows-1252 to UTF-8.
std::string utf8FromSingleByte(std::string_view text);

// The character that starts at `at` of a UTF-8 text and its length in bytes, or nothing when the
// bytes there are not well-formed UTF-8 (overlong forms, surrogates and values past Unicode
// included).
std::optional<std::pair<char32_t, std::size_t>> utf8CharacterAt(std::string_view s, std::size_t at);
// The character's UTF-8 bytes at the end of out.
void appendUtf8(std::string& out, char32_t c);
// The columns a character takes in a fixed-pitch font or on a terminal: two for the East Asian
// wide and full-width ones (and the pictographs shown so), none for combining marks and
// zero-width spaces, one for any other. The reports' columns and the list editor's entries
// both count by it, so a name lines up alike in each.
int characterColumns(char32_t c);

}  // namespace ovalbook
