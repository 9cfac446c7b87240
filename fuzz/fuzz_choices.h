#pragma once

// What a fuzz target chooses from its input besides the database itself: the report type, the
// output, the player or team, the other lists, boxes and ticks of the statistics window, today's
// date. The choices are read from the end of the input, so the header at its start stays whole
// and every seed database still opens; a change to those last bytes changes both the records
// there and what is chosen, which the fuzzer copes with as with any other byte. Each byte is
// read through a mask that differs from byte to byte and with the input's size and header: a
// database file mostly ends in blank or zero padding, which would otherwise choose the first
// entry and no tick every time, for every seed alike.

#include <cstddef>
#include <cstdint>
#include <string>

#include "report/report_renderer.h"
#include "stats/report_request.h"
#include "stats/statistics_form.h"
#include "store/database_file.h"

namespace ovalbook::fuzz {

class Choices {
 public:
  Choices(const std::uint8_t* data, std::size_t size)
      : data_(data), left_(size), seed_(headerHash(data, size)) {}

  // The next byte from the end (0 once all are read), through its mask.
  std::uint8_t byte() {
    const std::uint8_t read = left_ > 0 ? data_[--left_] : 0;
    return read ^ mask(seed_ + taken_++);
  }
  bool flag() { return (byte() & 1) != 0; }
  // 0 to n - 1 (0 when n is 0 or less), from three bytes: enough for any entry of a list of
  // 32,767 players.
  int below(int n) {
    if (n <= 0) return 0;
    // One byte after another: the order of the operands of | is the compiler's, and a fault
    // libFuzzer finds must replay the same in a build of another compiler.
    std::uint32_t value = byte();
    value |= std::uint32_t{byte()} << 8;
    value |= std::uint32_t{byte()} << 16;
    return static_cast<int>(value % static_cast<std::uint32_t>(n));
  }
  template <typename T, std::size_t N>
  const T& oneOf(const T (&values)[N]) {
    return values[below(static_cast<int>(N))];
  }

 private:
  // FNV-1a of the size and the first bytes, where a database keeps its counts and settings.
  static std::uint64_t headerHash(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 0xCBF29CE484222325ull ^ size;
    for (std::size_t i = 0; i < size && i < static_cast<std::size_t>(kHeaderLength); ++i)
      hash = (hash ^ data[i]) * 0x100000001B3ull;
    return hash;
  }
  // A fixed byte for each position (one step of splitmix64): the same input always makes the
  // same choices, and each byte still sets its choice alone.
  static std::uint8_t mask(std::uint64_t position) {
    std::uint64_t z = (position + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint8_t>(z ^ (z >> 31));
  }

  const std::uint8_t* data_;
  std::size_t left_;
  std::uint64_t seed_;
  std::uint64_t taken_ = 0;
};

// The reports of the report list, without the web site (type 24, which site_fuzz drives).
inline constexpr int kReportsInList = positionOf(ReportType::WebPages);

inline OutputMode outputModeFrom(Choices& c) {
  constexpr OutputMode kModes[] = {OutputMode::Viewer, OutputMode::Html, OutputMode::Csv};
  return c.oneOf(kModes);
}

// A date box's text: a real day, one that does not exist, an edge of the calendar or no date.
inline std::string dateTextFrom(Choices& c) {
  static const char* const kDates[] = {"",           "01/01/2000", "29/02/2024", "29/02/2023",
                                       "31/02/2024", "00/00/0000", "31/12/9999", "01/01/0001",
                                       "1/1/2000",   "ab/cd/efgh", "31/12/1899", "15/07/2003"};
  if (c.flag()) return c.oneOf(kDates);
  auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  const int day = c.below(33);
  const int month = c.below(14);
  const int year = 1850 + c.below(300);
  return two(day) + "/" + two(month) + "/" + std::to_string(year);
}

// A number box's text, as a user may type it.
inline std::string numberTextFrom(Choices& c) {
  static const char* const kTexts[] = {"",      "0",  "1",   "5",  "100", "32767",
                                       "99999", "-1", "abc", " 7", "1e3"};
  return c.flag() ? std::string(c.oneOf(kTexts)) : std::to_string(c.below(1000));
}

// Today's date for a run: always a real day, as both front ends make sure.
inline std::string todayFrom(Choices& c) {
  static const char* const kDays[] = {"30/06/2025", "01/01/1900", "29/02/2024", "31/12/2099",
                                      "15/08/2006"};
  return c.oneOf(kDays);
}

inline Answer answerFrom(Choices& c) {
  return c.flag() ? Answer::Ok : Answer::Cancel;
}

// Chooses any entry of a list, as a click on it would.
inline void chooseAnyEntry(StatisticsForm& form, ComboId id, Choices& c) {
  const int entries = static_cast<int>(form.combo(id).entries.size());
  if (entries > 0) form.choose(id, c.below(entries));
}

// Works the window's controls from the input, in the order a user may: the club (which refills
// the subject list), the list option, the player or team, the other lists, the two dates, the
// length and qualify boxes and the history tick. A box whose text the window refuses is
// answered as the user may: Cancel empties or resets it, OK keeps the text, and a click on
// "Generate!" can still run with it.
inline void chooseFromInput(StatisticsForm& form, Choices& c) {
  chooseAnyEntry(form, ComboId::Club, c);
  if (c.flag()) form.chooseListOption(static_cast<ListOption>(c.below(3)));
  chooseAnyEntry(form, ComboId::Subject, c);
  chooseAnyEntry(form, ComboId::OpposingClub, c);
  chooseAnyEntry(form, ComboId::Ground, c);
  chooseAnyEntry(form, ComboId::Grade, c);
  form.chooseRating(c.below(6));
  // A date is typed now and then: most runs keep the whole remembered range.
  for (int which = 0; which < 2; ++which) {
    if (c.below(4) != 0) continue;
    form.setDateText(which, dateTextFrom(c));
    if (form.leaveDateBox(which)) form.answerDateMessage(which, answerFrom(c));
  }
  if (c.flag()) {
    form.setReportLengthText(numberTextFrom(c));
    if (form.leaveReportLength()) form.answerLengthMessage(answerFrom(c));
  }
  if (c.flag()) form.setQualifyText(numberTextFrom(c));
  if (c.flag()) form.setChartLengthText(numberTextFrom(c));
  if (c.flag()) form.setIncludeHistory(c.flag());
}

}  // namespace ovalbook::fuzz
