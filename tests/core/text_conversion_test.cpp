/*
 * Checks how text moves between UTF-8 and Windows-1252, first by the plain conversions and then by
 * the functions for outside files and stored database text. The plain conversion to single bytes
 * puts a question mark for what does not fit, while storableText refuses such text and names the
 * character. Expected values are written as byte escapes, so the encoding of the source file has
 * no part in the result.
 */
#include "store/text_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "store/outside_text.h"

namespace ovalbook {
namespace {

// A character beyond the code page gives one question mark, not one for each of its bytes. The
// last case joins a lone byte, an overlong form, a surrogate and a cut-off sequence.
TEST(TextConversion, Utf8ToTheSingleByteCodePage) {
  const struct {
    const char* name;
    std::string utf8;
    std::string singleByte;
  } cases[] = {
      {"plain", "Wanderers 2006.obd", "Wanderers 2006.obd"},
      {"Latin-1 letters", "M\xC3\xBCller Caf\xC3\xA9", "M\xFCller Caf\xE9"},
      {"the code page's own 0x80 to 0x9F", "\xE2\x82\xAC 5 \xE2\x80\x93 \xC5\x92",
       "\x80 5 \x96 \x8C"},
      {"beyond the code page", "\xC4\x80 \xF0\x9F\x8F\x89", "? ?"},
      {"not UTF-8: kept byte for byte", "M\xFCller \xC0\xAF \xED\xA0\x80 \xE2\x82",
       "M\xFCller \xC0\xAF \xED\xA0\x80 \xE2\x82"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(singleByteFromUtf8(c.utf8), c.singleByte);
  }
}

TEST(TextConversion, EveryByteGoesToUtf8AndBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = utf8FromSingleByte(all);
  // Fixed values are needed beside the round trip, which two conversions wrong in opposite ways
  // would also pass.
  EXPECT_EQ(utf8FromSingleByte("\x80\x96\xFC"), "\xE2\x82\xAC\xE2\x80\x93\xC3\xBC");
  EXPECT_EQ(singleByteFromUtf8(utf8), all);
}

// Plain ASCII and empty input are the same in both encodings and are reported as UTF-8. A
// byte-order mark is taken off the text but remembered in its own field.
TEST(OutsideText, EachFileIsReadByItsOwnEncoding) {
  const struct {
    const char* name;
    std::string bytes;
    std::string utf8;
    TextEncoding encoding;
    bool mark;
  } cases[] = {
      {"plain ASCII", "Smith,John", "Smith,John", TextEncoding::Utf8, false},
      {"UTF-8 with macrons", "T\xC4\x81ne Ng\xC4\x81ta", "T\xC4\x81ne Ng\xC4\x81ta",
       TextEncoding::Utf8, false},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFZo\xC3\xAB", "Zo\xC3\xAB", TextEncoding::Utf8,
       true},
      {"Windows-1252 accents", "Zo\xEB M\xFCller \x80", "Zo\xC3\xAB M\xC3\xBCller \xE2\x82\xAC",
       TextEncoding::Windows1252, false},
      {"empty", "", "", TextEncoding::Utf8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OutsideText read = readOutsideText(c.bytes);
    EXPECT_EQ(read.utf8, c.utf8);
    EXPECT_EQ(read.encoding, c.encoding);
    EXPECT_EQ(read.byteOrderMark, c.mark);
  }
}

TEST(OutsideText, AWindows1252DatabaseRefusesWhatItCannotHoldAndNamesIt) {
  const std::string name =
      "T\xC4\x81ne Ng\xC4\x81ta \xE1\x83\x92";  // macrons and a Georgian letter
  // The macron letter occurs twice in the name but is listed once, in order of first appearance.
  EXPECT_EQ(unstorableCharacters(name, TextEncoding::Windows1252),
            (std::vector<char32_t>{U'\u0101', U'\u10D2'}));
  EXPECT_TRUE(unstorableCharacters(name, TextEncoding::Utf8).empty());

  const Result<std::string> refused = storableText(name, TextEncoding::Windows1252, "The name");
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.failure().text.find("\"\xC4\x81\""), std::string::npos);
  // A question mark that was typed is storable, so refusal cannot be decided by looking for one in
  // the converted text.
  EXPECT_EQ(storableText("Zo\xC3\xAB?", TextEncoding::Windows1252, "The name").value(), "Zo\xEB?");
  EXPECT_EQ(storableText(name, TextEncoding::Utf8, "The name").value(), name);
}

// In the last case the pair C4 81 stays one letter and only the lone FC is converted, so the
// fallback works within the text rather than on the whole of it.
TEST(OutsideText, StoredBytesReadAsUtf8ByTheDatabasesEncoding) {
  EXPECT_EQ(utf8FromStored("M\xFCller", TextEncoding::Windows1252), "M\xC3\xBCller");
  EXPECT_EQ(utf8FromStored("Ng\xC4\x81ta", TextEncoding::Utf8), "Ng\xC4\x81ta");
  // A stray single byte in a UTF-8 database is still a letter, not lost.
  EXPECT_EQ(utf8FromStored("Ng\xC4\x81ta M\xFC", TextEncoding::Utf8), "Ng\xC4\x81ta M\xC3\xBC");
}

}  // namespace
}  // namespace ovalbook
