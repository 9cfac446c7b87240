#pragma once

// Shared by the ranked report tests: a request as the statistics window hands it over with
// every filter at "all", and a run that returns the viewer lines.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "report/report_renderer.h"
#include "stats/report_request.h"
#include "stats/statistics_run.h"
#include "store/database.h"
#include "store/message.h"
#include "tests/support/database_builder.h"

namespace ovalbook::testing {

inline ReportRequest rankedRequest(ReportType type) {
  ReportRequest r;
  r.reportType = type;
  r.reportLength = 20;
  r.dateFrom = "18000101";
  r.dateTo = "21000101";
  r.today = "15/06/2010";
  return r;
}

// Points per try, conversion, penalty goal and drop goal.
inline void setPoints(HeaderRecord& h, float t, float c, float g, float d) {
  h.setScorePoints(0, t);
  h.setScorePoints(1, c);
  h.setScorePoints(2, g);
  h.setScorePoints(3, d);
}

// Three clubs, four teams, two grounds and grades, four players and three matches in April
// 2006; points 4 a try, 2 a conversion, 3 a penalty goal, 1 a drop goal, goals kept apart.
//   1 Wanderers "WAN": teams 1 Wanderers A, 3 Wanderers B; players 1 Smith, 2 Jones (rating 2)
//   2 Rovers (no abbreviation): team 2 Rovers A; player 3 Brown
//   3 Saints "STS": team 4 Saints A; player 4 Green
// Match 1, 01/04/2006, Wanderers A v Rovers A at Oval, Premier, home win
//   home: Smith 2 tries 3 conv 1 pen 5 att, Jones 1 try 1 drop; away: Brown 1 try 1 conv 2 att
//   captains Smith and Brown
// Match 2, 08/04/2006, Saints A v Wanderers A at Park, Premier, away win
//   home: Green 2 conv 2 pen 4 att; away: Smith 1 try 1 att, Jones nothing
//   captains Green and Smith
// Match 3, 15/04/2006, Rovers A v Wanderers B at Oval, Reserve, drawn
//   home: Brown 2 tries 1 pen 2 att; away: Jones 1 try; captains Brown and Jones
inline void buildClubFixture(DatabaseBuilder& b) {
  setPoints(b.header(), 4, 2, 3, 1);
  b.club("Wanderers", "WAN");
  b.club("Rovers");
  b.club("Saints", "STS");
  b.team("Wanderers A", 1);
  b.team("Rovers A", 2);
  b.team("Wanderers B", 1);
  b.team("Saints A", 3);
  b.ground("Oval");
  b.ground("Park");
  b.grade("Premier");
  b.grade("Reserve");
  b.player("Smith", 1);
  b.player(PlayerSpec{.reportName = "Jones", .club = 1, .rating = 2});
  b.player("Brown", 2);
  b.player("Green", 3);
  b.match({.homeTeam = 1,
           .awayTeam = 2,
           .date = "01/04/2006",
           .grade = 1,
           .ground = 1,
           .result = 1,
           .home = {{1, 2, 3, 1, 0, 5}, {2, 1, 0, 0, 1, 0}},
           .away = {{3, 1, 1, 0, 0, 2}},
           .homeCaptain = 1,
           .awayCaptain = 3});
  b.match({.homeTeam = 4,
           .awayTeam = 1,
           .date = "08/04/2006",
           .grade = 1,
           .ground = 2,
           .result = 2,
           .home = {{4, 0, 2, 2, 0, 4}},
           .away = {{1, 1, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 0}},
           .homeCaptain = 4,
           .awayCaptain = 1});
  b.match({.homeTeam = 2,
           .awayTeam = 3,
           .date = "15/04/2006",
           .grade = 2,
           .ground = 1,
           .result = 3,
           .home = {{3, 2, 0, 1, 0, 2}},
           .away = {{2, 1, 0, 0, 0, 0}},
           .homeCaptain = 3,
           .awayCaptain = 2});
}

inline std::vector<std::string> viewerLines(const Database& db, const ReportRequest& r) {
  ReportDocument report;
  Result<void> run = runStatistics(db, r, report);
  EXPECT_TRUE(run.ok()) << run.failure().text;
  return renderViewerLines(report);
}

// The file a save writes: the report run for saving, as CSV or HTML.
inline std::string fileOutput(const Database& db, const ReportRequest& r, OutputMode mode) {
  ReportDocument report;
  Result<void> run = runStatistics(db, r, report, {}, RunPurpose::Save);
  EXPECT_TRUE(run.ok()) << run.failure().text;
  return renderReport(report, mode);
}

}  // namespace ovalbook::testing
