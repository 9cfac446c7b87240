// The header as the file holds it: what an open brings up to date in an older file's header,
// and the yes/no settings stored as the values the file has always held for them.

#include "store/database_codec.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "store/header_record.h"

namespace ovalbook {
namespace {

// A header with every HTML setting an upgrade may touch set to something of its own.
HeaderRecord customisedHeader(const std::string& version, const std::string& font) {
  HeaderRecord h = HeaderRecord::newDatabaseValues(true, "2.3");
  h.setFormatVersion(version);
  // Byte by byte, so that a font of zero bytes, as a file that never set one holds, can be made.
  for (std::size_t i = 0; i < 14; ++i)
    h.setByteAt(1225 + static_cast<int>(i), i < font.size() ? font[i] : ' ');
  h.setHtmlTableBack1Colour(0x111111);
  h.setHtmlHeadingTextColour(0x222222);
  h.setHtmlNormalTextColour(0x333333);
  h.setHtmlTableBack2Colour(0x444444);
  h.setHtmlTableBack3Colour(0x555555);
  h.setHtmlLinkColour(0x666666);
  h.setDatabaseTitle("Kept as it was");
  return h;
}

TEST(HeaderUpgrade, OlderFilesGetTheColourDefaultsAndEveryFileANamedFontAndThisVersion) {
  struct Case {
    std::string version;
    std::string font;
    bool oldColourDefaults;
    std::string fontAfter;
    std::string fontAfterFontRuleAlone;
  };
  const std::string zeros(4, '\0');
  const Case cases[] = {
      {"2.3 ", "Verdana", false, "Verdana", "Verdana"},
      {"2.0 ", "Verdana", false, "Verdana", "Verdana"},
      {"1.99", "Verdana", true, "Arial", "Verdana"},
      {"1.5 ", "Tahoma", true, "Arial", "Tahoma"},
      {zeros, "Tahoma", true, "Arial", "Tahoma"},  // no version at all counts as 0
      {"2.3 ", "", false, "Arial", "Arial"},       // blank
      {"2.3 ", std::string(14, '\0'), false, "Arial", "Arial"},
      {"2.3 ", "9pt", false, "Arial", "Arial"},    // a digit
      {"2.3 ", "@font", false, "Arial", "Arial"},  // the last code below the letter A
      {"2.3 ", "Arial Black", false, "Arial Black", "Arial Black"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("version \"" + c.version + "\", font \"" + c.font + "\"");
    HeaderRecord h = customisedHeader(c.version, c.font);
    HeaderRecord expected = customisedHeader("2.3 ", c.fontAfter);
    if (c.oldColourDefaults) {
      expected.setHtmlTableBack1Colour(0x0080FF);
      expected.setHtmlHeadingTextColour(0xFFFFFF);
      expected.setHtmlNormalTextColour(0x000000);
      expected.setHtmlTableBack2Colour(0xD0D0D0);
      expected.setHtmlTableBack3Colour(0xE0E0E0);
    }
    upgradeOpenedHeader(h);
    EXPECT_EQ(h, expected);  // every other byte as it was

    HeaderRecord fontOnly = customisedHeader(c.version, c.font);
    upgradeFontAndVersion(fontOnly);
    EXPECT_EQ(fontOnly, customisedHeader("2.3 ", c.fontAfterFontRuleAlone))
        << "no colour defaults without a file";
  }
}

// Each yes/no setting writes the value the file holds for it and reads any nonzero value, as a
// file from elsewhere may hold, as yes.
TEST(HeaderFlags, StoreTheFilesValuesAndReadAnyNonzeroAsYes) {
  struct Flag {
    const char* name;
    int offset;
    bool wide;  // int16; otherwise one byte
    int storedYes;
    bool (HeaderRecord::*get)() const;
    void (HeaderRecord::*set)(bool);
  };
  const Flag flags[] = {
      {"include history", HeaderRecord::kStatsIncludeHistoryOffset, true, 1,
       &HeaderRecord::statsIncludeHistory, &HeaderRecord::setStatsIncludeHistory},
      {"two-year seasons", HeaderRecord::kTwoYearSeasonsOffset, true, -1,
       &HeaderRecord::twoYearSeasons, &HeaderRecord::setTwoYearSeasons},
      {"separate goals", HeaderRecord::kSeparateGoalsOffset, true, -1, &HeaderRecord::separateGoals,
       &HeaderRecord::setSeparateGoals},
      {"large charts", HeaderRecord::kHtmlLargeChartsOffset, false, 1,
       &HeaderRecord::htmlLargeCharts, &HeaderRecord::setHtmlLargeCharts},
  };
  for (const Flag& f : flags) {
    SCOPED_TRACE(f.name);
    HeaderRecord h;
    auto stored = [&] { return f.wide ? int{h.int16At(f.offset)} : int{h.byteAt(f.offset)}; };
    (h.*f.set)(true);
    EXPECT_EQ(stored(), f.storedYes);
    EXPECT_TRUE((h.*f.get)());
    (h.*f.set)(false);
    EXPECT_EQ(stored(), 0);
    EXPECT_FALSE((h.*f.get)());
    EXPECT_EQ(h, HeaderRecord()) << "only the setting's own bytes are written";

    for (int foreign : {1, -1, 7, 255}) {
      if (f.wide)
        h.setInt16At(f.offset, foreign);
      else
        h.setByteAt(f.offset, foreign & 0xFF);
      EXPECT_TRUE((h.*f.get)()) << foreign;
    }
  }
}

}  // namespace
}  // namespace ovalbook
