#pragma once

#include <array>
#include <cstdint>
#include <optional>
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
  // A record whose length differs from its table's entry does not compile, so a changed length has
  // to be matched there too.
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

// Bytes 147 to 154, between the two URLs, have no accessor here; they travel unchanged when a
// record is read and written back.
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
  // True only while the first byte is zero: setClubUrl("") writes blanks, after which the field no
  // longer counts as never entered.
  bool clubUrlNeverEntered() const { return neverWrittenAt(47); }
  bool logoUrlNeverEntered() const { return neverWrittenAt(155); }
};

// Grades and grounds share one layout.
template <TableKind Kind>
class NamedRecord : public TableRecord<Kind, 155> {
 public:
  using TableRecord<Kind, 155>::TableRecord;
  // The this-> is needed because the base depends on Kind; without it the compiler would not look
  // for textAt there.
  std::string name() const { return this->textAt(0, 40); }
  void setName(std::string_view v) { this->setTextAt(0, 40, v); }
  std::string abbreviation() const { return this->textAt(40, 7); }
  void setAbbreviation(std::string_view v) { this->setTextAt(40, 7, v); }
};
using GradeRecord = NamedRecord<TableKind::Grades>;
using GroundRecord = NamedRecord<TableKind::Grounds>;

// Competition points a team had taken away in one grade, and why.
struct PointsDeduction {
  int grade = 0;       // grade record number
  int hundredths = 0;  // points taken away, in hundredths as bonus points are kept
  // Why, in the database's text encoding as every stored text is; trailing blanks removed.
  std::string reason;
  bool operator==(const PointsDeduction&) const = default;
};

class TeamRecord : public TableRecord<TableKind::Teams, 132> {
 public:
  using TableRecord::TableRecord;
  std::string name() const { return textAt(0, 30); }
  void setName(std::string_view v) { setTextAt(0, 30, v); }
  int club() const { return int16At(30); }
  void setClub(int v) { setInt16At(30, v); }

  // The team's reserved 100 bytes (32 to 131) hold two deductions of 50 bytes each: a mark byte
  // 'D', a zero byte, the grade (int16), the points in hundredths (int16) and the reason
  // (char[44]). A slot of zeros holds none; any other content is another program's.
  static constexpr int kDeductionSlots = 2;
  static constexpr int kDeductionsOffset = 32;
  static constexpr int kDeductionLength = 50;
  static constexpr int kReasonLength = 44;
  static constexpr std::uint8_t kDeductionMark = 'D';
  enum class SlotState { Empty, Deduction, Unreadable };
  SlotState deductionState(int slot) const;
  // The deduction in a slot; nullopt for an empty or unreadable one.
  std::optional<PointsDeduction> deduction(int slot) const;
  // Writes a deduction into a slot, or empties it (nullopt). The reason is cut to its field.
  void setDeduction(int slot, const std::optional<PointsDeduction>& deduction);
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
  // Whether the player asked to be left off the web site: his page is not written and other
  // pages call him "Player". Kept in reserved byte 62: 1 yes; 0, or another program's value,
  // not recorded.
  static constexpr int kSitePrivacyOffset = 62;
  bool leftOffWebSite() const { return this->byteAt(kSitePrivacyOffset) == 1; }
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
  void setLeftOffWebSite(bool v) { setByteAt(kSitePrivacyOffset, v ? 1 : 0); }
  void setPictureUrl(std::string_view v) { setTextAt(142, 50, v); }
};

// A stored date whose year (its last four characters) is not above 0 marks a freed match.
bool isFreedDate(std::string_view date);

// The match's result() and setResult() deal in plain int, so comparing with or storing one of
// these takes a cast.
enum class MatchResult { NotChosen = -1, NoResult = 0, HomeWin = 1, AwayWin = 2, Drawn = 3 };

// A walkover: the side that conceded it did not play.
enum class Walkover { None = 0, ToHome = 1, ToAway = 2 };

// What a match keeps beyond the old record, in its reserved int16 at 50: each side's penalty
// tries and a walkover. Zero records none of them.
struct MatchDayFields {
  static constexpr int kMaxPenaltyTries = 15;
  int homePenaltyTries = 0;
  int awayPenaltyTries = 0;
  Walkover walkover = Walkover::None;
  bool operator==(const MatchDayFields&) const = default;
};

// The reserved word's layout: a mark in the top four bits (0xA), then two bits zero, the
// walkover in bits 8-9, the away side's penalty tries in bits 4-7 and the home side's in 0-3.
// Any other nonzero word is another program's.
inline constexpr int kMatchDayOffset = 50;
std::optional<MatchDayFields> decodeMatchDay(int word);
int encodeMatchDay(const MatchDayFields& fields);

// A match's getters, over the record or a view of it.
template <typename Bytes>
class MatchFields : public Bytes {
 public:
  using Bytes::Bytes;
  // Indices for scorecard(): the home number is at 20 + 4 * 1 = 24, the away number at 32.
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
  // Penalty tries and a walkover; nullopt when the reserved word holds another program's value,
  // which then reads as none recorded.
  std::optional<MatchDayFields> recordedMatchDay() const {
    return decodeMatchDay(this->int16At(kMatchDayOffset));
  }
  MatchDayFields matchDay() const { return recordedMatchDay().value_or(MatchDayFields{}); }
  // A walkover: nobody played, so the match is in no player's figures, no game score and no
  // margin; only the ladder counts it, with its fixed score.
  bool isWalkover() const { return matchDay().walkover != Walkover::None; }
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
  void setMatchDay(const MatchDayFields& v) { setInt16At(kMatchDayOffset, encodeMatchDay(v)); }
  // The reserved fields (0, 50, 145 to 150) of another record, as they are.
  void copyReservedFrom(const MatchRecord& other);

  // The blank record that frees a slot: numbers 0, text blank, date "00/00/0000".
  static MatchRecord freedRecord();
};

// A row unpacked into ints. Changing it leaves the record as it was until setRow is called;
// writing a default one empties the row's six fields.
struct ScorecardRow {
  int player = 0;  // player record number, 0 = empty row
  int tries = 0;
  int conversions = 0;  // all goals when goals are combined
  int penaltyGoals = 0;
  int dropGoals = 0;
  int kickAttempts = 0;
  bool operator==(const ScorecardRow&) const = default;
};

// How a player on the card took part. NotRecorded counts as the card always did: he played.
enum class PlayerRole { NotRecorded = 0, Started = 1, Replacement = 2, UnusedReplacement = 3 };

// What a scorecard row keeps beyond its scores, in the first of its five reserved words (+12):
// the role and the yellow and red cards. Zero records none.
struct RowMarks {
  static constexpr int kMaxCards = 15;
  PlayerRole role = PlayerRole::NotRecorded;
  int yellowCards = 0;
  int redCards = 0;
  bool isEmpty() const { return *this == RowMarks{}; }
  // Whether the player counts as having played: all but a replacement who did not come on (an
  // unrecorded role counts, as every card did before roles were kept).
  bool cameOn() const { return role != PlayerRole::UnusedReplacement; }
  bool operator==(const RowMarks&) const = default;
};

// The word's layout: a mark in the top four bits (0xA), two bits zero, the red cards in bits
// 6-9, the yellow cards in bits 2-5, the role in bits 0-1; the other four reserved words stay
// zero. Anything else in the five words is another program's.
std::optional<RowMarks> decodeRowMarks(const std::array<int, 5>& reservedWords);
int encodeRowMarks(const RowMarks& marks);

class ScorecardRecord : public TableRecord<TableKind::Scorecards, 700> {
 public:
  using TableRecord::TableRecord;
  static constexpr int kRows = 31;            // row 0 is never used
  static constexpr int kRowMarksOffset = 12;  // within a row

  ScorecardRow row(int j) const;
  // Writes the six counted fields of row j; the row's reserved words keep their bytes.
  void setRow(int j, const ScorecardRow& row);
  // Row j's role and cards; nullopt when its reserved words hold another program's values.
  std::optional<RowMarks> recordedRowMarks(int j) const;
  RowMarks rowMarks(int j) const { return recordedRowMarks(j).value_or(RowMarks{}); }
  // Writes the five reserved words of row j: the marks in the first, zero in the others.
  void setRowMarks(int j, const RowMarks& marks);
  // Row j's five reserved words copied from another card, as they are.
  void copyRowReservedFrom(int j, const ScorecardRecord& other);
};

// Scorecard and player are kept as text here, not as two-byte numbers. The three fields fill the
// 21 bytes exactly.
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
  // An empty code is stored as three spaces and makes the entry free. So does one starting with a
  // digit, as '9' is 57, while 'A' is 65.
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
