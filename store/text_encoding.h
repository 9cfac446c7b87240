#pragma once

namespace ovalbook {

// How a database's text fields are encoded, as header byte 1240 records it: single-byte
// Windows-1252 (0: every file written before the byte was used, and files from elsewhere), or
// UTF-8 (1), which new databases use so that names such as "Tāne Ngāta" keep every letter.
// A field's width is counted in bytes either way.
enum class TextEncoding { Windows1252, Utf8 };

}  // namespace ovalbook
