#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/record_bytes.h"
#include "store/table_kind.h"

namespace ovalbook {

// Text getters return the whole stored field (padding included); callers trim where a rule says
// the field is trimmed. Setters pad with spaces and cut to the field's width.

template <TableKind Kind, int Length>
class TableRecord : public RecordBytes<Length> {
 public:
  static constexpr TableKind kTable = Kind;
  static_assert(Length == tableInfo(Kind).recordLength);
  using RecordBytes<Length>::RecordBytes;
};

class ClubRecord : public TableRecord<TableKind::Clubs, 255> {
 public:
  using TableRecord::TableRecord;
  std::string name() const { return textAt(0, 40); }
  void setName(std::string_view v) { setTextAt(0, 40, v); }
  std::string abbreviation() const { return textAt(40, 7); }
  void setAbbreviation(std::string_view v) { setTextAt(40, 7, v); }
  std::string clubUrl() const { return textAt(47, 100); }
  void setClubUrl(std::string_view v) { setTextAt(47, 100, v); }
  std::string logoUrl() const { return textAt(155, 100); }
  void setLogoUrl(std::string_view v) { setTextAt(155, 100, v); }
};

// Grades and grounds share one layout.
template <TableKind Kind>
class NamedRecord : public TableRecord<Kind, 155> {
 public:
  using TableRecord<Kind, 155>::TableRecord;
  std::string name() const { return this->textAt(0, 40); }
  void setName(std::string_view v) { this->setTextAt(0, 40, v); }
  std::string abbreviation() const { return this->textAt(40, 7); }
  void setAbbreviation(std::string_view v) { this->setTextAt(40, 7, v); }
};
using GradeRecord = NamedRecord<TableKind::Grades>;
using GroundRecord = NamedRecord<TableKind::Grounds>;

class TeamRecord : public TableRecord<TableKind::Teams, 132> {
 public:
  using TableRecord::TableRecord;
  std::string name() const { return textAt(0, 30); }
  void setName(std::string_view v) { setTextAt(0, 30, v); }
  int club() const { return int16At(30); }
  void setClub(int v) { setInt16At(30, v); }
};

class PlayerRecord : public TableRecord<TableKind::Players, 192> {
 public:
  using TableRecord::TableRecord;
  std::string reportName() const { return textAt(0, 30); }
  void setReportName(std::string_view v) { setTextAt(0, 30, v); }
  std::string dateOfBirth() const { return textAt(30, 10); }
  void setDateOfBirth(std::string_view v) { setTextAt(30, 10, v); }
  int club() const { return int16At(40); }
  void setClub(int v) { setInt16At(40, v); }
  int active() const { return int16At(42); }
  void setActive(int v) { setInt16At(42, v); }
  int histMatches() const { return int16At(44); }
  void setHistMatches(int v) { setInt16At(44, v); }
  int histTries() const { return int16At(46); }
  void setHistTries(int v) { setInt16At(46, v); }
  int histConversions() const { return int16At(48); }
  void setHistConversions(int v) { setInt16At(48, v); }
  std::int32_t histPenalties() const { return int32At(50); }
  void setHistPenalties(std::int64_t v) { setInt32At(50, v); }
  int histAttempts() const { return int16At(54); }
  void setHistAttempts(int v) { setInt16At(54, v); }
  int histFieldGoals() const { return int16At(56); }
  void setHistFieldGoals(int v) { setInt16At(56, v); }
  int rating() const { return int16At(58); }
  void setRating(int v) { setInt16At(58, v); }
  int position() const { return int16At(60); }
  void setPosition(int v) { setInt16At(60, v); }
  std::string lastName() const { return textAt(78, 25); }
  void setLastName(std::string_view v) { setTextAt(78, 25, v); }
  std::string firstName() const { return textAt(103, 25); }
  void setFirstName(std::string_view v) { setTextAt(103, 25, v); }
  int yearFirstMatch() const { return int16At(138); }
  void setYearFirstMatch(int v) { setInt16At(138, v); }
  int yearLastMatch() const { return int16At(140); }
  void setYearLastMatch(int v) { setInt16At(140, v); }
  std::string pictureUrl() const { return textAt(142, 50); }
  void setPictureUrl(std::string_view v) { setTextAt(142, 50, v); }
};

enum class MatchResult { NotChosen = -1, NoResult = 0, HomeWin = 1, AwayWin = 2, Drawn = 3 };

class MatchRecord : public TableRecord<TableKind::Matches, 151> {
 public:
  using TableRecord::TableRecord;
  static constexpr int kHomeSlot = 1;
  static constexpr int kAwaySlot = 3;

  int homeTeam() const { return int16At(2); }
  void setHomeTeam(int v) { setInt16At(2, v); }
  int awayTeam() const { return int16At(4); }
  void setAwayTeam(int v) { setInt16At(4, v); }
  int grade() const { return int16At(6); }
  void setGrade(int v) { setInt16At(6, v); }
  std::string datePlayed() const { return textAt(8, 10); }
  void setDatePlayed(std::string_view v) { setTextAt(8, 10, v); }
  int ground() const { return int16At(18); }
  void setGround(int v) { setInt16At(18, v); }
  // index 0..4; 1 is the home side's scorecard, 3 the away side's.
  std::int32_t scorecard(int index) const { return int32At(20 + 4 * index); }
  void setScorecard(int index, std::int64_t v) { setInt32At(20 + 4 * index, v); }
  int result() const { return int16At(40); }
  void setResult(int v) { setInt16At(40, v); }
  int homeCaptain() const { return int16At(42); }
  void setHomeCaptain(int v) { setInt16At(42, v); }
  int awayCaptain() const { return int16At(44); }
  void setAwayCaptain(int v) { setInt16At(44, v); }
  int homeBonus() const { return int16At(46); }
  void setHomeBonus(int v) { setInt16At(46, v); }
  int awayBonus() const { return int16At(48); }
  void setAwayBonus(int v) { setInt16At(48, v); }
  int awayWonToss() const { return int16At(52); }
  void setAwayWonToss(int v) { setInt16At(52, v); }
  std::string matchRound() const { return textAt(54, 5); }
  void setMatchRound(std::string_view v) { setTextAt(54, 5, v); }
  std::string referee() const { return textAt(59, 30); }
  void setReferee(std::string_view v) { setTextAt(59, 30, v); }
  int manOfMatch() const { return int16At(89); }
  void setManOfMatch(int v) { setInt16At(89, v); }
  int homePoints() const { return int16At(91); }
  void setHomePoints(int v) { setInt16At(91, v); }
  int awayPoints() const { return int16At(93); }
  void setAwayPoints(int v) { setInt16At(93, v); }
  std::string comment() const { return textAt(95, 50); }
  void setComment(std::string_view v) { setTextAt(95, 50, v); }

  // A freed match's year (the last four characters of the date) is not above 0.
  bool isFreed() const;
  // The blank record that frees a slot: numbers 0, text blank, date "00/00/0000".
  static MatchRecord freedRecord();
};

struct ScorecardRow {
  int player = 0;  // player record number, 0 = empty row
  int tries = 0;
  int conversions = 0;  // all goals when goals are combined
  int penaltyGoals = 0;
  int dropGoals = 0;
  int kickAttempts = 0;
  bool operator==(const ScorecardRow&) const = default;
};

class ScorecardRecord : public TableRecord<TableKind::Scorecards, 700> {
 public:
  using TableRecord::TableRecord;
  static constexpr int kRows = 31;  // row 0 is never used
  static constexpr int kMaxPlayers = 22;

  ScorecardRow row(int j) const;
  // Writes the six counted fields of row j; the row's reserved words keep their bytes.
  void setRow(int j, const ScorecardRow& row);
};

class SpecialEventRecord : public TableRecord<TableKind::SpecialEvents, 21> {
 public:
  using TableRecord::TableRecord;
  std::string eventScorecard() const { return textAt(0, 5); }
  std::string eventPlayer() const { return textAt(5, 5); }
  std::string eventType() const { return textAt(10, 11); }
};

class DictionaryRecord : public TableRecord<TableKind::Dictionary, 103> {
 public:
  using TableRecord::TableRecord;
  std::string kindCode() const { return textAt(0, 3); }
  void setKindCode(std::string_view v) { setTextAt(0, 3, v); }
  std::string aliasName() const { return textAt(3, 50); }
  void setAliasName(std::string_view v) { setTextAt(3, 50, v); }
  std::string targetName() const { return textAt(53, 50); }
  void setTargetName(std::string_view v) { setTextAt(53, 50, v); }
  // Free when the code's first character has a code of 64 or less (spaces, zero bytes).
  bool isFree() const { return byteAt(0) <= 64; }
};

// Club, grade, ground, team and player records are freed by writing "#" as their name.
bool isFreedName(std::string_view storedName);

}  // namespace ovalbook
