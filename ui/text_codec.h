#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace ovalbook {

// The one place where stored single-byte text (Windows-1252) meets the toolkit's Unicode
// strings. Characters that Windows-1252 cannot hold become '?', one byte each, so a field's
// length in characters is its length in bytes.
QString decodeText(std::string_view stored);
std::string encodeText(const QString& text);

}  // namespace ovalbook
