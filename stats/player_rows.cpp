/*
 * Walks the matches in record order and hands the scorecard rows that count to the caller's
 * visitors. Both public walks share walkRows and differ only in whose rows they pass on. For each
 * match the date test comes first, then the match filters, then the match visitor, and last the
 * rows of each side that counts, so a visitor hears of a match before any of its rows.
 */
#include "stats/player_rows.h"

#include <cstdint>
#include <optional>

#include "stats/run_tables.h"
#include "stats/scan_context.h"

namespace ovalbook {

void PlayerRows::walk(const Database& db, const ReportRequest& request, const MatchVisitor& onMatch,
                      const RowVisitor& onRow, RunControl* control) {
  walkRows(db, request, false, onMatch, onRow, control);
}

void PlayerRows::walkEveryPlayer(const Database& db, const ReportRequest& request,
                                 const MatchVisitor& onMatch, const RowVisitor& onRow,
                                 RunControl* control) {
  walkRows(db, request, true, onMatch, onRow, control);
}

void PlayerRows::walkRows(const Database& db, const ReportRequest& request, bool everyPlayer,
                          const MatchVisitor& onMatch, const RowVisitor& onRow,
                          RunControl* control) {
  const RunTables tables(db, true);
  const ScanContext context(request, tables, {}, ScanOptions::playerRecord(), control);
  const int rowsPerCard = tables.playersPerTeam();
  const int matches = tables.matchCount();
  for (int i = 1; i <= matches; ++i) {
    // Multiplied in 64 bits, as i * 100 would overflow a 32-bit int from match 21,474,837 on. With
    // no matches the loop is not entered, so nothing is divided by zero.
    context.reportProgress(static_cast<int>(static_cast<std::int64_t>(i) * 100 / matches));
    const std::optional<PackedDate> date = context.datePassing(i);
    if (!date) continue;
    const MatchView match = tables.match(i);
    const MatchSides sides = context.sidesOf(match);
    if (!context.usesMatch(match, sides)) continue;
    const std::string key = dateKeyText(*date);
    // onMatch may be left empty; onRow is called untested, so it must hold a function.
    if (onMatch) onMatch(match, key);
    for (int entry = 1; entry <= context.options().lastScorecardEntry; ++entry) {
      const std::int32_t card = match.scorecard(entry);
      if (card < 1 || !context.sideCounts(entry, sides)) continue;
      // A walkover has already been given to onMatch, but none of its rows are visited, even if it
      // has scorecards.
      if (match.isWalkover()) break;
      const ScorecardView record = tables.scorecard(card);
      for (int j = 1; j <= rowsPerCard; ++j) {
        const ScorecardRow row = record.row(j);
        // Not rowCounts: the record takes its player's rows whatever the player count says.
        // A replacement who never came on is on the card but did not play.
        if ((everyPlayer ? row.player > 0 : row.player == request.reportPlayer) && record.cameOn(j))
          onRow(match, key, entry, row);
      }
    }
  }
}

}  // namespace ovalbook
