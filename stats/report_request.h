#pragma once

#include <string>
#include <string_view>

namespace ovalbook {

// Positions in the report list of the statistics window.
enum ReportType {
  kIndividualCompleteStats = 0,
  kMostPoints = 1,
  kBestPointsAverage = 2,
  kMostPointsInMatch = 3,
  kMostPointsInSeason = 4,
  kMostTries = 5,
  kBestTryProbability = 6,
  kMostTriesInMatch = 7,
  kMostTriesInSeason = 8,
  kMostGoalKicks = 9,
  kMostDropGoals = 10,
  kBestGoalKicking = 11,
  kMostGoalsInSeason = 12,
  kCompleteSummary = 13,
  kLongestServing = 14,
  kMostMatches = 15,
  kYoungestPlayers = 16,
  kCaptainsResults = 17,
  kTopGameScores = 18,
  kGreatestWinningMargin = 19,
  kGreatestLosingMargin = 20,
  kMatchResults = 21,
  kMatchSummary = 22,
  kCompetitionTable = 23,
  kGenerateWebPages = 24,
};
inline constexpr int kReportTypeCount = 25;

// Everything a statistics run reads from the statistics window, taken at the moment the run
// starts, so a run (and a re-run for a save) depends on nothing else of the window.
struct ReportRequest {
  int reportType = 0;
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

  // The chosen entries' texts as the lists show them, for the filter heading.
  std::string gradeText;         // Combo7
  std::string subjectText;       // Combo1 (team or player)
  std::string clubText;          // Combo4
  std::string opposingClubText;  // Combo2
  std::string groundText;        // Combo6

  std::string today;        // "dd/mm/yyyy": ages and the HTML page foot
  bool leagueMode = false;  // position names of the individual report

  bool operator==(const ReportRequest&) const = default;
};

// "dd/mm/yyyy" -> "yyyymmdd": last four characters, the two from position 4, the first two.
std::string dateKey(std::string_view date);

}  // namespace ovalbook
