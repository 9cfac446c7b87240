#pragma once

#include <cstdint>

#include "store/records.h"
#include "store/table_kind.h"

namespace ovalbook {

// The rows of one scorecard, read in place from a whole-table read of the scorecards.
class ScorecardView {
 public:
  static constexpr TableKind kTable = TableKind::Scorecards;

  ScorecardView() = default;  // a blank card: every row empty
  explicit ScorecardView(const std::uint8_t* bytes) : bytes_(bytes) {}
  // Row j, 1 to 30, as ScorecardRecord::row reads it: at 2 + 22 j the player, tries,
  // conversions, penalty goals, drop goals and kick attempts.
  ScorecardRow row(int j) const {
    if (bytes_ == nullptr) return ScorecardRow{};
    const std::uint8_t* p = bytes_ + 2 + 22 * j;
    return ScorecardRow{int16At(p),     int16At(p + 2), int16At(p + 4),
                        int16At(p + 6), int16At(p + 8), int16At(p + 10)};
  }
  // Row j's role and cards, as ScorecardRecord::rowMarks reads them (none recorded when the
  // reserved words hold another program's values).
  RowMarks marks(int j) const {
    if (bytes_ == nullptr) return RowMarks{};
    const std::uint8_t* p = bytes_ + 2 + 22 * j + ScorecardRecord::kRowMarksOffset;
    return decodeRowMarks(
               {int16At(p), int16At(p + 2), int16At(p + 4), int16At(p + 6), int16At(p + 8)})
        .value_or(RowMarks{});
  }
  // Whether row j's player took part: all but a replacement recorded as not coming on. Most
  // cards record no role, so the common case reads one word.
  bool cameOn(int j) const {
    if (bytes_ == nullptr) return true;
    const std::uint8_t* p = bytes_ + 2 + 22 * j + ScorecardRecord::kRowMarksOffset;
    if (int16At(p) == 0) return true;
    return marks(j).cameOn();
  }

 private:
  static int int16At(const std::uint8_t* p) {
    return static_cast<std::int16_t>(p[0] | (p[1] << 8));
  }
  const std::uint8_t* bytes_ = nullptr;
};

}  // namespace ovalbook
