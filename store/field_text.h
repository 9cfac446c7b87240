#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "store/message.h"
#include "store/text_encoding.h"

namespace ovalbook {

// A text field's width is counted in bytes, whatever the database's encoding: one byte a
// character in Windows-1252, one to four in UTF-8. These say how much of a field a text takes
// and cut a text to its field without ever splitting a character.

// The bytes a text typed as UTF-8 takes once stored in a field of a database of this encoding
// (a character Windows-1252 lacks counts as the one byte it would take once replaced; bytes
// that are not UTF-8 count one each, as they are kept).
std::size_t storedLength(std::string_view utf8, TextEncoding encoding);

// Whether a text typed as UTF-8 fits a field `width` bytes wide.
bool fitsField(std::string_view utf8, int width, TextEncoding encoding);

// The bytes left in a field of `width` once the typed text is in it; negative when it is over.
int roomLeftInField(std::string_view utf8, int width, TextEncoding encoding);

// Stored text (the database's own bytes) cut to a field `width` bytes wide. Windows-1252: the
// first `width` bytes. UTF-8: the longest start of whole characters that fits, so a character
// that would straddle the end is left out entirely (a stray byte that is not UTF-8 counts as a
// character of its own).
std::string cutToField(std::string_view stored, int width, TextEncoding encoding);

// A text typed as UTF-8 cut to the longest start of whole characters whose stored form fits a
// field `width` bytes wide; still UTF-8.
std::string cutTypedToField(std::string_view utf8, int width, TextEncoding encoding);

// The first character of a stored text (its first byte in Windows-1252, its first whole
// character in UTF-8), or "" for an empty text.
std::string firstCharacter(std::string_view stored, TextEncoding encoding);

// The list editor shows its entries as columns in a fixed-pitch font: a field padded to its
// width in bytes, then the next. In UTF-8 a letter of two bytes or more takes one column (an
// East Asian wide one two), so the columns are counted as the font shows them; in Windows-1252
// a column is a byte, as ever.

// The columns a stored text takes.
std::size_t shownColumns(std::string_view stored, TextEncoding encoding);
// A text padded to its field in bytes (as fitText pads it), with as many more blanks as it has
// bytes beyond its columns, so that it takes the field's width in columns. Unchanged in
// Windows-1252.
std::string alignedInColumns(std::string_view padded, TextEncoding encoding);
// The part of an entry from column `position` on, `width` columns wide: whole characters,
// those that start inside it; "" when the entry ends before it.
std::string entryColumn(std::string_view entry, std::size_t position, std::size_t width,
                        TextEncoding encoding);

// The refusal of a stored text too long for its field of `width` bytes, named by `label`
// ("The Referee"); nothing when it fits. Nothing is cut: the user decides what to leave out.
std::optional<Message> fieldOverflow(std::string_view stored, int width, std::string_view label,
                                     TextEncoding encoding);

}  // namespace ovalbook
