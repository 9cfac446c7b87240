#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/competition_rules.h"
#include "store/record_bytes.h"
#include "store/table_kind.h"
#include "store/text_encoding.h"

namespace ovalbook {

// The 1652-byte head of a database file: counts, section positions and every setting.
// The title a new database starts with.
inline constexpr const char* kNewDatabaseTitle = "no title";

class HeaderRecord : public RecordBytes<1652> {
 public:
  using RecordBytes::RecordBytes;

  // Both limits follow from the layout: 13 floats from byte 72 end at 124, where the title begins,
  // and 16 two-byte values from 170 end at 202, where the file prefix begins. An index past the
  // limit would land in that next field.
  static constexpr int kScorePointTypes = 13;
  static constexpr int kCompetitionPointTypes = 16;

  std::string formatVersion() const { return textAt(0, 4); }
  void setFormatVersion(std::string_view v) { setTextAt(0, 4, v); }

  // Can come back negative, since the stored field is signed; placeSections treats that as an
  // empty table.
  std::int32_t count(TableKind table) const;
  void setCount(TableKind table, std::int64_t value);
  // Positions count from 1, so placeSections subtracts 1: a start of 1653 is offset 1652, the
  // first byte after this header. It ignores the start of an empty table.
  std::int32_t start(TableKind table) const;
  void setStart(TableKind table, std::int64_t position);
  // The largest count a table's field can hold.
  static std::int64_t maxCount(TableKind table);

  // The yes/no settings. Each is stored as the control that sets it always wrote it: 0 for no,
  // and for yes -1 where an option button chose it (two-year seasons, separate goals), 1 for the
  // statistics window's tick box and for the chart size byte. Any other nonzero value a file
  // holds reads as yes, and stays as it is until the setting is set.
  static constexpr int kStatsIncludeHistoryOffset = 60;
  static constexpr int kTwoYearSeasonsOffset = 64;
  static constexpr int kSeparateGoalsOffset = 168;
  static constexpr int kHtmlLargeChartsOffset = 1062;

  bool statsIncludeHistory() const { return int16At(kStatsIncludeHistoryOffset) != 0; }
  void setStatsIncludeHistory(bool on) { setInt16At(kStatsIncludeHistoryOffset, on ? 1 : 0); }
  int allowedClub() const { return int16At(62); }
  void setAllowedClub(int v) { setInt16At(62, v); }
  bool twoYearSeasons() const { return int16At(kTwoYearSeasonsOffset) != 0; }
  void setTwoYearSeasons(bool on) { setInt16At(kTwoYearSeasonsOffset, on ? -1 : 0); }
  int playersPerTeam() const { return int16At(68); }
  void setPlayersPerTeam(int v) { setInt16At(68, v); }
  int bowlersPerTeam() const { return int16At(70); }
  void setBowlersPerTeam(int v) { setInt16At(70, v); }
  float scorePoints(int index) const { return floatAt(72 + 4 * index); }
  void setScorePoints(int index, float v) { setFloatAt(72 + 4 * index, v); }
  std::string databaseTitle() const { return textAt(124, 40); }
  void setDatabaseTitle(std::string_view v) { setTextAt(124, 40, v); }
  bool separateGoals() const { return int16At(kSeparateGoalsOffset) != 0; }
  void setSeparateGoals(bool on) { setInt16At(kSeparateGoalsOffset, on ? -1 : 0); }
  int competitionPoints(int index) const { return int16At(170 + 2 * index); }
  void setCompetitionPoints(int index, int v) { setInt16At(170 + 2 * index, v); }

  std::string htmlFilePrefix() const { return textAt(202, 3); }
  void setHtmlFilePrefix(std::string_view v) { setTextAt(202, 3, v); }
  std::string statsDateFrom() const { return textAt(205, 10); }
  void setStatsDateFrom(std::string_view v) { setTextAt(205, 10, v); }
  std::string statsDateTo() const { return textAt(215, 10); }
  void setStatsDateTo(std::string_view v) { setTextAt(215, 10, v); }
  int statsHiddenParts() const { return byteAt(225); }
  void setStatsHiddenParts(int v) { setByteAt(225, v); }
  int statsHiddenParts2() const { return byteAt(226); }
  void setStatsHiddenParts2(int v) { setByteAt(226, v); }
  // The 16-bit values at 227, 231, 233, 235 and 239 are interleaved with these three lengths and
  // limits, and are set by offset in newDatabaseValues.
  int statsReportLength() const { return int16At(229); }
  void setStatsReportLength(int v) { setInt16At(229, v); }
  int statsChartLength() const { return int16At(237); }
  void setStatsChartLength(int v) { setInt16At(237, v); }
  int statsQualifyingAttempts() const { return int16At(241); }
  void setStatsQualifyingAttempts(int v) { setInt16At(241, v); }

  std::int32_t htmlTableTextColour() const { return int32At(244); }
  void setHtmlTableTextColour(std::int64_t v) { setInt32At(244, v); }
  std::int32_t htmlBackgroundColour() const { return int32At(248); }
  void setHtmlBackgroundColour(std::int64_t v) { setInt32At(248, v); }
  std::string htmlAuthorName() const { return textAt(252, 100); }
  void setHtmlAuthorName(std::string_view v) { setTextAt(252, 100, v); }
  std::string htmlAuthorEmail() const { return textAt(352, 100); }
  void setHtmlAuthorEmail(std::string_view v) { setTextAt(352, 100, v); }
  std::string htmlHomePageUrl() const { return textAt(452, 100); }
  void setHtmlHomePageUrl(std::string_view v) { setTextAt(452, 100, v); }
  std::string htmlBackgroundImageUrl() const { return textAt(552, 100); }
  void setHtmlBackgroundImageUrl(std::string_view v) { setTextAt(552, 100, v); }
  std::int32_t htmlLinkColour() const { return int32At(652); }
  void setHtmlLinkColour(std::int64_t v) { setInt32At(652, v); }
  std::int32_t htmlSelectedLinkColour() const { return int32At(656); }
  void setHtmlSelectedLinkColour(std::int64_t v) { setInt32At(656, v); }
  std::string htmlComment() const { return textAt(660, 250); }
  void setHtmlComment(std::string_view v) { setTextAt(660, 250, v); }
  std::string htmlHeaderFile() const { return textAt(910, 150); }
  void setHtmlHeaderFile(std::string_view v) { setTextAt(910, 150, v); }
  bool htmlLargeCharts() const { return byteAt(kHtmlLargeChartsOffset) != 0; }
  void setHtmlLargeCharts(bool on) { setByteAt(kHtmlLargeChartsOffset, on ? 1 : 0); }
  std::int32_t htmlTableBack1Colour() const { return int32At(1063); }
  void setHtmlTableBack1Colour(std::int64_t v) { setInt32At(1063, v); }
  std::int32_t htmlHeadingBackColour() const { return int32At(1067); }
  void setHtmlHeadingBackColour(std::int64_t v) { setInt32At(1067, v); }
  std::int32_t htmlNormalTextColour() const { return int32At(1071); }
  void setHtmlNormalTextColour(std::int64_t v) { setInt32At(1071, v); }
  std::int32_t htmlHeadingTextColour() const { return int32At(1075); }
  void setHtmlHeadingTextColour(std::int64_t v) { setInt32At(1075, v); }
  std::string htmlDestinationDirectory() const { return textAt(1083, 100); }
  void setHtmlDestinationDirectory(std::string_view v) { setTextAt(1083, 100, v); }
  std::int32_t htmlTableBack2Colour() const { return int32At(1217); }
  void setHtmlTableBack2Colour(std::int64_t v) { setInt32At(1217, v); }
  std::int32_t htmlTableBack3Colour() const { return int32At(1221); }
  void setHtmlTableBack3Colour(std::int64_t v) { setInt32At(1221, v); }
  std::string htmlFont() const { return textAt(1225, 14); }
  void setHtmlFont(std::string_view v) { setTextAt(1225, 14, v); }

  // The encoding of every text field, kept in byte 1240, the first of the reserved 412: 0
  // Windows-1252 (as in every file written before it was kept), 1 UTF-8. Any other value is
  // read as Windows-1252, which reads every byte as some character and so loses none.
  static constexpr int kTextEncodingOffset = 1240;
  TextEncoding textEncoding() const {
    return byteAt(kTextEncodingOffset) == 1 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
  }
  void setTextEncoding(TextEncoding encoding) {
    setByteAt(kTextEncodingOffset, encoding == TextEncoding::Utf8 ? 1 : 0);
  }

  // The rugby code the database's players' positions are named in, kept in byte 1241, the
  // second of the reserved 412 at 1240 (the first is kept for the text encoding): 1 Rugby
  // League, 2 Rugby Union. 0, as in every file written before the code was kept, records none,
  // and so does any other value: the main window's choice then stands in, and the byte stays as
  // it is until the code is chosen for this database.
  static constexpr int kRugbyCodeOffset = 1241;
  std::optional<bool> recordedLeagueMode() const;
  void recordLeagueMode(bool league) { setByteAt(kRugbyCodeOffset, league ? 1 : 2); }
  // The code the database names positions in: its own, or notRecorded when it keeps none.
  bool leagueModeOr(bool notRecorded) const { return recordedLeagueMode().value_or(notRecorded); }

  // The competition's rules (bonus points, walkovers, the ladder's order), kept in bytes 1242 to
  // 1259 of the reserved 412: a mark byte, then the rules. All zero, as in every older file,
  // records none and reads as CompetitionRules{}. Bytes another program wrote there (a different
  // mark or a value out of range) read as none too, and stay as they are until the rules are set.
  static constexpr int kCompetitionRulesOffset = 1242;
  static constexpr int kCompetitionRulesLength = 18;
  static constexpr std::uint8_t kCompetitionRulesMark = 0x6F;
  // The rules as recorded; nullopt when the bytes are not this program's.
  std::optional<CompetitionRules> recordedCompetitionRules() const;
  CompetitionRules competitionRules() const {
    return recordedCompetitionRules().value_or(CompetitionRules{});
  }
  bool competitionRulesUnreadable() const { return !recordedCompetitionRules().has_value(); }
  // Rules equal to CompetitionRules{} are recorded as none: the bytes go back to zero.
  void setCompetitionRules(const CompetitionRules& rules);

  // Every byte zero, then the starting values of a new database for the chosen rugby code,
  // which it records, with its text in the encoding given: UTF-8 unless a caller needs a file
  // of the older kind.
  static HeaderRecord newDatabaseValues(bool leagueMode, std::string_view programVersion,
                                        TextEncoding encoding = TextEncoding::Utf8);
};

}  // namespace ovalbook
