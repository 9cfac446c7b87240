#pragma once

#include <string>
#include <vector>

#include "tests/support/database_builder.h"

namespace ovalbook::testing {

// A Rugby Union database (conversions and penalty goals apart, every club recorded player by
// player) with one fault of each kind the database check finds, and one clean match (match 1).
// Kept to a header so that the GUI tests, which link only the builder, can use it too.
inline void buildFaultyDatabase(DatabaseBuilder& b) {
  const int riverside = b.club("Riverside");
  const int eastwood = b.club("Eastwood");
  const int gone = b.club("#");
  b.team("Riverside A", riverside);
  b.team("Eastwood A", eastwood);
  b.team("Ghosts A", gone);  // team 3, of a freed club
  b.grade("Firsts");
  b.ground("Park");
  const int smith = b.player("Smith", riverside);
  const int jones = b.player("Jones", riverside);
  const int brown = b.player("Brown", eastwood);
  auto scored = [](int player, int tries, int conversions = 0) {
    return ScorecardRow{.player = player, .tries = tries, .conversions = conversions};
  };
  auto match = [&](const std::string& date) {
    return MatchSpec{.date = date, .grade = 1, .ground = 1};
  };

  MatchSpec clean = match("01/04/2027");  // 1: a draw at 5 all, nothing wrong
  clean.home = {scored(smith, 1)};
  clean.away = {scored(brown, 1)};
  clean.result = 3;
  b.match(clean);
  MatchSpec typed = match("08/04/2027");  // 2: 12 points on the card, 10 typed
  typed.home = {scored(smith, 2, 1)};
  typed.homePoints = 10;
  b.match(typed);
  MatchSpec result = match("15/04/2027");  // 3: a home win at 5 to 10
  result.home = {scored(smith, 1)};
  result.away = {scored(brown, 2)};
  result.result = 1;
  b.match(result);
  MatchSpec twice = match("22/04/2027");  // 4
  twice.home = {scored(smith, 0), scored(smith, 0)};
  b.match(twice);
  MatchSpec bothSides = match("29/04/2027");  // 5
  bothSides.home = {scored(jones, 0)};
  bothSides.away = {scored(jones, 0)};
  b.match(bothSides);
  MatchSpec sameDay = match("06/05/2027");  // 6 and 7: Smith plays in both
  sameDay.home = {scored(smith, 0)};
  b.match(sameDay);
  sameDay.home = {};
  sameDay.homeTeam = 2;
  sameDay.awayTeam = 1;
  sameDay.away = {scored(smith, 0)};
  b.match(sameDay);
  MatchSpec kicks = match("13/05/2027");  // 8: two conversions of one try
  kicks.home = {scored(smith, 1), scored(jones, 0, 2)};
  b.match(kicks);
  MatchSpec grade = match("20/05/2027");  // 9
  grade.grade = 7;
  b.match(grade);
  MatchSpec nobody = match("27/05/2027");  // 10: a try in a row without a player
  nobody.home = {scored(0, 1)};
  b.match(nobody);
  b.match(match("31/02/2027"));  // 11
}

// What the check says of it, in its order.
inline std::vector<std::string> faultyDatabaseProblems() {
  return {
      "Team 3 (Ghosts A): its club 3 is freed",
      "Match 2 (08/04/2027 Riverside A v Eastwood A): home scorecard makes 12 points, 10 entered",
      "Match 3 (15/04/2027 Riverside A v Eastwood A): result is a home win, but the points are 5 "
      "to 10",
      "Match 4 (22/04/2027 Riverside A v Eastwood A): player 1 (Smith) is in the home scorecard "
      "twice (rows 1 and 2)",
      "Match 5 (29/04/2027 Riverside A v Eastwood A): player 2 (Jones) is on both sides",
      "Match 8 (13/05/2027 Riverside A v Eastwood A): home scorecard has 2 conversions from 1 try",
      "Match 9 (20/05/2027 Riverside A v Eastwood A): grade 7 does not exist",
      "Match 10 (27/05/2027 Riverside A v Eastwood A): home scorecard row 1 has scores but no "
      "player",
      "Match 11 (31/02/2027 Riverside A v Eastwood A): date \"31/02/2027\" is not a day",
      "Player 1 (Smith): plays in match 6 and match 7 on 06/05/2027",
  };
}

}  // namespace ovalbook::testing
