#pragma once

#include <cstdint>

#include "store/database.h"
#include "store/text_encoding.h"

namespace ovalbook {

struct DemoOptions {
  bool leagueMode = false;
  std::uint32_t seed = 1;
  int matches = 200;
  int players = 66;
  // A UTF-8 database also spells some of its people and one club in other alphabets, so that
  // every window and report is tried on them; a Windows-1252 one keeps to its code page, and
  // is what a caller that names no encoding gets, as before.
  TextEncoding encoding = TextEncoding::Windows1252;
};

// Fills a freshly created (empty) database with a realistic, repeatable club database: one club
// recorded player by player over several seasons and grades, opponents whose scores are typed in
// directly, grounds, referees, rounds, captains, man of the match, bonus points and players with
// their histories. The same options always give the same bytes.
void buildDemoDatabase(Database& db, const DemoOptions& options);

}  // namespace ovalbook
