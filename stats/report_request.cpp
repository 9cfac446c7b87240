/*
 * Groups report types by their place in the list and turns window dates into sortable keys. The
 * family tests compare enumerator values as ranges, so a type inserted mid-list shifts which
 * family its neighbours fall in. The tests hold no state and can be called in any order.
 */
#include "stats/report_request.h"

namespace ovalbook {

// The bounds test comes before the cast, so a list position of -1 or 25 yields nothing instead of
// a value with no enumerator.
std::optional<ReportType> reportTypeAt(int position) {
  if (position < 0 || position >= kReportTypeCount) return std::nullopt;
  return static_cast<ReportType>(position);
}

bool isPlayerReport(ReportType type) {
  return type >= ReportType::MostPoints && type <= ReportType::CaptainsResults;
}

// Takes over at 18 where isPlayerReport ends at 17; types 0 and 24 belong to neither family.
bool isTeamReport(ReportType type) {
  return type >= ReportType::TopGameScores && type <= ReportType::CompetitionTable;
}

bool listsPlayers(ReportType type) {
  return type == ReportType::IndividualCompleteStats || type == ReportType::WebPages;
}

bool ranksMatches(ReportType type) {
  return type == ReportType::MostPointsInMatch || type == ReportType::MostTriesInMatch;
}

bool ranksSeasons(ReportType type) {
  return type == ReportType::MostPointsInSeason || type == ReportType::MostTriesInSeason ||
         type == ReportType::MostGoalsInSeason;
}

bool ranksTeamScores(ReportType type) {
  return type == ReportType::TopGameScores || ranksMargins(type);
}

bool ranksMargins(ReportType type) {
  return type == ReportType::GreatestWinningMargin || type == ReportType::GreatestLosingMargin;
}

// Captains' results and the two result lists never look at a scorecard.
bool readsScorecards(ReportType type) {
  return type != ReportType::CaptainsResults && type != ReportType::MatchResults &&
         type != ReportType::MatchSummary;
}

// A match ranking and the lists from the captains' results on count matches, not careers.
bool takesHistory(ReportType type) {
  return !ranksMatches(type) &&
         !(type >= ReportType::CaptainsResults && type <= ReportType::CompetitionTable);
}

// Putting the year first makes text order equal date order: "05/11/1998" gives "1998" + "11" +
// "05" = "19981105".
std::string dateKey(std::string_view date) {
  // substr throws for a start beyond the end, so a piece missing from a short date becomes empty
  // text.
  auto piece = [&](std::size_t from, std::size_t length) {
    return from < date.size() ? std::string(date.substr(from, length)) : std::string();
  };
  std::string year =
      date.size() >= 4 ? std::string(date.substr(date.size() - 4)) : std::string(date);
  return year + piece(3, 2) + piece(0, 2);
}

}  // namespace ovalbook
