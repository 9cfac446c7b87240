#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/database.h"
#include "store/formatting.h"
#include "store/records.h"
#include "store/text_order.h"

namespace ovalbook {

// Kinds understood by entityName.
enum EntityKind {
  kClubName = 0,
  kClubShortName = -1,
  kGradeName = 1,
  kGradeShortName = -3,
  kGroundName = 2,
  kGroundShortName = -2,
  kTeamName = 3,
  kPlayerName = 4,
};

// The abbreviation of a club, grade or ground, trailing blanks removed, or its name when the
// abbreviation is blank; "#" for a freed record, whatever abbreviation it kept.
template <typename Record>
std::string abbreviationOrName(const Record& r) {
  if (isFreedName(r.name())) return "#";
  std::string abbreviation = trimRight(r.abbreviation());
  return abbreviation.empty() ? trimRight(r.name()) : abbreviation;
}

// The name of record n of a kind, trailing blanks removed: "" for n below 1, "####" for n above
// the table's count or an unknown kind, "#" for a freed record. The short kinds give the
// abbreviation, or the name when the abbreviation is blank.
std::string entityName(const Database& db, int kind, int n);

// The club of a team, 0 when the team number is not between 1 and the team count.
int clubOfTeam(const Database& db, int team);
// The clubs of two teams; a team number of 0 or below gives club 0.
std::pair<int, int> clubsOfTeams(const Database& db, int team1, int team2);

// The first live record whose trimmed name equals the trimmed name given (case matters);
// 0 for an empty name, "#", or no match.
int findClub(const Database& db, std::string_view name);
int findGrade(const Database& db, std::string_view name);
int findGround(const Database& db, std::string_view name);
int findTeam(const Database& db, std::string_view name);
int findPlayer(const Database& db, std::string_view name);

// "Last, First" (first name as stored, 25 characters) or, without a last name, the report name.
std::string listName(const PlayerView& player);
inline std::string listName(const PlayerRecord& player) {
  return listName(player.view());
}
// listName fitted to 50 characters, then the record number: the player lists' entries.
std::string playerEntry(const Database& db, int n);
std::string playerEntry(const PlayerView& player, int n);
inline std::string playerEntry(const PlayerRecord& player, int n) {
  return playerEntry(player.view(), n);
}

// The club lists of the player and team windows: each live club's name, gap blanks and its
// number, sorted as the list shows them. The number is kept beside its entry, so a window never
// reads it back from the text.
struct ClubChoices {
  std::vector<std::string> entries;
  std::vector<int> numbers;

  // The index of the club's entry, or -1.
  int indexOf(int club) const;
  // The club of an entry; 0 for an index outside the list (-1: none chosen).
  int clubAt(int index) const;
};
ClubChoices clubChoices(const Database& db, int gap, const TextOrder& order = storedTextOrder());

}  // namespace ovalbook
