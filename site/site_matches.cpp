/*
 * Reads the teams, grades, grounds and matches once and turns match records into display-ready
 * values, held in two sorted lists. The listed matches are built first and their numbers
 * remembered, so that the second pass over all records cannot offer one of them again as a
 * fixture. Both passes build a match through the same step, which looks up names by record number,
 * derives the season and a sortable date key, and works out each side's points. The seasons are
 * later gathered from the results alone.
 */
#include "site/site_matches.h"

#include <algorithm>
#include <set>

#include "matches/match_report_data.h"
#include "store/formatting.h"
#include "store/point_system.h"
#include "store/records.h"
#include "store/whole_points.h"

namespace ovalbook {

namespace {

template <typename Record>
std::vector<std::string> namesOf(const Database& db) {
  // The empty entry at index 0 lets a record number serve directly as the index, since record 1
  // lands at names[1]. Freed records still take a place, as leaving them out would shift every
  // later number.
  std::vector<std::string> names{""};
  for (const Record& r : db.readAll<Record>())
    names.push_back(isFreedName(r.name()) ? std::string() : trimRight(r.name()));
  return names;
}

const std::string& nameAt(const std::vector<std::string>& names, int n) {
  // The result is a reference, so the empty name has to outlive the call, which a static does.
  static const std::string none;
  return n > 0 && static_cast<std::size_t>(n) < names.size() ? names[static_cast<std::size_t>(n)]
                                                             : none;
}

// dd/mm/yyyy as yyyymmdd.
std::string keyOf(const std::string& date) {
  // "05/09/2021" becomes "20210905", so comparing keys as text compares the dates. A date of
  // another length gives an empty key, which sorts before all others.
  if (date.size() != 10) return "";
  return date.substr(6, 4) + date.substr(3, 2) + date.substr(0, 2);
}

// A side's points as its match report shows them: only the "Allow Players for" club's sides
// are reported player by player, from their card, each row's points made whole first.
int sidePoints(const Database& db, const PointSystem& points, const MatchRecord& m, int side,
               int club) {
  const std::int32_t card =
      m.scorecard(side == 0 ? MatchRecord::kHomeSlot : MatchRecord::kAwaySlot);
  const int allowed = db.header.allowedClub();
  const int entered = side == 0 ? m.homePoints() : m.awayPoints();
  // The entered score stands when the side has no card, or when a club is set and the side belongs
  // to another one. A setting of 0 lets the cards of all clubs count.
  if (card <= 0 || (allowed != 0 && allowed != club)) return entered;
  const ScorecardRecord rows = readScorecard(db, card);
  // Rows are counted from 1, so the last usable index is kRows - 1, and a larger team size in the
  // header is cut to it.
  const int count = std::min(db.header.playersPerTeam(), ScorecardRecord::kRows - 1);
  double total = 0;
  // Making the sum whole instead could give another score: two rows of 0.5 add up to 1, but made
  // whole one by one they give 0 or 2.
  for (int j = 1; j <= count; ++j) total += wholePoints(points.pointsOf(rows.row(j)));
  return static_cast<int>(total);
}

bool earlier(const SiteMatch& a, const SiteMatch& b) {
  // The record number settles equal dates, which keeps the order the same from run to run, as
  // std::sort does not preserve the order of equals.
  return a.dateKey != b.dateKey ? a.dateKey < b.dateKey : a.number < b.number;
}

}  // namespace

SiteMatches::SiteMatches(const Database& db, const ReportRequest& request,
                         const std::vector<int>& listed) {
  const std::vector<std::string> teams = namesOf<TeamRecord>(db);
  const std::vector<std::string> grades = namesOf<GradeRecord>(db);
  const std::vector<std::string> grounds = namesOf<GroundRecord>(db);
  const std::vector<TeamRecord> teamRecords = db.readAll<TeamRecord>();
  const bool twoYear = db.header.twoYearSeasons();
  const PointSystem pointSystem(db.header);
  auto clubOf = [&](int team) {
    return team >= 1 && static_cast<std::size_t>(team) <= teamRecords.size()
               ? teamRecords[static_cast<std::size_t>(team) - 1].club()
               : 0;
  };
  const std::vector<MatchRecord> matches = db.readAll<MatchRecord>();
  // Takes a record number counted from 1, and the callers make sure it lies within the matches
  // read.
  auto make = [&](int n) {
    const MatchRecord& m = matches[static_cast<std::size_t>(n) - 1];
    SiteMatch s;
    s.number = n;
    s.date = trimRight(m.datePlayed());
    s.dateKey = keyOf(s.date);
    s.season = trimRight(seasonLabel(s.date, twoYear));
    // The first four characters give the starting year, so "2021/22" yields 2021.
    s.seasonYear = static_cast<int>(numericValue(s.season.substr(0, 4)));
    s.grade = m.grade();
    s.gradeName = nameAt(grades, s.grade);
    s.groundName = nameAt(grounds, m.ground());
    s.round = trimRight(m.matchRound());
    s.teams = {m.homeTeam(), m.awayTeam()};
    s.teamNames = {nameAt(teams, s.teams[0]), nameAt(teams, s.teams[1])};
    s.points = {sidePoints(db, pointSystem, m, 0, clubOf(s.teams[0])),
                sidePoints(db, pointSystem, m, 1, clubOf(s.teams[1]))};
    s.result = m.result();
    return s;
  };
  const int count = static_cast<int>(matches.size());
  std::set<int> seen;
  // Numbers out of range are passed over before they reach the set, and a number listed twice is
  // taken once, because insert reports false the second time.
  for (int n : listed)
    if (n >= 1 && n <= count && seen.insert(n).second) results_.push_back(make(n));
  std::sort(results_.begin(), results_.end(), earlier);

  const std::string today = keyOf(request.today);
  for (int n = 1; n <= count; ++n) {
    const MatchRecord& m = matches[static_cast<std::size_t>(n) - 1];
    if (m.isFreed() || seen.contains(n)) continue;
    if (request.gradeFilter > 0 && m.grade() != request.gradeFilter) continue;
    // One side from the wanted club is enough to keep the match.
    if (request.clubFilter > 0 && clubOf(m.homeTeam()) != request.clubFilter &&
        clubOf(m.awayTeam()) != request.clubFilter)
      continue;
    // The match is built before the date test because played() needs the points, which may come
    // from the cards.
    SiteMatch s = make(n);
    // The comparison is strict, so a match dated today is not a fixture. If today's date gives no
    // key, there are no fixtures at all.
    if (s.dateKey.size() == 8 && !today.empty() && s.dateKey > today && !s.played())
      fixtures_.push_back(std::move(s));
  }
  std::sort(fixtures_.begin(), fixtures_.end(), earlier);
}

std::vector<std::pair<int, std::string>> SiteMatches::seasons() const {
  std::vector<std::pair<int, std::string>> out;
  for (const SiteMatch& m : results_) {
    if (m.seasonYear <= 0) continue;
    // Each year is entered once, with the label of its first match in date order.
    if (std::none_of(out.begin(), out.end(),
                     [&](const auto& s) { return s.first == m.seasonYear; }))
      out.emplace_back(m.seasonYear, m.season);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace ovalbook
