/*
 * Counts matches and cards per player in one walk, then ranks the players who have something to
 * show. The counts sit in a table indexed by player record number, and a list of the report's
 * length takes the leading places. The title waits until after the walk, because its subtitle
 * needs the dates the walk returns.
 */
#include "stats/discipline_report.h"

#include <array>
#include <cstdint>
#include <vector>

#include "stats/appearance_walk.h"
#include "stats/ranked_reports.h"
#include "stats/record_table.h"
#include "stats/top_list.h"

namespace ovalbook {

namespace {

constexpr std::array<RecordColumn, 5> kColumns = {
    {{"#", 5}, {"Player", 19}, {"Matches", 8}, {"Yellow", 7}, {"Red", 3}}};

struct CardCount {
  std::int64_t matches = 0;
  std::int64_t yellow = 0;
  std::int64_t red = 0;
};

// Fills four of the five columns: no cell is added for "#", as a player's place can still shift
// while others enter. The name is cut to 18 characters so that a blank fits in its 19 columns.
ReportRow placeRow(const ScanContext& context, int player, const CardCount& c) {
  ReportRow row;
  row.add(spaced(textCell(context.tables().player(player).storedReportName(), kColumns[1].width - 1,
                          CellFit::Cut),
                 0, 1))
      .add(recordCount(c.matches, kColumns[2].width))
      .add(recordCount(c.yellow, kColumns[3].width))
      .add(recordCount(c.red, kColumns[4].width));
  endRecordRow(row);
  row.records.player = player;
  return row;
}

}  // namespace

void writeDisciplineReport(const ScanContext& context, ReportDocument& report) {
  const RunTables& tables = context.tables();
  const int players = tables.playerCount();
  std::vector<CardCount> counts(static_cast<std::size_t>(players) + 1);
  // A replacement who never came on made no appearance, but a card shown to him on the bench
  // is still his.
  const DateSpan dates = walkCardRows(context, [&](const Appearance& a) {
    CardCount& c = counts[static_cast<std::size_t>(a.scores.player)];
    if (a.marks.cameOn()) ++c.matches;
    c.yellow += a.marks.yellowCards;
    c.red += a.marks.redCards;
  });

  // Most reds first, then most yellows; players equal in both stay in record order.
  TopList list(context.request().reportLength);
  for (int p = 1; p <= players; ++p) {
    const CardCount& c = counts[static_cast<std::size_t>(p)];
    // One card without a match is enough to be listed: 0 + 1 + 0 passes.
    if (c.matches + c.yellow + c.red < 1 || !playerOffered(context, p)) continue;
    const auto red = static_cast<float>(c.red);
    const auto yellow = static_cast<float>(c.yellow);
    // Asking first spares building a row for a player who would not enter.
    if (list.wouldEnter(red, yellow)) list.enter(red, p, placeRow(context, p, c), yellow);
  }

  report.writeTitle("Discipline", rankedSubtitle(context, dates));
  writeRecordHeading(report, kColumns);
  writeRecordPlaces(report, list);
}

}  // namespace ovalbook
