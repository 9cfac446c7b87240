#pragma once

#include <array>
#include <cstdint>

namespace ovalbook {

// The state of interactive editing shared by the player, match and scorecard windows: one per
// run, owned by whoever opens those windows and handed to each.
struct EditContext {
  int currentMatch = 0;   // match being edited; 0 for a new match
  int currentPlayer = 0;  // player being edited; 0 for a new player
  // Scorecard record numbers of the match being edited: [1] home side, [3] away side.
  std::array<std::int32_t, 5> matchScorecards{};
  int scorecardSlot = 1;           // 1 or 3: the side whose scorecard is open
  int scoringClub = 0;             // club of the scorecard's team
  int opposingClub = 0;            // club of the other team
  std::array<int, 2> teamClubs{};  // clubs of the chosen home and away teams; 0 while not chosen
};

}  // namespace ovalbook
