#pragma once

#include <span>
#include <string>
#include <string_view>

#include "report/report_cell.h"
#include "store/text_encoding.h"

namespace ovalbook {

// The fixed-width text layout of the reports counts columns on a terminal's grid. A
// Windows-1252 text takes a column a byte. A UTF-8 text takes one a character, two for an East
// Asian wide character and none for a combining mark, so that columns line up under accented
// and Japanese names alike; a text is never cut inside a character.

// The columns a text takes.
int textColumns(std::string_view text, TextEncoding encoding);

// The longest start of the text that takes at most `columns` columns.
std::string_view leadingColumns(std::string_view text, int columns, TextEncoding encoding);

// The part of a line from the 1-based column `start` that takes `length` columns: the characters
// that begin there. Columns outside the line contribute nothing.
std::string_view columnPiece(std::string_view line, int start, int length, TextEncoding encoding);

// Exactly `columns` columns: cut, then blank-padded (a wide character that would straddle the
// end is left out and its column blank).
std::string cutToColumns(std::string_view text, int columns, TextEncoding encoding);

// As fitText (store/formatting.h) in columns: exactly `width` columns, and a text reading "0"
// after leading blanks becomes " -".
std::string fitColumn(std::string_view text, int width, TextEncoding encoding);

// One cell as the text line shows it, blanks around it included.
void appendCellText(std::string& line, const ReportCell& cell, TextEncoding encoding);

// A row's text line: its cells laid out one after the other.
std::string rowText(std::span<const ReportCell> cells, TextEncoding encoding);

}  // namespace ovalbook
