#include "stats/scoring_streaks_report.h"

#include <array>
#include <cstdint>
#include <vector>

#include "stats/appearance_walk.h"
#include "stats/longest_run.h"
#include "stats/ranked_reports.h"
#include "stats/record_table.h"
#include "stats/top_list.h"

namespace ovalbook {

namespace {

constexpr std::array<RecordColumn, 9> kColumns = {{{"#", 5},
                                                   {"Player", 19},
                                                   {"Matches", 8},
                                                   {"Scoring Run", 12},
                                                   {"From", 12},
                                                   {"To", 12},
                                                   {"Try Run", 8},
                                                   {"Try From", 12},
                                                   {"Try To", 11}}};

int widthOf(std::size_t column) {
  return kColumns[column].width;
}

// A player's appearances in match order and his longest runs through them.
struct Streaks {
  std::int64_t matches = 0;
  LongestRun scoring;  // appearances whose row scored points
  LongestRun tries;    // appearances with a try

  void add(const Appearance& a, float points) {
    ++matches;
    scoring.step(points > 0, a.match);
    tries.step(a.scores.tries > 0, a.match);
  }
};

// The day of a run's first or last match; blanks for a run that never began.
ReportCell runDate(const RunTables& tables, int match, int width) {
  return match > 0 ? recordDate(tables.match(match).datePlayed(), width) : emptyCell(width);
}

ReportRow placeRow(const ScanContext& context, int player, const Streaks& s) {
  const RunTables& tables = context.tables();
  ReportRow row;
  row.cells.reserve(kColumns.size());
  row.add(spaced(textCell(tables.player(player).storedReportName(), widthOf(1) - 1, CellFit::Cut),
                 0, 1))
      .add(recordCount(s.matches, widthOf(2)))
      .add(recordCount(s.scoring.length(), widthOf(3)))
      .add(runDate(tables, s.scoring.from(), widthOf(4)))
      .add(runDate(tables, s.scoring.to(), widthOf(5)))
      .add(recordCount(s.tries.length(), widthOf(6)))
      .add(runDate(tables, s.tries.from(), widthOf(7)))
      .add(runDate(tables, s.tries.to(), widthOf(8)));
  endRecordRow(row);
  row.records.player = player;
  return row;
}

}  // namespace

void writeScoringStreaksReport(const ScanContext& context, ReportDocument& report) {
  const RunTables& tables = context.tables();
  const int players = tables.playerCount();
  std::vector<Streaks> streaks(static_cast<std::size_t>(players) + 1);
  const DateSpan dates = walkAppearances(context, [&](const Appearance& a) {
    streaks[static_cast<std::size_t>(a.scores.player)].add(a, context.points().pointsOf(a.scores));
  });

  // The longest scoring run first, then the longest try run; players equal in both stay in
  // record order. A player who never scored is still listed, below those who did.
  TopList list(context.request().reportLength);
  for (int p = 1; p <= players; ++p) {
    const Streaks& s = streaks[static_cast<std::size_t>(p)];
    if (s.matches < 1 || !playerOffered(context, p)) continue;
    const auto scoring = static_cast<float>(s.scoring.length());
    const auto tries = static_cast<float>(s.tries.length());
    if (list.wouldEnter(scoring, tries)) list.enter(scoring, p, placeRow(context, p, s), tries);
  }

  report.writeTitle("Scoring Streaks", rankedSubtitle(context, dates));
  writeRecordHeading(report, kColumns);
  writeRecordPlaces(report, list);
}

}  // namespace ovalbook
