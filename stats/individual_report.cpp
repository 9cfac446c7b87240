#include "stats/individual_report.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "reference/lookups.h"
#include "stats/filter_heading.h"
#include "stats/player_rows.h"
#include "stats/player_totals.h"
#include "store/formatting.h"
#include "store/point_system.h"
#include "store/records.h"
#include "store/whole_points.h"

namespace ovalbook {

namespace {

// Career figures of one player: the counts every player report keeps (conversions holding all
// goals when goals are combined), with the record's own extras. Points are whole points
// (store/whole_points): a setting of 3e38 points a try gives "Inf" here as in the ranked reports.
struct Career : PlayerTotals {
  double points = 0;
  double bestPoints = 0;
  std::string bestDate;      // "dd/mm/yyyy" of the best match
  int bestOpponentTeam = 0;  // 0 while no match beat 0 points
  // The two keys start the wrong way round, late for the earliest and early for the latest, so
  // that the first match's key replaces both.
  std::string earliestKey = "21000101";
  std::string latestKey = "18000101";
};

Career startingCareer(const PlayerRecord& player, bool includeHistory) {
  Career career;
  // Only the PlayerTotals part is assigned; points, best match and date keys keep their starting
  // values.
  if (includeHistory) static_cast<PlayerTotals&>(career) = PlayerTotals::fromHistory(player.view());
  return career;
}

// One scorecard row added to a career.
void addRow(Career& career, const PointSystem& points, const ScorecardRow& row,
            const MatchView& match, int opponent) {
  career.tries += row.tries;
  career.conversions += row.conversions;
  career.penaltyGoals += row.penaltyGoals;
  career.kickAttempts += row.kickAttempts;
  career.dropGoals += row.dropGoals;
  const double scored = wholePoints(points.pointsOf(row));
  career.points += scored;
  // Strictly greater: of equal bests the earlier match record stays.
  if (scored > career.bestPoints) {
    career.bestPoints = scored;
    career.bestDate = match.datePlayed();
    career.bestOpponentTeam = opponent;
  }
}

int opponentOf(const MatchView& match, int slot) {
  // Slots up to 2 are the home side's, so their opponent is the away team.
  return slot <= 2 ? match.awayTeam() : match.homeTeam();
}

// The careers of the players marked wanted (indexed by record number), over the rows the
// window's filters admit, in one walk. The date range covers every match that passes the match
// tests, whether or not the player played in it.
void scanCareers(const Database& db, const ReportRequest& request, std::vector<Career>& careers,
                 const std::vector<bool>& wanted) {
  const PointSystem points(db.header);
  std::string earliestKey = "21000101";
  std::string latestKey = "18000101";
  int matchNumber = 0;                              // matches passed so far
  std::vector<int> lastCounted(careers.size(), 0);  // a player on two rows of one match
  PlayerRows::walkEveryPlayer(
      db, request,
      [&](const MatchView&, const std::string& key) {
        earliestKey = std::min(earliestKey, key);
        latestKey = std::max(latestKey, key);
        ++matchNumber;
      },
      [&](const MatchView& match, const std::string&, int slot, const ScorecardRow& row) {
        const auto p = static_cast<std::size_t>(row.player);
        if (p >= careers.size() || !wanted[p]) return;
        if (lastCounted[p] != matchNumber) ++careers[p].matches;
        lastCounted[p] = matchNumber;
        addRow(careers[p], points, row, match, opponentOf(match, slot));
      });
  for (std::size_t p = 0; p < careers.size(); ++p) {
    if (!wanted[p]) continue;
    careers[p].earliestKey = earliestKey;
    careers[p].latestKey = latestKey;
  }
}

// One player's career: the same walk, his rows only.
void scanCareer(const Database& db, const ReportRequest& request, Career& career) {
  const PointSystem points(db.header);
  int matchNumber = 0;
  int lastCounted = 0;
  PlayerRows::walk(
      db, request,
      [&](const MatchView&, const std::string& key) {
        // Works on the career's own keys, which gives the same range as scanCareers as long as the
        // career comes fresh from startingCareer.
        career.earliestKey = std::min(career.earliestKey, key);
        career.latestKey = std::max(career.latestKey, key);
        ++matchNumber;
      },
      [&](const MatchView& match, const std::string&, int slot, const ScorecardRow& row) {
        if (lastCounted != matchNumber) ++career.matches;
        lastCounted = matchNumber;
        addRow(career, points, row, match, opponentOf(match, slot));
      });
}

std::string playerTitle(const PlayerRecord& player) {
  // The first name loses its padding before the join, and the outer trim drops the blank left over
  // when either name is empty.
  std::string name = trim(trimRight(player.firstName()) + " " + player.lastName());
  return name.empty() ? trimRight(player.reportName()) : name;
}

std::string positionName(int position, bool leagueMode) {
  static constexpr const char* kLeague[] = {"Fullback", "Winger",    "Centre",     "5/8", "Half",
                                            "Hooker",   "Front Row", "Second Row", "Lock"};
  static constexpr const char* kUnion[] = {
      "Loosehead Prop", "Hooker",   "Tighthead Prop", "Lock",   "Flanker", "Number 8",
      "Scrum Half",     "Fly Half", "Centre",         "Winger", "Fullback"};
  // The counts must match the lengths of the lists, as they guard the index. Position 5 is "Half"
  // in league and "Flanker" in union, and 10 exists only in union.
  const int count = leagueMode ? 9 : 11;
  if (position < 1 || position > count) return "";
  return leagueMode ? kLeague[position - 1] : kUnion[position - 1];
}

// The day of birth as a date; a stored text that is no date as it was typed.
ReportCell bornCell(const PlayerRecord& player) {
  const std::string stored = player.dateOfBirth();
  return numericValue(stored) > 0 ? dateCell(stored) : textCell(stored);
}

// Goals kicked per hundred attempts, as the report shows it: cut to two decimals, then
// without trailing zeros.
ReportCell kickingCell(const Career& career) {
  const double goals = static_cast<double>(career.conversions + career.penaltyGoals);
  const auto percent = static_cast<float>(goals * 100.0 / static_cast<double>(career.kickAttempts));
  return doubleCell(numericValue(formatFigure(percent)), NumberForm::Plain);
}

std::string opponentText(const Database& db, const Career& career) {
  const int club = clubOfTeam(db, career.bestOpponentTeam);
  // A club number outside the table gives no text, so the line shows the points alone.
  if (club < 1 || club > db.recordCount(TableKind::Clubs)) return "";
  return "Vs " + entityName(db, kClubName, club) + " " +
         seasonLabel(career.bestDate, db.header.twoYearSeasons() != 0);
}

// A label and its value. Labels take the line's first 15 columns, or 14 before a value that
// begins with a number's sign blank, so that the values' first digits line up.
void writeItem(ReportDocument& report, std::string_view label, ReportCell value,
               bool signBlank = false) {
  const bool number = value.kind == CellKind::Integer || value.kind == CellKind::Real;
  const int width = number || signBlank ? 13 : 14;
  ReportRow row;
  row.add(spaced(textCell(label, width, CellFit::Cut), 1)).add(std::move(value));
  report.writeRow(row);
}

void writeCareerLines(const Database& db, const ReportRequest& request, const PlayerRecord& player,
                      const Career& career, ReportDocument& report) {
  if (!trimRight(player.dateOfBirth()).empty()) writeItem(report, "Born", bornCell(player));
  writeItem(report, "Current Club", textCell(entityName(db, kClubName, player.club())));
  writeItem(report, "Matches", integerCell(career.matches));
  if (player.position() > 0)
    writeItem(report, "Position", textCell(positionName(player.position(), request.leagueMode)));
  report.writeLine("", kInViewer);
  writeItem(report, "Points", doubleCell(career.points, NumberForm::WholePoints));
  report.writeLine("", kInViewer);
  writeItem(report, "Tries", integerCell(career.tries));
  if (db.header.separateGoals() != 0) {
    writeItem(report, "Conversions", integerCell(career.conversions));
    writeItem(report, "Penalty Goals", integerCell(career.penaltyGoals));
  } else {
    writeItem(report, "Goals", integerCell(career.conversions));
  }
  writeItem(report, "Attempts", integerCell(career.kickAttempts));
  if (career.kickAttempts > 0) writeItem(report, "Kicking %", kickingCell(career));
  writeItem(report, "Drop Goals", integerCell(career.dropGoals));
  writeItem(report, "Most Points",
            textCell(wholePointsText(career.bestPoints) + " " + opponentText(db, career)), true);
}

void writeCareerReport(const Database& db, const ReportRequest& request, const PlayerRecord& player,
                       const Career& career, ReportDocument& report) {
  report.writeTitle(playerTitle(player), filterHeading(namesOf(db), headingFilters(request, false),
                                                       career.earliestKey, career.latestKey) +
                                             " ");
  report.setReportType(static_cast<int>(ReportType::IndividualCompleteStats));
  // Files show the lines as a table of labels and values; the viewer ends with a blank line.
  report.beginLabelValueTable(kInHtml | kInCsv);
  report.setColumnStarts({2, 15}, kInHtml | kInCsv);
  report.nameColumns({"Item", "Value"});
  writeCareerLines(db, request, player, career, report);
  report.endLabelValueTable(kInHtml);
  report.writeLine("", kInViewer);
}

}  // namespace

void writeIndividualReport(const Database& db, const ReportRequest& request,
                           ReportDocument& report) {
  const int playerNumber = request.reportPlayer;
  // An unknown number leaves the report untouched, without a message.
  if (playerNumber < 1 || playerNumber > db.recordCount(TableKind::Players)) return;
  const PlayerRecord player = db.readRecord<PlayerRecord>(playerNumber);

  Career career = startingCareer(player, request.includeHistory);
  scanCareer(db, request, career);
  writeCareerReport(db, request, player, career, report);
}

void writeIndividualReports(const Database& db, const ReportRequest& request,
                            const std::vector<int>& players, const IndividualReportSink& done) {
  const std::vector<PlayerRecord> records = db.readAll<PlayerRecord>();
  // One longer than the records, so that a record number is its own index and entry 0 stays
  // unused. The records themselves start at 0, hence the p - 1 below.
  std::vector<Career> careers(records.size() + 1);
  std::vector<bool> wanted(records.size() + 1, false);
  for (int p : players) {
    if (p < 1 || p > static_cast<int>(records.size())) continue;
    wanted[static_cast<std::size_t>(p)] = true;
    // Set before the walk, so that history is the base the rows add to. A number listed twice is
    // set twice but its rows are added once, and it is reported twice below.
    careers[static_cast<std::size_t>(p)] =
        startingCareer(records[static_cast<std::size_t>(p) - 1], request.includeHistory);
  }
  scanCareers(db, request, careers, wanted);
  for (int p : players) {
    if (p < 1 || p > static_cast<int>(records.size())) continue;
    ReportDocument report;
    report.setPageSettings(db.header);
    if (!request.today.empty()) report.setToday(request.today);
    writeCareerReport(db, request, records[static_cast<std::size_t>(p) - 1],
                      careers[static_cast<std::size_t>(p)], report);
    // The report ends with this turn of the loop, so the sink has to use or copy it before
    // returning. Reports arrive in the order of the list.
    done(p, report);
  }
}

}  // namespace ovalbook
