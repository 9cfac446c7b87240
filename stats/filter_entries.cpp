#include "stats/filter_entries.h"

#include "store/formatting.h"

namespace ovalbook {

namespace {

// The blanks between a name and its number: wide enough that a heading, which keeps the first
// 40 characters, never shows the number.
int paddingOf(FilterList list) {
  return list == FilterList::Ground || list == FilterList::Grade ? 40 : 50;
}

}  // namespace

std::string filterEntry(FilterList list, std::string_view name, int recordNumber) {
  return trimRight(name) + std::string(static_cast<std::size_t>(paddingOf(list)), ' ') +
         numberText(recordNumber);
}

bool offersClub(const ClubRecord& club) {
  return !isFreedName(club.name());
}

bool offersGrade(const GradeRecord& grade) {
  return !isFreedName(grade.name());
}

bool offersGround(const GroundRecord& ground) {
  const std::string name = trimRight(ground.name());
  return !name.empty() && name != "#";
}

bool offersTeam(const TeamRecord& team, bool allClubs, int club) {
  return !isFreedName(team.name()) && (allClubs || team.club() == club);
}

bool offersPlayer(const PlayerView& player, ListOption option, bool allClubs, int club) {
  if (player.byteAt(0) == '#') return false;
  if (option == ListOption::Active && player.active() <= 0) return false;
  return option == ListOption::Global || allClubs || player.club() == club;
}

}  // namespace ovalbook
