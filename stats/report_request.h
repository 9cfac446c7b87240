#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ovalbook {

// Positions in the report list of the statistics window.
enum class ReportType : int {
  IndividualCompleteStats = 0,
  MostPoints = 1,
  BestPointsAverage = 2,
  MostPointsInMatch = 3,
  MostPointsInSeason = 4,
  MostTries = 5,
  BestTryProbability = 6,
  MostTriesInMatch = 7,
  MostTriesInSeason = 8,
  MostGoalKicks = 9,
  MostDropGoals = 10,
  BestGoalKicking = 11,
  MostGoalsInSeason = 12,
  CompleteSummary = 13,
  LongestServing = 14,
  MostMatches = 15,
  YoungestPlayers = 16,
  CaptainsResults = 17,
  TopGameScores = 18,
  GreatestWinningMargin = 19,
  GreatestLosingMargin = 20,
  MatchResults = 21,
  MatchSummary = 22,
  CompetitionTable = 23,
  WebPages = 24,
};
inline constexpr int kReportTypeCount = 25;

// The type at a position of the report list; nothing for a position outside it.
std::optional<ReportType> reportTypeAt(int position);
constexpr int positionOf(ReportType type) {
  return static_cast<int>(type);
}

// A ranking of players (one line a player, a player's match or a player's season).
bool isPlayerReport(ReportType type);
// A ranking or list of matches, results or a ladder.
bool isTeamReport(ReportType type);
// The subject list names players instead of teams.
bool listsPlayers(ReportType type);
// A player's best single match.
bool ranksMatches(ReportType type);
// A player's best season.
bool ranksSeasons(ReportType type);
// One line a team's score in a match (top scores and the two margins).
bool ranksTeamScores(ReportType type);
// The greatest winning or losing margins.
bool ranksMargins(ReportType type);
// Tallies what the players did, so the scorecards must be read.
bool readsScorecards(ReportType type);
// The "Include History" box can add the players' history to it.
bool takesHistory(ReportType type);

// Everything a statistics run reads from the statistics window, taken at the moment the run
// starts, so a run (and a re-run for a save) depends on nothing else of the window.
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
