#pragma once

#include <functional>
#include <string>

#include "stats/filter_entries.h"
#include "stats/report_request.h"
#include "store/database.h"

namespace ovalbook {

class RunTables;

// The name of record n of a kind (reference/lookups.h's EntityKind), as entityName gives it.
using NameSource = std::function<std::string(int kind, int n)>;
NameSource namesOf(const Database& db);
NameSource namesOf(const RunTables& tables);

// A chosen entry of a record list as headings and chart titles show it: the first 40
// characters of the list's entry text, trailing blanks removed.
std::string chosenName(const NameSource& names, FilterList list, int recordNumber);

// The filter heading under every statistics report's title: grade, subject (team, else club),
// opposing club, ground and the date range, each piece only when its filter is set (a record
// number above 0). Dates are yyyymmdd keys, left out when either is empty.
struct HeadingFilters {
  int grade = 0;
  int team = 0;
  int club = 0;
  int opposingClub = 0;
  int ground = 0;
};
std::string filterHeading(const NameSource& names, const HeadingFilters& filters,
                          const std::string& firstKey, const std::string& lastKey);

// The request's own filters; withTeam false leaves its team out (the player pages and the
// individual report name no team).
HeadingFilters headingFilters(const ReportRequest& request, bool withTeam);

}  // namespace ovalbook
