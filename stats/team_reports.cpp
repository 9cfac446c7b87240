/*
 * Writes the reports about teams and matches: game scores and margins, the match result list, the
 * summary against opponents and the competition table. runTeamReport picks the writer from the
 * report type. The summary and the table share one path: reportedTeams marks the teams wanted,
 * tallyTeams gathers their figures in a single pass over the matches, and the writer turns the
 * tallies into rows. For the table, deductions come off the tallies before the teams are put in
 * order, so order and printed totals agree.
 */
#include "stats/team_reports.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reference/lookups.h"
#include "stats/filter_heading.h"
#include "stats/ladder_order.h"
#include "stats/match_scan.h"
#include "stats/player_totals.h"
#include "stats/ranked_reports.h"
#include "stats/report_request.h"
#include "stats/run_tables.h"
#include "stats/top_list.h"
#include "store/formatting.h"
#include "store/points_deduction.h"
#include "store/whole_points.h"

namespace ovalbook {

namespace {

// A team's stored name; a team number outside the table shows what the look-up gives for it.
std::string teamName(const RunTables& tables, int team) {
  return team >= 1 && team <= tables.teamCount() ? tables.team(team).name()
                                                 : tables.entityName(kTeamName, team);
}

// The team column of a line: the first `width` characters of the name, blank-padded.
ReportCell teamNameCell(const RunTables& tables, int team, int width) {
  return textCell(teamName(tables, team), width, CellFit::Cut);
}

ReportCell countCell(std::int64_t n, int width) {
  return integerCell(n, width, CellFit::Column);
}

// ---- Game scores and margins ---------------------------------------------------------------

// Club, date, opponents and ground of a match, seen from the side whose team is the subject.
ReportRow sideEntry(const RunTables& tables, const ScannedMatch& used, int entry) {
  const MatchView match = tables.match(used.match);
  ReportRow row;
  row.add(textCell(tables.entityName(kClubShortName, used.sides.club(entry)), 8, CellFit::Column))
      .add(dateCell(match.datePlayed()))
      .add(spaced(
          textCell(tables.entityName(kTeamName, used.sides.otherTeam(entry)), 20, CellFit::Column),
          1))
      .add(spaced(textCell(tables.entityName(kGroundName, match.ground()), 24, CellFit::Column), 1,
                  1));
  row.records.match = used.match;
  return row;
}

// The margin of one match and the side it belongs to; no side when the report takes none.
struct Margin {
  double score = 0;
  int entry = 0;
};

// A side not looked at counts 0. With a club chosen, the winning margins are that club's wins
// and the losing margins its defeats.
Margin marginOf(const ScannedMatch& used, ReportType type, int clubFilter) {
  const double home = used.pointsOf(MatchRecord::kHomeSlot);
  const double away = used.pointsOf(MatchRecord::kAwaySlot);
  const bool clubChosen = clubFilter > 0;
  if (type == ReportType::GreatestWinningMargin) {
    // Without a club the winner gets the difference: home 10, away 24 gives 14 for the away side.
    // If the chosen club is the away club and lost 24 to 10, this branch yields -14, and
    // offerGameScores drops it because it is not above 0.
    if (away >= home || (clubChosen && clubFilter != used.sides.homeClub)) {
      if (!clubChosen || clubFilter == used.sides.awayClub)
        return {away - home, MatchRecord::kAwaySlot};
      return {};
    }
    return {home - away, MatchRecord::kHomeSlot};
  }
  // The mirror image, credited to the loser: home 10, away 24 gives 14 for the home side, and home
  // 24, away 10 gives 14 for the away side. A draw gives 0 and is dropped later as well.
  if (away >= home || (clubChosen && clubFilter != used.sides.awayClub)) {
    if (!clubChosen || clubFilter == used.sides.homeClub)
      return {away - home, MatchRecord::kHomeSlot};
    return {};
  }
  return {home - away, MatchRecord::kAwaySlot};
}

// A match can enter the points list once for each side looked at that scored, but a margin list at
// most once.
void offerGameScores(const ScanContext& context, const MatchScan& scan, TopList& list) {
  const RunTables& tables = context.tables();
  const ReportRequest& r = context.request();
  for (const ScannedMatch& used : scan.matches) {
    // The row is handed over as a function, so the decision when to build it stays with the list.
    auto offer = [&](double score, int entry) {
      list.offerCandidate(rankingScore(score), used.sides.team(entry),
                          [&] { return sideEntry(tables, used, entry); });
    };
    if (r.reportType == ReportType::TopGameScores) {
      for (const ScannedSide& side : used.lookedAt)
        if (side.points > 0) offer(side.points, side.entry);
      continue;
    }
    const Margin margin = marginOf(used, r.reportType, r.clubFilter);
    // Leaves out matches without a margin for the chosen club, draws, and the negative values
    // marginOf can return.
    if (margin.entry != 0 && margin.score > 0) offer(margin.score, margin.entry);
  }
}

std::string gameScoreTitle(ReportType type) {
  switch (type) {
    case ReportType::TopGameScores:
      return "Highest Game Points";
    case ReportType::GreatestWinningMargin:
      return "Greatest Winning Margin";
    default:
      return "Greatest Losing Margin";
  }
}

void writeGameScores(const ScanContext& context, ReportDocument& report) {
  const ReportRequest& r = context.request();
  const RunTables& tables = context.tables();
  report.setReportType(static_cast<int>(r.reportType));
  TopList list(r.reportLength);
  // The scan has to come before the subtitle, which uses the dates it found.
  const MatchScan scan = scanMatches(context);
  offerGameScores(context, scan, list);
  const std::string heading =
      "#    Team               Club    Date        Opposition           Ground                   "
      " " +
      std::string(r.reportType == ReportType::TopGameScores ? "Pnts" : "Marg.");
  writeRankedReport(report, gameScoreTitle(r.reportType), rankedSubtitle(context, scan.dates),
                    heading, list, [&](const TopListSlot& slot) {
                      ReportRow row;
                      row.add(spaced(teamNameCell(tables, slot.subject, 18), 0, 1))
                          .append(slot.entry)
                          .add(floatCell(slot.score, NumberForm::Plain));
                      row.records = slot.entry.records;
                      // Set after the entry's records are copied, as the copy would overwrite the
                      // team number. The row then carries both match and team.
                      row.records.team = slot.subject;
                      return row;
                    });
}

// ---- Match result list ---------------------------------------------------------------------

std::string winnerText(const RunTables& tables, const MatchView& match) {
  switch (match.result()) {
    case 1:
      return tables.entityName(kTeamName, match.homeTeam());
    case 2:
      return tables.entityName(kTeamName, match.awayTeam());
    case 3:
      return "match drawn";
    case 0:
      return "no result";
    default:
      // A match with no result chosen leaves the column empty, unlike code 0, which is an entered
      // "no result".
      return "";
  }
}

// Also used to reserve room for the whole list, so it must follow the number of cells resultRow
// adds.
constexpr std::size_t kResultCells = 6;  // the cells of a result row

ReportRow resultRow(const RunTables& tables, const MatchView& match, int m) {
  ReportRow row;
  row.cells.reserve(kResultCells);
  row.add(textCell(tables.entityName(kTeamName, match.homeTeam()) + " v " +
                       tables.entityName(kTeamName, match.awayTeam()),
                   34, CellFit::Column))
      .add(spaced(textCell(match.matchRound()), 1))
      .add(spaced(dateCell(match.datePlayed()), 1))
      .add(spaced(textCell(tables.entityName(kGradeShortName, match.grade()), 7, CellFit::Column),
                  1))
      .add(spaced(textCell(tables.entityName(kGroundName, match.ground()), 24, CellFit::Column), 1))
      .add(spaced(textCell(winnerText(tables, match)), 1));
  row.records.match = m;
  return row;
}

// ---- Team tallies --------------------------------------------------------------------------

// Counts are 64-bit: a club's history of results or points passes 32767 without effort.
struct OpponentCounts {
  std::int64_t won = 0, drawn = 0, lost = 0, noResult = 0;
  // Matches with no result chosen are not in here, so the sum can be smaller than the number of
  // matches played between the two teams.
  std::int64_t met() const { return won + drawn + lost + noResult; }
};

struct TeamTally {
  // played counts each tallied match, also one with no result chosen, so it can exceed the sum of
  // the other four.
  std::int64_t played = 0, won = 0, drawn = 0, lost = 0, noResult = 0;
  double pointsFor = 0, pointsAgainst = 0;      // whole points (store/whole_points)
  std::int64_t triesFor = 0, triesAgainst = 0;  // counted only when the ladder's order asks
  float bonus = 0;
  // Result points plus bonus points, less any deductions taken for the competition table. The
  // bonus is already included; the separate figure is for its own column.
  float points = 0;
  // The map keeps opponents in record order, which is the order of the lines in the summary. A key
  // may lie outside the team table, so readers check it.
  std::map<int, OpponentCounts> opponents;  // by team record number
};

// What side entries 1 to 3 of a match scored, for the table's For and Against and the tries
// its order may look at.
struct SideScores {
  std::array<double, 3> points{};
  std::array<std::int64_t, 3> tries{};
};

// The tries of a side: its card's rows and the side's penalty tries. A side not recorded player
// by player has only its penalty tries to count; a walkover none.
std::int64_t sideTries(const ScanContext& context, const MatchView& match, int entry,
                       const MatchSides& sides) {
  const MatchDayFields day = match.matchDay();
  if (day.walkover != Walkover::None) return 0;
  const RunTables& tables = context.tables();
  // Penalty tries are credited to the home and away slots only; the remaining side entry starts at
  // 0, so they are not counted twice.
  std::int64_t tries = entry == MatchRecord::kHomeSlot   ? day.homePenaltyTries
                       : entry == MatchRecord::kAwaySlot ? day.awayPenaltyTries
                                                         : 0;
  const int allowedClub = tables.settings().allowedClub();
  // When an allowed club is set, the cards of other clubs' sides are not read and only their
  // penalty tries count. An allowed club of 0 means all cards are read.
  if (allowedClub != 0 && allowedClub != sides.club(entry)) return tries;
  const ScorecardView card = tables.scorecard(match.scorecard(entry));
  for (int j = 1; j <= tables.playersPerTeam(); ++j) tries += card.row(j).tries;
  return tries;
}

// Rows count by their points whether or not they name a player.
SideScores sideScoresOf(const ScanContext& context, const MatchView& match, const MatchSides& sides,
                        bool withTries) {
  SideScores scores;
  for (int s = 1; s <= 3; ++s) {
    const auto at = static_cast<std::size_t>(s - 1);
    scores.points[at] = sidePoints(context, match, s, sides);
    // The tries stay 0 when the ladder's order does not ask for them, which saves going through
    // the card rows of each match.
    if (withTries) scores.tries[at] = sideTries(context, match, s, sides);
  }
  return scores;
}

// One match seen from team T, one of its two teams (a team drawn against itself is both).
void tallyMatch(TeamTally& t, int team, const MatchView& match, const HeaderRecord& settings,
                const SideScores* scores) {
  const bool home = match.homeTeam() == team;
  const bool away = match.awayTeam() == team;
  // The match summary passes no scores, so its For, Against and try figures stay 0 and must not be
  // shown.
  if (scores != nullptr)
    for (int s = 1; s <= 3; ++s) {
      const auto at = static_cast<std::size_t>(s - 1);
      // With side points 20, 5 and 12 the home team gets 25 for and 12 against, the away team 12
      // for and 25 against. A team drawn against itself is both, so all 37 count for it and none
      // against.
      if ((s <= 2 && home) || (s == 3 && away)) {
        t.pointsFor += scores->points[at];
        t.triesFor += scores->tries[at];
      } else {
        t.pointsAgainst += scores->points[at];
        t.triesAgainst += scores->tries[at];
      }
    }
  // Bonus points are stored in hundredths: 150 adds 1.5. They count whatever the result, even when
  // none has been chosen.
  const float bonus = static_cast<float>(home ? match.homeBonus() : match.awayBonus()) / 100.0f;
  t.bonus += bonus;
  t.points += bonus;
  ++t.played;
  const int opponent = home ? match.awayTeam() : match.homeTeam();
  // Keeps three figures in step: the points for the result, the team's total and the count against
  // this opponent. The points index is 0 for a win, 1 for a draw, 2 for a loss and 3 for no
  // result.
  auto count = [&](std::int64_t TeamTally::*total, std::int64_t OpponentCounts::*against,
                   int pointsIndex) {
    t.points += static_cast<float>(settings.competitionPoints(pointsIndex));
    ++(t.*total);
    ++(t.opponents[opponent].*against);
  };
  switch (match.result()) {
    case 1:
      // Testing home here and away under result 2 means a team drawn against itself is credited
      // with a win in both cases.
      if (home)
        count(&TeamTally::won, &OpponentCounts::won, 0);
      else
        count(&TeamTally::lost, &OpponentCounts::lost, 2);
      break;
    case 2:
      if (away)
        count(&TeamTally::won, &OpponentCounts::won, 0);
      else
        count(&TeamTally::lost, &OpponentCounts::lost, 2);
      break;
    case 3:
      count(&TeamTally::drawn, &OpponentCounts::drawn, 1);
      break;
    case 0:
      count(&TeamTally::noResult, &OpponentCounts::noResult, 3);
      break;
    default:
      break;  // no result chosen: played, nothing more
  }
}

// The competition points one side of a match earned: its result's and its bonus points.
float earnedPoints(const MatchView& match, bool home, const HeaderRecord& settings) {
  float points = static_cast<float>(home ? match.homeBonus() : match.awayBonus()) / 100.0f;
  switch (match.result()) {
    case 1:
      return points + static_cast<float>(settings.competitionPoints(home ? 0 : 2));
    case 2:
      return points + static_cast<float>(settings.competitionPoints(home ? 2 : 0));
    case 3:
      return points + static_cast<float>(settings.competitionPoints(1));
    case 0:
      return points + static_cast<float>(settings.competitionPoints(3));
    default:
      return points;
  }
}

// What the team tallies gather besides the tallies themselves: the ladder's order may need
// each side's tries and the matches between the teams.
struct LadderNeeds {
  // When false, no scores are worked out at all; tries and the scores in headToHead would then
  // stay 0, so both need this set.
  bool points = false;
  bool tries = false;
  // Belongs to the caller and is appended to during the pass; null means the matches between teams
  // are not collected.
  std::vector<HeadToHeadMatch>* headToHead = nullptr;
};

// One pass over the matches in record order, each match tallied for each of its reported
// teams: the same figures a pass per team gives, at one reading of the matches.
std::vector<TeamTally> tallyTeams(const ScanContext& context, const std::vector<bool>& reported,
                                  const LadderNeeds& needs) {
  const RunTables& tables = context.tables();
  const bool withPoints = needs.points;
  // Indexed by team record number like reported, so slot 0 is unused.
  std::vector<TeamTally> tallies(reported.size());
  // A match may name a team number outside the table; the range test keeps such a number from
  // indexing the vector.
  auto isReported = [&](int team) {
    return team >= 1 && team <= tables.teamCount() && reported[static_cast<std::size_t>(team)];
  };
  for (int m = 1; m <= tables.matchCount(); ++m) {
    // The date test needs only the match number, so matches outside the dates are dropped before
    // their record is looked at.
    if (!context.passesDateTest(m)) continue;
    const MatchView match = tables.match(m);
    if (!context.usesGroundAndGrade(match)) continue;
    const int home = match.homeTeam();
    const int away = match.awayTeam();
    const bool homeReported = isReported(home);
    // A team drawn against itself is handled once, as the home team; otherwise its match would be
    // tallied twice.
    const bool awayReported = away != home && isReported(away);
    if (!homeReported && !awayReported) continue;
    SideScores scores;
    // Worked out once and shared by both teams, because scoring the sides is the costly part of a
    // match.
    if (withPoints) scores = sideScoresOf(context, match, context.sidesOf(match), needs.tries);
    const SideScores* sideScores = withPoints ? &scores : nullptr;
    if (homeReported)
      tallyMatch(tallies[static_cast<std::size_t>(home)], home, match, tables.settings(),
                 sideScores);
    if (awayReported)
      tallyMatch(tallies[static_cast<std::size_t>(away)], away, match, tables.settings(),
                 sideScores);
    // Both teams must be in the report, as a result against an outsider cannot separate two teams
    // of the table. The home score is the sum of entries 1 and 2.
    if (needs.headToHead != nullptr && homeReported && awayReported)
      needs.headToHead->push_back({home, away, earnedPoints(match, true, tables.settings()),
                                   earnedPoints(match, false, tables.settings()),
                                   scores.points[0] + scores.points[1], scores.points[2]});
  }
  return tallies;
}

std::string gradeSubtitle(const RunTables& tables, const ReportRequest& r) {
  if (r.gradeFilter < 1) return "All Grades";
  return chosenName(namesOf(tables), FilterList::Grade, r.gradeFilter);
}

// Needs at least one match met, because that number is the divisor of the percentage;
// writeTeamSummary checks it. Three wins in 8 meetings give 300 / 8 = 37.5, with draws and
// no-results counted among the 8.
ReportRow summaryRow(const RunTables& tables, const ReportCell& lineName, int team, int opponent,
                     const OpponentCounts& c) {
  const std::int64_t n = c.met();
  ReportRow row;
  row.add(spaced(lineName, 0, 1))
      .add(spaced(textCell(tables.entityName(kTeamName, opponent), 20, CellFit::Column), 0, 1))
      .add(countCell(n, 5))
      .add(countCell(c.won, 5))
      .add(countCell(c.drawn, 5))
      .add(countCell(c.lost, 5))
      .add(countCell(c.noResult, 5))
      .add(floatCell(static_cast<float>(c.won * 100) / static_cast<float>(n), NumberForm::Figure, 6,
                     CellFit::Column));
  row.records.team = team;
  return row;
}

// Ends with the bonus column; writeCompetitionTable adds the total itself.
ReportRow tableEntry(const ReportCell& lineName, int team, const TeamTally& t) {
  ReportRow row;
  row.add(spaced(lineName, 0, 1))
      .add(spaced(countCell(t.played, 4), 0, 1))
      .add(spaced(countCell(t.won, 4), 0, 1))
      .add(spaced(countCell(t.drawn, 4), 0, 1))
      .add(spaced(countCell(t.lost, 4), 0, 1))
      .add(spaced(countCell(t.noResult, 4), 0, 1))
      .add(doubleCell(t.pointsFor, NumberForm::WholePoints, 6, CellFit::Column))
      .add(doubleCell(t.pointsAgainst, NumberForm::WholePoints, 6, CellFit::Column))
      .add(spaced(floatCell(t.bonus, NumberForm::Plain, 6, CellFit::Column), 0, 1));
  row.records.team = team;
  return row;
}

// Hundredths of a point as a note writes them: "2", "0.5", "-1.25".
std::string pointsText(int hundredths) {
  const int whole = std::abs(hundredths) / 100;
  const int rest = std::abs(hundredths) % 100;
  // The sign is written separately because it would be lost for amounts under one point: -50 has a
  // whole part of 0 and must read "-0.5".
  std::string text = (hundredths < 0 ? "-" : "") + std::to_string(whole);
  if (rest == 0) return text;
  // A remainder of 50 is shortened to ".5", 5 needs a leading zero to read ".05", and 25 is
  // written as ".25".
  text += rest % 10 == 0 ? "." + std::to_string(rest / 10)
                         : (rest < 10 ? ".0" : ".") + std::to_string(rest);
  return text;
}

// "Rovers A: 2 points deducted (fielded an ineligible player)".
std::string deductionNote(const std::string& team, const PointsDeduction& d) {
  const std::string points = pointsText(d.hundredths);
  // Singular for exactly one point; 50 gives "0.5 points".
  const bool one = d.hundredths == 100;
  std::string note = team + ": " + points + (one ? " point" : " points") + " deducted";
  // A reason made up of blanks counts as none, so no empty brackets are written.
  if (!trimRight(d.reason).empty()) note += " (" + trimRight(d.reason) + ")";
  return note;
}

// Takes the team's deductions in the grade off its points, each named for the notes.
void deduct(const RunTables& tables, int team, int grade, TeamTally& tally,
            std::vector<std::string>& notes) {
  for (const PointsDeduction& d : deductionsOf(tables.team(team))) {
    // A team can have deductions in several grades; only those of the grade reported on apply.
    // With all grades chosen the grade number is below 1.
    if (d.grade != grade) continue;
    // Changes the total alone: a deduction of 150 takes 1.5 off points, while the bonus and the
    // result counts stay as played.
    tally.points -= static_cast<float>(d.hundredths) / 100.0f;
    notes.push_back(deductionNote(trimRight(teamName(tables, team)), d));
  }
}

// Lines under the table in the viewer, the text file and the page, each the whole width of the
// page; the data files carry the table's rows only.
void writeTableNotes(ReportDocument& report, const std::vector<std::string>& notes) {
  if (notes.empty()) return;
  // The page's table is closed and a new one with a single column opened, so that a note is not
  // squeezed into the team column. The blank line that follows is for the viewer only.
  report.endTable(kInHtml);
  report.beginTable("", kInHtml);
  report.setColumnStarts({1}, kInHtml);
  report.writeLine("", kInViewer);
  for (const std::string& note : notes) report.writeLine(note, kInViewer | kInHtml);
}

}  // namespace

// The result is indexed by team record number, with slot 0 present but false, and tallyTeams sizes
// its tallies from it. A team must pass the club filter, the team filter and the name test.
std::vector<bool> reportedTeams(const ScanContext& context) {
  const RunTables& tables = context.tables();
  const ReportRequest& r = context.request();
  std::vector<bool> reported(static_cast<std::size_t>(tables.teamCount()) + 1, false);
  for (int t = 1; t <= tables.teamCount(); ++t) {
    if (r.clubFilter > 0 && tables.clubOfTeam(t) != r.clubFilter) continue;
    if (r.teamFilter != 0 && r.teamFilter != t) continue;
    // A team whose name is just "#" within its first 20 characters is left out. The view refers to
    // a temporary string, which lives until the end of this condition; storing the view for later
    // use would leave it dangling.
    if (trimRight(std::string_view(teamName(tables, t)).substr(0, 20)) == "#") continue;
    reported[static_cast<std::size_t>(t)] = true;
  }
  return reported;
}

void writeMatchResultList(const ScanContext& context, ReportDocument& report) {
  const ReportRequest& r = context.request();
  const RunTables& tables = context.tables();
  report.setReportType(static_cast<int>(r.reportType));
  report.writeTitle("Match Result List",
                    filterHeading(namesOf(tables), headingFilters(r, true), "", ""));
  report.writeHeading(
      "Teams                              Round Date        Grade   Ground                   "
      "Winner");
  const std::vector<int> byDate = tables.matchesByDate();
  const std::int64_t matchCount = std::max(tables.matchCount(), 1);
  // A row a match at most, and the few parts that close the page: the document takes tens of
  // thousands of rows without moving the ones before them again and again.
  report.reserveParts(byDate.size() + 4, kResultCells);
  for (std::size_t i = 0; i < byDate.size(); ++i) {
    // Progress is reported before the filters, so the bar also moves over matches that are left
    // out. The product is taken in 64 bits to keep a long history from overflowing, and matchCount
    // is at least 1 for the division.
    context.reportProgress(static_cast<int>(static_cast<std::int64_t>(i + 1) * 100 / matchCount));
    const int m = byDate[i];
    if (!context.passesDateTest(m)) continue;
    const MatchView match = tables.match(m);
    if (!context.usesMatch(match, context.sidesOf(match))) continue;
    report.writeRow(resultRow(tables, match, m));
  }
}

void writeTeamSummary(const ScanContext& context, ReportDocument& report) {
  const ReportRequest& r = context.request();
  const RunTables& tables = context.tables();
  report.setReportType(static_cast<int>(r.reportType));
  report.writeTitle("Match Results", gradeSubtitle(tables, r));
  report.writeHeading("Team                 Opposition            P    W    D    L    NR   Win%");
  const std::vector<bool> reported = reportedTeams(context);
  // Default needs ask for neither scores nor tries, so the matches are tallied without working out
  // what the sides scored.
  const std::vector<TeamTally> tallies = tallyTeams(context, reported, LadderNeeds{});
  const int teams = tables.teamCount();
  for (int t = 1; t <= teams; ++t) {
    if (!reported[static_cast<std::size_t>(t)]) continue;
    context.reportProgress(t * 100 / teams);
    const ReportCell lineName = teamNameCell(tables, t, 20);
    for (const auto& [opponent, counts] : tallies[static_cast<std::size_t>(t)].opponents) {
      // Skips the team itself and numbers outside the table, which also makes the club look-up
      // below valid.
      if (opponent == t || opponent < 1 || opponent > teams) continue;
      // The opposing club narrows the lines and not the tallies, so it is tested here, after
      // counting.
      if (r.opposingClubFilter >= 1 && tables.clubOfTeam(opponent) != r.opposingClubFilter)
        continue;
      if (counts.met() > 0) report.writeRow(summaryRow(tables, lineName, t, opponent, counts));
    }
  }
}

void writeCompetitionTable(const ScanContext& context, ReportDocument& report) {
  const ReportRequest& r = context.request();
  const RunTables& tables = context.tables();
  report.setReportType(static_cast<int>(r.reportType));
  report.writeTitle("Competition Points", gradeSubtitle(tables, r));
  report.writeHeading("Team                  P    W    D    L    NR   For   Agst  Bonus Total");
  const std::vector<LadderCriterion> criteria = tables.settings().competitionRules().ladderOrder;
  auto orders = [&](LadderCriterion c) {
    return std::find(criteria.begin(), criteria.end(), c) != criteria.end();
  };
  std::vector<HeadToHeadMatch> headToHead;
  LadderNeeds needs;
  needs.points = true;
  // The order of the ladder is a setting, so tries and matches between teams are gathered only
  // when one of its criteria uses them.
  needs.tries = orders(LadderCriterion::TriesScored) || orders(LadderCriterion::TriesDifference);
  if (orders(LadderCriterion::HeadToHead)) needs.headToHead = &headToHead;
  const std::vector<bool> reported = reportedTeams(context);
  std::vector<TeamTally> tallies = tallyTeams(context, reported, needs);
  std::vector<LadderTally> ladder;
  std::vector<std::string> deductions;
  const int teams = tables.teamCount();
  for (int t = 1; t <= teams; ++t) {
    if (!reported[static_cast<std::size_t>(t)]) continue;
    context.reportProgress(t * 100 / teams);
    TeamTally& tally = tallies[static_cast<std::size_t>(t)];
    // Has to come before the ladder entry is made, since the entry copies the points. The tally is
    // changed in place, so the printed total shows the deduction too.
    deduct(tables, t, r.gradeFilter, tally, deductions);
    ladder.push_back(LadderTally{t, teamName(tables, t), tally.points, static_cast<int>(tally.won),
                                 tally.pointsFor, tally.pointsAgainst, tally.triesFor,
                                 tally.triesAgainst});
  }
  const LadderOrder order = orderLadder(std::move(ladder), headToHead, criteria);
  // The length cuts the list after ordering, so the best places remain: 12 teams at length 8 show
  // 8. A negative length is raised to 0 before the cast, which would otherwise turn it into a huge
  // number.
  const std::size_t shown =
      std::min(order.teams.size(), static_cast<std::size_t>(std::max(r.reportLength, 0)));
  for (std::size_t place = 0; place < shown; ++place) {
    const int t = order.teams[place];
    const TeamTally& tally = tallies[static_cast<std::size_t>(t)];
    ReportRow row = tableEntry(teamNameCell(tables, t, 20), t, tally);
    row.add(floatCell(tally.points, NumberForm::Trimmed));
    report.writeRow(row);
  }
  std::vector<std::string> notes = order.notes;
  // The notes from the ordering come first, then the deductions. Deductions are noted for all
  // reported teams, including those the length cut off.
  notes.insert(notes.end(), deductions.begin(), deductions.end());
  writeTableNotes(report, notes);
}

Result<void> runTeamReport(const ScanContext& context, ReportDocument& report) {
  switch (context.request().reportType) {
    case ReportType::TopGameScores:
    case ReportType::GreatestWinningMargin:
    case ReportType::GreatestLosingMargin:
      writeGameScores(context, report);
      break;
    case ReportType::MatchResults:
      writeMatchResultList(context, report);
      break;
    case ReportType::MatchSummary:
      writeTeamSummary(context, report);
      break;
    case ReportType::CompetitionTable:
      writeCompetitionTable(context, report);
      break;
    default:
      // Other types write nothing and still succeed.
      break;
  }
  return {};
}

}  // namespace ovalbook
