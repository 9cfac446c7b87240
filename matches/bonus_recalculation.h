#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "matches/bonus_rules.h"
#include "matches/calendar_date.h"
#include "store/database.h"
#include "store/result.h"

namespace ovalbook {

// The matches "Recalculate bonus points" works on: one grade, played from one day to another
// (both included; either end open).
struct BonusSelection {
  int grade = 0;
  std::optional<CalendarDate> from;
  std::optional<CalendarDate> to;
};

// One match whose stored bonus points differ from what the rules give it.
struct BonusChange {
  int match = 0;
  std::string description;      // "12/03/2027 Riverside v Eastwood"
  std::array<int, 2> before{};  // home, away, in hundredths as stored
  std::array<int, 2> after{};
  bool operator==(const BonusChange&) const = default;
};

// What each side of a stored match scored, for the rules: its scorecard's points and tries
// (penalty tries included) where it is recorded player by player, else the points typed for it
// and no tries.
std::array<SideFigures, 2> storedSideFigures(const Database& db, const MatchRecord& match,
                                             bool leagueMode);

// The preview: every match of the selection (a result chosen, or a walkover) whose bonus points
// the rules would change, in record order. Nothing when the rules give no bonus points.
std::vector<BonusChange> previewBonusRecalculation(const Database& db,
                                                   const BonusSelection& selection,
                                                   bool leagueMode);

// Writes the previewed bonus points as one undo step; a match changed since the preview (its
// bonus no longer what the preview saw) is left alone. Gives the number of matches written.
Result<int> applyBonusRecalculation(Database& db, const std::vector<BonusChange>& changes);

}  // namespace ovalbook
