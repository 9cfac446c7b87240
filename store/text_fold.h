#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/text_encoding.h"

namespace ovalbook {

// A text as a search compares it: letter case and accents gone, so that "mull" is found in
// "Müller" and "O" starts "Ó Briain". Latin letters become their plain lower-case letters (the
// Latin-1 Supplement and Latin Extended-A as well, which UTF-8 names bring: ā to a, ł to l),
// and letters written as two become two (ß to ss, æ to ae, œ to oe, þ to th); curly
// apostrophes become straight ones. Any other character is kept, written as UTF-8, so texts
// folded from either encoding compare alike. Bytes that are not well-formed UTF-8 in a UTF-8
// text are read as Windows-1252, as the program reads such names elsewhere.
std::string foldText(std::string_view text, TextEncoding encoding = TextEncoding::Windows1252);

// Whether text holds part, both folded as above. An empty part is in every text.
bool holdsFolded(std::string_view text, std::string_view part,
                 TextEncoding encoding = TextEncoding::Windows1252);

// The first of the names from `from` on (round to the start) that starts with the typed text,
// else the first with a word that starts so ("bri" finds "Ó Briain", "jo" finds "Smith, John"),
// both folded; -1 for none.
int findNameStarting(const std::vector<std::string>& names, std::string_view typed, int from,
                     TextEncoding encoding = TextEncoding::Windows1252);

// Type-ahead in a list of names: the entry the typed letters find, or -1. An entry whose start
// matches is found first, then one with a word that starts so ("bri" finds "Ó Briain", "jo"
// finds "Smith, John"); the search runs from current (wrapping round), and a letter typed
// again and again steps on to the next entry that starts with it. Both sides are folded.
int findTyped(const std::vector<std::string>& names, std::string_view typed, int current,
              TextEncoding encoding = TextEncoding::Windows1252);

}  // namespace ovalbook
