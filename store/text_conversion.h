#pragma once

#include <string>
#include <string_view>

namespace ovalbook {

// The program's text is single-byte Windows-1252, as databases store it; file names are the
// file system's UTF-8. Where one meets the other (a file named in a message, a message printed
// to a terminal), these convert between them.

// UTF-8 to Windows-1252: a character the code page lacks becomes "?", and bytes that are not
// UTF-8 at all (a name written in some older encoding) are kept as they are.
std::string singleByteFromUtf8(std::string_view utf8);
// Windows-1252 to UTF-8.
std::string utf8FromSingleByte(std::string_view text);

}  // namespace ovalbook
