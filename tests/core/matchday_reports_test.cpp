// Match day in the reports: penalty tries in a side's points and in nobody's figures, walkovers,
// the ladder's tie-breakers and deductions with their notes, replacements who never came on,
// and the discipline and starts reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "matches/match_details.h"
#include "matches/match_report_data.h"
#include "report/match_report.h"
#include "report/report_renderer.h"
#include "stats/report_request.h"
#include "tests/core/career_report_support.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::fileOutput;
using testing::rankedRequest;
using testing::viewerLines;
using Lines = std::vector<std::string>;

void setMatchDay(Database& db, int match, const MatchDayFields& fields) {
  MatchRecord m = db.readRecord<MatchRecord>(match);
  m.setMatchDay(fields);
  db.writeRecord(match, m);
}

// The roles and cards of the rows of one side's card, row 1 first.
void setMarks(Database& db, int match, int slot, const std::vector<RowMarks>& marks) {
  const int card = db.readRecord<MatchRecord>(match).scorecard(slot);
  ScorecardRecord record = db.readRecord<ScorecardRecord>(card);
  for (std::size_t j = 0; j < marks.size(); ++j)
    record.setRowMarks(static_cast<int>(j) + 1, marks[j]);
  db.writeRecord(card, record);
}

Lines storedMatchReport(const Database& db, int match) {
  ReportDocument report;
  writeMatchReport(db, storedMatchReportData(db, match), report);
  return renderViewerLines(report);
}

// Lines of a report from the first that starts with `from`.
Lines linesFrom(const Lines& lines, const std::string& from) {
  auto at = std::find_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.starts_with(from); });
  return Lines(at, lines.end());
}

bool mentions(const Lines& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Points 4 a try, 2 a conversion, 3 a penalty goal, 1 a drop goal; a win 2, a draw 1. Players
// are recorded for Wanderers (club 1) only.
//   teams 1 Wanderers A, 2 Rovers A (club 2); grade 1 Premier; players 1 Smith, 2 Jones
// M1 01/04 Wanderers A v Rovers A, home win: Smith 2 tries (8) and one penalty try for the home
//    side; Rovers A's 3 points typed, with a penalty try of theirs among them.
// M2 08/04 Rovers A v Wanderers A, walkover to Wanderers A; the card names Jones with a try.
struct MatchDay {
  explicit MatchDay(bool league) : b(league), league(league) {
    testing::setPoints(b.header(), 4, 2, 3, 1);
    const int competitionPoints[] = {2, 1, 0, 1};
    for (int i = 0; i < 4; ++i) b.header().setCompetitionPoints(i, competitionPoints[i]);
    b.header().setAllowedClub(1);
    b.club("Wanderers");
    b.club("Rovers");
    b.team("Wanderers A", 1);
    b.team("Rovers A", 2);
    b.grade("Premier");
    b.ground("Oval");
    b.player("Smith", 1);
    b.player("Jones", 1);
    const int first = b.match({.homeTeam = 1,
                               .awayTeam = 2,
                               .date = "01/04/2006",
                               .grade = 1,
                               .ground = 1,
                               .result = 1,
                               .home = {{1, 2, 0, 0, 0, 0}},
                               .awayPoints = 3});
    setMatchDay(b.db(), first, {1, 1, Walkover::None});
    walkover = b.match({.homeTeam = 2,
                        .awayTeam = 1,
                        .date = "08/04/2006",
                        .grade = 1,
                        .ground = 1,
                        .result = 2,
                        .away = {{2, 1, 0, 0, 0, 0}}});
    setMatchDay(b.db(), walkover, {0, 0, Walkover::ToAway});
  }

  ReportRequest request(ReportType type) const {
    ReportRequest r = rankedRequest(type);
    r.leagueMode = league;
    r.gradeFilter = 1;
    return r;
  }

  DatabaseBuilder b;
  bool league;
  int walkover = 0;
};

TEST(MatchDayReports, PenaltyTriesCountForTheSideAndForNoPlayer) {
  struct Case {
    bool league;
    std::string homePoints;  // Smith's 8 and the penalty try
  };
  // A penalty try: a try and its conversion in union, a try in league.
  for (const Case& c : {Case{false, "14"}, Case{true, "12"}}) {
    SCOPED_TRACE(c.league ? "league" : "union");
    MatchDay f(c.league);
    // The match report, read from the stored match and from the match window alike.
    const Lines expectedSide{"Wanderers A       " + c.homePoints,
                             "",
                             "Tries -",
                             "                  Smith              2",
                             "                  (penalty try)      1",
                             "Team -",
                             "                  Smith, ",
                             "",
                             "Rovers A          3",
                             ""};
    EXPECT_EQ(linesFrom(storedMatchReport(f.b.db(), 1), "Wanderers A  "), expectedSide);
    EditContext context;
    context.currentMatch = 1;
    MatchDetails window(f.b.db(), context, {1, 7, 2026});
    window.useRugbyCode(c.league);
    ReportDocument fromWindow;
    writeMatchReport(f.b.db(), window.reportData(), fromWindow);
    EXPECT_EQ(linesFrom(renderViewerLines(fromWindow), "Wanderers A  "), expectedSide);

    // The best game score is the side's; the away side's typed points are its whole score.
    const Lines scores = viewerLines(f.b.db(), f.request(ReportType::TopGameScores));
    ASSERT_GE(scores.size(), 6u);
    EXPECT_TRUE(scores[4].starts_with("1    Wanderers A")) << scores[4];
    EXPECT_TRUE(scores[4].ends_with(" " + c.homePoints)) << scores[4];
    EXPECT_TRUE(scores[5].starts_with("2    Rovers A")) << scores[5];
    EXPECT_TRUE(scores[5].ends_with(" 3")) << scores[5];

    // Smith's points are his own 8 only.
    const Lines scorers = viewerLines(f.b.db(), f.request(ReportType::MostPoints));
    ASSERT_EQ(scorers.size(), 5u);
    EXPECT_TRUE(scorers[4].starts_with("1    Smith")) << scorers[4];
    EXPECT_TRUE(scorers[4].ends_with(" 8")) << scorers[4];
  }
}

TEST(MatchDayReports, TheLadderCountsPenaltyTriesAndTheWalkoversFixedScore) {
  struct Case {
    bool league;
    std::string wanderers, rovers;
  };
  // Wanderers A: 14 (or 12) + 28 for, 3 against; Rovers A the other way round. Two wins.
  for (const Case& c :
       {Case{false, "Wanderers A           2    2    -    -    -    42    3     -     4",
             "Rovers A              2    -    -    2    -    3     42    -     0"},
        Case{true, "Wanderers A           2    2    -    -    -    40    3     -     4",
             "Rovers A              2    -    -    2    -    3     40    -     0"}}) {
    SCOPED_TRACE(c.league ? "league" : "union");
    MatchDay f(c.league);
    EXPECT_EQ(viewerLines(f.b.db(), f.request(ReportType::CompetitionTable)),
              (Lines{"Competition Points", "Premier", "",
                     "Team                  P    W    D    L    NR   For   Agst  Bonus Total",
                     c.wanderers, c.rovers}));
  }
}

TEST(MatchDayReports, AWalkoverGivesItsScoreAndResultAndNoPlayerFigures) {
  MatchDay f(false);
  CompetitionRules rules;
  rules.walkoverWinnerPoints = 20;
  rules.walkoverLoserPoints = 5;
  f.b.header().setCompetitionRules(rules);
  EXPECT_EQ(storedMatchReport(f.b.db(), f.walkover),
            (Lines{"Rovers A Vs Wanderers A", "Played At Oval, 08-Apr-2006, Premier", "",
                   "Wanderers A Win", "", "Walkover to       Wanderers A", "",
                   "Rovers A          5", "", "Wanderers A       20", ""}));

  // Jones's try on the walkover's card is nobody's: he has no match, no try, no best match.
  for (ReportType type : {ReportType::MostMatches, ReportType::MostTries,
                          ReportType::MostTriesInMatch, ReportType::StartsAndReplacements})
    EXPECT_FALSE(mentions(viewerLines(f.b.db(), f.request(type)), "Jones"))
        << static_cast<int>(type);
  ReportRequest record = f.request(ReportType::IndividualCompleteStats);
  record.reportPlayer = 2;
  record.gradeFilter = 0;
  const Lines individual = viewerLines(f.b.db(), record);
  EXPECT_TRUE(mentions(individual, " Matches       0")) << ::testing::PrintToString(individual);
  EXPECT_TRUE(mentions(individual, " Tries         0")) << ::testing::PrintToString(individual);

  // Nor is its fixed score a game score or a margin; the result list still names the winner.
  const Lines scores = viewerLines(f.b.db(), f.request(ReportType::TopGameScores));
  EXPECT_EQ(scores.size(), 6u);
  EXPECT_FALSE(mentions(Lines(scores.begin() + 4, scores.end()), "08-Apr-2006"));
  EXPECT_TRUE(mentions(viewerLines(f.b.db(), f.request(ReportType::MatchResults)),
                       "Rovers A v Wanderers A"));
}

// Four teams of club 1, every side recorded from its card (rows without a player count by
// their points). Abbey, Bridge and Castle each beat one of the others and Dale, so all three
// have 4 points:
//   Abbey 12 v Bridge 10, Bridge 20 v Castle 10, Castle 13 v Abbey 10 (the cycle),
//   Abbey 50 v Dale 0, Bridge 5 v Dale 0, Castle 5 v Dale 0.
// For - Against: Abbey +49, Bridge +13, Castle -2; among the three only: Bridge +8, Abbey -1,
// Castle -7. Tries scored: Abbey 15, Bridge 8, Castle 6.
struct Ladder {
  Ladder() {
    testing::setPoints(b.header(), 4, 2, 3, 1);
    const int competitionPoints[] = {2, 1, 0, 1};
    for (int i = 0; i < 4; ++i) b.header().setCompetitionPoints(i, competitionPoints[i]);
    b.club("Town");
    for (const char* name : {"Abbey", "Bridge", "Castle", "Dale"}) b.team(name, 1);
    b.grade("Premier");
    b.grade("Reserve");
    auto game = [&](int home, int away, ScorecardRow homeRow, ScorecardRow awayRow) {
      b.match({.homeTeam = home,
               .awayTeam = away,
               .grade = 1,
               .result = 1,
               .home = {homeRow},
               .away = {awayRow},
               .emptyAwayCard = true});
    };
    game(1, 2, {0, 3, 0, 0, 0, 0}, {0, 2, 1, 0, 0, 0});
    game(2, 3, {0, 5, 0, 0, 0, 0}, {0, 2, 1, 0, 0, 0});
    game(3, 1, {0, 3, 0, 0, 1, 0}, {0, 2, 1, 0, 0, 0});
    game(1, 4, {0, 10, 5, 0, 0, 0}, {});
    game(2, 4, {0, 1, 0, 0, 1, 0}, {});
    game(3, 4, {0, 1, 0, 0, 1, 0}, {});
  }

  void orderBy(std::vector<LadderCriterion> criteria) {
    CompetitionRules rules;
    rules.ladderOrder = std::move(criteria);
    b.header().setCompetitionRules(rules);
  }

  ReportRequest request() const {
    ReportRequest r = rankedRequest(ReportType::CompetitionTable);
    r.gradeFilter = 1;
    return r;
  }

  // The teams in table order, and the lines under the table.
  std::pair<Lines, Lines> table() {
    const Lines lines = viewerLines(b.db(), request());
    Lines teams, notes;
    for (std::size_t i = 4; i < lines.size(); ++i) {
      if (i < 8)
        teams.push_back(lines[i].substr(0, lines[i].find(' ')));
      else if (!lines[i].empty())
        notes.push_back(lines[i]);
    }
    return {teams, notes};
  }

  DatabaseBuilder b;
};

TEST(MatchDayReports, EachTieBreakerOrdersTheLadderAndNamesWhatTheTableCannotShow) {
  using C = LadderCriterion;
  struct Case {
    std::string name;
    std::vector<LadderCriterion> criteria;
    Lines order;
    Lines notes;
  };
  const Case cases[] = {
      {"points, then For - Against, as always", {}, {"Abbey", "Bridge", "Castle", "Dale"}, {}},
      {"wins leave the three level; then For",
       {C::Points, C::Wins, C::PointsFor},
       {"Abbey", "Bridge", "Castle", "Dale"},
       {}},
      {"head-to-head among the three: their margins in the cycle decide",
       {C::Points, C::HeadToHead},
       {"Bridge", "Abbey", "Castle", "Dale"},
       {"Bridge ahead of Abbey on head-to-head (8 to -1 points difference between them)",
        "Abbey ahead of Castle on head-to-head (-1 to -7 points difference between them)"}},
      {"tries scored",
       {C::Points, C::TriesScored},
       {"Abbey", "Bridge", "Castle", "Dale"},
       {"Abbey ahead of Bridge on tries scored (15 to 8)",
        "Bridge ahead of Castle on tries scored (8 to 6)"}},
      // Against: Abbey 5, Bridge 5, Castle 7.
      {"tries difference",
       {C::Points, C::TriesDifference},
       {"Abbey", "Bridge", "Castle", "Dale"},
       {"Abbey ahead of Bridge on tries difference (10 to 3)",
        "Bridge ahead of Castle on tries difference (3 to -1)"}},
      {"head-to-head after wins",
       {C::Points, C::Wins, C::HeadToHead, C::PointsDifference},
       {"Bridge", "Abbey", "Castle", "Dale"},
       {"Bridge ahead of Abbey on head-to-head (8 to -1 points difference between them)",
        "Abbey ahead of Castle on head-to-head (-1 to -7 points difference between them)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ladder f;
    if (!c.criteria.empty()) f.orderBy(c.criteria);
    const auto [order, notes] = f.table();
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(notes, c.notes);
  }
}

TEST(MatchDayReports, TheNoteIsALineUnderTheTableInTextAndPageOnly) {
  Ladder f;
  f.orderBy({LadderCriterion::Points, LadderCriterion::TriesScored});
  const std::string note = "Abbey ahead of Bridge on tries scored (15 to 8)";
  const std::string page = fileOutput(f.b.db(), f.request(), OutputMode::Html);
  EXPECT_NE(page.find("<td>" + note + "</td>"), std::string::npos) << page;
  for (OutputMode mode : {OutputMode::Csv, OutputMode::Json})
    EXPECT_EQ(fileOutput(f.b.db(), f.request(), mode).find("ahead of"), std::string::npos);
}

TEST(MatchDayReports, DeductionsComeOffTheTotalWithTheirReasonsUnderTheTable) {
  struct Deduction {
    int team, grade, hundredths;
    std::string reason;
  };
  struct Case {
    std::string name;
    std::vector<Deduction> deductions;
    Lines rows;  // team and total
    Lines notes;
  };
  const Case cases[] = {
      {"none", {}, {"Abbey 4", "Bridge 4", "Castle 4", "Dale 0"}, {}},
      {"two points from Abbey drop it below the level pair",
       {{1, 1, 200, "fielded an ineligible player"}},
       {"Bridge 4", "Castle 4", "Abbey 2", "Dale 0"},
       {"Abbey: 2 points deducted (fielded an ineligible player)"}},
      {"a deduction of another grade is not this table's",
       {{1, 2, 200, "late"}},
       {"Abbey 4", "Bridge 4", "Castle 4", "Dale 0"},
       {}},
      {"parts of a point, two of one team, and one without a reason",
       {{2, 1, 50, "late kick-off"}, {2, 1, 100, ""}, {4, 1, 100, "forfeit"}},
       {"Abbey 4", "Castle 4", "Bridge 2.5", "Dale -1"},
       {"Bridge: 0.5 points deducted (late kick-off)", "Bridge: 1 point deducted",
        "Dale: 1 point deducted (forfeit)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ladder f;
    std::vector<int> used(5, 0);
    for (const Deduction& d : c.deductions) {
      TeamRecord team = f.b.db().readRecord<TeamRecord>(d.team);
      team.setDeduction(used[static_cast<std::size_t>(d.team)]++,
                        PointsDeduction{d.grade, d.hundredths, d.reason});
      f.b.db().writeRecord(d.team, team);
    }
    const Lines lines = viewerLines(f.b.db(), f.request());
    ASSERT_GE(lines.size(), 8u);
    Lines rows, notes;
    for (std::size_t i = 4; i < 8; ++i)
      rows.push_back(lines[i].substr(0, lines[i].find(' ')) + " " +
                     lines[i].substr(lines[i].find_last_of(' ') + 1));
    for (std::size_t i = 8; i < lines.size(); ++i)
      if (!lines[i].empty()) notes.push_back(lines[i]);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(notes, c.notes);
  }
}

// One side's card over two matches of Wanderers A against Rovers A:
//   M1 Smith started (a yellow), Jones came on (a red), Brown unused (a yellow on the bench),
//      Green with no role recorded
//   M2 Smith started, Jones and Brown unused
struct Bench {
  Bench() {
    testing::setPoints(b.header(), 4, 2, 3, 1);
    b.club("Wanderers");
    b.club("Rovers");
    b.team("Wanderers A", 1);
    b.team("Rovers A", 2);
    b.ground("Oval");
    b.grade("Premier");
    for (const char* name : {"Smith", "Jones", "Brown", "Green"}) b.player(name, 1);
    b.match(
        {.homeTeam = 1,
         .awayTeam = 2,
         .date = "01/04/2006",
         .grade = 1,
         .ground = 1,
         .result = 1,
         .home = {{1, 1, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}},
         .homeCaptain = 1});
    setMarks(b.db(), 1, MatchRecord::kHomeSlot,
             {{PlayerRole::Started, 1, 0},
              {PlayerRole::Replacement, 0, 1},
              {PlayerRole::UnusedReplacement, 1, 0},
              {}});
    b.match({.homeTeam = 1,
             .awayTeam = 2,
             .date = "08/04/2006",
             .grade = 1,
             .ground = 1,
             .result = 2,
             .home = {{1, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}}});
    setMarks(b.db(), 2, MatchRecord::kHomeSlot,
             {{PlayerRole::Started, 0, 0},
              {PlayerRole::UnusedReplacement, 0, 0},
              {PlayerRole::UnusedReplacement, 0, 0}});
  }
  DatabaseBuilder b;
};

TEST(MatchDayReports, AReplacementWhoNeverCameOnIsOnTheCardOnly) {
  Bench f;
  // Most Matches: Brown never played.
  EXPECT_EQ(linesFrom(viewerLines(f.b.db(), rankedRequest(ReportType::MostMatches)), "#"),
            (Lines{"#    Name               Club    Matches", "1    Smith              Wandere 2  ",
                   "2    Jones              Wandere 1  ", "3    Green              Wandere 1  "}));
  // Reds, then yellows, then record order; Brown's card on the bench is his.
  EXPECT_EQ(
      viewerLines(f.b.db(), rankedRequest(ReportType::Discipline)),
      (Lines{"Discipline", ".all grades. 01-Apr-2006 to 08-Apr-2006", "",
             "#    Player             Matches Yellow Red",
             "1    Jones              1       0      1", "2    Smith              2       1      0",
             "3    Brown              0       1      0",
             "4    Green              1       0      0"}));
  // Matches, then starts, then record order; an unused place counts as Unused only.
  EXPECT_EQ(viewerLines(f.b.db(), rankedRequest(ReportType::StartsAndReplacements)),
            (Lines{"Starts and Replacements", ".all grades. 01-Apr-2006 to 08-Apr-2006", "",
                   "#    Player             Matches Starts Replacement Unused Not Recorded",
                   "1    Smith              2       2      0           0      0",
                   "2    Jones              1       0      1           1      0",
                   "3    Green              1       0      0           0      1",
                   "4    Brown              0       0      0           2      0"}));
  // The match report marks the role and the cards beside each name.
  EXPECT_EQ(linesFrom(storedMatchReport(f.b.db(), 1), "Team -")[1],
            "                  Smith(c) Y, Jones(R) R, Brown(U) Y, Green, ");
}

TEST(MatchDayReports, StartsKeepsEachColumnNameWholeInTheDataFiles) {
  Bench f;
  const ReportRequest r = rankedRequest(ReportType::StartsAndReplacements);
  const std::string csv = fileOutput(f.b.db(), r, OutputMode::Csv);
  EXPECT_TRUE(
      csv.starts_with("#,Player,Matches,Starts,Replacement,Unused,Not Recorded,\r\n"
                      "1,Smith,2,2,0,0,0,\r\n"))
      << csv;
  const std::string json = fileOutput(f.b.db(), r, OutputMode::Json);
  EXPECT_NE(json.find("\"Player\": \"Brown\", \"Matches\": 0, \"Starts\": 0, \"Replacement\": 0, "
                      "\"Unused\": 2, \"Not Recorded\": 0, \"player\": 3"),
            std::string::npos)
      << json;
}

}  // namespace
}  // namespace ovalbook
