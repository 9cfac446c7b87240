/*
 * Keeps one compile-time table that describes the report types, and answers from it by list
 * position or by type. A type is found by using its enum value as the index, without a search, so
 * the order of the entries is part of the contract and is checked when the file is compiled. An
 * entry's traits are a shared mask for its kind of report, with single bits added where a type
 * asks for more.
 */
#include "stats/report_type.h"

namespace ovalbook {

namespace {

using enum ReportType;
using enum ReportFamily;
using enum RankedLine;

// What most player rankings take: a match ranking counts matches, not careers, so it takes no
// history.
constexpr unsigned kRanking = kReadsScorecards | kTakesOpposingClub | kTakesRating | kTakesLength;
// Not for careers alone: the season rankings and the milestones carry this mask too, as the
// history can add to their figures. The single-match rankings stay with kRanking.
constexpr unsigned kCareerRanking = kRanking | kTakesHistory;
// The team lists count matches; the two result lists never look at a scorecard.
constexpr unsigned kTeamList = kTakesOpposingClub | kTakesRating;

// A new type goes in at the index equal to its enum value, and kReportTypeCount grows with it. An
// entry too many does not compile. One too few leaves the last element zeroed, which reads as type
// 0 at index 32 and so fails the order check below.
constexpr std::array<ReportTypeInfo, kReportTypeCount> kCatalogue = {{
    {IndividualCompleteStats, "Individual-Complete Stats", Individual, Other,
     kNeedsPlayer | kReadsScorecards | kTakesHistory | kTakesOpposingClub},
    {MostPoints, "Points-Most Points", PlayerRanking, Career, kCareerRanking | kNeedsPointSystem},
    {BestPointsAverage, "Points-Best Points Average", PlayerRanking, Career,
     kCareerRanking | kNeedsPointSystem},
    {MostPointsInMatch, "Points-Most Points in a Match", PlayerRanking, Match, kRanking},
    {MostPointsInSeason, "Points-Most Points in a Season", PlayerRanking, Season, kCareerRanking},
    {MostTries, "Tries-Most Tries", PlayerRanking, Career, kCareerRanking},
    {BestTryProbability, "Tries-Best Try Probability", PlayerRanking, Career, kCareerRanking},
    {MostTriesInMatch, "Tries-Most Tries in a Match", PlayerRanking, Match, kRanking},
    {MostTriesInSeason, "Tries-Most Tries in a Season", PlayerRanking, Season, kCareerRanking},
    {MostGoalKicks, "Goals-Most Goal Kicks", PlayerRanking, Career, kCareerRanking},
    {MostDropGoals, "Goals-Most Drop Goals", PlayerRanking, Career, kCareerRanking},
    {BestGoalKicking, "Goals-Best Goal Kicking", PlayerRanking, Career,
     kCareerRanking | kTakesGoalQualify},
    {MostGoalsInSeason, "Goals-Most Goals in a Season", PlayerRanking, Season, kCareerRanking},
    {CompleteSummary, "Players-Complete Summary", PlayerRanking, Career, kCareerRanking},
    {LongestServing, "Players-Longest Serving", PlayerRanking, Career, kCareerRanking},
    {MostMatches, "Players-Most Matches", PlayerRanking, Career, kCareerRanking},
    {YoungestPlayers, "Players-Youngest Players Today", PlayerRanking, Career, kCareerRanking},
    {CaptainsResults, "Captains-Most Wins", PlayerRanking, Career,
     kTakesOpposingClub | kTakesRating | kTakesLength},
    {TopGameScores, "Team-Top Game Scores", TeamList, TeamScore,
     kTeamList | kReadsScorecards | kTakesLength},
    {GreatestWinningMargin, "Team-Greatest Winning Margin", TeamList, Margin,
     kTeamList | kReadsScorecards | kTakesLength},
    {GreatestLosingMargin, "Team-Greatest Losing Margin", TeamList, Margin,
     kTeamList | kReadsScorecards | kTakesLength},
    {MatchResults, "Team-Match Results", TeamList, Other, kTeamList},
    {MatchSummary, "Team-Match Summary", TeamList, Other, kTeamList},
    {CompetitionTable, "Competition Points Table", TeamList, Other,
     kNeedsGrade | kReadsScorecards | kTakesRating | kTakesLength},
    {WebPages, "**Generate Web Pages**", WebSite, Other,
     kReadsScorecards | kTakesHistory | kTakesOpposingClub | kTakesRating | kTakesLength |
         kTakesGoalQualify},
    {WinLossRecord, "Players-Win/Loss Record", PlayerRanking, Record, kRanking},
    {SeasonBySeason, "Player-Season by Season", Individual, Record,
     kNeedsPlayer | kReadsScorecards | kTakesHistory | kTakesOpposingClub},
    {Milestones, "Players-Milestones", PlayerRanking, Record, kCareerRanking},
    {DebutOrder, "Players-Debut Order", PlayerRanking, Record, kRanking},
    {ScoringStreaks, "Players-Scoring Streaks", PlayerRanking, Record, kRanking},
    // Streaks follow results alone, so the scorecards are not read.
    {TeamStreaks, "Team-Streaks and Form", TeamList, Record, kTakesOpposingClub | kTakesLength},
    {Discipline, "Players-Discipline", PlayerRanking, Record, kRanking},
    {StartsAndReplacements, "Players-Starts and Replacements", PlayerRanking, Record, kRanking},
}};

// Compares each entry's own type with the index it stands at: WinLossRecord, for instance, must be
// at 25. Two entries swapped, or one left out, make it false.
constexpr bool inListOrder() {
  for (int i = 0; i < kReportTypeCount; ++i)
    if (positionOf(kCatalogue[static_cast<std::size_t>(i)].type) != i) return false;
  return true;
}
// reportTypeInfo indexes without looking at the type it finds, so a wrong order would silently
// give one report the name and traits of another. Here it stops the build instead.
static_assert(inListOrder(), "the catalogue follows the report list");

}  // namespace

// The range is tested before the cast, since a cast alone would accept a number that has no
// enumerator. Position 32 gives StartsAndReplacements; -1 and 33 give nothing.
std::optional<ReportType> reportTypeAt(int position) {
  if (position < 0 || position >= kReportTypeCount) return std::nullopt;
  return static_cast<ReportType>(position);
}

const std::array<ReportTypeInfo, kReportTypeCount>& reportTypes() {
  return kCatalogue;
}

// Has no range test of its own: the type must be one of the enumerators, so a number from
// elsewhere goes through reportTypeAt first. The reference is to static data and stays valid for
// the whole run of the program.
const ReportTypeInfo& reportTypeInfo(ReportType type) {
  return kCatalogue[static_cast<std::size_t>(positionOf(type))];
}

}  // namespace ovalbook
