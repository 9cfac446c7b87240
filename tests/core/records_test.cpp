/*
 * Pins down the byte layout of the stored player, club, match, scorecard and header records, and
 * the values a new database's header starts with. Most tests set fields through the setters, then
 * check either the getters or the raw bytes at fixed positions, so a moved field or a changed
 * width shows up even when setter and getter still agree with each other. Each test builds its own
 * records, so they share no state and can run in any order.
 */
#include "store/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "store/header_record.h"

namespace ovalbook {
namespace {

TEST(Records, FieldsSitAtTheirOffsetsLittleEndian) {
  PlayerRecord p;
  p.setReportName("Smith");
  p.setClub(0x0102);
  // Four different bytes, so that any wrong order shows: the lowest, 4, must come first.
  p.setHistPenalties(0x01020304);
  p.setLastName("Smith");
  p.setPictureUrl("http://x/p.jpg");
  const auto& b = p.bytes();
  EXPECT_EQ(std::string(b.begin(), b.begin() + 30), "Smith" + std::string(25, ' '));
  EXPECT_EQ(b[40], 0x02);
  EXPECT_EQ(b[41], 0x01);
  EXPECT_EQ((std::vector<int>{b[50], b[51], b[52], b[53]}), (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(b[78], 'S');
  EXPECT_EQ(b[142], 'h');
  EXPECT_EQ(b[62], 0) << "reserved bytes stay zero";
}

TEST(Records, TextIsCutToItsFieldAndPaddedWithSpaces) {
  ClubRecord c;
  c.setName(std::string(45, 'x'));
  EXPECT_EQ(c.name(), std::string(40, 'x'));
  c.setAbbreviation("AB");
  EXPECT_EQ(c.abbreviation(), "AB     ");
  // The name's 40 bytes and the abbreviation's 7 are padded with blanks once set, so a zero here
  // shows that setting them does not spill into the next field.
  EXPECT_EQ(c.bytes()[47], 0) << "never-assigned text holds zero bytes";
  EXPECT_TRUE(c.clubUrlNeverEntered());
}

// No zero byte reaches a caller: a never-written field reads as blanks, and a text that an
// older writer ended with a zero byte ends there.
TEST(Records, ZeroBytesInTextReadAsBlanks) {
  ClubRecord c;
  EXPECT_EQ(c.clubUrl(), std::string(100, ' '));
  std::array<std::uint8_t, ClubRecord::kLength> raw{};
  // The zero is added as a char because a literal "Rovers\0old name" would end at the zero when
  // made into a string. The six letters read back with 34 blanks to fill the 40, and nothing of
  // "old name" shows.
  const std::string name = std::string("Rovers") + '\0' + "old name";
  std::copy(name.begin(), name.end(), raw.begin());
  EXPECT_EQ(ClubRecord(raw).name(), "Rovers" + std::string(34, ' '));
}

TEST(Records, NegativeAndSingleValuesRoundTrip) {
  MatchRecord m;
  m.setResult(-1);
  m.setAwayWonToss(-1);
  // 70000 is above 65535, so a scorecard number kept in 16 bits would not come back whole.
  m.setScorecard(3, 70000);
  EXPECT_EQ(m.result(), -1);
  EXPECT_EQ(m.awayWonToss(), -1);
  EXPECT_EQ(m.scorecard(3), 70000);
  EXPECT_EQ(m.bytes()[40], 0xFF);
  HeaderRecord h;
  h.setScorePoints(1, 2.5f);
  EXPECT_EQ(h.scorePoints(1), 2.5f);
  // 2.5 is 0x40200000 as a four-byte float, lowest byte first here. It is exact in binary, so
  // comparing with == is sound.
  EXPECT_EQ((std::vector<int>{h.bytes()[76], h.bytes()[77], h.bytes()[78], h.bytes()[79]}),
            (std::vector<int>{0, 0, 0x20, 0x40}));
}

TEST(Records, ScorecardRowsLeaveReservedWordsAndTailAlone) {
  // Filling with 0xAB rather than zero makes a stray write of zeros visible.
  std::vector<std::uint8_t> raw(700, 0xAB);
  ScorecardRecord card(raw);
  card.setRow(30, ScorecardRow{7, 1, 2, 3, 4, 5});
  EXPECT_EQ(card.row(30), (ScorecardRow{7, 1, 2, 3, 4, 5}));
  // Row 30 starts at 2 + 22 * 30 = 662. Its player and five counts take 12 bytes, so the reserved
  // words start at 674, and 684 is the first byte after the row.
  EXPECT_EQ(card.bytes()[2 + 22 * 30 + 12], 0xAB) << "row reserved words untouched";
  EXPECT_EQ(card.bytes()[684], 0xAB);
  EXPECT_EQ(card.row(1).player, static_cast<std::int16_t>(0xABAB));
}

TEST(Records, FreedMatchesAndNames) {
  EXPECT_TRUE(MatchRecord::freedRecord().isFreed());
  EXPECT_EQ(MatchRecord::freedRecord().datePlayed(), "00/00/0000");
  MatchRecord m;
  m.setDatePlayed("05/03/2002");
  EXPECT_FALSE(m.isFreed());
  // The mark is "#" with only blanks after it; a name that merely begins with "#" still counts as
  // in use.
  EXPECT_TRUE(isFreedName("#" + std::string(39, ' ')));
  EXPECT_FALSE(isFreedName("#Wanderers"));
}

// A match is freed when the number its last four characters read as is not above 0.
TEST(Records, FreedDatesAreThoseWithoutAYearAboveZero) {
  // Reading skips leading blanks and stops at the first character that is no digit: " 200" gives
  // 200 and "20x2" gives 20, both in use, while "x002" gives 0 and "-001" gives -1, both freed.
  const std::pair<const char*, bool> cases[] = {
      {"00/00/0000", true}, {"05/03/2002", false}, {"05/03/0001", false}, {"          ", true},
      {"", true},           {"05/03/ 200", false}, {"05/03/-001", true},  {"05/03/20x2", false},
      {"05/03/x002", true},
  };
  for (const auto& [date, freed] : cases) {
    EXPECT_EQ(isFreedDate(date), freed) << "[" << date << "]";
    MatchRecord m;
    m.setDatePlayed(date);
    EXPECT_EQ(m.isFreed(), freed) << "[" << date << "]";
    // The bare date, the record and its view must give the same answer, also for "", which is
    // shorter than the field.
    EXPECT_EQ(m.view().isFreed(), freed) << "[" << date << "]";
  }
}

TEST(Records, NewDatabaseValuesDifferByRugbyCode) {
  struct Case {
    bool league;
    int separateGoals;
    std::array<float, 4> points;           // try, conversion, penalty goal, drop goal
    std::array<int, 4> competitionPoints;  // win, draw, defeat, no result
  };
  for (const Case& c :
       {Case{true, 0, {4, 2, 2, 1}, {2, 1, 0, 1}}, Case{false, -1, {5, 2, 3, 3}, {4, 2, 0, 2}}}) {
    SCOPED_TRACE(c.league ? "league" : "union");
    HeaderRecord h = HeaderRecord::newDatabaseValues(c.league, "2.3");
    EXPECT_EQ(h.formatVersion(), "2.3 ");
    // Read as a raw signed 16-bit value, since the flag is stored as -1, not 1, when set.
    EXPECT_EQ(h.int16At(HeaderRecord::kSeparateGoalsOffset), c.separateGoals);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(h.scorePoints(k), c.points[static_cast<std::size_t>(k)]) << k;
      EXPECT_EQ(h.competitionPoints(k), c.competitionPoints[static_cast<std::size_t>(k)]) << k;
    }
    EXPECT_EQ(h.playersPerTeam(), 17);
    EXPECT_EQ(h.statsDateFrom(), "01/01/1800");
    EXPECT_EQ(h.statsReportLength(), 20);
    EXPECT_EQ(h.htmlHeadingBackColour(), 0x0188EE);
    EXPECT_EQ(h.htmlFont(), "Arial         ");
    EXPECT_EQ(h.allowedClub(), 0);
    for (const TableInfo& t : kTables) EXPECT_EQ(h.count(t.kind), 0);
  }
}

// A new database keeps its text in UTF-8 (header byte 1240 is 1); one of the older kind, which
// the fixtures and the bundled Windows-1252 demo are, only when asked for, and nothing else
// differs.
TEST(Records, NewDatabasesAreUtf8UnlessTheOlderKindIsAskedFor) {
  const HeaderRecord utf8 = HeaderRecord::newDatabaseValues(true, "2.3");
  EXPECT_EQ(utf8.textEncoding(), TextEncoding::Utf8);
  EXPECT_EQ(utf8.byteAt(HeaderRecord::kTextEncodingOffset), 1);
  HeaderRecord codePage = HeaderRecord::newDatabaseValues(true, "2.3", TextEncoding::Windows1252);
  EXPECT_EQ(codePage.byteAt(HeaderRecord::kTextEncodingOffset), 0);
  codePage.setTextEncoding(TextEncoding::Utf8);
  // Comparing all the bytes after switching only the encoding proves that no other default depends
  // on it.
  EXPECT_EQ(codePage.bytes(), utf8.bytes());
}

}  // namespace
}  // namespace ovalbook
