/*
 * Walks the teams, matches and players of a database and collects a line of text for each
 * inconsistency, changing nothing. CheckTables gives access to the records and sorts record
 * numbers into none, live, freed or missing; Checker applies the rules on top of it. A match is
 * checked together with its two scorecards, whose live players feed the tests for a player on both
 * sides and for one with two matches on a day. That last test gathers its findings while the
 * matches are read, but they are listed at the end.
 */
#include "matches/database_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

#include "matches/calendar_date.h"
#include "matches/match_details.h"
#include "store/formatting.h"
#include "store/records.h"
#include "store/slot_view.h"

namespace ovalbook {

namespace {

// Scorecard rows past the players of a side are never read, whatever the header claims.
constexpr int kLastScorecardRow = ScorecardRecord::kRows - 1;

// Both arrays are indexed by side, 0 for home and 1 for away, as are the pairs in checkMatch().
constexpr std::array<const char*, 2> kSideNames = {"home", "away"};
constexpr std::array<int, 2> kSideSlots = {MatchRecord::kHomeSlot, MatchRecord::kAwaySlot};

// A freed record keeps its place in the table and is marked by a '#' at the start of its name.
bool freedName(std::string_view stored) {
  return stored.starts_with('#');
}

// What one record number of a field points at.
enum class Target { None, Live, Freed, Missing };

// Meant for Freed and Missing only; callers deal with None and Live first.
const char* targetText(Target target) {
  return target == Target::Freed ? "is freed" : "does not exist";
}

// The whole tables the check reads, each seen once in place.
class CheckTables {
 public:
  // A negative scorecard count is taken as 0. cards_ is sized from cardCount_, so cardCount_ must
  // stay declared before it: members are initialized in the order of declaration.
  explicit CheckTables(const Database& db)
      : db_(db),
        players(db.viewAll<PlayerView>()),
        matches(db.viewAll<MatchView>()),
        teams(db.viewAll<TeamView>()),
        clubs(db.viewAll<ClubView>()),
        grades(db.viewAll<GradeView>()),
        grounds(db.viewAll<GroundView>()),
        cardCount_(std::max(db.recordCount(TableKind::Scorecards), 0)),
        cards_(db.source().viewSlots(TableKind::Scorecards, cardCount_)) {}

  using TeamView = TableRecordView<TableKind::Teams, 132>;
  using ClubView = TableRecordView<TableKind::Clubs, 255>;
  using GradeView = TableRecordView<TableKind::Grades, 155>;
  using GroundView = TableRecordView<TableKind::Grounds, 155>;

  // The range is tested before the name is read, so any number can be passed in. The name is taken
  // to start at offset 0 of the record, nameWidth bytes wide.
  template <typename View>
  static Target named(const TableView<View>& table, int n, int nameWidth) {
    if (n == 0) return Target::None;
    if (n < 0 || n > table.size()) return Target::Missing;
    return freedName(table.record(n).storedTextAt(0, nameWidth)) ? Target::Freed : Target::Live;
  }
  Target player(int n) const { return named(players, n, 30); }
  Target team(int n) const { return named(teams, n, 30); }
  Target club(int n) const { return named(clubs, n, 40); }
  Target grade(int n) const { return named(grades, n, 40); }
  Target ground(int n) const { return named(grounds, n, 40); }
  bool cardExists(std::int32_t n) const { return n >= 1 && n <= cardCount_; }
  // The caller must have asked cardExists() first, as nothing is tested here. Cards lie slotLength
  // bytes apart but only recordLength bytes are handed on: card 3 starts at 2 * slotLength.
  ScorecardRecord card(std::int32_t n) const {
    return ScorecardRecord(std::span<const std::uint8_t>(
        cards_.data() +
            static_cast<std::size_t>(n - 1) * tableInfo(TableKind::Scorecards).slotLength,
        tableInfo(TableKind::Scorecards).recordLength));
  }
  // Needs a number inside the table, freed or not; the checks call it only for records they have
  // already found live.
  std::string playerName(int n) const {
    return trimRight(std::string(players.record(n).storedReportName()));
  }
  std::string teamName(int n) const {
    return trimRight(std::string(teams.record(n).storedTextAt(0, 30)));
  }

  const Database& db_;
  TableView<PlayerView> players;
  TableView<MatchView> matches;
  TableView<TeamView> teams;
  TableView<ClubView> clubs;
  TableView<GradeView> grades;
  TableView<GroundView> grounds;

 private:
  std::int32_t cardCount_;
  SlotView cards_;
};

std::string counted(long long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Tells a row that is simply empty from one that has lost its player.
bool hasFigures(const ScorecardRow& row) {
  return row.tries != 0 || row.conversions != 0 || row.penaltyGoals != 0 || row.dropGoals != 0 ||
         row.kickAttempts != 0;
}

// Whether the chosen result disagrees with the points the sides made; no result and none chosen
// never do.
bool contradicts(int result, long long home, long long away) {
  // Level points contradict a win for either side: a home win at 12-12 is reported, and so is a
  // draw at 12-10.
  switch (static_cast<MatchResult>(result)) {
    case MatchResult::HomeWin:
      return home <= away;
    case MatchResult::AwayWin:
      return away <= home;
    case MatchResult::Drawn:
      return home != away;
    default:
      return false;  // not chosen, no result, or a value the list has no entry for
  }
}

// Called only for a result that contradicts() has rejected, so the default case can only be a
// draw.
const char* resultText(int result) {
  switch (static_cast<MatchResult>(result)) {
    case MatchResult::HomeWin:
      return "a home win";
    case MatchResult::AwayWin:
      return "an away win";
    default:
      return "a draw";
  }
}

// The day a stored date names, as a number that orders and compares days; -1 when none.
int dayKey(const std::string& date) {
  // calendarDateOf() accepts exactly ten characters, so trailing blanks have to go first.
  std::optional<CalendarDate> day = calendarDateOf(trimRight(date));
  if (!day) return -1;
  return day->year * 10000 + day->month * 100 + day->day;
}

// Runs one check over one database. While a match is being checked, match_ and head_ describe it,
// and the helpers that report problems read them instead of taking the match as an argument.
class Checker {
 public:
  // The players per team come from the header, so they are clamped to the rows a card really has;
  // a negative number means no rows. Comparing conversions with tries is switched on only for
  // union with separate goals.
  Checker(const Database& db, bool leagueWhenNotRecorded)
      : db_(db),
        t_(db),
        rows_(std::clamp(db.header.playersPerTeam(), 0, kLastScorecardRow)),
        conversionsFollowTries_(!db.header.leagueModeOr(leagueWhenNotRecorded) &&
                                db.header.separateGoals() != 0) {}

  // Call once: the list is moved out at the end. The same-day problems are added after the
  // players' own, although they were found during the matches.
  std::vector<CheckProblem> run() {
    for (int n = 1; n <= t_.teams.size(); ++n) checkTeam(n);
    for (int n = 1; n <= t_.matches.size(); ++n) checkMatch(n);
    for (int n = 1; n <= t_.players.size(); ++n) checkPlayer(n);
    problems_.insert(problems_.end(), sameDay_.begin(), sameDay_.end());
    return std::move(problems_);
  }

 private:
  void add(CheckProblemKind kind, CheckRecordKind record, int n, std::string text) {
    problems_.push_back(CheckProblem{kind, record, n, std::move(text)});
  }

  std::string playerLabel(int n) const {
    return "player " + std::to_string(n) + " (" + t_.playerName(n) + ")";
  }

  // A team must have a club, so club 0 is reported as one that does not exist. checkPlayer()
  // differs here: a player with club 0 passes.
  void checkTeam(int n) {
    if (freedName(t_.teams.record(n).storedTextAt(0, 30))) return;
    const int club = t_.teams.record(n).int16At(30);
    const Target target = t_.club(club);
    if (target == Target::Live) return;
    const std::string head = "Team " + std::to_string(n) + " (" + t_.teamName(n) + "): ";
    if (target == Target::Freed)
      add(CheckProblemKind::TeamOfFreedClub, CheckRecordKind::Team, n,
          head + "its club " + std::to_string(club) + " is freed");
    else
      add(CheckProblemKind::MissingRecord, CheckRecordKind::Team, n,
          head + "club " + std::to_string(club) + " does not exist");
  }

  void checkPlayer(int n) {
    const PlayerView p = t_.players.record(n);
    if (freedName(p.storedReportName())) return;
    const Target target = t_.club(p.club());
    if (target == Target::Missing || target == Target::Freed)
      add(CheckProblemKind::MissingRecord, CheckRecordKind::Player, n,
          "Player " + std::to_string(n) + " (" + t_.playerName(n) + "): club " +
              std::to_string(p.club()) + " " + targetText(target));
  }

  // Relies on checkMatch() having set match_ and emptied head_; a head left from the match before
  // would put the wrong name on the problem.
  void matchProblem(CheckProblemKind kind, const std::string& text) {
    // Named only once it has a problem: most matches have none, and the name reads two teams.
    if (head_.empty())
      head_ = "Match " + std::to_string(match_) + " (" +
              describeMatch(db_, db_.readRecord<MatchRecord>(match_)) + "): ";
    add(kind, CheckRecordKind::Match, match_, head_ + text);
  }

  // Says nothing for None, so an optional field holding 0 passes. A field that must be filled has
  // its None turned into Missing by the caller.
  void reference(const std::string& field, int n, Target target) {
    if (target == Target::Missing || target == Target::Freed)
      matchProblem(CheckProblemKind::MissingRecord,
                   field + " " + std::to_string(n) + " " + targetText(target));
  }

  // Checks the references first, then the cards, because the tests on the result, both sides and
  // same day all use what checkCard() returns or collects.
  void checkMatch(int n) {
    const MatchView m = t_.matches.record(n);
    if (m.isFreed()) return;
    match_ = n;
    head_.clear();
    const std::string date = m.datePlayed();
    const int day = dayKey(date);
    if (day < 0)
      matchProblem(CheckProblemKind::DateNotADay, "date \"" + trimRight(date) + "\" is not a day");
    // A match must have both teams: 0 is no team, as much as a number past the table.
    for (int side = 0; side < 2; ++side) {
      const int team = side == 0 ? m.homeTeam() : m.awayTeam();
      const Target target = t_.team(team);
      reference(std::string(kSideNames[side]) + " team", team,
                target == Target::None ? Target::Missing : target);
    }
    reference("grade", m.grade(), t_.grade(m.grade()));
    reference("ground", m.ground(), t_.ground(m.ground()));
    reference("home captain", m.homeCaptain(), t_.player(m.homeCaptain()));
    reference("away captain", m.awayCaptain(), t_.player(m.awayCaptain()));
    reference("man of the match", m.manOfMatch(), t_.player(m.manOfMatch()));

    const std::array<int, 2> entered = {m.homePoints(), m.awayPoints()};
    const std::array<int, 2> clubs = teamClubs(m);
    std::array<std::vector<int>, 2> sidePlayers;
    std::array<long long, 2> counted{};
    for (int side = 0; side < 2; ++side) {
      const std::optional<long long> cardPoints =
          checkCard(side, m.scorecard(kSideSlots[side]), entered[side], sidePlayers[side]);
      // Picks the points that count for the side. With 20 on the card and 0 typed, a side recorded
      // by player counts 20; any other side, or one without a card, counts the typed points.
      counted[side] = cardPoints && recordedByPlayer(clubs[side]) ? *cardPoints : entered[side];
    }
    if (contradicts(m.result(), counted[0], counted[1]))
      matchProblem(CheckProblemKind::ResultContradictsPoints,
                   std::string("result is ") + resultText(m.result()) + ", but the points are " +
                       std::to_string(counted[0]) + " to " + std::to_string(counted[1]));
    // Only the away list is sorted, as binary_search needs it. The home list stays in card order,
    // which is the order the problems appear in, and since checkCard() lists a player once, each
    // is reported once.
    std::sort(sidePlayers[1].begin(), sidePlayers[1].end());
    for (int p : sidePlayers[0])
      if (std::binary_search(sidePlayers[1].begin(), sidePlayers[1].end(), p))
        matchProblem(CheckProblemKind::PlayerOnBothSides, playerLabel(p) + " is on both sides");
    // A date that is not a day was reported above. Noting its players under -1 would make matches
    // with unreadable dates look as if they shared a day.
    if (day >= 0)
      for (const auto& players : sidePlayers)
        for (int p : players) noteDay(p, day, trimRight(date));
  }

  // The clubs of the match's teams as the match window finds them: both 0 while a team is
  // missing.
  std::array<int, 2> teamClubs(const MatchView& m) const {
    // One missing team clears both clubs. The 0 then matches no allowed club, so with such a club
    // set both sides fall back to the typed points.
    if (t_.team(m.homeTeam()) != Target::Live || t_.team(m.awayTeam()) != Target::Live)
      return {0, 0};
    return {t_.teams.record(m.homeTeam()).int16At(30), t_.teams.record(m.awayTeam()).int16At(30)};
  }
  // Whether the match window records the side player by player, so its points are its
  // scorecard's, not the points typed for it.
  bool recordedByPlayer(int club) const {
    // An allowed club of 0 means no restriction: both sides are recorded by player.
    return db_.header.allowedClub() == 0 || club == db_.header.allowedClub();
  }

  // The points of the side's card, when it has one, after adding the card's own problems and
  // its live players, each once, to players.
  std::optional<long long> checkCard(int side, std::int32_t number, int entered,
                                     std::vector<int>& players) {
    // Number 0 means the side has no card, which is no problem; a number past the table is one.
    // Both give no points, so the caller uses the typed ones.
    if (number == 0) return std::nullopt;
    const std::string name = std::string(kSideNames[side]) + " scorecard";
    if (!t_.cardExists(number)) {
      matchProblem(CheckProblemKind::MissingRecord,
                   name + " " + std::to_string(number) + " does not exist");
      return std::nullopt;
    }
    const ScorecardRecord card = t_.card(number);
    const long long points = sidePoints(db_, card);
    // A side recorded player by player keeps no points of its own (0): only points that were
    // typed as well can disagree with the card.
    if (entered != 0 && points != entered)
      matchProblem(CheckProblemKind::PointsDiffer, name + " makes " + std::to_string(points) +
                                                       " points, " + std::to_string(entered) +
                                                       " entered");
    std::vector<std::pair<int, int>> seen;  // player, first row
    long long tries = 0;
    long long conversions = 0;
    // Tries and conversions are added up before the player is looked at, so rows without a live
    // player still count in the side's totals.
    for (int j = 1; j <= rows_; ++j) {
      const ScorecardRow row = card.row(j);
      tries += row.tries;
      conversions += row.conversions;
      const std::string rowName = name + " row " + std::to_string(j);
      const Target target = t_.player(row.player);
      if (target != Target::Live) {
        // A row gives at most one problem here. If it has scores, the message also names the freed
        // or missing player; without scores only the bad number is reported, and a row with
        // neither is skipped.
        if (hasFigures(row))
          matchProblem(CheckProblemKind::FiguresWithoutPlayer,
                       rowName + " has scores but no player" +
                           (target == Target::None ? std::string()
                                                   : " (player " + std::to_string(row.player) +
                                                         " " + targetText(target) + ")"));
        else if (target != Target::None)
          reference(rowName + ": player", row.player, target);
        continue;
      }
      // Keeps the first row of each player, so a player in rows 2, 5 and 9 is reported for rows 2
      // and 5, then for rows 2 and 9.
      auto first = std::find_if(seen.begin(), seen.end(),
                                [&](const auto& s) { return s.first == row.player; });
      if (first == seen.end()) {
        seen.emplace_back(row.player, j);
        players.push_back(row.player);
      } else {
        matchProblem(CheckProblemKind::PlayerTwiceInScorecard,
                     playerLabel(row.player) + " is in the " + name + " twice (rows " +
                         std::to_string(first->second) + " and " + std::to_string(j) + ")");
      }
    }
    // The goal kicker converts the side's tries, whoever scored them: only the side as a whole
    // cannot convert more tries than it scored.
    if (conversionsFollowTries_ && conversions > tries)
      matchProblem(CheckProblemKind::ConversionsAboveTries,
                   name + " has " + counted(conversions, "conversion", "conversions") + " from " +
                       counted(tries, "try", "tries"));
    return points;
  }

  // Remembers the first match of each player on each day and reports later ones against it:
  // matches 4, 9 and 12 on one day give 4 and 9, then 4 and 12.
  void noteDay(int player, int day, const std::string& date) {
    // The player fills the upper 32 bits and the day the lower 32, so two different pairs can't
    // share a key. Both numbers are non-negative here.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(player) << 32) | static_cast<std::uint32_t>(day);
    auto [at, added] = firstMatchOnDay_.emplace(key, match_);
    // emplace leaves an existing entry alone, so at holds the earlier match. It can be the current
    // one when a player is on both sides, which checkMatch() has already reported.
    if (added || at->second == match_) return;
    sameDay_.push_back(CheckProblem{
        CheckProblemKind::PlayerTwiceOnOneDate, CheckRecordKind::Player, player,
        "Player " + std::to_string(player) + " (" + t_.playerName(player) + "): plays in match " +
            std::to_string(at->second) + " and match " + std::to_string(match_) + " on " + date});
  }

  const Database& db_;
  CheckTables t_;
  int rows_;
  bool conversionsFollowTries_;
  std::vector<CheckProblem> problems_;
  // Kept apart from problems_ so that run() can place these after the players' problems.
  std::vector<CheckProblem> sameDay_;
  // From a player and day, packed as in noteDay(), to the first match found for them; it lasts for
  // the whole run.
  std::unordered_map<std::uint64_t, int> firstMatchOnDay_;
  int match_ = 0;
  // The opening words of the current match's problems, empty until the first of them is reported.
  std::string head_;
};

}  // namespace

// Each call builds a new Checker, so nothing is carried over from one check to the next.
std::vector<CheckProblem> checkDatabase(const Database& db, bool leagueWhenNotRecorded) {
  return Checker(db, leagueWhenNotRecorded).run();
}

}  // namespace ovalbook
