/*
 * Recognises freed slots by their name or date, builds the freed match, and moves scorecard rows
 * between struct and record bytes.
 */
#include "store/records.h"

#include <algorithm>

#include "store/formatting.h"

namespace ovalbook {

bool isFreedName(std::string_view storedName) { return trimRight(storedName) == "#"; }

bool isFreedDate(std::string_view date) {
  // "25/12/1998" gives "1998"; a text shorter than four characters is taken whole.
  const std::string_view year = date.substr(date.size() < 4 ? 0 : date.size() - 4);
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // Four digits, as nearly every stored date has, need no number scanning.
  if (year.size() == 4 && std::all_of(year.begin(), year.end(), isDigit))
    return std::all_of(year.begin(), year.end(), [](char c) { return c == '0'; });
  return numericValue(year) <= 0;
}

MatchRecord MatchRecord::freedRecord() {
  MatchRecord r;
  r.setDatePlayed("00/00/0000");
  // The empty strings write blanks over the zero bytes a new record starts with.
  r.setMatchRound("");
  r.setReferee("");
  r.setComment("");
  return r;
}

ScorecardRow ScorecardRecord::row(int j) const {
  // Rows are 22 bytes apart: row 1 starts at 24 and row 30 at 662, ending at 684 of the 700.
  int base = 2 + 22 * j;
  return ScorecardRow{int16At(base), int16At(base + 2), int16At(base + 4),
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

}  // namespace ovalbook
