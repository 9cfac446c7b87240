/*
 * Checks conversion between UTF-8 and the single-byte code page: chosen strings one way, then all
 * 256 byte values to UTF-8 and back.
 */
#include "store/text_conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace ovalbook {
namespace {

TEST(TextConversion, Utf8ToTheSingleByteCodePage) {
  const struct {
    const char* name;
    std::string utf8;
    // A character outside the code page becomes one question mark whatever its length: two-byte C4
    // 80 and four-byte F0 9F 8F 89 give "? ?".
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
  // Pins three exact results, since the round trip below would also pass if both directions shared
  // the same wrong mapping.
  EXPECT_EQ(utf8FromSingleByte("\x80\x96\xFC"), "\xE2\x82\xAC\xE2\x80\x93\xC3\xBC");
  EXPECT_EQ(singleByteFromUtf8(utf8), all);
}

}  // namespace
}  // namespace ovalbook
