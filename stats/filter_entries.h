#pragma once

#include <string>
#include <string_view>

#include "store/database.h"
#include "store/records.h"
#include "store/table_view.h"

namespace ovalbook {

// Option1(0), Option1(1), Option1(2): which players the subject list offers.
enum class ListOption { Active = 0, All = 1, Global = 2 };

// The record lists of the statistics window: the "Club" and "Vs" lists (clubs), "Team",
// "Played at" (grounds) and "Grade". The window fills its lists from these, the command line
// checks a record number given for a list against them, and the filter heading shows a chosen
// entry as the list showed it.
enum class FilterList { Club, OpposingClub, Team, Ground, Grade };

// The entry text of a record in a list: its trimmed name, the list's padding and its record
// number, so the entry ends with the number.
std::string filterEntry(FilterList list, std::string_view name, int recordNumber);

// Whether a list offers the record at all.
bool offersClub(const ClubRecord& club);
bool offersGrade(const GradeRecord& grade);
bool offersGround(const GroundRecord& ground);
// The team list narrows to the chosen club's teams; with no "all" entry chosen and no club
// either (a remembered club that is gone), the club is 0.
bool offersTeam(const TeamRecord& team, bool allClubs, int club);
// The player list narrows by the List option and, unless global, to the chosen club.
bool offersPlayer(const PlayerView& player, ListOption option, bool allClubs, int club);

}  // namespace ovalbook
