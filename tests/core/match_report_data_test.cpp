/*
 * Compares two ways of building the data for a match report: storedMatchReportData, which reads
 * the database directly, and MatchDetails, which loads the match as the window does. The test
 * prepares teams, grounds, grades and players that include deleted, unnamed and misplaced entries,
 * then stores one match per case and requires equal results from both. A few fixed values are
 * checked at the end.
 */
#include "matches/match_report_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matches/match_details.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::PlayerSpec;

// The command line reads a stored match without the match window; the window builds the same
// values from what it loaded. Both must agree on every match, down to the records the window
// leaves out of its lists.
TEST(MatchReportData, StoredMatchReadsAsTheMatchWindowShowsIt) {
  DatabaseBuilder b;
  const int wanderers = b.club("Wanderers");
  const int rovers = b.club("Rovers");
  const int home = b.team("Wanderers A but with a name longer than its field", wanderers);
  const int away = b.team("Rovers A", rovers);
  const int freedTeam = b.team("Gone", rovers);
  const int oval = b.ground("Oval");
  const int unnamedGround = b.ground("Park");
  const int freedGround = b.ground("Old Ground");
  const int grade = b.grade("A Grade");
  const int freedGrade = b.grade("B Grade");
  const int smith = b.player(PlayerSpec{
      .reportName = "Smith", .lastName = "Smith", .firstName = "John", .club = wanderers});
  const int brown = b.player("Brown", rovers);
  // Belongs to neither team's club, yet is the away captain below; the report must still carry
  // this player's number.
  const int moved = b.player("Moved", b.club("Elsewhere"));
  // Takes the record by value, so one lambda serves teams, grounds and grades, and the caller's
  // record stays unchanged until it is written to slot n.
  auto rename = [&](auto record, int n, const char* name) {
    record.setName(name);
    b.db().writeRecord(n, record);
  };
  rename(TeamRecord{}, freedTeam, "#");
  // Starts from the stored record, so only the name becomes empty; the "#" entries are written
  // from new records instead.
  rename(b.db().readRecord<GroundRecord>(unnamedGround), unnamedGround, "");
  rename(GroundRecord{}, freedGround, "#");
  rename(GradeRecord{}, freedGrade, "#");

  const MatchSpec full{.homeTeam = home,
                       .awayTeam = away,
                       .date = "05/03/2006",
                       .grade = grade,
                       .ground = oval,
                       .result = 2,
                       .home = {{smith, 1, 0, 0, 0, 0}},
                       .homePoints = 4,
                       .awayPoints = 12,
                       .homeCaptain = smith,
                       .awayCaptain = moved,
                       .manOfMatch = brown,
                       .round = "R1  ",
                       .referee = "J. Ref",
                       .comment = "Wet day"};
  // Works on a copy of full, so each case differs from the complete match only in what its lambda
  // changes.
  auto with = [&](auto change) {
    MatchSpec changed = full;
    change(changed);
    return changed;
  };
  const std::vector<std::pair<const char*, MatchSpec>> cases = {
      {"every detail", full},
      {"deleted team", with([&](MatchSpec& m) { m.awayTeam = freedTeam; })},
      {"team past the table", with([&](MatchSpec& m) { m.homeTeam = 99; })},
      {"no teams", with([&](MatchSpec& m) { m.homeTeam = m.awayTeam = 0; })},
      {"deleted grade and ground", with([&](MatchSpec& m) {
         m.grade = freedGrade;
         m.ground = freedGround;
       })},
      {"ground without a name", with([&](MatchSpec& m) { m.ground = unnamedGround; })},
      {"players past the table", with([&](MatchSpec& m) {
         m.homeCaptain = 99;
         m.awayCaptain = -1;
         m.manOfMatch = 99;
       })},
      {"result out of range", with([&](MatchSpec& m) { m.result = 7; })},
      {"date the picker corrects", with([&](MatchSpec& m) { m.date = "31/02/1500"; })},
      {"date of blanks", with([&](MatchSpec& m) { m.date = "  /  /    "; })},
  };
  for (const auto& [name, match] : cases) {
    SCOPED_TRACE(name);
    // The matches pile up in one database, so the case order sets their numbers: "every detail"
    // must stay first to be match 1, which is read again after the loop.
    const int n = b.match(match);
    EditContext context;
    // Set before the window is built, since the constructor takes the context that says which
    // match to load.
    context.currentMatch = n;
    const MatchDetails window(b.db(), context, {1, 7, 2026});
    EXPECT_EQ(storedMatchReportData(b.db(), n), window.reportData());
  }
  // Agreement alone would also hold if both sides made the same mistake, so these lines pin actual
  // values. The team name is cut to 30 characters, and result 2 reads as a win for the away team.
  const MatchReportData first = storedMatchReportData(b.db(), 1);
  EXPECT_EQ(first.sides[0].teamName, "Wanderers A but with a name lo");
  EXPECT_EQ(first.result, "Rovers A Win");
  EXPECT_EQ(first.sides[1].captain, moved);
  EXPECT_EQ(first.date, "05/03/2006");
}

}  // namespace
}  // namespace ovalbook
