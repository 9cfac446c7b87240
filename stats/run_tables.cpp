#include "stats/run_tables.h"

#include "stats/matches_by_date.h"

#include <algorithm>

#include "reference/lookups.h"
#include "store/formatting.h"

namespace ovalbook {

namespace {

template <typename Record>
const Record* recordAt(const std::vector<Record>& table, int n) {
  if (n < 1 || n > static_cast<int>(table.size())) return nullptr;
  return &table[static_cast<std::size_t>(n - 1)];
}

template <typename Record>
std::string nameOf(const std::vector<Record>& table, int n) {
  const Record* r = recordAt(table, n);
  return r ? trimRight(r->name()) : "####";
}

template <typename Record>
std::string shortNameOf(const std::vector<Record>& table, int n) {
  const Record* r = recordAt(table, n);
  if (!r) return "####";
  std::string abbreviation = trimRight(r->abbreviation());
  return abbreviation.empty() ? trimRight(r->name()) : abbreviation;
}

// The year of a stored date is above 0: a four-digit year is read directly, anything else as
// the numeric value of its last four characters.
bool hasYear(std::string_view date) {
  const std::string_view year = date.substr(date.size() - 4);
  if (std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::any_of(year.begin(), year.end(), [](char c) { return c != '0'; });
  return numericValue(year) > 0;
}

}  // namespace

RunTables::RunTables(const Database& db, bool withScorecards)
    : settings_(&db.header),
      players_(db.viewAll<PlayerView>()),
      matches_(db.viewAll<MatchView>()),
      teams_(db.readAll<TeamRecord>()),
      clubs_(db.readAll<ClubRecord>()),
      grades_(db.readAll<GradeRecord>()),
      grounds_(db.readAll<GroundRecord>()) {
  if (withScorecards) {
    scorecardCount_ = std::max<std::int64_t>(db.recordCount(TableKind::Scorecards), 0);
    scorecardSlots_ = db.store().viewSlots(TableKind::Scorecards, scorecardCount_);
  }
}

ScorecardView RunTables::scorecard(std::int64_t n) const {
  constexpr std::size_t kSlot = tableInfo(TableKind::Scorecards).slotLength;
  if (n < 1 || n > scorecardCount_ || scorecardSlots_.empty()) return ScorecardView();
  return ScorecardView(scorecardSlots_.data() + static_cast<std::size_t>(n - 1) * kSlot);
}

int RunTables::playersPerTeam() const {
  return std::clamp(settings_->playersPerTeam(), 0, ScorecardRecord::kRows - 1);
}

int RunTables::clubOfTeam(int team) const {
  const TeamRecord* t = recordAt(teams_, team);
  return t ? t->club() : 0;
}

std::pair<int, int> RunTables::clubsOfTeams(int team1, int team2) const {
  return {clubOfTeam(team1), clubOfTeam(team2)};
}

std::string RunTables::entityName(int kind, int n) const {
  if (n < 1) return "";
  switch (kind) {
    case kClubName:
      return nameOf(clubs_, n);
    case kClubShortName:
      return shortNameOf(clubs_, n);
    case kGradeName:
      return nameOf(grades_, n);
    case kGradeShortName:
      return shortNameOf(grades_, n);
    case kGroundName:
      return nameOf(grounds_, n);
    case kGroundShortName:
      return shortNameOf(grounds_, n);
    case kTeamName:
      return nameOf(teams_, n);
    case kPlayerName: {
      return n <= playerCount() ? trimRight(player(n).reportName()) : "####";
    }
    default:
      return "####";
  }
}

std::optional<PackedDate> RunTables::liveDateOf(int n) const {
  const std::string date = match(n).datePlayed();
  if (!hasYear(date)) return std::nullopt;
  return packStoredDate(date);
}

std::vector<int> RunTables::matchesByDate() const { return ovalbook::matchesByDate(matches_); }

}  // namespace ovalbook
