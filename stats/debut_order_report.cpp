#include "stats/debut_order_report.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "reference/lookups.h"
#include "stats/appearance_walk.h"
#include "stats/ranked_reports.h"
#include "stats/record_table.h"

namespace ovalbook {

namespace {

constexpr std::array<RecordColumn, 5> kColumns = {
    {{"No", 5}, {"Player", 19}, {"Debut", 12}, {"Opponent", 21}, {"Matches", 7}}};

int widthOf(std::size_t column) {
  return kColumns[column].width;
}

// A player's first appearance and how many he made.
struct Career {
  int debutMatch = 0;  // match record number; 0 before his first appearance
  int debutOpponent = 0;
  std::int64_t matches = 0;
};

ReportRow debutRow(const ScanContext& context, int number, int player, const Career& career) {
  const RunTables& tables = context.tables();
  ReportRow row;
  row.cells.reserve(kColumns.size());
  // The number is the player's place in the order, as a ranked list numbers its places.
  row.add(rankCell(number))
      .add(spaced(textCell(tables.player(player).storedReportName(), widthOf(1) - 1, CellFit::Cut),
                  0, 1))
      .add(recordDate(tables.match(career.debutMatch).datePlayed(), widthOf(2)))
      .add(spaced(textCell(tables.entityName(kTeamName, career.debutOpponent), widthOf(3) - 1,
                           CellFit::Cut),
                  0, 1))
      .add(recordCount(career.matches, widthOf(4)));
  endRecordRow(row);
  row.records.player = player;
  return row;
}

}  // namespace

void writeDebutOrderReport(const ScanContext& context, ReportDocument& report) {
  const int players = context.tables().playerCount();
  std::vector<Career> careers(static_cast<std::size_t>(players) + 1);
  // The walk is in match order, so players join this list in the order of their debuts.
  std::vector<int> debuts;
  const DateSpan dates = walkAppearances(context, [&](const Appearance& a) {
    Career& career = careers[static_cast<std::size_t>(a.scores.player)];
    if (career.matches++ > 0) return;
    career.debutMatch = a.match;
    career.debutOpponent = a.opponentTeam;
    debuts.push_back(a.scores.player);
  });

  report.writeTitle("Debut Order", rankedSubtitle(context, dates));
  writeRecordHeading(report, kColumns);
  const int length = context.request().reportLength;
  report.reserveParts(
      std::min<std::size_t>(debuts.size(), static_cast<std::size_t>(std::max(length, 0))),
      kColumns.size());
  int number = 0;
  for (const int p : debuts) {
    if (number >= length) break;
    if (!playerOffered(context, p)) continue;
    report.writeRow(debutRow(context, ++number, p, careers[static_cast<std::size_t>(p)]));
  }
}

}  // namespace ovalbook
