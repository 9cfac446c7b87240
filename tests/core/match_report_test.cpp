/*
 * Checks the match report from end to end, from records in a test database to the text a user
 * sees. A Fixture stores one match, opens it through MatchDetails, writes the report into a
 * ReportDocument and renders that as viewer lines or as an HTML page. Each test alters the
 * fixture's details or header first and renders afterwards, because the match is stored only when
 * viewer() or html() runs. The expected pages are put together from small helpers that build
 * headings and table rows, so both renderings of a match can be compared line by line.
 */
#include "report/match_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "matches/match_details.h"
#include "report/report_renderer.h"
#include "tests/support/database_builder.h"
#include "tests/support/html_page.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::PlayerSpec;

using Lines = std::vector<std::string>;

// The Wanderers A (club 1) at home to the Rovers A (club 2), both sides with a scorecard.
// Points: try 4, conversion 2, penalty goal 3, drop goal 1.
struct Fixture {
  // Members are initialised in the order they are declared, so the builder has to come first and
  // each club before the teams and players that use its number.
  DatabaseBuilder b;
  int wanderers = b.club("Wanderers");
  int rovers = b.club("Rovers");
  int wanderersA = b.team("Wanderers A", wanderers);
  int roversA = b.team("Rovers A", rovers);
  int oval = b.ground("Oval");
  int aGrade = b.grade("A Grade");
  int smith = b.player(PlayerSpec{
      .reportName = "Smith", .lastName = "Smith", .firstName = "John", .club = wanderers});
  int jones = b.player("Jones", wanderers);
  int taylor = b.player("Taylor", wanderers);
  int brown = b.player("Brown", rovers);
  int white = b.player("White", rovers);
  // Each scorecard row holds the player, tries, conversions, penalty goals, drop goals and a last
  // number that the expected reports never show. The typed points, 30 and 12, differ on purpose
  // from what the scorecards add up to, 19 and 7, so a test can tell which of the two a report
  // printed.
  MatchSpec details{
      .homeTeam = wanderersA,
      .awayTeam = roversA,
      .date = "05/03/2006",
      .grade = aGrade,
      .ground = oval,
      .result = 1,
      .home = {{smith, 2, 3, 0, 0, 0}, {jones, 1, 0, 0, 0, 0}, {taylor, 0, 0, 0, 1, 2}},
      .away = {{brown, 1, 0, 1, 0, 1}, {white, 0, 0, 0, 0, 0}},
      .homePoints = 30,
      .awayPoints = 12,
      .homeCaptain = smith,
      .awayCaptain = brown,
      .manOfMatch = jones,
      .round = "R1",
      .referee = "J. Ref",
      .comment = "Wet day"};

  Fixture() {
    HeaderRecord& h = b.header();
    // Same order as the scorecard columns. Wanderers A: 3 tries x 4 + 3 conversions x 2 + 1 drop
    // goal x 1 = 19. Rovers A: 1 try x 4 + 1 penalty goal x 3 = 7.
    const float points[] = {4, 2, 3, 1};
    for (int i = 0; i < 4; ++i) h.setScorePoints(i, points[i]);
  }

  // The report of the match as the match window opens it, as viewer lines and as the page.
  Lines viewer() {
    EditContext context;
    // The details are handed to the builder on every call, so whatever a test changed in them
    // beforehand is in the report.
    context.currentMatch = b.match(details);
    MatchDetails match(b.db(), context, {1, 7, 2026});
    ReportDocument report;
    writeMatchReport(b.db(), match.reportData(), report);
    return renderViewerLines(report);
  }
  Lines html() {
    EditContext context;
    context.currentMatch = b.match(details);
    MatchDetails match(b.db(), context, {1, 7, 2026});
    ReportDocument report;
    // The page foot prints this date, so it is fixed here to keep the expected page the same on
    // any day. The viewer lines carry no such date.
    report.setToday("01/07/2026");
    writeMatchReport(b.db(), match.reportData(), report);
    Lines lines;
    std::istringstream in(renderReport(report, OutputMode::Html));
    // getline splits at the line feed and leaves the carriage return, which shows that the page
    // uses CR LF line ends. It is taken off so that expected lines can be written without it; a
    // line lacking it fails the test but is still collected for the comparison.
    for (std::string line; std::getline(in, line);) {
      EXPECT_TRUE(line.ends_with("\r")) << line;
      if (line.ends_with("\r")) line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
};

// Flattens blocks of lines into one list in the order given, so an expected page can mix single
// lines with whole rows.
Lines joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The text goes in exactly as given, so the run of spaces between a team name and its points has
// to be written out by the caller.
std::string heading(const std::string& text) {
  return "<table border=0 cellpadding=3><tr><td><b><font style=\"font-size:12pt\" color=#000000>" +
         text + "</font></b></td></tr></table>";
}

const std::string kTableStart =
    "<table style=\"font-size: x-small\" border=0 cellpadding=3 cellspacing=1>";

// A two-cell row; rows alternate their colours from the start of each table.
Lines row(int number, const std::string& label, const std::string& value) {
  // Odd rows get the lighter grey. The number is the row's place in its own table and starts again
  // at 1 after every table start; a row added in the middle of an expected table shifts the
  // colours of those below it.
  return {std::string("   <tr bgcolor=\"") + (number % 2 == 1 ? "#E0E0E0" : "#D0D0D0") + "\">",
          "     <td>" + label + "</td>", "     <td>" + value + "</td>", "   </tr>"};
}

// The same day that html() sets as today, 01/07/2026, in the form the page prints.
const Lines kPageFoot = testing::defaultPageEnd("01-Jul-2026");

TEST(MatchReport, BothSidesWithTheirScorecards) {
  Fixture f;
  // Only kinds of score that somebody made get a heading, so the home side has no penalty kicks
  // and the away side no conversions. Scorers follow scorecard order, the captain is marked (c),
  // and each name in the team list is followed by a comma and a space, the last one too.
  EXPECT_EQ(f.viewer(), (Lines{
                            "Wanderers A Vs Rovers A",
                            "Played At Oval, 05-Mar-2006, A Grade",
                            "",
                            "Wanderers A Win",
                            "",
                            "Round             R1",
                            "Referee           J. Ref",
                            "Man of the Match  Jones",
                            "Comment           Wet day",
                            "",
                            "Wanderers A       19",
                            "",
                            "Tries -",
                            "                  Smith              2",
                            "                  Jones              1",
                            "Conversions -",
                            "                  Smith              3",
                            "Drop Goals -",
                            "                  Taylor             1",
                            "Team -",
                            "                  Smith(c), Jones, Taylor, ",
                            "",
                            "Rovers A          7",
                            "",
                            "Tries -",
                            "                  Brown              1",
                            "Penalty Kicks -",
                            "                  Brown              1",
                            "Team -",
                            "                  Brown(c), White, ",
                            "",
                        }));
  // On the page every viewer line of a side becomes a row of two cells: a heading fills the left
  // one, a scorer or team list the right one, and the other holds a non-breaking space. The space
  // that ends a team list in the viewer is gone here.
  EXPECT_EQ(f.html(), joined({testing::defaultPageOpening("Wanderers A Vs Rovers A",
                                                          "Played At Oval, 05-Mar-2006, A Grade"),
                              {heading("Wanderers A Win"), kTableStart},
                              row(1, "Round", "R1"),
                              row(2, "Referee", "J. Ref"),
                              row(3, "Man of the Match", "Jones"),
                              row(4, "Comment", "Wet day"),
                              {heading("Wanderers A       19"), kTableStart},
                              row(1, "Tries -", "&nbsp;"),
                              row(2, "&nbsp;", "Smith              2"),
                              row(3, "&nbsp;", "Jones              1"),
                              row(4, "Conversions -", "&nbsp;"),
                              row(5, "&nbsp;", "Smith              3"),
                              row(6, "Drop Goals -", "&nbsp;"),
                              row(7, "&nbsp;", "Taylor             1"),
                              row(8, "Team -", "&nbsp;"),
                              row(9, "&nbsp;", "Smith(c), Jones, Taylor,"),
                              {"</table>", heading("Rovers A          7"), kTableStart},
                              row(1, "Tries -", "&nbsp;"),
                              row(2, "&nbsp;", "Brown              1"),
                              row(3, "Penalty Kicks -", "&nbsp;"),
                              row(4, "&nbsp;", "Brown              1"),
                              row(5, "Team -", "&nbsp;"),
                              row(6, "&nbsp;", "Brown(c), White,"),
                              {"</table>"},
                              kPageFoot}));
}

TEST(MatchReport, ASideOutsideTheAllowedClubShowsOnlyItsTypedPoints) {
  Fixture f;
  // Limits the report to club 1, so only the home side keeps its scorecard.
  f.b.header().setAllowedClub(f.wanderers);
  Lines viewer = f.viewer();
  EXPECT_EQ(Lines(viewer.begin() + 10, viewer.end()),
            (Lines{
                "Wanderers A       19",
                "",
                "Tries -",
                "                  Smith              2",
                "                  Jones              1",
                "Conversions -",
                "                  Smith              3",
                "Drop Goals -",
                "                  Taylor             1",
                "Team -",
                "                  Smith(c), Jones, Taylor, ",
                "",
                "Rovers A          12",
                "",
            }));
  // Nothing comes between the away side's table start and the foot: no scorers and no team list.
  // These two lines and the foot make up the nine compared.
  Lines html = f.html();
  const Lines awayAndFoot{heading("Rovers A          12"), kTableStart};
  EXPECT_EQ(Lines(html.end() - 9, html.end()), joined({awayAndFoot, kPageFoot}));

  // The same club on the away side: the home side shows its typed points instead.
  Fixture away;
  away.b.header().setAllowedClub(away.rovers);
  Lines awayViewer = away.viewer();
  // Three lines are enough: the home heading with the typed 30 instead of 19, a blank line, and at
  // once the away heading with its calculated 7.
  EXPECT_EQ(Lines(awayViewer.begin() + 10, awayViewer.begin() + 13),
            (Lines{"Wanderers A       30", "", "Rovers A          7"}));
}

TEST(MatchReport, ALongTeamListWrapsBeforeSixtyFiveCharacters) {
  Fixture f;
  // 18 + 15 + 16 + 16 = 65 characters still fit on the first line.
  int a = f.b.player("Abercrombie-J", f.wanderers);
  int b = f.b.player("Blackwood-Hunt", f.wanderers);
  int c = f.b.player("Cartwright-Lee", f.wanderers);
  int d = f.b.player("Dunn", f.wanderers);
  int e = f.b.player("Ellingworth-Smythe", f.wanderers);
  int g = f.b.player("Fitzgerald-Jones", f.wanderers);
  int h = f.b.player("Grey", f.wanderers);
  // The row with player 0 sits between Dunn and Ellingworth-Smythe to show that an empty row is
  // skipped and does not end the list.
  f.details.home = {{a, 0, 0, 0, 0, 0}, {b, 0, 0, 0, 0, 0}, {c, 0, 0, 0, 0, 0}, {d, 0, 0, 0, 0, 0},
                    {0, 0, 0, 0, 0, 0}, {e, 0, 0, 0, 0, 0}, {g, 0, 0, 0, 0, 0}, {h, 0, 0, 0, 0, 0}};
  // The captain's mark counts towards the width: 18 + 9 for "Dunn(c), " + 20 + 18 = 65, so the
  // second line is exactly full as well and Grey moves to a third.
  f.details.homeCaptain = d;
  Lines viewer = f.viewer();
  EXPECT_EQ(Lines(viewer.begin() + 10, viewer.begin() + 18),
            (Lines{
                "Wanderers A       0",
                "",
                "Team -",
                "                  Abercrombie-J, Blackwood-Hunt, Cartwright-Lee, ",
                "                  Dunn(c), Ellingworth-Smythe, Fitzgerald-Jones, ",
                "                  Grey, ",
                "",
                "Rovers A          7",
            }));
  EXPECT_EQ(viewer[13].size(), 65u);
  Lines html = f.html();
  const Lines expected = joined({{heading("Wanderers A       0"), kTableStart},
                                 row(1, "Team -", "&nbsp;"),
                                 row(2, "&nbsp;", "Abercrombie-J, Blackwood-Hunt, Cartwright-Lee,"),
                                 row(3, "&nbsp;", "Dunn(c), Ellingworth-Smythe, Fitzgerald-Jones,"),
                                 row(4, "&nbsp;", "Grey,"),
                                 {"</table>"}});
  // The home block is looked up by its heading, so this check does not depend on how many lines
  // the page opening and the match details take.
  auto start = std::find(html.begin(), html.end(), heading("Wanderers A       0"));
  ASSERT_NE(start, html.end());
  EXPECT_EQ(Lines(start, start + static_cast<long>(expected.size())), expected);
}

TEST(MatchReport, EmptyMatchDetailsAreLeftOutAndASideWithoutAScorecardListsNoOne) {
  Fixture f;
  f.details.round = "";
  f.details.referee = "";
  f.details.comment = "";
  f.details.manOfMatch = 0;
  // With this result the report names no winner, and the result line stays blank.
  f.details.result = -1;
  // One player without a score still makes a scorecard, so the home side shows its calculated 0
  // and not the typed 30.
  f.details.home = {{f.smith, 0, 0, 0, 0, 0}};
  // With no rows at all there is nothing to add up, so the away side falls back to its typed 12.
  f.details.away = {};
  // The blank lines around the result and the details remain even when their text is gone. The
  // away side keeps its team heading, followed by a line holding only the 18 spaces of indent.
  EXPECT_EQ(f.viewer(), (Lines{
                            "Wanderers A Vs Rovers A",
                            "Played At Oval, 05-Mar-2006, A Grade",
                            "",
                            "",
                            "",
                            "",
                            "Wanderers A       0",
                            "",
                            "Team -",
                            "                  Smith(c), ",
                            "",
                            "Rovers A          12",
                            "",
                            "Team -",
                            "                  ",
                            "",
                        }));
  // The empty result still gets its heading and the match table still starts, though without rows.
  // The away side's empty team list becomes a row with a non-breaking space in both cells.
  EXPECT_EQ(f.html(), joined({testing::defaultPageOpening("Wanderers A Vs Rovers A",
                                                          "Played At Oval, 05-Mar-2006, A Grade"),
                              {heading(""), kTableStart},
                              {heading("Wanderers A       0"), kTableStart},
                              row(1, "Team -", "&nbsp;"),
                              row(2, "&nbsp;", "Smith(c),"),
                              {"</table>", heading("Rovers A          12"), kTableStart},
                              row(1, "Team -", "&nbsp;"),
                              row(2, "&nbsp;", "&nbsp;"),
                              {"</table>"},
                              kPageFoot}));
}

}  // namespace
}  // namespace ovalbook
