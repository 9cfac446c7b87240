#pragma once

#include <array>
#include <optional>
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
  // The record reports, after the web pages so that every older type keeps its number.
  WinLossRecord = 25,
  SeasonBySeason = 26,
  Milestones = 27,
  DebutOrder = 28,
  ScoringStreaks = 29,
  TeamStreaks = 30,
  Discipline = 31,
  StartsAndReplacements = 32,
};
inline constexpr int kReportTypeCount = 33;

// The type at a position of the report list; nothing for a position outside it.
std::optional<ReportType> reportTypeAt(int position);
constexpr int positionOf(ReportType type) {
  return static_cast<int>(type);
}

// What the run makes of a type.
enum class ReportFamily {
  Individual,     // one player's record
  PlayerRanking,  // one line a player, a player's match or a player's season
  TeamList,       // matches, results or a ladder
  WebSite,        // the web pages, made by the site run
};

// What one line of a player ranking or a team list stands for.
enum class RankedLine {
  Career,     // a player's whole record (or the part the filters keep)
  Match,      // a player's best single match
  Season,     // a player's best season
  TeamScore,  // a team's score in a match
  Margin,     // the greatest winning or losing margins (team scores too)
  Other,      // anything else of the team lists; the individual report and the web pages
  Record,     // the record reports (win/loss, seasons, milestones, debuts, streaks, cards), each
              // with its own lines and columns
};

// What a type asks of the request or the database before it runs, and which of the statistics
// window's choices it takes (the window shows a control only for a type that takes it).
enum ReportTrait : unsigned {
  kNeedsPlayer = 1U << 0,        // refused with no player chosen
  kNeedsGrade = 1U << 1,         // refused with ".all grades." chosen
  kNeedsPointSystem = 1U << 2,   // refused, when shown, before the point system is set up
  kReadsScorecards = 1U << 3,    // tallies what the players did
  kTakesHistory = 1U << 4,       // the "Include History" box, which can add the history
  kTakesOpposingClub = 1U << 5,  // the "Vs" list
  kTakesRating = 1U << 6,        // the "Player Rating" list
  kTakesLength = 1U << 7,        // the report length box
  kTakesGoalQualify = 1U << 8,   // the "Goal Qualify" frame
};

// One entry of the report list: its name, what it is and its traits. The window, the command
// line and the run all read these answers, so a new type is described here once.
struct ReportTypeInfo {
  ReportType type;
  std::string_view listName;  // its entry in the "Report" list
  ReportFamily family;
  RankedLine line;
  unsigned traits;

  bool has(ReportTrait trait) const { return (traits & trait) != 0; }
  bool needsPlayer() const { return has(kNeedsPlayer); }
  bool needsGrade() const { return has(kNeedsGrade); }
  bool needsPointSystem() const { return has(kNeedsPointSystem); }
  bool readsScorecards() const { return has(kReadsScorecards); }
  bool takesHistory() const { return has(kTakesHistory); }
  bool takesOpposingClub() const { return has(kTakesOpposingClub); }
  bool takesRating() const { return has(kTakesRating); }
  bool takesLength() const { return has(kTakesLength); }
  bool takesGoalQualify() const { return has(kTakesGoalQualify); }

  // The subject list names players ("Player") instead of teams ("Team").
  bool listsPlayers() const {
    return family == ReportFamily::Individual || family == ReportFamily::WebSite;
  }
  bool isPlayerReport() const { return family == ReportFamily::PlayerRanking; }
  bool isTeamReport() const { return family == ReportFamily::TeamList; }
  bool ranksMatches() const { return line == RankedLine::Match; }
  bool ranksSeasons() const { return line == RankedLine::Season; }
  bool ranksTeamScores() const { return line == RankedLine::TeamScore || ranksMargins(); }
  bool ranksMargins() const { return line == RankedLine::Margin; }
  bool isRecordReport() const { return line == RankedLine::Record; }
};

// Every type, in the report list's order: reportTypes()[positionOf(t)].type == t.
const std::array<ReportTypeInfo, kReportTypeCount>& reportTypes();
const ReportTypeInfo& reportTypeInfo(ReportType type);

}  // namespace ovalbook
