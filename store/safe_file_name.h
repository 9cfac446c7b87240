#pragma once

#include <string>
#include <string_view>

namespace ovalbook {

// A title made into a file name a save dialog can offer: the characters that folders, drives
// and the shell give a meaning to (/ \ : * ? " < > | and control characters) become blanks,
// runs of blanks become one, and the ends lose blanks and full stops (a leading full stop
// would hide the file, a trailing one is dropped on some desktops). Long titles are cut to a
// length every file system takes. "" when nothing is left. Text stays the stored single-byte
// text.
std::string safeFileName(std::string_view title);

}  // namespace ovalbook
