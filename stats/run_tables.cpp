/*
 * Gathers the tables a run reads and answers lookups by record number, which counts from 1. Teams,
 * clubs, grades and grounds are read in full and their names worked out once in the constructor,
 * while players, matches and scorecards are reached through views. Scorecards come from a
 * read-ahead when the source reads faster in order, and otherwise from the table view, whose pages
 * are released from time to time.
 */
#include "stats/run_tables.h"

#include <algorithm>

#include "reference/lookups.h"
#include "stats/matches_by_date.h"
#include "store/formatting.h"

namespace ovalbook {

namespace {

// Record n stands at index n - 1. A number below 1 or past the end gives null, which the callers
// turn into "####" or 0.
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
  return r ? abbreviationOrName(*r) : "####";
}

// The order must match the order in which the constructor fills names_, because nameIndex returns
// a position in this array and entityName uses it as an index there. Player names are not among
// them; they are read from the player's view when asked for.
constexpr std::array<int, 7> kNamedKinds = {kClubName,       kClubShortName, kGradeName,
                                            kGradeShortName, kGroundName,    kGroundShortName,
                                            kTeamName};

// Where a kind's names are kept in names_, or -1 for a kind kept elsewhere.
int nameIndex(int kind) {
  for (std::size_t i = 0; i < kNamedKinds.size(); ++i)
    if (kNamedKinds[i] == kind) return static_cast<int>(i);
  return -1;
}

template <typename Record, typename Name>
std::vector<std::string> namesOf(const std::vector<Record>& table, Name name) {
  std::vector<std::string> names;
  names.reserve(table.size());
  for (int n = 1; n <= static_cast<int>(table.size()); ++n) names.push_back(name(table, n));
  return names;
}

}  // namespace

// settings_ and source_ are pointers into the database, so it must outlive this object.
RunTables::RunTables(const Database& db, bool withScorecards)
    : settings_(&db.header),
      players_(db.viewAll<PlayerView>()),
      matches_(db.viewAll<MatchView>()),
      teams_(db.readAll<TeamRecord>()),
      clubs_(db.readAll<ClubRecord>()),
      grades_(db.readAll<GradeRecord>()),
      grounds_(db.readAll<GroundRecord>()),
      source_(&db.source()) {
  if (withScorecards) {
    scorecards_ = db.viewAll<ScorecardView>();
    // The read-ahead is made only when the source reports that reading in order is faster; without
    // it, scorecard() goes straight to the view.
    if (source_->readsInOrderFaster(TableKind::Scorecards))
      cardsAhead_.emplace(*source_, TableKind::Scorecards, scorecards_.size());
  }
  auto name = [](const auto& table, int n) { return nameOf(table, n); };
  auto shortName = [](const auto& table, int n) { return shortNameOf(table, n); };
  // Built in the body, after the initializer list has filled the tables these names are taken
  // from.
  names_ = {namesOf(clubs_, name),       namesOf(clubs_, shortName), namesOf(grades_, name),
            namesOf(grades_, shortName), namesOf(grounds_, name),    namesOf(grounds_, shortName),
            namesOf(teams_, name)};
}

ScorecardView RunTables::scorecard(std::int64_t n) const {
  if (n < 1 || n > scorecards_.size()) return ScorecardView();
  // A null slot is not an error: the card is then read from the view below. Cards served here
  // return early and do not count towards the next release of pages.
  if (cardsAhead_)
    if (const std::uint8_t* bytes = cardsAhead_->slot(static_cast<int>(n)))
      return ScorecardView(bytes);
  // About 2.8 MB of cards between releases: few enough releases to cost nothing, and a run
  // that reads the cards in about their order holds no more of the table than that.
  constexpr int kCardsBetweenReleases = 4096;
  if (++cardsSinceRelease_ >= kCardsBetweenReleases) {
    cardsSinceRelease_ = 0;
    source_->releasePages(TableKind::Scorecards);
  }
  return scorecards_.record(static_cast<int>(n));
}

// Whatever number the settings hold, the result stays from 0 to one less than the rows of a
// scorecard.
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

// A number below 1 means no record and gives an empty text, whatever the kind. An unknown kind or
// a number past the end gives "####". With 12 clubs, 0 gives "", 12 gives the name at index 11,
// and 13 gives "####".
std::string RunTables::entityName(int kind, int n) const {
  if (n < 1) return "";
  if (kind == kPlayerName) return n <= playerCount() ? trimRight(player(n).reportName()) : "####";
  const int index = nameIndex(kind);
  if (index < 0) return "####";
  const std::vector<std::string>& names = names_[static_cast<std::size_t>(index)];
  return n <= static_cast<int>(names.size()) ? names[static_cast<std::size_t>(n - 1)] : "####";
}

std::optional<PackedDate> RunTables::liveDateOf(int n) const {
  // The freed mark is tested before packing, so the date of a freed match is never packed as if it
  // were a real day.
  const std::string date = match(n).datePlayed();
  if (isFreedDate(date)) return std::nullopt;
  return packStoredDate(date);
}

std::vector<int> RunTables::matchesByDate() const {
  // The namespace is spelled out because this member hides the free function of the same name.
  return ovalbook::matchesByDate(matches_);
}

}  // namespace ovalbook
