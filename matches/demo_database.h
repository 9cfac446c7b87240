#pragma once

#include <cstdint>

#include "store/database.h"

namespace ovalbook {

struct DemoOptions {
  bool leagueMode = false;
  std::uint32_t seed = 1;
  int matches = 200;
  int players = 66;
};

// Fills a freshly created (empty) database with a realistic, repeatable club database: one club
// recorded player by player over several seasons and grades, opponents whose scores are typed in
// directly, grounds, referees, rounds, captains, man of the match, bonus points and players with
// their histories. The same options always give the same bytes.
void buildDemoDatabase(Database& db, const DemoOptions& options);

}  // namespace ovalbook
