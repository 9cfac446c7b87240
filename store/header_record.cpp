/*
 * Reads and writes the parts of a database header that need more than one fixed offset: the record
 * count and start position of each table, the rugby code, the competition rules, and the starting
 * values of a new database. Table calls look up their offsets in one switch, then go through the
 * byte accessors inherited from RecordBytes. The competition rules are checked as a block on
 * reading and clamped on writing, with both directions sharing one set of offsets and limits. A
 * new header is built by calling the setters on a fresh record.
 */
#include "store/header_record.h"

#include <algorithm>
#include <array>
#include <limits>

namespace ovalbook {

namespace {

// The start position is four bytes wide and directly follows the count, so it lies 2 bytes on for
// a 16-bit count (4, then 6) and 4 bytes on for the scorecards (34, then 38). The nine pairs fill
// bytes 4 to 59 without a gap, so widening one count would shift everything after it.
struct CountField {
  int countOffset;
  int startOffset;
  bool wide;  // the scorecard count is 32 bits, every other count 16
};

CountField countField(TableKind table) {
  switch (table) {
    case TableKind::Grounds:
      return {4, 6, false};
    case TableKind::Grades:
      return {10, 12, false};
    case TableKind::Clubs:
      return {16, 18, false};
    case TableKind::Teams:
      return {22, 24, false};
    case TableKind::Players:
      return {28, 30, false};
    case TableKind::Scorecards:
      return {34, 38, true};
    case TableKind::Matches:
      return {42, 44, false};
    case TableKind::SpecialEvents:
      return {48, 50, false};
    case TableKind::Dictionary:
      return {54, 56, false};
  }
  // Reached when the value is none of the cases above; it then shares the Grounds fields.
  return {4, 6, false};
}

}  // namespace

std::int32_t HeaderRecord::count(TableKind table) const {
  CountField f = countField(table);
  return f.wide ? int32At(f.countOffset) : int16At(f.countOffset);
}

void HeaderRecord::setCount(TableKind table, std::int64_t value) {
  CountField f = countField(table);
  if (f.wide)
    setInt32At(f.countOffset, value);
  else
    setInt16At(f.countOffset, static_cast<int>(value));
}

// Positions count from 1: MappedTableSource::placeSections subtracts 1 to get a byte offset.
std::int32_t HeaderRecord::start(TableKind table) const {
  return int32At(countField(table).startOffset);
}

void HeaderRecord::setStart(TableKind table, std::int64_t position) {
  setInt32At(countField(table).startOffset, position);
}

// 32767 for a 16-bit count, 2147483647 for the scorecards. setCount itself makes no check against
// this limit.
std::int64_t HeaderRecord::maxCount(TableKind table) {
  return countField(table).wide ? std::numeric_limits<std::int32_t>::max()
                                : std::numeric_limits<std::int16_t>::max();
}

std::optional<bool> HeaderRecord::recordedLeagueMode() const {
  switch (byteAt(kRugbyCodeOffset)) {
    case 1:
      return true;
    case 2:
      return false;
    default:
      return std::nullopt;
  }
}

namespace {

// Offsets inside the competition rules' bytes.
constexpr int kMark = 0, kTryKind = 1, kTryCount = 2, kLosingKind = 3, kLosingMargin = 4,
              kWalkoverLosesOne = 5, kWalkoverWinner = 6, kWalkoverLoser = 8, kCriteria = 10;
// The reader refuses numbers above these limits and the setter clamps to them, so 1000 walkover
// points are saved as 999 and can be read back.
constexpr int kMaxRuleNumber = 99;
constexpr int kMaxWalkoverPoints = 999;

bool inRange(int value, int low, int high) {
  return value >= low && value <= high;
}

}  // namespace

std::optional<CompetitionRules> HeaderRecord::recordedCompetitionRules() const {
  const int base = kCompetitionRulesOffset;
  auto byte = [&](int at) { return static_cast<int>(byteAt(base + at)); };
  // The all-zero test must come before the mark test: a block with no rules has no mark either,
  // and would otherwise be reported as unreadable.
  bool allZero = true;
  for (int i = 0; i < kCompetitionRulesLength; ++i) allZero = allZero && byte(i) == 0;
  if (allZero) return CompetitionRules{};
  if (byte(kMark) != kCompetitionRulesMark) return std::nullopt;
  // Checked before any rule is filled in, so the casts and comparisons below see known codes, and
  // one bad value rejects the whole block.
  if (!inRange(byte(kTryKind), 0, 2) || !inRange(byte(kTryCount), 0, kMaxRuleNumber) ||
      !inRange(byte(kLosingKind), 0, 1) || !inRange(byte(kLosingMargin), 0, kMaxRuleNumber) ||
      !inRange(byte(kWalkoverLosesOne), 0, 1))
    return std::nullopt;
  const int winner = int16At(base + kWalkoverWinner);
  const int loser = int16At(base + kWalkoverLoser);
  if (!inRange(winner, 0, kMaxWalkoverPoints) || !inRange(loser, 0, kMaxWalkoverPoints))
    return std::nullopt;
  CompetitionRules rules;
  rules.tryBonus = static_cast<TryBonusKind>(byte(kTryKind));
  // A stored 0 keeps the default from CompetitionRules, as it does for the losing margin and the
  // winner's points. The loser's points are taken as they stand, since 0 is a real value there.
  if (byte(kTryCount) > 0) rules.tryBonusTries = byte(kTryCount);
  rules.losingBonus = byte(kLosingKind) == 1;
  if (byte(kLosingMargin) > 0) rules.losingBonusMargin = byte(kLosingMargin);
  rules.walkoverConcederLosesOne = byte(kWalkoverLosesOne) == 1;
  if (winner > 0) rules.walkoverWinnerPoints = winner;
  rules.walkoverLoserPoints = loser;
  std::vector<LadderCriterion> order;
  bool ended = false;
  // The loop runs on after the first 0 to check that the rest is zero too: codes 1, 0, 0 give a
  // list of one, while 1, 0, 2 is refused. Criteria start at byte 10 of 18, so kMaxCriteria must
  // not exceed 8.
  for (int i = 0; i < CompetitionRules::kMaxCriteria; ++i) {
    const int code = byte(kCriteria + i);
    if (code == 0) {
      ended = true;
      continue;
    }
    const auto criterion = static_cast<LadderCriterion>(code);
    // A gap, an unknown criterion or one named twice is not a list this program wrote.
    if (ended || !inRange(code, 1, kLastLadderCriterion) ||
        std::find(order.begin(), order.end(), criterion) != order.end())
      return std::nullopt;
    order.push_back(criterion);
  }
  // An empty list keeps the default ladder order.
  if (!order.empty()) rules.ladderOrder = std::move(order);
  return rules;
}

void HeaderRecord::setCompetitionRules(const CompetitionRules& rules) {
  const int base = kCompetitionRulesOffset;
  // Clearing first removes criteria left from a longer earlier list, and leaves the zeros that
  // stand for default rules when the next line returns.
  clearAt(base, kCompetitionRulesLength);
  if (rules == CompetitionRules{}) return;
  setByteAt(base + kMark, kCompetitionRulesMark);
  setByteAt(base + kTryKind, static_cast<int>(rules.tryBonus));
  // The lower bound is 1 because the reader takes 0 as "use the default"; the walkover winner's
  // points follow the same rule.
  setByteAt(base + kTryCount, std::clamp(rules.tryBonusTries, 1, kMaxRuleNumber));
  setByteAt(base + kLosingKind, rules.losingBonus ? 1 : 0);
  setByteAt(base + kLosingMargin, std::clamp(rules.losingBonusMargin, 0, kMaxRuleNumber));
  setByteAt(base + kWalkoverLosesOne, rules.walkoverConcederLosesOne ? 1 : 0);
  setInt16At(base + kWalkoverWinner, std::clamp(rules.walkoverWinnerPoints, 1, kMaxWalkoverPoints));
  setInt16At(base + kWalkoverLoser, std::clamp(rules.walkoverLoserPoints, 0, kMaxWalkoverPoints));
  // Criteria beyond the limit are dropped from the end.
  const std::size_t kept =
      std::min<std::size_t>(rules.ladderOrder.size(), CompetitionRules::kMaxCriteria);
  for (std::size_t i = 0; i < kept; ++i)
    setByteAt(base + kCriteria + static_cast<int>(i), static_cast<int>(rules.ladderOrder[i]));
}

HeaderRecord HeaderRecord::newDatabaseValues(bool leagueMode, std::string_view programVersion,
                                             TextEncoding encoding) {
  HeaderRecord h;
  h.setFormatVersion(programVersion);
  h.setDatabaseTitle(kNewDatabaseTitle);
  h.setStatsDateFrom("01/01/1800");
  h.setStatsDateTo("01/01/2100");
  h.setPlayersPerTeam(17);
  h.setBowlersPerTeam(11);
  h.setInt16At(164, 1);
  h.setByteAt(166, 6);
  h.setByteAt(167, 1);
  h.setSeparateGoals(!leagueMode);
  // Each code's own scoring and competition points, so that reports are right before anyone
  // visits the settings: league a try 4, a goal 2, a drop goal 1, a win 2; union a try 5, a
  // conversion 2, a penalty goal and a drop goal 3, a win 4.
  constexpr std::array<float, 4> kLeaguePoints{4, 2, 2, 1};
  constexpr std::array<float, 4> kUnionPoints{5, 2, 3, 3};
  constexpr std::array<int, 4> kLeagueCompetitionPoints{2, 1, 0, 1};  // win, draw, defeat, none
  constexpr std::array<int, 4> kUnionCompetitionPoints{4, 2, 0, 2};
  // Sets the first four of the 13 score and 16 competition entries. For union, k = 2 stores 3
  // points for a penalty goal and 0 for a defeat.
  for (std::size_t k = 0; k < 4; ++k) {
    h.setScorePoints(static_cast<int>(k), leagueMode ? kLeaguePoints[k] : kUnionPoints[k]);
    h.setCompetitionPoints(static_cast<int>(k),
                           leagueMode ? kLeagueCompetitionPoints[k] : kUnionCompetitionPoints[k]);
  }
  h.setStatsReportLength(20);
  h.setStatsChartLength(50);
  h.setStatsQualifyingAttempts(200);
  // This offset and 231, 233, 235 and 239 have no named accessor; they are two-byte fields lying
  // between the named ones at 229, 237 and 241.
  h.setInt16At(227, 20);
  h.setInt16At(231, 10);
  h.setInt16At(233, 200);
  h.setInt16At(235, 10);
  h.setInt16At(239, 10);
  h.setHtmlBackgroundColour(0xFFFFFF);
  h.setHtmlLinkColour(0xFF0000);
  h.setHtmlSelectedLinkColour(0xC000C0);
  h.setHtmlHeadingBackColour(0x0188EE);
  h.setHtmlTableBack1Colour(0x01CCFF);
  h.setHtmlTableBack2Colour(0xD0D0D0);
  h.setHtmlTableBack3Colour(0xE0E0E0);
  h.setHtmlFont("Arial");
  h.recordLeagueMode(leagueMode);
  h.setTextEncoding(encoding);
  // League leaves the rules block zero, which reads back as CompetitionRules{}.
  if (!leagueMode) h.setCompetitionRules(CompetitionRules::unionDefaults());
  return h;
}

}  // namespace ovalbook
