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

// A record of the table read in place; it has the record's getters and no setters.
template <TableKind Kind, int Length>
class TableRecordView : public RecordView<Length> {
 public:
  static constexpr TableKind kTable = Kind;
  static_assert(Length == tableInfo(Kind).recordLength);
  using RecordView<Length>::RecordView;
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
  bool clubUrlNeverEntered() const { return neverWrittenAt(47); }
  bool logoUrlNeverEntered() const { return neverWrittenAt(155); }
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

// A player's getters, over the record or a view of it.
template <typename Bytes>
class PlayerFields : public Bytes {
 public:
  using Bytes::Bytes;
  std::string reportName() const { return this->textAt(0, 30); }
  std::string_view storedReportName() const { return this->storedTextAt(0, 30); }
  std::string dateOfBirth() const { return this->textAt(30, 10); }
  int club() const { return this->int16At(40); }
  int active() const { return this->int16At(42); }
  int histMatches() const { return this->int16At(44); }
  int histTries() const { return this->int16At(46); }
  int histConversions() const { return this->int16At(48); }
  std::int32_t histPenalties() const { return this->int32At(50); }
  int histAttempts() const { return this->int16At(54); }
  int histFieldGoals() const { return this->int16At(56); }
  int rating() const { return this->int16At(58); }
  int position() const { return this->int16At(60); }
  std::string lastName() const { return this->textAt(78, 25); }
  std::string_view storedLastName() const { return this->storedTextAt(78, 25); }
  std::string firstName() const { return this->textAt(103, 25); }
  int yearFirstMatch() const { return this->int16At(138); }
  int yearLastMatch() const { return this->int16At(140); }
  std::string pictureUrl() const { return this->textAt(142, 50); }
};
using PlayerView = PlayerFields<TableRecordView<TableKind::Players, 192>>;

class PlayerRecord : public PlayerFields<TableRecord<TableKind::Players, 192>> {
 public:
  using PlayerFields::PlayerFields;
  PlayerView view() const { return PlayerView(data()); }
  void setReportName(std::string_view v) { setTextAt(0, 30, v); }
  void setDateOfBirth(std::string_view v) { setTextAt(30, 10, v); }
  void setClub(int v) { setInt16At(40, v); }
  void setActive(int v) { setInt16At(42, v); }
  void setHistMatches(int v) { setInt16At(44, v); }
  void setHistTries(int v) { setInt16At(46, v); }
  void setHistConversions(int v) { setInt16At(48, v); }
  void setHistPenalties(std::int64_t v) { setInt32At(50, v); }
  void setHistAttempts(int v) { setInt16At(54, v); }
  void setHistFieldGoals(int v) { setInt16At(56, v); }
  void setRating(int v) { setInt16At(58, v); }
  void setPosition(int v) { setInt16At(60, v); }
  void setLastName(std::string_view v) { setTextAt(78, 25, v); }
  void setFirstName(std::string_view v) { setTextAt(103, 25, v); }
  void setYearFirstMatch(int v) { setInt16At(138, v); }
  void setYearLastMatch(int v) { setInt16At(140, v); }
  void setPictureUrl(std::string_view v) { setTextAt(142, 50, v); }
};

// A stored date whose year (its last four characters) is not above 0 marks a freed match.
bool isFreedDate(std::string_view date);

enum class MatchResult { NotChosen = -1, NoResult = 0, HomeWin = 1, AwayWin = 2, Drawn = 3 };

// A match's getters, over the record or a view of it.
template <typename Bytes>
class MatchFields : public Bytes {
 public:
  using Bytes::Bytes;
  static constexpr int kHomeSlot = 1;
  static constexpr int kAwaySlot = 3;

  bool isFreed() const { return isFreedDate(datePlayed()); }
  int homeTeam() const { return this->int16At(2); }
  int awayTeam() const { return this->int16At(4); }
  int grade() const { return this->int16At(6); }
  std::string datePlayed() const { return this->textAt(8, 10); }
  int ground() const { return this->int16At(18); }
  // index 0..4; 1 is the home side's scorecard, 3 the away side's.
  std::int32_t scorecard(int index) const { return this->int32At(20 + 4 * index); }
  int result() const { return this->int16At(40); }
  int homeCaptain() const { return this->int16At(42); }
  int awayCaptain() const { return this->int16At(44); }
  int homeBonus() const { return this->int16At(46); }
  int awayBonus() const { return this->int16At(48); }
  int awayWonToss() const { return this->int16At(52); }
  std::string matchRound() const { return this->textAt(54, 5); }
  std::string referee() const { return this->textAt(59, 30); }
  int manOfMatch() const { return this->int16At(89); }
  int homePoints() const { return this->int16At(91); }
  int awayPoints() const { return this->int16At(93); }
  std::string comment() const { return this->textAt(95, 50); }
};
using MatchView = MatchFields<TableRecordView<TableKind::Matches, 151>>;

class MatchRecord : public MatchFields<TableRecord<TableKind::Matches, 151>> {
 public:
  using MatchFields::MatchFields;
  MatchView view() const { return MatchView(data()); }
  void setHomeTeam(int v) { setInt16At(2, v); }
  void setAwayTeam(int v) { setInt16At(4, v); }
  void setGrade(int v) { setInt16At(6, v); }
  void setDatePlayed(std::string_view v) { setTextAt(8, 10, v); }
  void setGround(int v) { setInt16At(18, v); }
  void setScorecard(int index, std::int64_t v) { setInt32At(20 + 4 * index, v); }
  void setResult(int v) { setInt16At(40, v); }
  void setHomeCaptain(int v) { setInt16At(42, v); }
  void setAwayCaptain(int v) { setInt16At(44, v); }
  void setHomeBonus(int v) { setInt16At(46, v); }
  void setAwayBonus(int v) { setInt16At(48, v); }
  void setAwayWonToss(int v) { setInt16At(52, v); }
  void setMatchRound(std::string_view v) { setTextAt(54, 5, v); }
  void setReferee(std::string_view v) { setTextAt(59, 30, v); }
  void setManOfMatch(int v) { setInt16At(89, v); }
  void setHomePoints(int v) { setInt16At(91, v); }
  void setAwayPoints(int v) { setInt16At(93, v); }
  void setComment(std::string_view v) { setTextAt(95, 50, v); }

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
