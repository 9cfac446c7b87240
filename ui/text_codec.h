#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "store/text_encoding.h"

namespace ovalbook {

// The one place where stored text meets the toolkit's Unicode strings, read and written by the
// database's encoding.
//
// Windows-1252: one character a byte; characters the code page cannot hold become '?', one
// byte each, so a field's length in characters is its length in bytes.
// UTF-8: well-formed UTF-8 is read as it is, and a stray byte that is not (a name written by an
// older program into a converted file) is read as Windows-1252, so no letter is lost; typed
// text is written as UTF-8.
QString decodeText(std::string_view stored, TextEncoding encoding);
std::string encodeText(const QString& text, TextEncoding encoding);

}  // namespace ovalbook
