#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/database.h"
#include "store/records.h"

namespace ovalbook {

// One side of a match as its report shows it.
struct MatchReportSide {
  std::string teamName;        // "" when the side has no team
  int team = 0;                // the team's record number; 0 without a team
  int captain = 0;             // the captain's player record number; 0 for none
  std::int32_t scorecard = 0;  // the side's first scorecard record; 0 for none
  double points = 0;           // the points entered for a side not recorded player by player
  int penaltyTries = 0;        // the side's penalty tries: its points, no player's

  bool operator==(const MatchReportSide&) const = default;
};

// Everything a match report shows of one match, as plain values: names as they are read from
// their tables, cut to the 40 characters the lists give them, and the texts as stored.
struct MatchReportData {
  std::string groundName;
  std::string gradeName;
  std::string date;    // "dd/mm/yyyy"
  std::string result;  // "" when no result is chosen
  std::string round;
  std::string referee;
  std::string comment;
  std::optional<std::string> manOfMatch;  // his name, when the match names one
  std::array<MatchReportSide, 2> sides;   // home, away
  Walkover walkover = Walkover::None;
  bool leagueMode = false;  // the rugby code: what a penalty try is worth

  bool hasBothTeams() const { return sides[0].team > 0 && sides[1].team > 0; }
  bool operator==(const MatchReportData&) const = default;
};

// The first 40 characters of a name or a list entry, without trailing blanks: a name as the
// match window's lists give it.
std::string listedName(std::string_view text);

// The four texts of the result list, in the order of the stored result: "No result", the home
// team's win, the away team's win, "Match Drawn". The names are cut as listedName cuts them; a
// missing name reads "Team A" (home) or "Team B" (away).
std::vector<std::string> resultChoices(std::string_view homeEntry, std::string_view awayEntry);

// The man of the match's name as the report shows it, from his list entry.
std::string manOfMatchName(std::string_view entry);

// Scorecard n, or a blank scorecard when n is not a record of the scorecard table.
ScorecardRecord readScorecard(const Database& db, std::int64_t n);

// The report data of stored match matchNumber, read as the match window reads a match it opens:
// a ground, grade or team that is deleted or out of range is left out, and so is a captain or
// man of the match who is not a player of the table. The rugby code is the one the database
// records, union when it records none.
MatchReportData storedMatchReportData(const Database& db, int matchNumber);

}  // namespace ovalbook
