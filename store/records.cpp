/*
 * Packs and unpacks the parts of fixed-length records that need more than a plain getter: freed
 * markers, scorecard rows, and the reserved bytes that hold match-day facts, row marks and
 * deductions. Reserved content is zero (nothing recorded), in this program's marked layout, or
 * something else, which decodes to nullopt. The copy methods move reserved bytes without decoding
 * them, so another program's values survive.
 */
#include "store/records.h"

#include <algorithm>

#include "store/formatting.h"

namespace ovalbook {

bool isFreedName(std::string_view storedName) {
  return trimRight(storedName) == "#";
}

bool isFreedDate(std::string_view date) {
  // A text shorter than four characters is taken whole; without the test the unsigned subtraction
  // would wrap.
  const std::string_view year = date.substr(date.size() < 4 ? 0 : date.size() - 4);
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // Four digits, as nearly every stored date has, need no number scanning.
  if (year.size() == 4 && std::all_of(year.begin(), year.end(), isDigit))
    return std::all_of(year.begin(), year.end(), [](char c) { return c == '0'; });
  return numericValue(year) <= 0;
}

MatchRecord MatchRecord::freedRecord() {
  MatchRecord r;
  // A new record is all zero bytes; isFreed looks at this date, and the empty texts below fill
  // their fields with blanks.
  r.setDatePlayed("00/00/0000");
  r.setMatchRound("");
  r.setReferee("");
  r.setComment("");
  return r;
}

ScorecardRow ScorecardRecord::row(int j) const {
  // Rows are 22 bytes each after a 2-byte start: row 1 has its player at 24, its counts up to 35
  // and its reserved words from 36 to 45.
  int base = 2 + 22 * j;
  return ScorecardRow{int16At(base),     int16At(base + 2), int16At(base + 4),
                      int16At(base + 6), int16At(base + 8), int16At(base + 10)};
}

void ScorecardRecord::setRow(int j, const ScorecardRow& row) {
  int base = 2 + 22 * j;
  setInt16At(base, row.player);
  setInt16At(base + 2, row.tries);
  setInt16At(base + 4, row.conversions);
  setInt16At(base + 6, row.penaltyGoals);
  setInt16At(base + 8, row.dropGoals);
  setInt16At(base + 10, row.kickAttempts);
}

namespace {

// The mark this program puts in the top four bits of a reserved word it uses.
constexpr unsigned kWordMark = 0xA000;
constexpr unsigned kMarkBits = 0xF000;
constexpr unsigned kZeroBits = 0x0C00;  // always zero in a word this program wrote

bool isOurWord(unsigned word) {
  return (word & kMarkBits) == kWordMark && (word & kZeroBits) == 0;
}

}  // namespace

std::optional<MatchDayFields> decodeMatchDay(int value) {
  // int16At gives a marked word as a negative number because its top bit is set; the cast restores
  // the bits. The word 0xA123 reads as a walkover ToHome, 2 away and 3 home penalty tries.
  const auto word = static_cast<std::uint16_t>(value);
  if (word == 0) return MatchDayFields{};
  if (!isOurWord(word)) return std::nullopt;
  const unsigned walkover = (word >> 8) & 0x3;
  // Two bits can also hold 3, which no Walkover value has.
  if (walkover > 2) return std::nullopt;
  return MatchDayFields{static_cast<int>(word & 0xF), static_cast<int>((word >> 4) & 0xF),
                        static_cast<Walkover>(walkover)};
}

int encodeMatchDay(const MatchDayFields& f) {
  if (f == MatchDayFields{}) return 0;
  auto tries = [](int n) {
    // Clamped so that a count above 15 cannot spill into the neighbouring bits.
    return static_cast<unsigned>(std::clamp(n, 0, MatchDayFields::kMaxPenaltyTries));
  };
  return static_cast<int>(kWordMark | (static_cast<unsigned>(f.walkover) << 8) |
                          (tries(f.awayPenaltyTries) << 4) | tries(f.homePenaltyTries));
}

std::optional<RowMarks> decodeRowMarks(const std::array<int, 5>& words) {
  if (std::all_of(words.begin(), words.end(), [](int w) { return w == 0; })) return RowMarks{};
  const auto word = static_cast<std::uint16_t>(words[0]);
  // All four role values are valid, so the role needs no range test as a walkover does. 0xA046
  // gives a Replacement with 1 yellow and 1 red card.
  if (!isOurWord(word) || std::any_of(words.begin() + 1, words.end(), [](int w) { return w != 0; }))
    return std::nullopt;
  return RowMarks{static_cast<PlayerRole>(word & 0x3), static_cast<int>((word >> 2) & 0xF),
                  static_cast<int>((word >> 6) & 0xF)};
}

int encodeRowMarks(const RowMarks& m) {
  if (m.isEmpty()) return 0;
  auto cards = [](int n) { return static_cast<unsigned>(std::clamp(n, 0, RowMarks::kMaxCards)); };
  return static_cast<int>(kWordMark | (cards(m.redCards) << 6) | (cards(m.yellowCards) << 2) |
                          static_cast<unsigned>(m.role));
}

void MatchRecord::copyReservedFrom(const MatchRecord& other) {
  for (auto [offset, width] : {std::pair{0, 2}, std::pair{50, 2}, std::pair{145, 6}})
    for (int i = offset; i < offset + width; ++i) setByteAt(i, other.byteAt(i));
}

std::optional<RowMarks> ScorecardRecord::recordedRowMarks(int j) const {
  const int base = 2 + 22 * j + kRowMarksOffset;
  return decodeRowMarks(
      {int16At(base), int16At(base + 2), int16At(base + 4), int16At(base + 6), int16At(base + 8)});
}

void ScorecardRecord::setRowMarks(int j, const RowMarks& marks) {
  const int base = 2 + 22 * j + kRowMarksOffset;
  // A nonzero leftover in the last four words would make decodeRowMarks return nullopt.
  clearAt(base, 10);
  setInt16At(base, encodeRowMarks(marks));
}

void ScorecardRecord::copyRowReservedFrom(int j, const ScorecardRecord& other) {
  const int base = 2 + 22 * j + kRowMarksOffset;
  for (int i = base; i < base + 10; ++i) setByteAt(i, other.byteAt(i));
}

TeamRecord::SlotState TeamRecord::deductionState(int slot) const {
  const int base = kDeductionsOffset + kDeductionLength * slot;
  bool allZero = true;
  for (int i = base; i < base + kDeductionLength; ++i) allZero = allZero && byteAt(i) == 0;
  if (allZero) return SlotState::Empty;
  if (byteAt(base) != kDeductionMark || byteAt(base + 1) != 0 || int16At(base + 2) < 1)
    return SlotState::Unreadable;
  return SlotState::Deduction;
}

std::optional<PointsDeduction> TeamRecord::deduction(int slot) const {
  if (deductionState(slot) != SlotState::Deduction) return std::nullopt;
  const int base = kDeductionsOffset + kDeductionLength * slot;
  return PointsDeduction{int16At(base + 2), int16At(base + 4),
                         trimRight(textAt(base + 6, kReasonLength))};
}

void TeamRecord::setDeduction(int slot, const std::optional<PointsDeduction>& d) {
  const int base = kDeductionsOffset + kDeductionLength * slot;
  // Clearing first empties the slot for nullopt and leaves the second byte zero, which
  // deductionState requires.
  clearAt(base, kDeductionLength);
  if (!d) return;
  setByteAt(base, kDeductionMark);
  // A grade below 1 would make deductionState call the slot Unreadable, so it is raised to 1.
  setInt16At(base + 2, std::max(d->grade, 1));
  setInt16At(base + 4, d->hundredths);
  setTextAt(base + 6, kReasonLength, d->reason);
}

}  // namespace ovalbook
