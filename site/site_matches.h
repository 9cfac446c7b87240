#pragma once

#include <array>
#include <string>
#include <vector>

#include "stats/report_request.h"
#include "store/database.h"

namespace ovalbook {

// A match as the site's pages show it: names read once, and each side's score as its match
// report gives it (its card's points for a side reported player by player, else as entered).
struct SiteMatch {
  int number = 0;
  std::string date;     // "dd/mm/yyyy"
  std::string dateKey;  // "yyyymmdd", for ordering and comparing with today
  int seasonYear = 0;   // the year the match's season begins in
  std::string season;   // the season's label ("2021", "2021/22")
  int grade = 0;
  std::string gradeName;
  std::string groundName;
  std::string round;
  std::array<int, 2> teams{};  // home, away
  std::array<std::string, 2> teamNames;
  std::array<int, 2> points{};
  int result = -1;  // as stored: 1 home win, 2 away win, 3 drawn, 0 no result, -1 none chosen

  // Whether the match has been played: a result chosen, or a score entered.
  bool played() const { return result >= 0 || points[0] != 0 || points[1] != 0; }
};

// The matches of the site, in match order (date, then record number).
class SiteMatches {
 public:
  // The listed matches (those of the site's results, as their report chose them), and the
  // fixtures: every match after today without a result or a score, of the request's grade and
  // club.
  SiteMatches(const Database& db, const ReportRequest& request, const std::vector<int>& listed);

  const std::vector<SiteMatch>& results() const { return results_; }
  const std::vector<SiteMatch>& fixtures() const { return fixtures_; }
  // The seasons of the results, oldest first: (year, label).
  std::vector<std::pair<int, std::string>> seasons() const;

 private:
  std::vector<SiteMatch> results_;
  std::vector<SiteMatch> fixtures_;
};

}  // namespace ovalbook
