/*
 * Ranks players by wins and reports their results overall, at home and away. One walk over the
 * appearances fills a Ledger per player, then a pass over the players enters the best of them in a
 * TopList, with placeRow turning a ledger into its row. The walk has to finish first: the ranking
 * needs complete counts, and the subtitle needs the dates the walk returns.
 */
#include "stats/win_loss_report.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "stats/appearance_walk.h"
#include "stats/ranked_reports.h"
#include "stats/record_table.h"
#include "stats/top_list.h"

namespace ovalbook {

namespace {

// placeRow takes its widths from here by position, so moving a column means changing the indexes
// there too.
constexpr std::array<RecordColumn, 16> kColumns = {{{"#", 5},
                                                    {"Player", 19},
                                                    {"P", 6},
                                                    {"W", 5},
                                                    {"D", 5},
                                                    {"L", 5},
                                                    {"NR", 5},
                                                    {"Win%", 6},
                                                    {"Home P", 7},
                                                    {"Home W", 7},
                                                    {"Home D", 7},
                                                    {"Home L", 7},
                                                    {"Away P", 7},
                                                    {"Away W", 7},
                                                    {"Away D", 7},
                                                    {"Away L", 6}}};

int widthOf(std::size_t column) {
  return kColumns[column].width;
}

// A player's appearances counted by his side and their outcome.
struct Ledger {
  std::array<std::array<std::int64_t, 4>, 2> counts{};  // [0 home, 1 away][Outcome]

  // The outcome's numeric value is the index, so it must stay within 0 to 3.
  void add(const Appearance& a) { ++counts[a.home ? 0 : 1][static_cast<std::size_t>(a.outcome)]; }
  std::int64_t of(int side, Outcome outcome) const {
    return counts[static_cast<std::size_t>(side)][static_cast<std::size_t>(outcome)];
  }
  std::int64_t of(Outcome outcome) const { return of(0, outcome) + of(1, outcome); }
  std::int64_t played(int side) const {
    std::int64_t n = 0;
    for (std::int64_t c : counts[static_cast<std::size_t>(side)]) n += c;
    return n;
  }
  std::int64_t played() const { return played(0) + played(1); }
};

// Wins per hundred appearances, to one decimal.
double winPercent(std::int64_t wins, std::int64_t played) {
  // Scaling to thousandths before rounding keeps one decimal: 2 wins in 3 give 666.67, then 667,
  // then 66.7. played must not be zero; writeWinLossReport skips players without appearances.
  return std::round(1000.0 * static_cast<double>(wins) / static_cast<double>(played)) / 10.0;
}

ReportRow placeRow(const ScanContext& context, int player, const Ledger& l) {
  ReportRow row;
  row.cells.reserve(kColumns.size());
  // The cells start at column 1, as "#" gets none here. The name is cut to 18 so that a space fits
  // in the column's 19.
  row.add(spaced(
      textCell(context.tables().player(player).storedReportName(), widthOf(1) - 1, CellFit::Cut), 0,
      1));
  const std::int64_t played = l.played();
  const std::int64_t wins = l.of(Outcome::Win);
  row.add(recordCount(played, widthOf(2)))
      .add(recordCount(wins, widthOf(3)))
      .add(recordCount(l.of(Outcome::Draw), widthOf(4)))
      .add(recordCount(l.of(Outcome::Defeat), widthOf(5)))
      .add(recordCount(l.of(Outcome::NoResult), widthOf(6)))
      .add(
          doubleCell(winPercent(wins, played), NumberForm::OneDecimal, widthOf(7), CellFit::Place));
  // Home fills columns 8 to 11 and away 12 to 15.
  std::size_t column = 8;
  for (int side = 0; side < 2; ++side) {
    row.add(recordCount(l.played(side), widthOf(column++)));
    // No-results have no column per side, yet played counts them: 5 wins, 1 draw, 2 defeats and 1
    // no-result at home show Home P as 9, not 8.
    for (Outcome outcome : {Outcome::Win, Outcome::Draw, Outcome::Defeat})
      row.add(recordCount(l.of(side, outcome), widthOf(column++)));
  }
  endRecordRow(row);
  row.records.player = player;
  return row;
}

}  // namespace

void writeWinLossReport(const ScanContext& context, ReportDocument& report) {
  const RunTables& tables = context.tables();
  const int players = tables.playerCount();
  // Players are numbered from 1, so the extra element lets a player's number be the index.
  std::vector<Ledger> ledgers(static_cast<std::size_t>(players) + 1);
  const DateSpan dates = walkAppearances(context, [&](const Appearance& a) {
    ledgers[static_cast<std::size_t>(a.scores.player)].add(a);
  });

  // Most wins first, then fewest defeats; players equal in both stay in record order.
  TopList list(context.request().reportLength);
  for (int p = 1; p <= players; ++p) {
    const Ledger& l = ledgers[static_cast<std::size_t>(p)];
    if (l.played() < 1 || !playerOffered(context, p)) continue;
    const auto wins = static_cast<float>(l.of(Outcome::Win));
    // Negated so that fewer defeats rank higher: -3 is above -5.
    const auto defeats = -static_cast<float>(l.of(Outcome::Defeat));
    // Asking first avoids building a row for a player who would not get in.
    if (list.wouldEnter(wins, defeats)) list.enter(wins, p, placeRow(context, p, l), defeats);
  }

  report.writeTitle("Win/Loss Record", rankedSubtitle(context, dates));
  writeRecordHeading(report, kColumns);
  writeRecordPlaces(report, list);
}

}  // namespace ovalbook
