// "Players per team" up to the 30 rows a scorecard record holds: a union match-day squad of 23
// is entered, saved and counted like a side of 13, and a file of 22 reads as it always has.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "matches/match_details.h"
#include "matches/match_report_data.h"
#include "matches/player_list.h"
#include "matches/scorecard_editor.h"
#include "reference/lookups.h"
#include "report/match_report.h"
#include "report/report_renderer.h"
#include "store/settings_form.h"
#include "tests/core/career_report_support.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::rankedRequest;
using testing::viewerLines;
using Lines = std::vector<std::string>;

// Wanderers A (club 1) at home to Rovers A (club 2); points 4 a try, 2 a conversion, 3 a
// penalty goal, 1 a drop goal. The home scorecard has Adams (1 try), Bell (2 tries, 1 drop
// goal) and Cook (1 try, 1 conversion) on the rows given, every other row empty: 19 points.
// The away side has Dunn with 1 penalty goal on row 1.
struct Squad {
  DatabaseBuilder b;
  int wanderers = b.club("Wanderers");
  int rovers = b.club("Rovers");
  int wanderersA = b.team("Wanderers A", wanderers);
  int roversA = b.team("Rovers A", rovers);
  int adams = b.player("Adams", wanderers);
  int bell = b.player("Bell", wanderers);
  int cook = b.player("Cook", wanderers);
  int dunn = b.player("Dunn", rovers);
  int premier = b.grade("Premier");

  // extra: rows past the side's lines that a file may hold, which nothing may count.
  Squad(int playersPerTeam, std::array<int, 3> rows,
        const std::vector<std::pair<int, ScorecardRow>>& extra = {}) {
    testing::setPoints(b.header(), 4, 2, 3, 1);
    b.header().setPlayersPerTeam(playersPerTeam);
    std::vector<ScorecardRow> home(ScorecardRecord::kRows - 1);
    home[static_cast<std::size_t>(rows[0] - 1)] = {adams, 1, 0, 0, 0, 0};
    home[static_cast<std::size_t>(rows[1] - 1)] = {bell, 2, 0, 0, 1, 0};
    home[static_cast<std::size_t>(rows[2] - 1)] = {cook, 1, 1, 0, 0, 1};
    for (const auto& [j, row] : extra) home[static_cast<std::size_t>(j - 1)] = row;
    b.match(MatchSpec{.homeTeam = wanderersA,
                      .awayTeam = roversA,
                      .date = "13/03/2027",
                      .grade = premier,
                      .result = 1,
                      .home = home,
                      .away = {{dunn, 0, 0, 1, 0, 0}},
                      .round = "R1"});
  }
};

// Every report that reads scorecards, and the match report, as the viewer shows them.
Lines everyOutput(const Database& db, int player) {
  Lines all;
  for (ReportType type :
       {ReportType::MostPoints, ReportType::MostPointsInMatch, ReportType::MostTries,
        ReportType::MostTriesInMatch, ReportType::MostDropGoals, ReportType::CompleteSummary,
        ReportType::MostMatches, ReportType::TopGameScores, ReportType::GreatestWinningMargin,
        ReportType::MatchResults, ReportType::MatchSummary, ReportType::CompetitionTable}) {
    ReportRequest r = rankedRequest(type);
    r.reportLength = 10;
    if (reportTypeInfo(type).needsGrade()) r.gradeFilter = 1;
    const Lines lines = viewerLines(db, r);
    all.insert(all.end(), lines.begin(), lines.end());
  }
  ReportRequest record = rankedRequest(ReportType::IndividualCompleteStats);
  record.reportPlayer = player;
  const Lines lines = viewerLines(db, record);
  all.insert(all.end(), lines.begin(), lines.end());
  ReportDocument report;
  writeMatchReport(db, storedMatchReportData(db, 1), report);
  const Lines match = renderViewerLines(report);
  all.insert(all.end(), match.begin(), match.end());
  return all;
}

bool anyLineHolds(const Lines& lines, const std::string& a, const std::string& b) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
  });
}

// A squad of 23 or 30 counts in every report as the same players on rows 1 to 3 of a side of
// 22 do: the player figures, the game scores, the ladder and the match report.
TEST(SquadSize, RowsPastTwentyTwoCountInEveryReport) {
  Squad listedFirst(22, {1, 2, 3});
  const Lines expected = everyOutput(listedFirst.b.db(), listedFirst.bell);
  // The outputs name each player's figures and the side's 19 points.
  ASSERT_TRUE(anyLineHolds(expected, "Bell", "2"));
  ASSERT_TRUE(anyLineHolds(expected, "Wanderers A", "19"));
  struct Case {
    int playersPerTeam;
    std::array<int, 3> rows;
  };
  for (const Case& c : {Case{23, {1, 22, 23}}, Case{30, {1, 23, 30}}, Case{30, {24, 29, 30}}}) {
    SCOPED_TRACE(c.playersPerTeam);
    Squad squad(c.playersPerTeam, c.rows);
    Database& db = squad.b.db();
    EXPECT_EQ(everyOutput(db, squad.bell), expected);
    // The match window's points, and the delete of a player found only past row 22.
    EXPECT_EQ(sidePoints(db, db.readRecord<ScorecardRecord>(1)), 19);
    EXPECT_EQ(planPlayerRemoval(db, squad.cook).matches.size(), 1u);
  }
}

// What a file of 22 holds past its rows stays out of everything, byte for byte as before.
TEST(SquadSize, AFileOfTwentyTwoLeavesOutWhatItsHiddenRowsHold) {
  Squad plain(22, {1, 2, 3});
  // Row 23 with figures and no player, rows 25 and 30 naming players of the side.
  Squad hidden(22, {1, 2, 3},
               {{23, {0, 7, 7, 7, 7, 7}}, {25, {1, 9, 9, 9, 9, 9}}, {30, {2, 5, 0, 0, 0, 0}}});
  EXPECT_EQ(everyOutput(hidden.b.db(), hidden.bell), everyOutput(plain.b.db(), plain.bell));
}

// The settings offer 7 to 30, and open a file's value chosen among them; a value outside them
// is shown with no entry chosen.
TEST(SquadSize, SettingsOfferSevenToThirty) {
  struct Case {
    int stored;
    std::string shown;  // "" for none chosen
  };
  for (const Case& c : {Case{22, "22"}, Case{23, "23"}, Case{30, "30"}, Case{31, ""}}) {
    DatabaseBuilder b;
    b.header().setPlayersPerTeam(c.stored);
    SettingsForm form = loadSettingsForm(b.db(), true);
    const int choice = form.playersPerTeamChoice();
    EXPECT_EQ(choice < 0 ? std::string() : form.playersPerTeamEntries()[choice], c.shown)
        << c.stored;
  }
  DatabaseBuilder b;
  SettingsForm form = loadSettingsForm(b.db(), true);
  const auto& entries = form.playersPerTeamEntries();
  form.choosePlayersPerTeam(
      static_cast<int>(std::find(entries.begin(), entries.end(), "23") - entries.begin()));
  applySettingsForm(form, b.db());
  EXPECT_EQ(b.header().playersPerTeam(), 23);
}

// The scorecard window shows a line for each of the squad, loads and saves the rows past 22
// like the others and leaves the rows past the squad as zeros.
TEST(SquadSize, TheScorecardShowsLoadsAndSavesEveryLineOfTheSquad) {
  for (int squadSize : {23, 30}) {
    SCOPED_TRACE(squadSize);
    Squad squad(squadSize, {1, 2, squadSize});
    Database& db = squad.b.db();
    EditContext context;
    context.scorecardSlot = 1;
    context.scoringClub = squad.wanderers;
    context.matchScorecards[1] = db.readRecord<MatchRecord>(1).scorecard(1);
    ScorecardEditor s(db, context, "Wanderers A");
    EXPECT_EQ(s.linesUsed(), squadSize);
    for (int j = 1; j <= ScorecardEditor::kLines; ++j) EXPECT_EQ(s.line(j).visible, j <= squadSize);
    EXPECT_EQ(s.line(squadSize).player.chosenRecordNumber(), squad.cook);
    EXPECT_EQ(s.line(squadSize).box(ScoreColumn::Conversions), "1");
    EXPECT_EQ(s.totalText(), "19");

    // Line 22 gets Dunn of the Rovers from "Global", line N loses a try.
    s.chooseFilter(PlayerFilter::Global);
    s.openPlayerList(22);
    ASSERT_TRUE(s.choosePlayer(22, s.line(22).player.indexOfRecord(squad.dunn)));
    s.setBoxText(22, ScoreColumn::Tries, "3");
    s.setBoxText(squadSize, ScoreColumn::Tries, "0");
    EXPECT_EQ(s.totalText(), "27");
    ASSERT_TRUE(s.saveScorecard().ok());
    const ScorecardRecord saved = db.readRecord<ScorecardRecord>(1);
    EXPECT_EQ(saved.row(22), (ScorecardRow{squad.dunn, 3, 0, 0, 0, 0}));
    EXPECT_EQ(saved.row(squadSize), (ScorecardRow{squad.cook, 0, 1, 0, 0, 1}));
    for (int j = squadSize + 1; j < ScorecardRecord::kRows; ++j)
      EXPECT_EQ(saved.row(j), ScorecardRow{}) << j;
    EXPECT_EQ(sidePoints(db, saved), 27);
  }
}

}  // namespace
}  // namespace ovalbook
