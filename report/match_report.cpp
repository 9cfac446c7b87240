#include "report/match_report.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "matches/bonus_rules.h"
#include "reference/lookups.h"
#include "report/text_layout.h"
#include "store/formatting.h"
#include "store/point_system.h"
#include "store/whole_points.h"

namespace ovalbook {

namespace {

// Labels fill the first 18 characters of a line; values start at the 19th.
constexpr int kLabelWidth = 18;
const std::vector<int> kLabelValueColumns{1, kLabelWidth + 1};
constexpr int kTeamLineLength = 65;
// Scorecard rows are read from 1, which makes the last index one less than the row count.
constexpr int kLastScorecardRow = ScorecardRecord::kRows - 1;

std::string labelBlanks() {
  return std::string(kLabelWidth, ' ');
}

// The member pointer lets one routine list the scorers of each kind of score.
struct ScoreKind {
  const char* label;
  int ScorecardRow::*count;
};

constexpr std::array<ScoreKind, 4> kScoreKinds{{
    {"Tries -", &ScorecardRow::tries},
    {"Conversions -", &ScorecardRow::conversions},
    {"Penalty Kicks -", &ScorecardRow::penaltyGoals},
    {"Drop Goals -", &ScorecardRow::dropGoals},
}};

// What the team list shows of a player beside his name, when the card records it: "(R)" for a
// replacement who came on, "(U)" for one who did not, and a "Y" for each yellow card and an "R"
// for each red.
std::string marksText(const RowMarks& marks) {
  std::string text;
  if (marks.role == PlayerRole::Replacement) text += "(R)";
  if (marks.role == PlayerRole::UnusedReplacement) text += "(U)";
  if (marks.yellowCards > 0 || marks.redCards > 0)
    text += " " + std::string(static_cast<std::size_t>(marks.yellowCards), 'Y') +
            std::string(static_cast<std::size_t>(marks.redCards), 'R');
  return text;
}

// One side of the report.
struct SideReport {
  const Database& db;
  const MatchReportData& match;
  std::size_t index;  // 0 home, 1 away
  ReportDocument& report;
  bool detailsShown;

  const MatchReportSide& side() const { return match.sides[index]; }
  TextEncoding encoding() const { return report.textEncoding(); }

  void write() const {
    const std::int32_t cardNumber = side().scorecard;
    std::vector<ScorecardRow> rows;
    std::vector<RowMarks> marks;
    if (cardNumber > 0) {
      const ScorecardRecord card = readScorecard(db, cardNumber);
      const int rowCount = std::min(db.header.playersPerTeam(), kLastScorecardRow);
      for (int j = 1; j <= rowCount; ++j) {
        rows.push_back(card.row(j));
        marks.push_back(card.rowMarks(j));
      }
    }

    std::string points;
    const bool walkover = match.walkover != Walkover::None;
    if (walkover) {
      points = numberText(walkoverScore(db.header.competitionRules(), match.walkover)[index]);
    } else if (cardNumber > 0 && detailsShown) {
      points = wholePointsText(scorecardPoints(rows) + penaltyPoints());
    } else {
      points = numberText(side().points);
    }
    report.writeSectionHeading(cutToColumns(side().teamName, 17, encoding()) + points);
    // The page shows each side's lines as a table of labels and values.
    report.beginTable("", kInHtml);
    report.setColumnStarts(kLabelValueColumns, kInHtml);
    // Nobody played in a walkover: no scorers, no team.
    if (!detailsShown || walkover) return;

    for (const ScoreKind& kind : kScoreKinds) writeScorers(rows, kind);
    writeTeamList(rows, marks);

    report.endTable(kInHtml);
    report.writeLine("", kInViewer | kInCsv);
  }

  // Each row's points are made whole (halves to even) before they are added.
  double scorecardPoints(const std::vector<ScorecardRow>& rows) const {
    const PointSystem points(db.header);
    double total = 0;
    for (const ScorecardRow& r : rows) total += wholePoints(points.pointsOf(r));
    return total;
  }

  // The side's penalty tries: its points, and no player's.
  double penaltyPoints() const {
    if (side().penaltyTries <= 0) return 0;
    return wholePoints(static_cast<float>(side().penaltyTries) *
                       penaltyTryPoints(db.header, match.leagueMode));
  }

  void writeScorers(const std::vector<ScorecardRow>& rows, const ScoreKind& kind) const {
    const int penaltyTries = kind.count == &ScorecardRow::tries ? side().penaltyTries : 0;
    const bool any = std::any_of(rows.begin(), rows.end(),
                                 [&](const ScorecardRow& r) { return r.*kind.count > 0; });
    if (!any && penaltyTries <= 0) return;
    report.writeLine(kind.label);
    for (const ScorecardRow& r : rows) {
      if (r.*kind.count <= 0) continue;
      writeScorer(scorerName(r.player), r.*kind.count, r.player);
    }
    if (penaltyTries > 0) writeScorer("(penalty try)", penaltyTries, 0);
  }

  void writeScorer(const std::string& name, int count, int player) const {
    ReportRow row;
    row.add(emptyCell(kLabelWidth))
        .add(textCell(name, 18, CellFit::Column))
        .add(integerCell(count));
    row.records.player = player;
    report.writeRow(row);
  }

  // A row that scored without a player (none chosen, or one since deleted) is named as the
  // scorecard shows it, so its points are not a score by nobody.
  std::string scorerName(int player) const {
    const std::string name = entityName(db, kPlayerName, player);
    return name.empty() || name.starts_with('#') ? "(no player)" : name;
  }

  // Names run on from the label column and wrap before a line would pass 65 characters; a
  // name is never split, and the last keeps its separator.
  void writeTeamList(const std::vector<ScorecardRow>& rows,
                     const std::vector<RowMarks>& marks) const {
    report.writeLine("Team -");
    const int captain = side().captain;
    std::string line = labelBlanks();
    int columns = kLabelWidth;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const ScorecardRow& r = rows[i];
      if (r.player < 1) continue;
      std::string piece = entityName(db, kPlayerName, r.player);
      if (piece.empty() || piece.starts_with('#')) continue;  // a deleted player's freed slot
      if (r.player == captain) piece += "(c)";
      piece += marksText(marks[i]);
      piece += ", ";
      const int pieceColumns = textColumns(piece, encoding());
      if (columns + pieceColumns > kTeamLineLength) {
        report.writeLine(line);
        line = labelBlanks() + piece;
        columns = kLabelWidth + pieceColumns;
      } else {
        line += piece;
        columns += pieceColumns;
      }
    }
    report.writeLine(line);
  }
};

void writeMatchLine(ReportDocument& report, const char* label, const std::string& value) {
  // A blank value drops its line, label included. The label must be padded to 18 characters by the
  // caller for the value to start in its column.
  if (!trimRight(value).empty()) report.writeLine(label + value);
}

}  // namespace

void writeMatchReport(const Database& db, const MatchReportData& match, ReportDocument& report) {
  report.setPageSettings(db.header);
  report.writeTitle(
      match.sides[0].teamName + " Vs " + match.sides[1].teamName,
      "Played At " + match.groundName + ", " + formatLongDate(match.date) + ", " + match.gradeName);
  report.writeSectionHeading(match.result);

  report.beginTable("", kInHtml);
  report.setColumnStarts(kLabelValueColumns, kInHtml);
  writeMatchLine(report, "Round             ", match.round);
  writeMatchLine(report, "Referee           ", match.referee);
  if (match.manOfMatch) report.writeLine("Man of the Match  " + *match.manOfMatch);
  writeMatchLine(report, "Comment           ", match.comment);
  if (match.walkover != Walkover::None)
    writeMatchLine(report, "Walkover to       ",
                   match.sides[match.walkover == Walkover::ToHome ? 0 : 1].teamName);
  report.writeLine("", kInViewer);

  // Only the "Allow Players for" club's sides are reported player by player.
  std::array<int, 2> clubs{0, 0};
  if (match.hasBothTeams())
    clubs = {clubOfTeam(db, match.sides[0].team), clubOfTeam(db, match.sides[1].team)};
  const int allowed = db.header.allowedClub();
  for (std::size_t s = 0; s < 2; ++s) {
    const bool shown = allowed == 0 || allowed == clubs[s];
    SideReport{db, match, s, report, shown}.write();
  }

  report.endPage(kInHtml);
}

}  // namespace ovalbook
