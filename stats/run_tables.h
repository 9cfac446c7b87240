#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reference/lookups.h"
#include "stats/date_key.h"
#include "store/database.h"
#include "store/records.h"
#include "store/scorecard_view.h"
#include "store/slot_window.h"
#include "store/table_source.h"
#include "store/table_view.h"

namespace ovalbook {

// The tables one statistics run reads, each read whole once at the start of the run (the
// players, matches and scorecards seen in place, the small tables copied), and the record
// look-ups the reports need, answered from memory with the same results the working store
// would give. The scorecards are the largest table by far, so only the runs that use them read
// them.
class RunTables {
 public:
  RunTables(const Database& db, bool withScorecards);

  const HeaderRecord& settings() const { return *settings_; }
  int playerCount() const { return players_.size(); }
  int matchCount() const { return matches_.size(); }
  int teamCount() const { return static_cast<int>(teams_.size()); }

  // Records 1 to the table's count.
  PlayerView player(int n) const { return players_.record(n); }
  MatchView match(int n) const { return matches_.record(n); }
  const TeamRecord& team(int n) const { return teams_[static_cast<std::size_t>(n - 1)]; }

  // Scorecard n; a blank card for a number outside 1 to the scorecard count, or when the run
  // did not read the scorecards. The view is valid until the next call. The cards are read
  // once each in most runs, about in their order: from a database file read in place they are
  // read ahead in runs (the scorecards are most of the file), and those seen in place have
  // their memory handed back every few thousand cards.
  ScorecardView scorecard(std::int64_t n) const;
  // Rows 1 to this number of a scorecard belong to the side (the setting, kept to the card).
  int playersPerTeam() const;

  // The club of a team, 0 for a team number outside the table.
  int clubOfTeam(int team) const;
  // The clubs of a match's two teams.
  std::pair<int, int> clubsOfTeams(int team1, int team2) const;
  // As the look-up of the same name: "" below 1, "####" beyond the table, names right-trimmed.
  // Names of clubs, grades, grounds and teams are trimmed once for the run: a long report names
  // the same few clubs and teams thousands of times.
  std::string entityName(int kind, int n) const;

  // The packed date key of a live match (its year is above 0); nothing for a freed one.
  std::optional<PackedDate> liveDateOf(int match) const;

  // The live matches in ascending date order (dates compared as yyyymmdd text); matches of the
  // same date in record order.
  std::vector<int> matchesByDate() const;

 private:
  const HeaderRecord* settings_;
  TableView<PlayerView> players_;
  TableView<MatchView> matches_;
  std::vector<TeamRecord> teams_;
  std::vector<ClubRecord> clubs_;
  std::vector<GradeRecord> grades_;
  std::vector<GroundRecord> grounds_;
  // Trimmed names by kind (club, club short, grade, ...), element n - 1 for record n.
  std::array<std::vector<std::string>, 7> names_;
  TableView<ScorecardView> scorecards_;           // empty when the run does not read them
  mutable std::optional<SlotWindow> cardsAhead_;  // when the source reads them faster in order
  const TableSource* source_;
  mutable int cardsSinceRelease_ = 0;
};

}  // namespace ovalbook
