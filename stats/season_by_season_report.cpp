#include "stats/season_by_season_report.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "stats/appearance_walk.h"
#include "stats/filter_heading.h"
#include "stats/record_reports.h"
#include "stats/record_table.h"
#include "store/formatting.h"
#include "store/whole_points.h"

namespace ovalbook {

namespace {

// One line of the record: a season, the history or the total.
struct SeasonLine {
  std::string label;
  std::int64_t matches = 0;
  std::int64_t tries = 0;
  std::int64_t conversions = 0;  // all goals when goals are combined
  std::int64_t penaltyGoals = 0;
  std::int64_t dropGoals = 0;
  double points = 0;  // each row's points rounded, then added, as the complete record adds them
  std::optional<std::array<std::int64_t, 4>> outcomes;  // by Outcome; none for the history

  void add(const SeasonLine& other) {
    matches += other.matches;
    tries += other.tries;
    conversions += other.conversions;
    penaltyGoals += other.penaltyGoals;
    dropGoals += other.dropGoals;
    points += other.points;
    if (!other.outcomes) return;
    if (!outcomes) outcomes.emplace();
    for (std::size_t k = 0; k < outcomes->size(); ++k) (*outcomes)[k] += (*other.outcomes)[k];
  }
};

SeasonLine& seasonOf(std::vector<SeasonLine>& lines, const std::string& label) {
  // The matches come in date order, so a season is nearly always the one before.
  for (auto at = lines.rbegin(); at != lines.rend(); ++at)
    if (at->label == label) return *at;
  SeasonLine& line = lines.emplace_back();
  line.label = label;
  line.outcomes.emplace();
  return line;
}

// One player's seasons in the order of their first matches, as the walk finds them.
struct PlayerSeasons {
  std::vector<SeasonLine> lines;
  int lastMatch = 0;        // the match his last row was found in
  std::size_t current = 0;  // that match's season, in lines
};

// The seasons of each wanted player, and the dates of every match looked at.
struct Seasons {
  std::vector<PlayerSeasons> players;  // in the order wanted
  DateSpan dates;
};

// The wanted players' rows as their complete records take them (every scorecard entry of a side
// that passes the Vs and club filters, whatever the team filter), in match order, from one walk
// over the matches however many players are wanted.
Seasons scanSeasons(const ScanContext& context, const std::vector<int>& wanted) {
  const RunTables& tables = context.tables();
  const bool twoYearSeasons = tables.settings().twoYearSeasons() != 0;
  const int rows = tables.playersPerTeam();
  const int matches = tables.matchCount();
  std::vector<int> slotOf(static_cast<std::size_t>(tables.playerCount()) + 1, -1);
  for (std::size_t k = 0; k < wanted.size(); ++k)
    if (wanted[k] >= 1 && wanted[k] <= tables.playerCount())
      slotOf[static_cast<std::size_t>(wanted[k])] = static_cast<int>(k);
  Seasons seasons;
  seasons.players.resize(wanted.size());
  std::string labelledDate, label;
  int visited = 0;
  for (const int i : tables.matchesByDate()) {
    context.reportProgress(++visited * 100 / (matches > 0 ? matches : 1));
    const std::optional<PackedDate> date = context.datePassing(i);
    if (!date) continue;
    const MatchView match = tables.match(i);
    const MatchSides sides = context.sidesOf(match);
    if (!context.usesMatch(match, sides)) continue;
    seasons.dates.include(*date);
    if (match.isWalkover()) continue;
    bool labelled = false;
    for (int entry = 1; entry <= context.options().lastScorecardEntry; ++entry) {
      if (match.scorecard(entry) < 1 || !context.sideCounts(entry, sides)) continue;
      const ScorecardView card = tables.scorecard(match.scorecard(entry));
      for (int j = 1; j <= rows; ++j) {
        const ScorecardRow row = card.row(j);
        if (row.player < 1 || row.player > tables.playerCount()) continue;
        const int slot = slotOf[static_cast<std::size_t>(row.player)];
        if (slot < 0 || !card.cameOn(j)) continue;
        PlayerSeasons& his = seasons.players[static_cast<std::size_t>(slot)];
        if (his.lastMatch != i) {
          if (!labelled) {
            const std::string played = match.datePlayed();
            if (played != labelledDate) {
              labelledDate = played;
              label = seasonLabel(played, twoYearSeasons);
            }
            labelled = true;
          }
          his.lastMatch = i;
          SeasonLine& season = seasonOf(his.lines, label);
          his.current = static_cast<std::size_t>(&season - his.lines.data());
          season.matches += 1;
          // The match's outcome for the side of his first row in it.
          const Outcome outcome = outcomeFor(match.result(), MatchSides::isHome(entry));
          (*season.outcomes)[static_cast<std::size_t>(outcome)] += 1;
        }
        SeasonLine& line = his.lines[his.current];
        line.tries += row.tries;
        line.conversions += row.conversions;
        line.penaltyGoals += row.penaltyGoals;
        line.dropGoals += row.dropGoals;
        line.points += wholePoints(context.points().pointsOf(row));
      }
    }
  }
  return seasons;
}

SeasonLine historyLine(const ScanContext& context, const PlayerView& player) {
  SeasonLine line;
  line.label = "History";
  line.matches = player.histMatches();
  line.tries = player.histTries();
  line.conversions = player.histConversions();
  line.penaltyGoals = player.histPenalties();
  line.dropGoals = player.histFieldGoals();
  line.points = wholePoints(
      context.points().pointsOf(line.tries, line.conversions, line.penaltyGoals, line.dropGoals));
  return line;
}

// The player as his complete record titles him: first and last name, else his report name.
std::string playerTitle(const PlayerView& player) {
  std::string name = trim(trimRight(player.firstName()) + " " + player.lastName());
  return name.empty() ? trimRight(player.reportName()) : name;
}

std::vector<RecordColumn> columnsOf(bool separateGoals) {
  std::vector<RecordColumn> columns = {{"Season", 9}, {"P", 5}, {"Tries", 6}};
  if (separateGoals) {
    columns.push_back({"Conversions", 12});
    columns.push_back({"Penalty Goals", 14});
  } else {
    columns.push_back({"Goals", 6});
  }
  for (const RecordColumn column :
       {RecordColumn{"Drop Goals", 11}, RecordColumn{"Points", 8}, RecordColumn{"W", 4},
        RecordColumn{"D", 4}, RecordColumn{"L", 4}, RecordColumn{"NR", 3}})
    columns.push_back(column);
  return columns;
}

// Whole points under their heading; a sum beyond every number as the ranked reports write one.
ReportCell pointsCell(double points, int width) {
  return doubleCell(points, std::isfinite(points) ? NumberForm::Trimmed : NumberForm::WholePoints,
                    width, CellFit::Place);
}

ReportRow lineRow(const std::vector<RecordColumn>& columns, bool separateGoals,
                  const SeasonLine& line, int player) {
  std::size_t at = 0;
  auto width = [&] { return columns[at++].width; };
  ReportRow row;
  row.cells.reserve(columns.size());
  row.add(textCell(line.label, width(), CellFit::Place))
      .add(recordCount(line.matches, width()))
      .add(recordCount(line.tries, width()))
      .add(recordCount(line.conversions, width()));
  if (separateGoals) row.add(recordCount(line.penaltyGoals, width()));
  row.add(recordCount(line.dropGoals, width())).add(pointsCell(line.points, width()));
  for (const Outcome outcome : {Outcome::Win, Outcome::Draw, Outcome::Defeat, Outcome::NoResult})
    row.add(line.outcomes
                ? recordCount((*line.outcomes)[static_cast<std::size_t>(outcome)], width())
                : emptyCell(width()));
  endRecordRow(row);
  row.records.player = player;
  return row;
}

// One player's record from his seasons as the walk found them.
void writeRecord(const ScanContext& context, int player, std::vector<SeasonLine> seasonLines,
                 const DateSpan& dates, ReportDocument& report) {
  const RunTables& tables = context.tables();
  const ReportRequest& request = context.request();
  const PlayerView view = tables.player(player);
  std::vector<SeasonLine> lines;
  if (request.includeHistory) lines.push_back(historyLine(context, view));
  lines.insert(lines.end(), std::make_move_iterator(seasonLines.begin()),
               std::make_move_iterator(seasonLines.end()));
  SeasonLine total;
  total.label = "Total";
  total.outcomes.emplace();
  for (const SeasonLine& line : lines) total.add(line);
  lines.push_back(total);

  // Headed as his complete record is, over the same matches.
  report.writeTitle(playerTitle(view),
                    filterHeading(namesOf(tables), headingFilters(request, false), dates.earliest(),
                                  dates.latest()) +
                        " ");
  const bool separateGoals = context.separateGoals();
  const std::vector<RecordColumn> columns = columnsOf(separateGoals);
  writeRecordHeading(report, columns);
  for (const SeasonLine& line : lines)
    report.writeRow(lineRow(columns, separateGoals, line, player));
}

}  // namespace

void writeSeasonBySeasonReport(const ScanContext& context, ReportDocument& report) {
  const int player = context.request().reportPlayer;
  if (player < 1 || player > context.tables().playerCount()) return;
  Seasons seasons = scanSeasons(context, {player});
  writeRecord(context, player, std::move(seasons.players.front().lines), seasons.dates, report);
}

void writeSeasonBySeasonReports(const Database& db, const ReportRequest& request,
                                const std::vector<int>& players,
                                const std::function<void(int, ReportDocument&&)>& write) {
  const RunTables tables(db, true);
  ReportRequest r = request;
  r.reportType = ReportType::SeasonBySeason;
  const ScanContext context(r, tables, {}, recordScanOptions(r.reportType));
  Seasons seasons = scanSeasons(context, players);
  for (std::size_t k = 0; k < players.size(); ++k) {
    const int player = players[k];
    if (player < 1 || player > tables.playerCount()) continue;
    // As a run of the one report writes it (statistics_run.cpp).
    ReportDocument report;
    report.setPageSettings(db.header);
    if (!r.today.empty()) report.setToday(r.today);
    report.setReportType(positionOf(r.reportType));
    writeRecord(context, player, std::move(seasons.players[k].lines), seasons.dates, report);
    report.endPage(kInHtml);
    write(player, std::move(report));
  }
}

}  // namespace ovalbook
