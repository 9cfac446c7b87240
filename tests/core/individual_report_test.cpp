/*
 * Checks the report on a single player's career: its viewer lines, its CSV and HTML forms, and the
 * batch run that writes many players from one walk. A Fixture fills a small database and a
 * request, a case changes either of them, and the report is then written and compared line by
 * line. The same cases feed both the single and the batch test, so a new filter case is checked in
 * both. The last test sets points per try to extreme values and compares the total with the ranked
 * list.
 */
#include "stats/individual_report.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "report/report_renderer.h"
#include "stats/statistics_run.h"
#include "store/formatting.h"
#include "tests/core/career_report_support.h"
#include "tests/support/database_builder.h"
#include "tests/support/html_page.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::PlayerSpec;

// Three clubs with a team each (Wanderers has two), two grades, two grounds, and two players:
// Smith of Wanderers, born and with a position, and Jones of Rovers with neither.
struct Fixture {
  // The league flag goes to the builder, so it has to be known at construction and cannot be
  // switched by a case later. Only union fixtures get the points set here; league fixtures keep
  // the values the builder gives them.
  explicit Fixture(bool league = false) : b(league) {
    // The figures below count a try 4, a conversion 3, a penalty goal 2, a drop goal 3.
    if (!league)
      for (int k = 0; k < 4; ++k) b.header().setScorePoints(k, std::array{4, 3, 2, 3}[k]);
    wanderers = b.club("Wanderers");
    rovers = b.club("Rovers");
    saints = b.club("Saints");
    aGrade = b.grade("A Grade");
    bGrade = b.grade("B Grade");
    oval = b.ground("Oval");
    park = b.ground("Park");
    wanderersA = b.team("Wanderers A", wanderers);
    roversA = b.team("Rovers A", rovers);
    saintsA = b.team("Saints A", saints);
    smith = b.player(PlayerSpec{.reportName = "J Smith",
                                .lastName = "Smith",
                                .firstName = "John",
                                .club = wanderers,
                                .dateOfBirth = "05/03/1980",
                                .position = 9});
    jones = b.player(PlayerSpec{.reportName = "Jones", .club = rovers});
    // Wide enough to take in all the matches below, so a case narrows the range only when it sets
    // a date itself.
    request.dateFrom = "18000101";
    request.dateTo = "21000101";
    request.reportPlayer = smith;
  }

  // Smith scores 12 at home against Rovers (Oval, A Grade) and 11 away at Saints (Park,
  // B Grade); Jones turns out for Rovers without scoring.
  void twoMatches() {
    // A row reads player, tries, conversions, penalty goals, drop goals, attempts. Smith's 1, 2,
    // 1, 0 gives 4 + 6 + 2 + 0 = 12 points, from 4 kicks at goal.
    b.match(MatchSpec{.homeTeam = wanderersA,
                      .awayTeam = roversA,
                      .date = "01/04/2006",
                      .grade = aGrade,
                      .ground = oval,
                      .home = {{smith, 1, 2, 1, 0, 4}},
                      .away = {{jones, 0, 0, 0, 0, 0}}});
    // Smith is on the away side this time, so both sides of a match must be searched. His 2 tries
    // and 1 drop goal give 8 + 3 = 11 points, and the one attempt scored nothing.
    b.match(MatchSpec{.homeTeam = saintsA,
                      .awayTeam = wanderersA,
                      .date = "08/04/2006",
                      .grade = bGrade,
                      .ground = park,
                      .away = {{smith, 2, 0, 0, 1, 1}}});
  }

  // Adds a second scorecard for the home side of match m (slot 2).
  void secondHomeCard(int m, const std::vector<ScorecardRow>& rows) {
    ScorecardRecord card;
    // Card rows count from 1 and the vector from 0.
    for (std::size_t j = 0; j < rows.size(); ++j) card.setRow(static_cast<int>(j) + 1, rows[j]);
    Database& db = b.db();
    int n = db.recordCount(TableKind::Scorecards) + 1;
    // The table is lengthened first, so that record n lies within it when the card is written.
    db.setRecordCount(TableKind::Scorecards, n);
    db.writeRecord(n, card);
    // The match is read, changed and written back whole, which keeps its first card and other
    // fields as they were.
    MatchRecord match = db.readRecord<MatchRecord>(m);
    match.setScorecard(2, n);
    db.writeRecord(m, match);
  }

  DatabaseBuilder b;
  int wanderers, rovers, saints, aGrade, bGrade, oval, park;
  int wanderersA, roversA, saintsA, smith, jones;
  ReportRequest request;
};

// The report as lines on screen. Page settings and today's date are left at their defaults, unlike
// in rerun, which sets both before writing.
std::vector<std::string> viewerLines(const Database& db, const ReportRequest& request) {
  ReportDocument report;
  writeIndividualReport(db, request, report);
  return renderViewerLines(report);
}

std::string rerun(const Database& db, const ReportRequest& request, OutputMode mode) {
  ReportDocument report;
  report.setPageSettings(db.header);
  report.setToday("20/06/2006");
  writeIndividualReport(db, request, report);
  return renderReport(report, mode);
}

std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Both matches added up: 12 + 11 = 23 points, 1 + 2 = 3 tries, 4 + 1 = 5 attempts. Kicking is
// conversions plus penalty goals over attempts, (2 + 1) x 100 / 5 = 60. The list must stay above
// kCases, which copies it while globals are being set up in the order of their definition.
const std::vector<std::string> kSmithTwoMatches = {
    "John Smith",
    ".all grades. 01-Apr-2006 to 08-Apr-2006 ",
    "",
    " Born          05-Mar-1980",
    " Current Club  Wanderers",
    " Matches       2",
    " Position      Centre",
    "",
    " Points        23",
    "",
    " Tries         3",
    " Conversions   2",
    " Penalty Goals 1",
    " Attempts      5",
    " Kicking %     60",
    " Drop Goals    1",
    " Most Points   12 Vs Rovers 2006   ",
    "",
};

// One scenario: setup changes a fresh Fixture, and expected holds the viewer lines for the request
// it leaves behind. The league flag is separate because the Fixture needs it before setup runs.
struct Case {
  const char* name;
  bool league;
  std::function<void(Fixture&)> setup;
  std::vector<std::string> expected;
};

const Case kCases[] = {
    {"a career over both sides of the field", false, [](Fixture& f) { f.twoMatches(); },
     kSmithTwoMatches},
    {"no counting row: zeros, no kicking line, no opponent; dates still span the matches",
     false,
     [](Fixture& f) {
       f.twoMatches();
       // Brown is in no match and has neither club, birth date nor position. The club line stays
       // with an empty value, while the lines for birth date and position are left out. The dates
       // come from the matches that pass the filters, not from his rows.
       f.request.reportPlayer = f.b.player(PlayerSpec{.reportName = "Brown", .club = 0});
     },
     {"Brown", ".all grades. 01-Apr-2006 to 08-Apr-2006 ", "", " Current Club  ",
      " Matches       0", "", " Points        0", "", " Tries         0", " Conversions   0",
      " Penalty Goals 0", " Attempts      0", " Drop Goals    0", " Most Points   0 ", ""}},
    {"played without scoring: a match, but no best match to name",
     false,
     [](Fixture& f) {
       f.twoMatches();
       // Being listed on a card makes it a match, even with a row of zeros. A best match is named
       // only when it has points, so the last figure is a bare 0.
       f.request.reportPlayer = f.jones;
     },
     {"Jones", ".all grades. 01-Apr-2006 to 08-Apr-2006 ", "", " Current Club  Rovers",
      " Matches       1", "", " Points        0", "", " Tries         0", " Conversions   0",
      " Penalty Goals 0", " Attempts      0", " Drop Goals    0", " Most Points   0 ", ""}},
    {"no match in the date range: the heading's range runs backwards",
     false,
     [](Fixture& f) {
       f.twoMatches();
       // Both matches are from 2006 and drop out. The heading then shows the values the search for
       // the first and last date starts from, 2100 and 1800, since no match has moved them.
       f.request.dateFrom = "20070101";
     },
     {"John Smith", ".all grades. 01-Jan-2100 to 01-Jan-1800 ", "", " Born          05-Mar-1980",
      " Current Club  Wanderers", " Matches       0", " Position      Centre", "",
      " Points        0", "", " Tries         0", " Conversions   0", " Penalty Goals 0",
      " Attempts      0", " Drop Goals    0", " Most Points   0 ", ""}},
    {"history adds to every count but points and the best match",
     false,
     [](Fixture& f) {
       f.twoMatches();
       // The history figures belong to the player record. With them matches become 2 + 10 = 12,
       // tries 3 + 5 = 8 and attempts 5 + 20 = 25, and kicking is (9 + 4) x 100 / 25 = 52. Points
       // stay at 23, although the added tries and goals would be worth more.
       PlayerRecord p = f.b.db().readRecord<PlayerRecord>(f.smith);
       p.setHistMatches(10);
       p.setHistTries(5);
       p.setHistConversions(7);
       p.setHistPenalties(3);
       p.setHistAttempts(20);
       p.setHistFieldGoals(2);
       f.b.db().writeRecord(f.smith, p);
       f.request.includeHistory = true;
     },
     {"John Smith", ".all grades. 01-Apr-2006 to 08-Apr-2006 ", "", " Born          05-Mar-1980",
      " Current Club  Wanderers", " Matches       12", " Position      Centre", "",
      " Points        23", "", " Tries         8", " Conversions   9", " Penalty Goals 4",
      " Attempts      25", " Kicking %     52", " Drop Goals    3",
      " Most Points   12 Vs Rovers 2006   ", ""}},
    {"history beyond 16 bits neither wraps nor breaks the kicking figure",
     false,
     [](Fixture& f) {
       f.twoMatches();
       PlayerRecord p = f.b.db().readRecord<PlayerRecord>(f.smith);
       p.setHistConversions(30000);
       // With the one from the matches this makes 40001, above the signed 16-bit limit of 32767.
       // Together with 30002 conversions the goals reach 70003, above the unsigned limit of 65535
       // as well.
       p.setHistPenalties(40000);
       p.setHistAttempts(32000);
       f.b.db().writeRecord(f.smith, p);
       f.request.includeHistory = true;
     },
     // (70003 x 100) / 32005 = 218.72...
     {"John Smith", ".all grades. 01-Apr-2006 to 08-Apr-2006 ", "", " Born          05-Mar-1980",
      " Current Club  Wanderers", " Matches       2", " Position      Centre", "",
      " Points        23", "", " Tries         3", " Conversions   30002", " Penalty Goals 40001",
      " Attempts      32005", " Kicking %     218.72", " Drop Goals    1",
      " Most Points   12 Vs Rovers 2006   ", ""}},
    {"listed on both scorecards of his side: one match, both rows, best row named",
     false,
     [](Fixture& f) {
       int m = f.b.match(MatchSpec{.homeTeam = f.wanderersA,
                                   .awayTeam = f.saintsA,
                                   .date = "15/04/2006",
                                   .home = {{f.smith, 1, 0, 0, 0, 0}}});
       // Smith's second row adds a conversion worth 3 to the try worth 4, so he has 7 points from
       // one match. The best figure is taken from single rows, which is why it says 4 and not 7.
       f.secondHomeCard(m, {{f.jones, 0, 0, 0, 0, 0}, {f.smith, 0, 1, 0, 0, 1}});
     },
     {"John Smith", ".all grades. 15-Apr-2006 to 15-Apr-2006 ", "", " Born          05-Mar-1980",
      " Current Club  Wanderers", " Matches       1", " Position      Centre", "",
      " Points        7", "", " Tries         1", " Conversions   1", " Penalty Goals 0",
      " Attempts      1", " Kicking %     100", " Drop Goals    0",
      " Most Points   4 Vs Saints 2006   ", ""}},
    {"equal best points: the earlier match record is named, not the earlier date",
     false,
     [](Fixture& f) {
       // Recorded first but played a year later. Both matches give 2 x 4 = 8 points, and a later
       // equal score does not replace the first one found, so Rovers 2007 is named. The heading
       // still sorts by date and begins in 2006.
       f.b.match(MatchSpec{.homeTeam = f.wanderersA,
                           .awayTeam = f.roversA,
                           .date = "08/04/2007",
                           .home = {{f.smith, 2, 0, 0, 0, 0}}});
       f.b.match(MatchSpec{.homeTeam = f.saintsA,
                           .awayTeam = f.wanderersA,
                           .date = "01/04/2006",
                           .away = {{f.smith, 2, 0, 0, 0, 0}}});
     },
     {"John Smith", ".all grades. 01-Apr-2006 to 08-Apr-2007 ", "", " Born          05-Mar-1980",
      " Current Club  Wanderers", " Matches       2", " Position      Centre", "",
      " Points        16", "", " Tries         4", " Conversions   0", " Penalty Goals 0",
      " Attempts      0", " Drop Goals    0", " Most Points   8 Vs Rovers 2007   ", ""}},
    {"goals mode: one goals line, kicking adds penalty goals, cut to two decimals",
     true,
     [](Fixture& f) {
       // Makes the last line name the season as 2005/06 instead of a single year.
       f.b.header().setTwoYearSeasons(1);
       f.b.match(MatchSpec{.homeTeam = f.roversA,
                           .awayTeam = f.wanderersA,
                           .date = "14/03/2006",
                           .away = {{f.smith, 0, 1, 1, 0, 3}}});
       // The request has to ask for league mode too; the fixture's flag only prepares the
       // database. Goals counts just the one conversion, while kicking takes the penalty goal as
       // well: 2 x 100 / 3 is cut to 66.66, not rounded to 66.67.
       f.request.leagueMode = true;
     },
     // League points: goal 2, penalty goal 2; a March match belongs to the 2005/06 season.
     {"John Smith", ".all grades. 14-Mar-2006 to 14-Mar-2006 ", "", " Born          05-Mar-1980",
      " Current Club  Wanderers", " Matches       1", " Position      Lock", "", " Points        4",
      "", " Tries         0", " Goals         1", " Attempts      3", " Kicking %     66.66",
      " Drop Goals    0", " Most Points   4 Vs Rovers 2005/06", ""}},
    {"club filter: only rows of a side of that club count; dates span every match",
     false,
     [](Fixture& f) {
       f.twoMatches();
       // Smith guests for Saints against Rovers.
       f.b.match(MatchSpec{.homeTeam = f.saintsA,
                           .awayTeam = f.roversA,
                           .date = "22/04/2006",
                           .home = {{f.smith, 5, 0, 0, 0, 0}}});
       // Smith's 5 tries for Saints are left out because that side is not a Wanderers team, even
       // though he belongs to Wanderers himself. The match still moves the last date in the
       // heading to 22 April.
       f.request.clubFilter = f.wanderers;
     },
     {"John Smith", ".all grades., Wanderers 01-Apr-2006 to 22-Apr-2006 ", "",
      " Born          05-Mar-1980", " Current Club  Wanderers", " Matches       2",
      " Position      Centre", "", " Points        23", "", " Tries         3", " Conversions   2",
      " Penalty Goals 1", " Attempts      5", " Kicking %     60", " Drop Goals    1",
      " Most Points   12 Vs Rovers 2006   ", ""}},
    {"vs filter: only rows of the side playing that club count",
     false,
     [](Fixture& f) {
       f.twoMatches();
       f.b.match(MatchSpec{.homeTeam = f.saintsA,
                           .awayTeam = f.roversA,
                           .date = "22/04/2006",
                           .home = {{f.smith, 5, 0, 0, 0, 0}}});
       // The opponent is judged from the side Smith plays for. On 8 April he meets Saints and his
       // 11 points count; on 22 April he plays for Saints against Rovers, so those 5 tries do not.
       // Both matches involve Saints and set the dates, while the one on 1 April does not.
       f.request.opposingClubFilter = f.saints;
     },
     {"John Smith", ".all grades. Vs Saints 08-Apr-2006 to 22-Apr-2006 ", "",
      " Born          05-Mar-1980", " Current Club  Wanderers", " Matches       1",
      " Position      Centre", "", " Points        11", "", " Tries         2", " Conversions   0",
      " Penalty Goals 0", " Attempts      1", " Kicking %     0", " Drop Goals    1",
      " Most Points   11 Vs Saints 2006   ", ""}},
    {"ground and grade filters pick the matches",
     false,
     [](Fixture& f) {
       f.twoMatches();
       // Either filter alone would pick the first match here; together they also show how the
       // heading joins grade and ground.
       f.request.groundFilter = f.oval;
       f.request.gradeFilter = f.aGrade;
     },
     {"John Smith", "A Grade at Oval 01-Apr-2006 to 01-Apr-2006 ", "", " Born          05-Mar-1980",
      " Current Club  Wanderers", " Matches       1", " Position      Centre", "",
      " Points        12", "", " Tries         1", " Conversions   2", " Penalty Goals 1",
      " Attempts      4", " Kicking %     75", " Drop Goals    0",
      " Most Points   12 Vs Rovers 2006   ", ""}},
    {"a freed match never counts, whatever the range",
     false,
     [](Fixture& f) {
       f.twoMatches();
       // Overwrites the first match after it was added, so only the 11 points at Saints remain.
       // The heading has to start on 8 April as well: a freed record must not touch the dates
       // either.
       f.b.db().writeRecord(1, MatchRecord::freedRecord());
       f.request.dateFrom = "";
     },
     {"John Smith", ".all grades. 08-Apr-2006 to 08-Apr-2006 ", "", " Born          05-Mar-1980",
      " Current Club  Wanderers", " Matches       1", " Position      Centre", "",
      " Points        11", "", " Tries         2", " Conversions   0", " Penalty Goals 0",
      " Attempts      1", " Kicking %     0", " Drop Goals    1",
      " Most Points   11 Vs Saints 2006   ", ""}},
};

TEST(IndividualReport, ViewerLines) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh database for every case, because setup writes to it and leftovers would change the
    // next result.
    Fixture f(c.league);
    c.setup(f);
    EXPECT_EQ(viewerLines(f.b.db(), f.request), c.expected);
  }
}

// Many players from one walk: each document is the one a run for that player alone writes,
// under every filter of the cases above; numbers outside the table are passed over.
TEST(IndividualReport, ManyPlayersAtOnceMatchOneRunEach) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Fixture f(c.league);
    c.setup(f);
    f.request.today = "01/06/2006";
    std::vector<int> seen;
    // 0 and 99 lie outside the player table. The two real players are given in the reverse of
    // their record order, and the callbacks must follow the order of this list.
    writeIndividualReports(f.b.db(), f.request, {f.jones, 0, f.smith, 99},
                           [&](int player, const ReportDocument& batch) {
                             seen.push_back(player);
                             ReportRequest alone = f.request;
                             // The batch request still names a player of its own. The lone run
                             // gets the number handed to the callback instead, so a batch that
                             // used the request's player would differ.
                             alone.reportPlayer = player;
                             ReportDocument single;
                             // ASSERT_TRUE leaves only this lambda when it fails; the batch goes
                             // on to the next player.
                             ASSERT_TRUE(runStatistics(f.b.db(), alone, single).ok());
                             EXPECT_EQ(batch, single) << player;
                           });
    // The comparison above runs inside the callback, so without this check a batch that wrote
    // nothing would pass.
    EXPECT_EQ(seen, (std::vector<int>{f.jones, f.smith}));
  }
}

TEST(IndividualReport, StoredBirthDateThatIsNoDateIsShownAsStored) {
  Fixture f;
  PlayerRecord p = f.b.db().readRecord<PlayerRecord>(f.smith);
  // The stored date is ten characters wide, so the seven letters are shown with three blanks
  // behind them.
  p.setDateOfBirth("unknown");
  p.setPosition(12);  // beyond the union list: an empty name
  // Without first and last name the heading falls back to the report name, J Smith.
  p.setFirstName("");
  p.setLastName("");
  f.b.db().writeRecord(f.smith, p);
  std::vector<std::string> lines = viewerLines(f.b.db(), f.request);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "J Smith");
  EXPECT_EQ(lines[3], " Born          unknown   ");
  // The line for the position stays when the number has no name; only a player without a position
  // loses it.
  EXPECT_EQ(lines[6], " Position      ");
}

TEST(IndividualReport, CsvHoldsOneRowPerLineAndNothingElse) {
  Fixture f;
  f.twoMatches();
  // Heading and blank lines are left out, and the blanks that pad the viewer's values are trimmed:
  // the 2006 of the last row is followed directly by the comma that ends each row.
  EXPECT_EQ(
      rerun(f.b.db(), f.request, OutputMode::Csv),
      crlf({"Born, 05-Mar-1980,", "Current Club, Wanderers,", "Matches, 2,", "Position, Centre,",
            "Points, 23,", "Tries, 3,", "Conversions, 2,", "Penalty Goals, 1,", "Attempts, 5,",
            "Kicking %, 60,", "Drop Goals, 1,", "Most Points, 12 Vs Rovers 2006,"}));
}

TEST(IndividualReport, HtmlIsAPageHeadAndALabelValueTableWithoutFoot) {
  Fixture f;
  f.twoMatches();
  std::vector<std::string> lines =
      testing::defaultPageOpening("John Smith", ".all grades. 01-Apr-2006 to 08-Apr-2006 ");
  // The first table row only sets the column widths. The page ends right after the table closes,
  // so text added behind it would fail the comparison below.
  lines.insert(
      lines.end(),
      {
          "<table style=\"font-size: x-small\" border=0 width=290 cellspacing=1 cellpadding=2>",
          "<tr><td width=80></td><td></td>",
      });
  const std::pair<const char*, const char*> rows[] = {
      {"Born", "05-Mar-1980"}, {"Current Club", "Wanderers"},
      {"Matches", "2"},        {"Position", "Centre"},
      {"Points", "23"},        {"Tries", "3"},
      {"Conversions", "2"},    {"Penalty Goals", "1"},
      {"Attempts", "5"},       {"Kicking %", "60"},
      {"Drop Goals", "1"},     {"Most Points", "12 Vs Rovers 2006"},
  };
  int n = 0;
  for (const auto& [label, value] : rows) {
    // n is raised before the test, so the first row is number 1 and gets #E0E0E0; the shades then
    // take turns.
    lines.push_back(std::string("   <tr bgcolor=\"") + (++n % 2 ? "#E0E0E0" : "#D0D0D0") + "\">");
    lines.push_back(std::string("     <td>") + label + "</td>");
    lines.push_back(std::string("     <td>") + value + "</td>");
    lines.push_back("   </tr>");
  }
  lines.push_back("   </td></tr>");
  lines.push_back("</table>");
  EXPECT_EQ(rerun(f.b.db(), f.request, OutputMode::Html), crlf(lines));
}

// The last cell of the player's row in the ranked "Most Points" list, blanks trimmed.
std::string rankedPoints(const Database& db, const std::string& name) {
  const std::string csv =
      testing::fileOutput(db, testing::rankedRequest(ReportType::MostPoints), OutputMode::Csv);
  // The commas on both sides make the name match a whole cell, so part of a longer name is not
  // taken for it.
  const auto row = csv.find("," + name + ",");
  if (row == std::string::npos) return "not listed";
  const auto end = csv.find(",\r\n", row);
  // Each row ends in a comma before the line break. The value lies between that comma and the one
  // before it, so a row ending in ", 15," gives 15 after trimming.
  return trim(csv.substr(csv.rfind(',', end - 1) + 1, end - csv.rfind(',', end - 1) - 1));
}

// Points per try beyond any real score (a damaged or hostile file) are added up without
// overflow and shown as the ranked list shows the same points, never as 0 or a wrapped number.
TEST(IndividualReport, PointsBeyondRealShowAsTheRankedListShowsThem) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float perTry;
    int firstTries, secondTries;  // in the first and the second match
    const char* points;
    const char* best;
    const char* ranked;  // the points of the ranked list
  };
  // A float ends near 3.4e38, so one try at 3e38 still has a figure while two make 6e38 and show
  // as Inf. With one try in each match the best stays at 3E+38, and the earlier match keeps the
  // tie. The viewer texts start with the place for the sign, which only -Inf fills. The sane row
  // is the control: 3 tries at 5 make 15, the best match 10.
  const std::vector<Case> cases = {
      {"3e38 a try, one try", 3e38F, 1, 0, " 3E+38", " 3E+38 Vs Rovers 2006   ", "3E+38"},
      {"3e38 a try, one in each match", 3e38F, 1, 1, " Inf", " 3E+38 Vs Rovers 2006   ", "Inf"},
      {"3e38 a try, two in one match", 3e38F, 0, 2, " Inf", " Inf Vs Saints 2006   ", "Inf"},
      {"infinite", kInf, 1, 1, " Inf", " Inf Vs Rovers 2006   ", "Inf"},
      // A match without a try scores no number: nothing times infinity.
      {"infinite, a match without a try", kInf, 1, 0, " NaN", " Inf Vs Rovers 2006   ", "Inf"},
      // Points below every other rank below every player: no best match, not listed.
      {"less than infinite", -kInf, 1, 1, "-Inf", " 0 ", "not listed"},
      {"no number", std::numeric_limits<float>::quiet_NaN(), 1, 0, " NaN", " 0 ", "not listed"},
      {"sane", 5, 1, 2, " 15", " 10 Vs Saints 2006   ", "15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    // Index 0 is the value of a try. This replaces the 4 the Fixture has set, and it must happen
    // before the report reads the header.
    f.b.header().setScorePoints(0, c.perTry);
    f.b.match(MatchSpec{.homeTeam = f.wanderersA,
                        .awayTeam = f.roversA,
                        .date = "01/04/2006",
                        .home = {{f.smith, c.firstTries, 0, 0, 0, 0}}});
    f.b.match(MatchSpec{.homeTeam = f.saintsA,
                        .awayTeam = f.wanderersA,
                        .date = "08/04/2006",
                        .away = {{f.smith, c.secondTries, 0, 0, 0, 0}}});
    const std::vector<std::string> lines = viewerLines(f.b.db(), f.request);
    // One line fewer than in kSmithTwoMatches: there are no attempts, so the kicking line is
    // missing. That puts the points at index 8 and the best match at 15.
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[8], std::string(" Points       ") + c.points);
    EXPECT_EQ(lines[15], std::string(" Most Points  ") + c.best);
    // The ranked list may differ from the report: with a try worth infinity, the match without one
    // makes the career total NaN, yet the list shows Inf.
    EXPECT_EQ(rankedPoints(f.b.db(), "J Smith"), c.ranked);
  }
}

}  // namespace
}  // namespace ovalbook
