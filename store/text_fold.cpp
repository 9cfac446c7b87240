#include "store/text_fold.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <utility>

#include "store/text_conversion.h"

namespace ovalbook {

namespace {

// A run of code points that fold to the same plain letters.
struct FoldRun {
  char32_t first;
  char32_t last;
  const char* folded;  // nullptr: kept as it is
};

// The Latin-1 Supplement letters and Latin Extended-A, by runs of the same base letter.
constexpr FoldRun kRuns[] = {
    {0x00C0, 0x00C5, "a"},
    {0x00C6, 0x00C6, "ae"},
    {0x00C7, 0x00C7, "c"},
    {0x00C8, 0x00CB, "e"},
    {0x00CC, 0x00CF, "i"},
    {0x00D0, 0x00D0, "d"},
    {0x00D1, 0x00D1, "n"},
    {0x00D2, 0x00D6, "o"},
    {0x00D7, 0x00D7, nullptr},  // multiplication sign
    {0x00D8, 0x00D8, "o"},
    {0x00D9, 0x00DC, "u"},
    {0x00DD, 0x00DD, "y"},
    {0x00DE, 0x00DE, "th"},
    {0x00DF, 0x00DF, "ss"},
    {0x00E0, 0x00E5, "a"},
    {0x00E6, 0x00E6, "ae"},
    {0x00E7, 0x00E7, "c"},
    {0x00E8, 0x00EB, "e"},
    {0x00EC, 0x00EF, "i"},
    {0x00F0, 0x00F0, "d"},
    {0x00F1, 0x00F1, "n"},
    {0x00F2, 0x00F6, "o"},
    {0x00F7, 0x00F7, nullptr},  // division sign
    {0x00F8, 0x00F8, "o"},
    {0x00F9, 0x00FC, "u"},
    {0x00FD, 0x00FD, "y"},
    {0x00FE, 0x00FE, "th"},
    {0x00FF, 0x00FF, "y"},
    {0x0100, 0x0105, "a"},
    {0x0106, 0x010D, "c"},
    {0x010E, 0x0111, "d"},
    {0x0112, 0x011B, "e"},
    {0x011C, 0x0123, "g"},
    {0x0124, 0x0127, "h"},
    {0x0128, 0x0131, "i"},
    {0x0132, 0x0133, "ij"},
    {0x0134, 0x0135, "j"},
    {0x0136, 0x0138, "k"},
    {0x0139, 0x0142, "l"},
    {0x0143, 0x014B, "n"},
    {0x014C, 0x0151, "o"},
    {0x0152, 0x0153, "oe"},
    {0x0154, 0x0159, "r"},
    {0x015A, 0x0161, "s"},
    {0x0162, 0x0167, "t"},
    {0x0168, 0x0173, "u"},
    {0x0174, 0x0175, "w"},
    {0x0176, 0x0178, "y"},
    {0x0179, 0x017E, "z"},
    {0x017F, 0x017F, "s"},
    // The f with a hook of Windows-1252, and its curly apostrophes.
    {0x0192, 0x0192, "f"},
    {0x2018, 0x2019, "'"},
};

const char* foldedLetters(char32_t c) {
  auto run = std::find_if(std::begin(kRuns), std::end(kRuns),
                          [c](const FoldRun& r) { return c >= r.first && c <= r.last; });
  return run == std::end(kRuns) ? nullptr : run->folded;
}

void appendFolded(std::string& out, char32_t c) {
  if (c >= 'A' && c <= 'Z') {
    out += static_cast<char>(c - 'A' + 'a');
  } else if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (const char* letters = foldedLetters(c)) {
    out += letters;
  } else {
    appendUtf8(out, c);
  }
}

std::string foldUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (const auto decoded = utf8CharacterAt(text, at)) {
      appendFolded(out, decoded->first);
      at += decoded->second;
      continue;
    }
    // A stray byte is a Windows-1252 character, as singleByteFromUtf8 keeps it.
    const std::string character = utf8FromSingleByte(text.substr(at, 1));
    appendFolded(out, utf8CharacterAt(character, 0)->first);
    ++at;
  }
  return out;
}

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Where a word of a folded name may start: its first character, and every letter or digit
// after a blank or a mark ("Smith, John", "O'Brien", "Smith-Jones").
bool startsWord(std::string_view folded, std::size_t at) {
  if (at == 0) return true;
  const auto before = static_cast<unsigned char>(folded[at - 1]);
  const bool wordByte =
      before >= 0x80 || (before >= 'a' && before <= 'z') || (before >= '0' && before <= '9');
  return !wordByte;
}

bool matchesAt(std::string_view folded, std::string_view wanted, bool anyWord) {
  if (!anyWord) return folded.starts_with(wanted);
  for (std::size_t at = folded.find(wanted); at != std::string_view::npos;
       at = folded.find(wanted, at + 1))
    if (startsWord(folded, at)) return true;
  return false;
}

// findNameStarting with the typed text folded already.
int findFolded(const std::vector<std::string>& names, const std::string& wanted, int from,
               TextEncoding encoding) {
  const int count = static_cast<int>(names.size());
  if (wanted.empty() || count == 0) return -1;
  const int start = std::clamp(from, 0, count) % count;
  std::vector<std::string> folded;
  folded.reserve(names.size());
  for (const std::string& name : names) folded.push_back(foldText(name, encoding));
  for (bool anyWord : {false, true}) {
    for (int k = 0; k < count; ++k) {
      const int i = (start + k) % count;
      if (matchesAt(folded[static_cast<std::size_t>(i)], wanted, anyWord)) return i;
    }
  }
  return -1;
}

}  // namespace

std::string foldText(std::string_view text, TextEncoding encoding) {
  if (isAscii(text)) {
    std::string out(text);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  }
  return foldUtf8(encoding == TextEncoding::Utf8 ? std::string(text) : utf8FromSingleByte(text));
}

bool holdsFolded(std::string_view text, std::string_view part, TextEncoding encoding) {
  if (part.empty()) return true;
  return foldText(text, encoding).find(foldText(part, encoding)) != std::string::npos;
}

int findNameStarting(const std::vector<std::string>& names, std::string_view typed, int from,
                     TextEncoding encoding) {
  return findFolded(names, foldText(typed, encoding), from, encoding);
}

int findTyped(const std::vector<std::string>& names, std::string_view typed, int current,
              TextEncoding encoding) {
  std::string wanted = foldText(typed, encoding);
  if (wanted.empty()) return -1;
  // The same letter typed again and again steps through the names it starts, as a new search
  // does from the entry after the current one.
  const bool sameLetter =
      static_cast<unsigned char>(wanted[0]) < 0x80 &&
      std::all_of(wanted.begin(), wanted.end(), [&](char c) { return c == wanted[0]; });
  if (sameLetter) wanted.resize(1);
  const int from = std::max(current, -1) + (sameLetter ? 1 : 0);
  return findFolded(names, wanted, std::max(from, 0), encoding);
}

}  // namespace ovalbook
