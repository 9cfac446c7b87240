/*
 * Adds up scorecard rows into per-player totals, in one pass over the matches for whole careers
 * and in another for separate seasons. Both passes apply the date test first, then the match
 * filters, and then hand the match to addSides, which adds each side's rows to a table indexed by
 * player record number. The career pass returns its table for a later player pass, or counts only
 * captains' results. The season pass refills one shared SeasonPlayers, which the callback has to
 * drain each time a season closes.
 */
#include "stats/player_scans.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "store/formatting.h"

namespace ovalbook {

namespace {

using TotalsTable = std::vector<PlayerTotals>;  // indexed by player record number

// Adds the counted rows of one side's scorecard: first the side's tries over the counted rows,
// then every counted row to its player, with those tries as his team tries.
// Players whose first row is added are marked in played, when given.
void addSide(const ScanContext& context, const MatchView& match, int entry, const MatchSides& sides,
             std::optional<std::int64_t> day, TotalsTable& totals, SeasonPlayers* played) {
  // The filters of the side hold for all its rows or none (ScanContext::rowCounts).
  if (!context.sideCounts(entry, sides)) return;
  const ScorecardView card = context.tables().scorecard(match.scorecard(entry));
  const int rows = context.tables().playersPerTeam();
  const int players = context.tables().playerCount();
  // Left uninitialised: only the first countedRows elements are written and then read.
  std::array<int, ScorecardRecord::kRows> counted;  // row numbers
  int countedRows = 0;
  std::int64_t sideTries = 0;
  for (int j = 1; j <= rows; ++j) {
    const ScorecardRow row = card.row(j);
    // The range test also guards the index into totals below.
    if (row.player < 1 || row.player > players || !card.cameOn(j)) continue;
    sideTries += row.tries;
    counted[static_cast<std::size_t>(countedRows++)] = j;
  }
  // A second pass, because each player needs the finished sum: counted rows of 2, 0 and 1 tries
  // give all three players 3 team tries.
  for (int k = 0; k < countedRows; ++k) {
    const ScorecardRow row = card.row(counted[static_cast<std::size_t>(k)]);
    PlayerTotals& t = totals[static_cast<std::size_t>(row.player)];
    // Tested before addRow, while a zero match count still tells a first row. An unmarked player
    // would be skipped by drain and carry his totals into the next season.
    if (played && t.matches == 0) played->mark(row.player);
    t.addRow(row, sideTries);
    if (day) t.addDay(*day);
  }
}

void addSides(const ScanContext& context, const MatchView& match, const MatchSides& sides,
              std::optional<std::int64_t> day, TotalsTable& totals,
              SeasonPlayers* played = nullptr) {
  if (match.isWalkover()) return;
  for (int entry = 1; entry <= context.options().lastScorecardEntry; ++entry)
    if (match.scorecard(entry) > 0) addSide(context, match, entry, sides, day, totals, played);
}

// A filter below 1 is off and lets every value through.
bool passes(int filter, int value) {
  return filter < 1 || filter == value;
}

// Judges each captain from his own side. With clubFilter 3 and no opposing filter, a match of home
// club 3 against away club 5 counts for the home captain only; with both filters off it counts for
// both.
void addCaptains(const ScanContext& context, const MatchView& match, const MatchSides& sides,
                 TotalsTable& totals) {
  const ReportRequest& r = context.request();
  const int players = context.tables().playerCount();
  auto add = [&](int captain, bool isHome) {
    if (captain < 1 || captain > players) return;
    PlayerTotals& t = totals[static_cast<std::size_t>(captain)];
    const int result = match.result();
    const int win =
        isHome ? static_cast<int>(MatchResult::HomeWin) : static_cast<int>(MatchResult::AwayWin);
    const int loss =
        isHome ? static_cast<int>(MatchResult::AwayWin) : static_cast<int>(MatchResult::HomeWin);
    // Any result other than the two wins falls into the shared no-result-or-drawn count.
    if (result == win)
      t.capWins += 1;
    else if (result == loss)
      t.capLosses += 1;
    else
      t.capNoResultOrDrawn += 1;
  };
  if (passes(r.clubFilter, sides.homeClub) && passes(r.opposingClubFilter, sides.awayClub))
    add(match.homeCaptain(), true);
  if (passes(r.clubFilter, sides.awayClub) && passes(r.opposingClubFilter, sides.homeClub))
    add(match.awayCaptain(), false);
}

TotalsTable startingTotals(const ScanContext& context) {
  const RunTables& tables = context.tables();
  TotalsTable totals(static_cast<std::size_t>(tables.playerCount()) + 1);
  if (!context.request().includeHistory) return totals;
  // Players whose stored name starts with '#' begin at zero even when history is included.
  for (int p = 1; p <= tables.playerCount(); ++p)
    if (!tables.player(p).storedReportName().starts_with('#'))
      totals[static_cast<std::size_t>(p)] = PlayerTotals::fromHistory(tables.player(p));
  return totals;
}

}  // namespace

CareerTotals gatherCareers(const ScanContext& context) {
  const RunTables& tables = context.tables();
  const ReportRequest& r = context.request();
  const bool captains = r.reportType == ReportType::CaptainsResults;
  const bool careerSpan = r.reportType == ReportType::LongestServing;
  CareerTotals careers{startingTotals(context), {}};
  TotalsTable& totals = careers.totals;

  const int matches = tables.matchCount();
  for (int i = 1; i <= matches; ++i) {
    // Runs up to 50, where visitCareers takes over: match 100 of 200 reports 25.
    context.reportProgress(i * 50 / matches);
    const MatchView match = tables.match(i);
    const std::optional<PackedDate> date = context.datePassing(i);
    if (!date) continue;
    const MatchSides sides = context.sidesOf(match);
    // Done before usesMatch, so a match the other filters reject still widens the date span.
    careers.dates.include(*date);
    if (!context.usesMatch(match, sides)) continue;
    if (captains) {
      addCaptains(context, match, sides, totals);
      continue;
    }
    std::optional<std::int64_t> day;
    if (careerSpan) day = dayNumber(dateKeyText(*date));
    addSides(context, match, sides, day, totals);
  }
  return careers;
}

// The club tested here is the one in the player's record, not the side he appeared for.
bool passesPlayerPass(const ScanContext& context, int p) {
  const ReportRequest& r = context.request();
  if (r.ratingFilter < 1 && r.clubFilter < 1) return true;
  const PlayerView player = context.tables().player(p);
  if (r.ratingFilter > 0 && player.rating() != r.ratingFilter) return false;
  return r.clubFilter < 1 || player.club() == r.clubFilter;
}

DateSpan scanSeasonTotals(const ScanContext& context, const SeasonCloser& close) {
  const RunTables& tables = context.tables();
  const bool twoYearSeasons = tables.settings().twoYearSeasons() != 0;
  DateSpan dates;
  std::string season;
  std::string labelledDate, label;

  // Every season report needs at least one counted row, so a player without one in the season
  // offers nothing: only the players who played are heard (in record order) and reset.
  SeasonPlayers played(tables.playerCount());

  const int matches = tables.matchCount();
  int visited = 0;
  for (int i : tables.matchesByDate()) {
    // Counts visits because i is a record number, which does not rise steadily in date order.
    context.reportProgress(++visited * 100 / matches);
    const MatchView match = tables.match(i);
    const std::optional<PackedDate> key = context.datePassing(i);
    if (!key) continue;
    const MatchSides sides = context.sidesOf(match);
    const std::string date = match.datePlayed();
    if (date != labelledDate) {  // dates come in order, so most repeat the one before
      labelledDate = date;
      label = seasonLabel(date, twoYearSeasons);
    }
    // Closes the old season before this match's rows are added, or they would land in it. On the
    // first match season is still empty, so nothing closes.
    if (label != season && !season.empty()) close(season, played);
    season = label;
    dates.include(*key);
    if (context.usesMatch(match, sides))
      addSides(context, match, sides, std::nullopt, played.totals(), &played);
  }
  // No later match closes the last season. If no match passed the date test, this still calls
  // close, with an empty season and nobody marked.
  close(season, played);
  return dates;
}

}  // namespace ovalbook
