#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/result.h"
#include "store/text_encoding.h"

namespace ovalbook {

// Text that comes from outside the database (a CSV file, the name dictionary, an HTML header
// file, a command-line argument), read by its own encoding: a byte-order mark says UTF-8;
// without one, text that is well-formed UTF-8 is read as UTF-8 and anything else as
// Windows-1252, which every older file of this kind is written in.
struct OutsideText {
  std::string utf8;                            // the text as UTF-8, without the byte-order mark
  TextEncoding encoding = TextEncoding::Utf8;  // what the bytes were read as
  bool byteOrderMark = false;
};
OutsideText readOutsideText(std::string_view bytes);

// Whether the bytes are well-formed UTF-8 from start to end (an empty text is).
bool isWellFormedUtf8(std::string_view bytes);

// The characters of a UTF-8 text that a database of this encoding cannot hold, each once, in
// the order they first appear: none for UTF-8, and for Windows-1252 those outside its code page.
std::vector<char32_t> unstorableCharacters(std::string_view utf8, TextEncoding encoding);

// A UTF-8 text as a database of this encoding stores it. Fails, naming the characters and the
// text, when a Windows-1252 database cannot hold one of them: a name is never stored with "?"
// in place of a letter. `what` names the text in the message ("The player's last name").
Result<std::string> storableText(std::string_view utf8, TextEncoding encoding,
                                 std::string_view what);

// A stored text as UTF-8, read by the database's encoding (bytes of a UTF-8 database that are
// not well-formed UTF-8 are read as Windows-1252, so none is lost).
std::string utf8FromStored(std::string_view stored, TextEncoding encoding);

}  // namespace ovalbook
