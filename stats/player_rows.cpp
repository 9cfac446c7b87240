#include "stats/player_rows.h"

#include <algorithm>
#include <vector>

#include "store/scorecard_view.h"
#include "store/table_view.h"

namespace ovalbook {

namespace {

int clubOf(const std::vector<TeamRecord>& teams, int team) {
  if (team < 1 || team > static_cast<int>(teams.size())) return 0;
  return teams[static_cast<std::size_t>(team) - 1].club();
}

bool passesMatchTests(const ReportRequest& r, const MatchRecord& match, int homeClub,
                      int awayClub) {
  const int vs = r.opposingClubFilter;
  if (vs > 0 && homeClub != vs && awayClub != vs) return false;
  if (r.groundFilter > 0 && match.ground() != r.groundFilter) return false;
  if (r.gradeFilter > 0 && match.grade() != r.gradeFilter) return false;
  return true;
}

// Slots 1 and 2 hold the home side's scorecards, 3 and 4 the away side's.
bool sideCounts(const ReportRequest& r, int slot, int homeClub, int awayClub) {
  const bool home = slot <= 2;
  const int ownClub = home ? homeClub : awayClub;
  const int otherClub = home ? awayClub : homeClub;
  if (r.opposingClubFilter > 0 && otherClub != r.opposingClubFilter) return false;
  if (r.clubFilter > 0 && ownClub != r.clubFilter) return false;
  return true;
}

}  // namespace

void PlayerRows::walk(const Database& db, const ReportRequest& request, const MatchVisitor& onMatch,
                      const RowVisitor& onRow) {
  walkRows(db, request, false, onMatch, onRow);
}

void PlayerRows::walkEveryPlayer(const Database& db, const ReportRequest& request,
                                 const MatchVisitor& onMatch, const RowVisitor& onRow) {
  walkRows(db, request, true, onMatch, onRow);
}

void PlayerRows::walkRows(const Database& db, const ReportRequest& request, bool everyPlayer,
                          const MatchVisitor& onMatch, const RowVisitor& onRow) {
  const std::vector<TeamRecord> teams = db.readAll<TeamRecord>();
  // The scorecards are by far the largest table: their rows are read in place.
  const TableView<ScorecardView> cards = db.viewAll<ScorecardView>();
  const int rowsPerCard = std::clamp(db.header.playersPerTeam(), 0, ScorecardRecord::kRows - 1);
  for (const MatchRecord& match : db.readAll<MatchRecord>()) {
    // A freed slot never passes, whatever range the window holds (even an empty box).
    if (match.isFreed()) continue;
    const std::string key = dateKey(match.datePlayed());
    if (key < request.dateFrom || key > request.dateTo) continue;
    const int homeClub = clubOf(teams, match.homeTeam());
    const int awayClub = clubOf(teams, match.awayTeam());
    if (!passesMatchTests(request, match, homeClub, awayClub)) continue;
    if (onMatch) onMatch(match, key);
    for (int slot = 1; slot <= 4; ++slot) {
      const std::int32_t card = match.scorecard(slot);
      if (card < 1 || card > cards.size()) continue;
      if (!sideCounts(request, slot, homeClub, awayClub)) continue;
      const ScorecardView record = cards.record(card);
      for (int j = 1; j <= rowsPerCard; ++j) {
        const ScorecardRow row = record.row(j);
        if (everyPlayer ? row.player > 0 : row.player == request.reportPlayer)
          onRow(match, key, slot, row);
      }
    }
  }
}

}  // namespace ovalbook
