#pragma once

#include <string>
#include <vector>

#include "store/competition_rules.h"

namespace ovalbook {

// One team's line of the ladder, as the order looks at it.
struct LadderTally {
  int team = 0;      // team record number
  std::string name;  // as the ladder shows it, for the notes
  float points = 0;  // competition points, bonus points and deductions included
  int wins = 0;
  double pointsFor = 0;
  double pointsAgainst = 0;
  long long triesFor = 0;
  long long triesAgainst = 0;
};

// A match of the grade between two teams of the ladder, for head-to-head: what each side
// earned in it (competition points, bonus included) and scored.
struct HeadToHeadMatch {
  int homeTeam = 0;
  int awayTeam = 0;
  float homeCompetitionPoints = 0;
  float awayCompetitionPoints = 0;
  double homePoints = 0;
  double awayPoints = 0;
};

struct LadderOrder {
  std::vector<int> teams;  // team record numbers, first place first
  // One line per place decided by a criterion the ladder has no column for (tries, head-to-head),
  // for the note under the table: "Rovers A ahead of Eastwood on tries scored (12 to 9)".
  std::vector<std::string> notes;
};

// The ladder's order: by each criterion in turn among the teams the ones before it left level,
// then by team record order. Points and For - Against compare as the table has always ranked
// them (single precision), so the default criteria give the order it always had. Head-to-head
// looks only at the matches among the teams still level: their competition points in them, then
// For - Against in them. tallies may come in any order; equal teams keep record order.
LadderOrder orderLadder(std::vector<LadderTally> tallies,
                        const std::vector<HeadToHeadMatch>& matches,
                        const std::vector<LadderCriterion>& criteria);

}  // namespace ovalbook
