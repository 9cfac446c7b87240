// Folding letter case and accents for filters and type-ahead.

#include "store/text_fold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/text_conversion.h"

namespace ovalbook {
namespace {

struct FoldCase {
  const char* utf8;    // the text, written here in UTF-8
  const char* folded;  // what both encodings fold it to
};

// Each case is folded as UTF-8 and, where Windows-1252 holds it, as the databases store it.
TEST(TextFold, FoldsCaseAndAccentsAlikeInBothEncodings) {
  const FoldCase cases[] = {
      {"M\u00fcller", "muller"},
      {"\u00d3 Briain", "o briain"},
      {"\u00c5STR\u00d6M", "astrom"},
      {"Stra\u00dfe", "strasse"},
      {"\u00c6sir \u00e6", "aesir ae"},
      {"\u0152uvre \u0153", "oeuvre oe"},
      {"\u00de\u00f3r", "thor"},
      {"\u0160ar\u017eek \u0178", "sarzek y"},  // letters of Windows-1252's 0x80 to 0x9F
      {"O\u2019Brien", "o'brien"},
      {"Fa\u00e7ade na\u00efve \u00d8ster \u00f1", "facade naive oster n"},
      {"12 \u00d7 3", "12 \u00d7 3"},  // signs are no letters
      {"", ""},
  };
  for (const FoldCase& c : cases) {
    EXPECT_EQ(foldText(c.utf8, TextEncoding::Utf8), c.folded) << c.utf8;
    const std::string stored = singleByteFromUtf8(c.utf8);
    ASSERT_EQ(utf8FromSingleByte(stored), c.utf8) << "not a Windows-1252 text: " << c.utf8;
    EXPECT_EQ(foldText(stored), c.folded) << c.utf8;
  }
}

// Names that UTF-8 databases bring: Latin Extended-A has no Windows-1252 byte.
TEST(TextFold, FoldsLatinExtendedAFromUtf8) {
  const FoldCase cases[] = {
      {"\u0100\u0101 \u014c\u014d \u0141\u0142", "aa oo ll"},
      {"Wa\u0142\u0119sa", "walesa"},
      {"D\u017eeko \u010cop", "dzeko cop"},
      {"\u0130stanbul \u0131", "istanbul i"},
      {"\u0132ssel", "ijssel"},
      {"\u0150r\u0151s", "oros"},
      {"\u017bu\u017c\u0119l", "zuzel"},
      {"\u0391\u03b8\u03ae\u03bd\u03b1", "\u0391\u03b8\u03ae\u03bd\u03b1"},  // kept as it is
  };
  for (const FoldCase& c : cases)
    EXPECT_EQ(foldText(c.utf8, TextEncoding::Utf8), c.folded) << c.utf8;
}

TEST(TextFold, StrayBytesInUtf8AreReadAsWindows1252) {
  EXPECT_EQ(foldText("M\xfcller \xc3", TextEncoding::Utf8), "muller a");
  EXPECT_EQ(foldText("\xe9t\xe9 \xc3\xa9", TextEncoding::Utf8), "ete e");
}

TEST(TextFold, HoldsFoldedIgnoresCaseAndAccents) {
  const std::string mueller = singleByteFromUtf8("M\u00fcller, J\u00fcrgen");
  EXPECT_TRUE(holdsFolded(mueller, "mull"));
  EXPECT_TRUE(holdsFolded(mueller, "JURG"));
  EXPECT_TRUE(holdsFolded(mueller, singleByteFromUtf8("M\u00dcLL")));
  EXPECT_TRUE(holdsFolded(mueller, ""));
  EXPECT_FALSE(holdsFolded(mueller, "mueller"));
  EXPECT_TRUE(holdsFolded("Wa\u0142\u0119sa", "WALE", TextEncoding::Utf8));
}

TEST(TextFold, FindTypedPrefersTheNameStartThenAnyWord) {
  const std::vector<std::string> names = {
      "",
      "Adams, Bill",
      singleByteFromUtf8("\u00c5str\u00f6m, Lars"),
      singleByteFromUtf8("\u00d3 Briain, Se\u00e1n"),
      "Owen, Jones",
      "Jones, Tom",
      "O'Brien, Pat",
  };
  struct Typed {
    const char* typed;
    int current;
    int found;
  };
  const Typed cases[] = {
      {"o", -1, 3},                     // the accented name first, as the list orders it
      {"o", 3, 4},                      // typed again: the next name that starts so
      {"o", 6, 3},                      // past the last, round to the first
      {"oo", 3, 4},                     // one letter held down steps on as well
      {"o'b", -1, 6},  {"ob", -1, -1},  // neither "Ó Briain" nor "O'Brien" starts so
      {"o b", 0, 3},   {"ast", 0, 2},
      {"jo", 0, 5},     // a name that starts so comes before "Owen, Jones"
      {"bri", 0, 3},    // a word of the name
      {"brien", 0, 6},  // after an apostrophe
      {"se", 0, 3},     // the first name, accented
      {"lars", 4, 2},   // from the current entry round
      {"zz", 0, -1},   {"", 0, -1},
  };
  for (const Typed& t : cases)
    EXPECT_EQ(findTyped(names, t.typed, t.current), t.found)
        << "\"" << t.typed << "\" from " << t.current;
  EXPECT_EQ(findTyped({}, "a", 0), -1);
}

}  // namespace
}  // namespace ovalbook
