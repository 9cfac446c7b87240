/*
 * Walks the matches in date order and feeds each result that passes the filters into a running
 * tally for the home and away teams, so one pass yields the longest runs, the current run and the
 * latest results. The tallies are indexed by team record number. Teams that played are then
 * offered to a ranked list by longest winning run, with the longest unbeaten run as tie score. The
 * walk must stay chronological, because a tally only knows the result added just before.
 */
#include "stats/team_streaks_report.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reference/lookups.h"
#include "stats/appearance_walk.h"
#include "stats/longest_run.h"
#include "stats/ranked_reports.h"
#include "stats/record_table.h"
#include "stats/team_reports.h"
#include "stats/top_list.h"
#include "store/formatting.h"

namespace ovalbook {

namespace {

// placeRow takes its widths from here by index, so a column moved or inserted here needs the same
// change there.
constexpr std::array<RecordColumn, 8> kColumns = {{{"#", 5},
                                                   {"Team", 21},
                                                   {"P", 6},
                                                   {"Won Run", 8},
                                                   {"Unbeaten Run", 13},
                                                   {"Losing Run", 11},
                                                   {"Current", 8},
                                                   {"Last 5", 6}}};

int widthOf(std::size_t column) {
  return kColumns[column].width;
}

constexpr std::size_t kFormLength = 5;

// NoResult would also come out as 'L'; Form::add returns before calling this for such a match.
char letterOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::Win:
      return 'W';
    case Outcome::Draw:
      return 'D';
    default:
      return 'L';
  }
}

// A team's matches in match order: the runs through its results and how they end.
struct Form {
  // Counts matches without a result too, so it can exceed the number of letters ever added.
  std::int64_t played = 0;
  LongestRun won;
  LongestRun unbeaten;
  LongestRun losing;
  char last = 0;  // the letter of the last result; 0 before any
  std::int64_t lastRun = 0;
  std::string lastFive;  // oldest first

  void add(Outcome outcome, int match) {
    ++played;
    // A match without a result neither extends nor breaks a run.
    if (outcome == Outcome::NoResult) return;
    // All three runs step on every decided match, since a false condition is what ends a run: a
    // draw extends the unbeaten run and breaks the other two.
    won.step(outcome == Outcome::Win, match);
    unbeaten.step(outcome != Outcome::Defeat, match);
    losing.step(outcome == Outcome::Defeat, match);
    const char letter = letterOf(outcome);
    // Results W, W, D give 1, 2, 1, which the report shows as "D1".
    lastRun = letter == last ? lastRun + 1 : 1;
    last = letter;
    lastFive += letter;
    // One letter is added per call, so dropping the oldest one is enough to keep the limit.
    if (lastFive.size() > kFormLength) lastFive.erase(0, 1);
  }
};

ReportCell textOrBlank(const std::string& text, int width) {
  return text.empty() ? emptyCell(width) : textCell(text, width, CellFit::Place);
}

ReportRow placeRow(const RunTables& tables, int team, const Form& f) {
  ReportRow row;
  row.cells.reserve(kColumns.size());
  const std::string current = f.last == 0 ? "" : f.last + std::to_string(f.lastRun);
  row.add(spaced(textCell(tables.entityName(kTeamName, team), widthOf(1) - 1, CellFit::Cut), 0, 1))
      .add(recordCount(f.played, widthOf(2)))
      .add(recordCount(f.won.length(), widthOf(3)))
      .add(recordCount(f.unbeaten.length(), widthOf(4)))
      .add(recordCount(f.losing.length(), widthOf(5)))
      .add(textOrBlank(current, widthOf(6)))
      .add(textOrBlank(f.lastFive, widthOf(7)));
  endRecordRow(row);
  row.records.team = team;
  return row;
}

}  // namespace

void writeTeamStreaksReport(const ScanContext& context, ReportDocument& report) {
  const RunTables& tables = context.tables();
  const ReportRequest& r = context.request();
  const std::vector<bool> reported = reportedTeams(context);
  // The range test comes first because it guards the index into reported.
  auto isReported = [&](int team) {
    return team >= 1 && team <= tables.teamCount() && reported[static_cast<std::size_t>(team)];
  };
  std::vector<Form> forms(reported.size());
  // A team's match counts against an opponent of the chosen Vs club only.
  auto opponentPasses = [&](int opponent) {
    return r.opposingClubFilter < 1 || tables.clubOfTeam(opponent) == r.opposingClubFilter;
  };

  DateSpan dates;
  const int matches = tables.matchCount();
  int visited = 0;
  for (const int m : tables.matchesByDate()) {
    // Counted before the filters, so skipped matches still move the progress on.
    context.reportProgress(++visited * 100 / (matches > 0 ? matches : 1));
    const std::optional<PackedDate> date = context.datePassing(m);
    if (!date) continue;
    dates.include(*date);
    const MatchView match = tables.match(m);
    if (!context.usesGroundAndGrade(match)) continue;
    const int home = match.homeTeam();
    const int away = match.awayTeam();
    // A team drawn against itself plays the match once, as the home side.
    if (isReported(home) && opponentPasses(away))
      forms[static_cast<std::size_t>(home)].add(outcomeFor(match.result(), true), m);
    if (away != home && isReported(away) && opponentPasses(home))
      forms[static_cast<std::size_t>(away)].add(outcomeFor(match.result(), false), m);
  }

  // The longest winning run first, then the longest unbeaten run; teams equal in both stay in
  // record order.
  TopList list(r.reportLength);
  for (int t = 1; t <= tables.teamCount(); ++t) {
    const Form& f = forms[static_cast<std::size_t>(t)];
    // A team whose matches all lacked a result still passes, and its score of 0 beats an empty
    // place's -1.
    if (f.played < 1) continue;
    const auto won = static_cast<float>(f.won.length());
    const auto unbeaten = static_cast<float>(f.unbeaten.length());
    // Asking first avoids building a row for a team that would not get a place.
    if (list.wouldEnter(won, unbeaten)) list.enter(won, t, placeRow(tables, t, f), unbeaten);
  }

  report.writeTitle("Team Streaks", rankedSubtitle(context, dates));
  writeRecordHeading(report, kColumns);
  writeRecordPlaces(report, list);
}

}  // namespace ovalbook
