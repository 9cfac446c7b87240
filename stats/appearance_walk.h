#pragma once

#include <optional>

#include "stats/date_key.h"
#include "stats/scan_context.h"
#include "store/records.h"
#include "store/scorecard_view.h"

namespace ovalbook {

// What an appearance meant for the player's side.
enum class Outcome { Win, Draw, Defeat, NoResult };

// The outcome of a match's stored result for the home or the away side: 1 is a home win, 2 an
// away win, 3 a draw; 0, -1 or anything else is no result.
constexpr Outcome outcomeFor(int result, bool home) {
  switch (static_cast<MatchResult>(result)) {
    case MatchResult::HomeWin:
      return home ? Outcome::Win : Outcome::Defeat;
    case MatchResult::AwayWin:
      return home ? Outcome::Defeat : Outcome::Win;
    case MatchResult::Drawn:
      return Outcome::Draw;
    default:
      return Outcome::NoResult;
  }
}

// One row a player took part in, as "Players-Most Matches" counts it.
struct Appearance {
  int match = 0;  // match record number
  PackedDate date = 0;
  int entry = 0;  // scorecard entry 1 to 3
  int row = 0;    // row number on the card
  ScorecardRow scores;
  RowMarks marks;
  bool home = true;  // entries 1 and 2 are the home side's
  Outcome outcome = Outcome::NoResult;
  int team = 0;          // the player's side's team
  int opponentTeam = 0;  // the other side's team
};

// Visits every counted row of scorecard entries 1 to 3 of the matches that pass the context's
// filters, a replacement who never came on included (his marks say so), in match order: by
// date, then by match record number; within a match by entry, then row. A walkover's cards are
// passed over: nobody played. Returns the dates of every match that passed the date test, for
// the report's heading. A template, so that a walk over a million rows makes no call through a
// pointer for each.
template <typename Visit>
DateSpan walkCardRows(const ScanContext& context, Visit&& visit) {
  const RunTables& tables = context.tables();
  const int matches = tables.matchCount();
  const int rows = tables.playersPerTeam();
  DateSpan dates;
  int visited = 0;
  for (const int i : tables.matchesByDate()) {
    context.reportProgress(++visited * 100 / (matches > 0 ? matches : 1));
    const std::optional<PackedDate> date = context.datePassing(i);
    if (!date) continue;
    dates.include(*date);
    const MatchView match = tables.match(i);
    const MatchSides sides = context.sidesOf(match);
    if (!context.usesMatch(match, sides)) continue;
    if (match.isWalkover()) continue;
    for (int entry = 1; entry <= ScanOptions::ranked().lastScorecardEntry; ++entry) {
      if (match.scorecard(entry) <= 0) continue;
      const ScorecardView card = tables.scorecard(match.scorecard(entry));
      const bool home = MatchSides::isHome(entry);
      for (int j = 1; j <= rows; ++j) {
        const ScorecardRow row = card.row(j);
        if (!context.rowCounts(entry, row, sides)) continue;
        visit(Appearance{i, *date, entry, j, row, card.marks(j), home,
                         outcomeFor(match.result(), home), sides.team(entry),
                         sides.otherTeam(entry)});
      }
    }
  }
  return dates;
}

// Visits every appearance, as the career scan of "Players-Most Matches" chooses them: the rows
// walkCardRows visits, less each replacement who never came on.
template <typename Visit>
DateSpan walkAppearances(const ScanContext& context, Visit&& visit) {
  return walkCardRows(context, [&](const Appearance& a) {
    if (a.marks.cameOn()) visit(a);
  });
}

// The players a record report offers, as "Players-Most Matches" does: not freed (a report name
// starting "#"), and passing the rating and club filters.
inline bool playerOffered(const ScanContext& context, int player) {
  const ReportRequest& r = context.request();
  const PlayerView p = context.tables().player(player);
  if (p.storedReportName().starts_with('#')) return false;
  if (r.ratingFilter > 0 && p.rating() != r.ratingFilter) return false;
  return r.clubFilter <= 0 || p.club() == r.clubFilter;
}

}  // namespace ovalbook
