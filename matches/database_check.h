#pragma once

#include <string>
#include <vector>

#include "store/database.h"

namespace ovalbook {

// What is wrong, one kind per rule the check applies.
enum class CheckProblemKind {
  PointsDiffer,  // a scorecard makes other points than the side's points entered
  ResultContradictsPoints,
  PlayerTwiceInScorecard,
  PlayerOnBothSides,
  PlayerTwiceOnOneDate,
  ConversionsAboveTries,  // Rugby Union with conversions and penalty goals apart
  MissingRecord,          // a record number pointing at a freed or missing record
  FiguresWithoutPlayer,   // a scorecard row with scores and no player the scorecard shows
  DateNotADay,
  TeamOfFreedClub,
};

// The record a problem is found on, which the check window opens at a double-click.
enum class CheckRecordKind { Match, Player, Team };

struct CheckProblem {
  CheckProblemKind kind;
  CheckRecordKind record;
  int recordNumber;
  std::string text;  // one line, naming the record: "Match 12 (12/03/2027 A v B): ..."
  bool operator==(const CheckProblem&) const = default;
};

// Every inconsistency of the open database, teams first, then the matches in record order
// (with what their scorecards show), then the players. Each table is read once, in place.
// leagueWhenNotRecorded is the rugby code to count by when the database records none:
// conversions above tries are a problem only in Rugby Union with goals kept apart, as
// elsewhere the field counts goals of any kind.
std::vector<CheckProblem> checkDatabase(const Database& db, bool leagueWhenNotRecorded = false);

}  // namespace ovalbook
