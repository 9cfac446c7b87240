/*
 * Turns a stored match into the plain values its report prints, and supplies the name and result
 * texts that go with them. Record numbers found in the match are checked against their tables
 * before use, and one that fails leaves its field at the default. The sides are filled before the
 * result, whose text is built from their team names.
 */
#include "matches/match_report_data.h"

#include <algorithm>

#include "matches/calendar_date.h"
#include "reference/lookups.h"
#include "store/formatting.h"

namespace ovalbook {

namespace {

constexpr std::size_t kListedNameLength = 40;
constexpr std::size_t kManOfMatchLength = 50;

std::string firstChars(std::string_view text, std::size_t count) {
  return std::string(text.substr(0, std::min(count, text.size())));
}

// The record a match names, when the match window's list of that table holds it: a live
// record within the table. Grounds are listed only with a name.
template <typename Record>
std::optional<Record> listedRecord(const Database& db, int n, bool needsName = false) {
  if (n < 1 || n > db.recordCount(Record::kTable)) return std::nullopt;
  Record r = db.readRecord<Record>(n);
  // A deleted record still lies within the table's count, so the range check alone would let it
  // through.
  if (isFreedName(r.name())) return std::nullopt;
  if (needsName && trimRight(r.name()).empty()) return std::nullopt;
  return r;
}

bool isPlayer(const Database& db, int n) {
  return n >= 1 && n <= db.recordCount(TableKind::Players);
}

}  // namespace

std::string listedName(std::string_view text) {
  // Cut first and trimmed after, so a cut that falls just behind a blank leaves none at the end.
  return trimRight(firstChars(text, kListedNameLength));
}

std::vector<std::string> resultChoices(std::string_view homeEntry, std::string_view awayEntry) {
  std::string home = listedName(homeEntry);
  std::string away = listedName(awayEntry);
  // Tested after trimming, so a name made of blanks counts as missing too: Riverside and a blank
  // name give "Riverside Win" and "Team B Win".
  if (home.empty()) home = "Team A";
  if (away.empty()) away = "Team B";
  return {"No result", home + " Win", away + " Win", "Match Drawn"};
}

std::string manOfMatchName(std::string_view entry) {
  return trim(firstChars(entry, kManOfMatchLength));
}

ScorecardRecord readScorecard(const Database& db, std::int64_t n) {
  // The range is checked on the 64-bit value, before the cast to int, so a number too large for
  // int cannot wrap round to another scorecard.
  if (n < 1 || n > db.recordCount(TableKind::Scorecards)) return ScorecardRecord();
  return db.readRecord<ScorecardRecord>(static_cast<int>(n));
}

MatchReportData storedMatchReportData(const Database& db, int matchNumber) {
  // The match number itself is not checked here, so the caller must pass one that exists.
  const MatchRecord m = db.readRecord<MatchRecord>(matchNumber);
  MatchReportData data;
  if (auto ground = listedRecord<GroundRecord>(db, m.ground(), true))
    data.groundName = listedName(ground->name());
  if (auto grade = listedRecord<GradeRecord>(db, m.grade()))
    data.gradeName = listedName(grade->name());
  data.date = dateText(pickerDateOf(m.datePlayed()));
  data.round = trimRight(m.matchRound());
  data.referee = trimRight(m.referee());
  data.comment = trimRight(m.comment());
  if (isPlayer(db, m.manOfMatch()))
    data.manOfMatch = manOfMatchName(playerEntry(db, m.manOfMatch()));

  // Index 0 is home and 1 is away in these arrays, matching data.sides.
  const std::array<int, 2> teams{m.homeTeam(), m.awayTeam()};
  const std::array<int, 2> captains{m.homeCaptain(), m.awayCaptain()};
  const std::array<int, 2> points{m.homePoints(), m.awayPoints()};
  const std::array<int, 2> slots{MatchRecord::kHomeSlot, MatchRecord::kAwaySlot};
  for (std::size_t s = 0; s < 2; ++s) {
    MatchReportSide& side = data.sides[s];
    if (auto team = listedRecord<TeamRecord>(db, teams[s])) {
      side.team = teams[s];
      side.teamName = listedName(team->name());
    }
    if (isPlayer(db, captains[s])) side.captain = captains[s];
    // Copied without a check; readScorecard gives a blank card for a number outside the table.
    side.scorecard = m.scorecard(slots[s]);
    side.points = points[s];
  }
  const MatchDayFields day = m.matchDay();
  data.sides[0].penaltyTries = day.homePenaltyTries;
  data.sides[1].penaltyTries = day.awayPenaltyTries;
  data.walkover = day.walkover;
  data.leagueMode = db.header.leagueModeOr(false);
  const int result = m.result();
  // Teams count by record number, so a live team with a blank name still gets a result text. A
  // stored 2 for Riverside and Eastwood reads "Eastwood Win"; a value outside 0 to 3 leaves the
  // text empty.
  if (data.hasBothTeams() && result >= 0 && result < 4)
    data.result = resultChoices(data.sides[0].teamName,
                                data.sides[1].teamName)[static_cast<std::size_t>(result)];
  return data;
}

}  // namespace ovalbook
