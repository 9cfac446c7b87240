#include "stats/scan_context.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "stats/player_rows.h"
#include "stats/run_tables.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;

// Wanderers (two teams), Rovers and Saints. Match 1, Wanderers A at home to Rovers A on
// 31/12/2000, has scorecards in entries 1, 3 and 4; match 2, Saints A against Rovers A on
// 01/01/1999, involves no Wanderers team; match 3, Wanderers B against Saints A in 2006.
struct Fixture {
  DatabaseBuilder b;
  int wanderers = b.club("Wanderers");
  int rovers = b.club("Rovers");
  int saints = b.club("Saints");
  int wanderersA = b.team("Wanderers A", wanderers);
  int wanderersB = b.team("Wanderers B", wanderers);
  int roversA = b.team("Rovers A", rovers);
  int saintsA = b.team("Saints A", saints);
  int smith = b.player("Smith", wanderers);
  int jones = b.player("Jones", rovers);

  Fixture() {
    const int first = b.match(MatchSpec{.homeTeam = wanderersA,
                                        .awayTeam = roversA,
                                        .date = "31/12/2000",
                                        .home = {{smith, 1, 0, 0, 0, 0}},
                                        .away = {{jones, 1, 0, 0, 0, 0}}});
    MatchRecord m = b.db().readRecord<MatchRecord>(first);
    m.setScorecard(4, m.scorecard(3));  // a second away scorecard, as a file written elsewhere
    b.db().writeRecord(first, m);
    b.match(MatchSpec{.homeTeam = saintsA,
                      .awayTeam = roversA,
                      .date = "01/01/1999",
                      .away = {{jones, 0, 0, 0, 0, 0}}});
    b.match(MatchSpec{.homeTeam = wanderersB,
                      .awayTeam = saintsA,
                      .date = "15/06/2006",
                      .home = {{smith, 2, 0, 0, 0, 0}}});
  }
};

// The matches a scan with these options uses, each with the scorecard entries whose side
// counts: "1:1,3 2:3" is match 1 with entries 1 and 3, match 2 with entry 3.
std::string chosen(const Database& db, const ReportRequest& request, ScanOptions options) {
  const RunTables tables(db, true);
  const ScanContext context(request, tables, {}, options);
  std::string out;
  for (int i = 1; i <= tables.matchCount(); ++i) {
    if (!context.passesDateTest(i)) continue;
    const MatchView match = tables.match(i);
    const MatchSides sides = context.sidesOf(match);
    if (!context.usesMatch(match, sides)) continue;
    out += (out.empty() ? "" : " ") + std::to_string(i) + ":";
    std::string separator;
    for (int entry = 1; entry <= options.lastScorecardEntry; ++entry) {
      if (match.scorecard(entry) < 1 || !context.sideCounts(entry, sides)) continue;
      out += separator + std::to_string(entry);
      separator = ",";
    }
  }
  return out;
}

// The same, as the player's record walks it: every match it looks at, and the entries of the
// rows it counts.
std::string walked(const Database& db, const ReportRequest& request) {
  std::string out;
  std::set<int> entries;
  auto flush = [&] {
    std::string separator;
    for (int entry : entries) {
      out += separator + std::to_string(entry);
      separator = ",";
    }
    entries.clear();
  };
  int number = 0;
  PlayerRows::walkEveryPlayer(
      db, request,
      [&](const MatchView&, const std::string&) {
        flush();
        out += (out.empty() ? "" : " ") + std::to_string(++number) + ":";
      },
      [&](const MatchView&, const std::string&, int entry, const ScorecardRow&) {
        entries.insert(entry);
      });
  flush();
  return out;
}

TEST(ScanOptions, EachReportFamilyChoosesItsMatchesAndRows) {
  struct Case {
    const char* what;
    int club = 0;
    int team = 0;
    const char* from = "18000101";
    const char* to = "21000101";
    std::string ranked;
    std::string matchScan;
    std::string record;
  };
  // Match numbers in `record` count the matches walked, so they are 1, 2, 3 in order.
  const Case cases[] = {
      {"no filter: the record alone reads entry 4", 0, 0, "18000101", "21000101", "1:1,3 2:3 3:1",
       "1:1,3 2:3 3:1", "1:1,3,4 2:3 3:1"},
      {"a club: the ranked scans pass over match 2 whole; the others keep it, with no side", 1, 0,
       "18000101", "21000101", "1:1 3:1", "1:1 2: 3:1", "1:1 2: 3:1"},
      {"a team: the record leaves the team filter out", 0, 1, "18000101", "21000101", "1:1", "1:1",
       "1:1,3,4 2:3 3:1"},
      {"dates compare as yyyymmdd: 01/01/1999 to 31/12/2000 holds matches 1 and 2", 0, 0,
       "19990101", "20001231", "1:1,3 2:3", "1:1,3 2:3", "1:1,3,4 2:3"},
      {"range ends that are not whole keys compare as text", 0, 0, "1999", "2001", "1:1,3 2:3",
       "1:1,3 2:3", "1:1,3,4 2:3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    ReportRequest r;
    r.clubFilter = c.club == 0 ? 0 : f.wanderers;
    r.teamFilter = c.team == 0 ? 0 : f.wanderersA;
    r.dateFrom = c.from;
    r.dateTo = c.to;
    EXPECT_EQ(chosen(f.b.db(), r, ScanOptions::ranked()), c.ranked);
    EXPECT_EQ(chosen(f.b.db(), r, ScanOptions::matchScan()), c.matchScan);
    EXPECT_EQ(chosen(f.b.db(), r, ScanOptions::playerRecord()), c.record);
    EXPECT_EQ(walked(f.b.db(), r), c.record);
  }
}

}  // namespace
}  // namespace ovalbook
