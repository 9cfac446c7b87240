#pragma once

#include <string>
#include <string_view>

#include "stats/report_type.h"

namespace ovalbook {

// Everything a statistics run reads from the statistics window, taken at the moment the run
// starts, so a run (and a re-run for a save) depends on nothing else of the window. It holds
// record numbers, date keys and options only: the names a heading shows are read from the
// database when the report is made (stats/filter_heading), so the command line can build a
// request from record numbers alone.
struct ReportRequest {
  ReportType reportType = ReportType::IndividualCompleteStats;
  int reportLength = 0;
  std::string dateFrom;  // dateKey texts, compared as text
  std::string dateTo;
  int groundFilter = 0;
  int clubFilter = 0;
  int opposingClubFilter = 0;
  int gradeFilter = 0;
  int teamFilter = 0;
  int ratingFilter = 0;
  bool includeHistory = false;
  double goalQualify = 0;
  int reportPlayer = 0;

  std::string today;        // "dd/mm/yyyy": ages and the HTML page foot
  bool leagueMode = false;  // position names of the individual report

  bool operator==(const ReportRequest&) const = default;
};

// "dd/mm/yyyy" -> "yyyymmdd": last four characters, the two from position 4, the first two.
std::string dateKey(std::string_view date);

}  // namespace ovalbook
