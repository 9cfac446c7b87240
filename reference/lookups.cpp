/*
 * Turns record numbers into display names and names back into record numbers, for clubs, grades,
 * grounds, teams and players. Both directions go straight to the database on each call and keep
 * nothing between calls, so a result is only as fresh as the records at that moment. Record
 * numbers start at 1, which leaves 0 free to mean "no record" in the results. The list builders
 * put the number into the entry text, and the club list also carries it in a parallel vector.
 */
#include "reference/lookups.h"

#include <algorithm>
#include <numeric>

#include "store/formatting.h"

namespace ovalbook {

namespace {

// Tests only the upper bound; entityName has already turned away n below 1 before it asks.
template <typename Record>
bool inTable(const Database& db, int n) {
  return n <= db.recordCount(Record::kTable);
}

// Walks the table from record 1 and stops at the first match, so of two records with the same name
// the lower number wins. Only trailing blanks are ignored: " Reds" does not match "Reds".
template <typename Record, typename NameOf>
int findByName(const Database& db, std::string_view name, NameOf nameOf) {
  std::string wanted = trimRight(name);
  // Freed records carry the name "#", so without this test a search for "#" would return a freed
  // record as if it were live.
  if (wanted.empty() || wanted == "#") return 0;
  int count = db.recordCount(Record::kTable);
  for (int i = 1; i <= count; ++i)
    if (trimRight(nameOf(db.readRecord<Record>(i))) == wanted) return i;
  return 0;
}

}  // namespace

// A number beyond the table leaves the switch by break and meets the unknown kinds at the final
// return, so no record past the count is read.
std::string entityName(const Database& db, int kind, int n) {
  if (n < 1) return "";
  switch (kind) {
    case kClubName:
      if (!inTable<ClubRecord>(db, n)) break;
      return trimRight(db.readRecord<ClubRecord>(n).name());
    case kClubShortName:
      if (!inTable<ClubRecord>(db, n)) break;
      return abbreviationOrName(db.readRecord<ClubRecord>(n));
    case kGradeName:
      if (!inTable<GradeRecord>(db, n)) break;
      return trimRight(db.readRecord<GradeRecord>(n).name());
    case kGradeShortName:
      if (!inTable<GradeRecord>(db, n)) break;
      return abbreviationOrName(db.readRecord<GradeRecord>(n));
    case kGroundName:
      if (!inTable<GroundRecord>(db, n)) break;
      return trimRight(db.readRecord<GroundRecord>(n).name());
    case kGroundShortName:
      if (!inTable<GroundRecord>(db, n)) break;
      return abbreviationOrName(db.readRecord<GroundRecord>(n));
    case kTeamName:
      if (!inTable<TeamRecord>(db, n)) break;
      return trimRight(db.readRecord<TeamRecord>(n).name());
    case kPlayerName:
      if (!inTable<PlayerRecord>(db, n)) break;
      return trimRight(db.readRecord<PlayerRecord>(n).reportName());
    default:
      break;
  }
  return "####";
}

int clubOfTeam(const Database& db, int team) {
  if (team < 1 || team > db.recordCount(TableKind::Teams)) return 0;
  return db.readRecord<TeamRecord>(team).club();
}

std::pair<int, int> clubsOfTeams(const Database& db, int team1, int team2) {
  // Only the lower bound is tested here, unlike in clubOfTeam: a positive number must already lie
  // within the team table.
  auto clubOf = [&](int team) { return team > 0 ? db.readRecord<TeamRecord>(team).club() : 0; };
  return {clubOf(team1), clubOf(team2)};
}

int findClub(const Database& db, std::string_view name) {
  return findByName<ClubRecord>(db, name, [](const ClubRecord& r) { return r.name(); });
}
int findGrade(const Database& db, std::string_view name) {
  return findByName<GradeRecord>(db, name, [](const GradeRecord& r) { return r.name(); });
}
int findGround(const Database& db, std::string_view name) {
  return findByName<GroundRecord>(db, name, [](const GroundRecord& r) { return r.name(); });
}
int findTeam(const Database& db, std::string_view name) {
  return findByName<TeamRecord>(db, name, [](const TeamRecord& r) { return r.name(); });
}
int findPlayer(const Database& db, std::string_view name) {
  return findByName<PlayerRecord>(db, name, [](const PlayerRecord& r) { return r.reportName(); });
}

// The last name is trimmed so the comma follows it directly; the first name keeps its stored
// trailing blanks.
std::string listName(const PlayerView& player) {
  std::string last = trimRight(player.lastName());
  if (last.empty()) return player.reportName();
  return last + ", " + player.firstName();
}

std::string playerEntry(const PlayerView& player, int n) {
  return fitText(listName(player), 50) + numberText(n);
}

std::string playerEntry(const Database& db, int n) {
  return playerEntry(db.readRecord<PlayerRecord>(n), n);
}

// A linear search; the index found serves entries as well, because both vectors have the same
// order.
int ClubChoices::indexOf(int club) const {
  auto found = std::find(numbers.begin(), numbers.end(), club);
  return found == numbers.end() ? -1 : static_cast<int>(found - numbers.begin());
}

int ClubChoices::clubAt(int index) const {
  if (index < 0 || index >= static_cast<int>(numbers.size())) return 0;
  return numbers[static_cast<std::size_t>(index)];
}

ClubChoices clubChoices(const Database& db, int gap, const TextOrder& order) {
  std::vector<std::string> entries;
  std::vector<int> numbers;
  // Element i of the result is record i + 1. Freed clubs are skipped but still use up a number:
  // with "Reds", "#", "Blues" the numbers kept are 1 and 3.
  std::vector<ClubRecord> clubs = db.readAll<ClubRecord>();
  for (std::size_t i = 0; i < clubs.size(); ++i) {
    std::string name = trim(clubs[i].name());
    if (name == "#") continue;
    const int n = static_cast<int>(i) + 1;
    entries.push_back(name + std::string(static_cast<std::size_t>(gap), ' ') + numberText(n));
    numbers.push_back(n);
  }
  // Positions are sorted instead of the texts, so that entries and numbers can be rearranged
  // alike. The views handed to the sort point into entries, which therefore must not be moved from
  // until the sort is done.
  std::vector<std::size_t> positions(entries.size());
  std::iota(positions.begin(), positions.end(), std::size_t{0});
  sortByText(positions, order, [&](std::size_t i) { return std::string_view(entries[i]); });
  ClubChoices choices;
  for (std::size_t i : positions) {
    choices.entries.push_back(std::move(entries[i]));
    choices.numbers.push_back(numbers[i]);
  }
  return choices;
}

}  // namespace ovalbook
