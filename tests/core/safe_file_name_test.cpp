/*
 * Runs a table of titles through safeFileName and compares each result exactly: separators and
 * control characters become single spaces, the ends are trimmed, and long names are cut to 80
 * characters.
 */
#include "store/safe_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace ovalbook {
namespace {

TEST(SafeFileName, TitlesBecomeNamesEveryDesktopTakes) {
  struct Case {
    std::string title;
    std::string expected;
  };
  // Neighbouring replaced characters and blanks share one space: ": " in "Points: 2024" leaves
  // just one.
  const Case cases[] = {
      {"Top Try Scorers", "Top Try Scorers"},
      {"Rovers Vs Wanderers", "Rovers Vs Wanderers"},
      {"Points: 2024/25 <A Grade>", "Points 2024 25 A Grade"},
      {"a\\b*c?d\"e|f", "a b c d e f"},
      {"  Rams   2024\t\r\n", "Rams 2024"},
      {"...hidden", "hidden"},
      {"Season ends.", "Season ends"},
      {"../../etc/passwd", "etc passwd"},
      {"Caf\xe9 Club", "Caf\xe9 Club"},  // stored single-byte text stays as it is
      {"", ""},
      {" / : . ", ""},
      {std::string(120, 'x'), std::string(80, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(safeFileName(c.title), c.expected);
  }
}

}  // namespace
}  // namespace ovalbook
