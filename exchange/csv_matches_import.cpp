/*
 * Plans the records for a file of matches, writing nothing to the database. planMatches makes one
 * MatchRows, which loads the stored matches, and then passes it the rows in file order. For each
 * row, plan reads the cells, has the teams, grade and ground turned into record numbers, and calls
 * write only if no error was found. The date and the two team numbers form a key that decides
 * whether the row changes a stored match, repeats an earlier row or makes a new match. The helpers
 * at the end serve that work and are declared for the other kinds of file as well.
 */
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "exchange/csv_cell_reader.h"
#include "exchange/csv_import_kinds.h"
#include "exchange/name_lookup.h"
#include "matches/date_entry.h"
#include "store/formatting.h"
#include "store/records.h"

namespace ovalbook {

namespace {

using F = ImportField;

// The widths passed on when a text is prepared for storing; grade, ground and club names share the
// 40 of kNameWidth.
constexpr int kTeamNameWidth = 30;
constexpr int kNameWidth = 40;
constexpr int kRoundWidth = 5;
constexpr int kRefereeWidth = 30;
constexpr int kCommentWidth = 50;

std::string lowerAscii(std::string text) {
  // The cast matters: std::tolower is undefined for a negative char, which a byte of a non-ASCII
  // letter is where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A result in the words people use for it; nothing for a word that is none.
std::optional<MatchResult> resultNamed(const std::string& text) {
  // The whole text must match, in any case. A bare "win" or "loss" is taken from the home team's
  // side.
  const std::string word = lowerAscii(text);
  for (const char* w : {"home", "home win", "h", "1", "win"})
    if (word == w) return MatchResult::HomeWin;
  for (const char* w : {"away", "away win", "a", "2", "loss"})
    if (word == w) return MatchResult::AwayWin;
  for (const char* w : {"draw", "drawn", "match drawn", "d", "3"})
    if (word == w) return MatchResult::Drawn;
  for (const char* w : {"no result", "none", "abandoned", "0", "nr"})
    if (word == w) return MatchResult::NoResult;
  for (const char* w : {"not chosen", "-1"})
    if (word == w) return MatchResult::NotChosen;
  return std::nullopt;
}

MatchResult resultOfPoints(int home, int away) {
  return home > away   ? MatchResult::HomeWin
         : away > home ? MatchResult::AwayWin
                       : MatchResult::Drawn;
}

// A new match as the match window saves one: nothing chosen, texts blank.
MatchRecord newMatch() {
  MatchRecord m;
  m.setMatchRound("");
  m.setReferee("");
  m.setComment("");
  // This stays when a row gives neither a result nor both points, as write then leaves the result
  // alone.
  m.setResult(static_cast<int>(MatchResult::NotChosen));
  return m;
}

class MatchRows {
 public:
  // All matches are read once, so finding a row's match is a hash lookup and not a search of the
  // table. Record numbers start at 1, one above the position in matches_.
  explicit MatchRows(ImportContext& c) : c_(c), matches_(c.db.readAll<MatchRecord>()) {
    for (std::size_t i = 0; i < matches_.size(); ++i) {
      const MatchRecord& m = matches_[i];
      const int number = static_cast<int>(i) + 1;
      // A date whose year is 0000 marks a number that a new match may take. They are gathered in
      // record order, so the lowest is used first.
      if (trimRight(m.datePlayed()).ends_with("0000")) freed_.numbers.push_back(number);
      // try_emplace keeps the first entry, so of two stored matches with the same key, a row
      // updates the one with the lower number.
      if (!m.isFreed())
        if (const auto key = matchKey(m.datePlayed(), m.homeTeam(), m.awayTeam()))
          existing_.try_emplace(*key, number);
    }
  }

  void plan(const CsvRow& row) {
    const std::size_t index = c_.preview.rows.size();
    // The row is added before its cells are read because the reader is given its index for
    // reporting errors. Nothing else may be added to the rows before plan returns, or this
    // reference could dangle.
    ImportRow& out = c_.preview.rows.emplace_back(ImportRow{row.row});
    CellReader r(c_.table, row, c_.mapping, &c_.preview, index);
    if (r.malformed()) return;
    const std::optional<std::string> date =
        r.date(F::Date, kFirstMatchYear, kLastMatchYear, c_.options.today.year + 20, false);
    const std::string home = r.text(F::HomeTeam);
    const std::string away = r.text(F::AwayTeam);
    if (home.empty()) r.error("the home team is empty");
    if (away.empty()) r.error("the away team is empty");
    // Without a club, the team's name stands for it: team "Eastwood" is looked for, or made, in
    // club "Eastwood".
    const std::string homeClub = r.blank(F::HomeClub) ? home : r.text(F::HomeClub);
    const std::string awayClub = r.blank(F::AwayClub) ? away : r.text(F::AwayClub);
    // write picks the resolved numbers by this order: 0 home team, 1 away team, 2 grade, 3 ground.
    std::vector<ReferencePlanner::Need> needs = {teamNeed(r, home, homeClub),
                                                 teamNeed(r, away, awayClub),
                                                 need(r, ReferenceKind::Grade, r.text(F::Grade)),
                                                 need(r, ReferenceKind::Ground, r.text(F::Ground))};
    Fields f;
    f.round = r.stored(F::Round, kRoundWidth, c_.encoding);
    f.referee = r.stored(F::Referee, kRefereeWidth, c_.encoding);
    f.comment = r.stored(F::Comment, kCommentWidth, c_.encoding);
    f.homePoints = r.count(F::HomePoints);
    f.awayPoints = r.count(F::AwayPoints);
    // Must follow the two points, from which the result may be worked out.
    f.result = result(r, f);
    f.homeCaptain = player(r, F::HomeCaptain);
    f.awayCaptain = player(r, F::AwayCaptain);
    f.manOfMatch = player(r, F::ManOfMatch);
    f.homeBonus = r.hundredths(F::HomeBonus, kBonusLimit);
    f.awayBonus = r.hundredths(F::AwayBonus, kBonusLimit);
    f.awayWonToss = r.yesNo(F::AwayWonToss, false);
    const std::vector<int> numbers = c_.references.resolve(needs, r);
    // write dereferences the date and the fields without checking them, so it may run only for a
    // row in which every cell could be read.
    if (out.ok()) write(*date, numbers, f, out, r);
    // Tested again because write can add errors of its own, for a repeated match or a full table.
    if (!out.ok()) out.outcome = RowOutcome::Skipped;
  }

 private:
  struct Fields {
    std::optional<std::string> round, referee, comment;
    std::optional<int> homePoints, awayPoints;
    std::optional<int> result;  // nothing: an error; -2: none given and none to work out
    std::optional<int> homeCaptain, awayCaptain, manOfMatch, homeBonus, awayBonus;
    std::optional<bool> awayWonToss;
  };
  static constexpr double kBonusLimit = 300;  // as the match window's bonus boxes take them

  // A player named by report name (blank: none).
  std::optional<int> player(CellReader& r, F field) {
    const std::string name = r.text(field);
    if (name.empty()) return 0;
    // The players are looked up only for a file that names captains or a man of the match.
    if (!players_) players_ = playerReportNames(c_.db);
    // Players are never created from a match file: a name that is not found is an error, with the
    // closest report name offered if there is one.
    const int number = players_->find(name);
    if (number > 0) return number;
    std::string text = "no player named " + inQuotes(name) + " for the " + r.label(field);
    const std::string meant = players_->closest(name);
    if (!meant.empty()) text += " \xE2\x80\x94 did you mean " + inQuotes(meant) + "?";
    r.error(text);
    return std::nullopt;
  }
  static constexpr int kNoResultGiven = -2;

  ReferencePlanner::Need need(CellReader& r, ReferenceKind kind, const std::string& name) {
    const std::string label = referenceWord(kind) + " name";
    return {kind, name, r.storedText(name, label, kNameWidth, c_.encoding).value_or("")};
  }
  ReferencePlanner::Need teamNeed(CellReader& r, const std::string& team, const std::string& club) {
    ReferencePlanner::Need n{
        ReferenceKind::Team, team,
        r.storedText(team, "team name", kTeamNameWidth, c_.encoding).value_or("")};
    // The club is stored only when the team has to be made.
    if (!team.empty() && c_.references.find(ReferenceKind::Team, team) == 0) {
      n.clubUtf8Name = club;
      n.clubStoredName = r.storedText(club, "club name", kNameWidth, c_.encoding).value_or("");
    }
    return n;
  }

  std::optional<int> result(CellReader& r, const Fields& f) {
    const std::string text = r.text(F::Result);
    // A result in words goes before the points, even where the two disagree.
    if (!text.empty()) {
      const std::optional<MatchResult> named = resultNamed(text);
      if (!named) {
        r.error("result " + inQuotes(text) + " is none of home, away, draw or no result");
        return std::nullopt;
      }
      return static_cast<int>(*named);
    }
    // The blank checks are needed because a blank points cell also yields a value, which write
    // stores in a new match; without them a fixture not yet played could become a draw. Points of
    // 24 and 18 give a home win.
    if (!r.blank(F::HomePoints) && !r.blank(F::AwayPoints) && f.homePoints && f.awayPoints)
      return static_cast<int>(resultOfPoints(*f.homePoints, *f.awayPoints));
    return kNoResultGiven;
  }

  void write(const std::string& date, const std::vector<int>& numbers, const Fields& f,
             ImportRow& out, CellReader& r) {
    const std::uint64_t key = matchKey(date, numbers[0], numbers[1]).value_or(0);
    // Only rows that got this far are remembered, so a row with an unreadable cell does not make a
    // later, correct row for the same match a repeat.
    if (auto seen = rowsByKey_.find(key); seen != rowsByKey_.end()) {
      r.error("the same match is on row " + std::to_string(seen->second) + " already");
      return;
    }
    rowsByKey_.emplace(key, out.row);
    const auto found = existing_.find(key);
    const int existing = found == existing_.end() ? 0 : found->second;
    // Starting from a copy of the stored match keeps whatever the file does not give; a new match
    // takes every field, blank ones included.
    MatchRecord m = existing > 0 ? matches_[static_cast<std::size_t>(existing - 1)] : newMatch();
    const bool all = existing == 0;
    auto given = [&](F field) { return all || r.has(field); };
    m.setDatePlayed(date);
    m.setHomeTeam(numbers[0]);
    m.setAwayTeam(numbers[1]);
    if (given(F::Grade)) m.setGrade(numbers[2]);
    if (given(F::Ground)) m.setGround(numbers[3]);
    if (given(F::Round)) m.setMatchRound(*f.round);
    if (given(F::Referee)) m.setReferee(*f.referee);
    if (given(F::Comment)) m.setComment(*f.comment);
    if (given(F::HomePoints)) m.setHomePoints(*f.homePoints);
    if (given(F::AwayPoints)) m.setAwayPoints(*f.awayPoints);
    // Not tied to the result column, since the result may have come from the points.
    if (*f.result != kNoResultGiven) m.setResult(*f.result);
    if (given(F::HomeCaptain)) m.setHomeCaptain(*f.homeCaptain);
    if (given(F::AwayCaptain)) m.setAwayCaptain(*f.awayCaptain);
    if (given(F::ManOfMatch)) m.setManOfMatch(*f.manOfMatch);
    if (given(F::HomeBonus)) m.setHomeBonus(*f.homeBonus);
    if (given(F::AwayBonus)) m.setAwayBonus(*f.awayBonus);
    if (given(F::AwayWonToss)) m.setAwayWonToss(*f.awayWonToss ? -1 : 0);
    planRecord(c_, out, r, m, existing, matches_, freed_, "matches");
  }

  ImportContext& c_;
  std::vector<MatchRecord> matches_;
  std::optional<NameLookup> players_;
  FreedRecords freed_;
  std::unordered_map<std::uint64_t, int> existing_;
  std::unordered_map<std::uint64_t, int> rowsByKey_;
};

}  // namespace

int newRecordNumber(ImportContext& context, TableKind table, FreedRecords& freed, CellReader& r,
                    const std::string& plural) {
  // Freed numbers are used up before the table grows. After that the count itself gives the
  // number: with 120 records the new one is 121, and the count becomes 121. A full table leaves
  // the count as it is.
  if (freed.next < freed.numbers.size()) return freed.numbers[freed.next++];
  std::int32_t& count = context.count(table);
  const std::int64_t most = HeaderRecord::maxCount(table);
  if (count >= most) {
    r.error("the database holds at most " + std::to_string(most) + " " + plural);
    return 0;
  }
  return ++count;
}

std::optional<std::uint64_t> matchKey(std::string_view date, int home, int away) {
  if (date.size() != 10 || date[2] != '/' || date[5] != '/') return std::nullopt;
  // The digits are taken as year, month, day, so 12/03/2021 becomes 20210312. Eight digits stay
  // below 2 to the power of 32, so the day fits in the upper half of the key, above the two teams.
  std::uint64_t day = 0;
  for (std::size_t i : {6, 7, 8, 9, 3, 4, 0, 1}) {
    if (date[i] < '0' || date[i] > '9') return std::nullopt;
    day = 10 * day + static_cast<std::uint64_t>(date[i] - '0');
  }
  // The teams are 16-bit numbers in the record: each takes 16 bits of the key.
  return day << 32 | static_cast<std::uint64_t>(static_cast<std::uint16_t>(home)) << 16 |
         static_cast<std::uint16_t>(away);
}

std::string matchDateWords(const std::string& date) {
  const std::optional<CalendarDate> day = storedDateOf(date);
  return day ? longDateText(*day) : date;
}

std::string matchWords(const std::string& date, const std::string& home, const std::string& away) {
  return matchDateWords(date) + " " + home + " v " + away;
}

void planMatches(ImportContext& context) {
  MatchRows rows(context);
  // A row makes one record at most: their room is kept, not filled, at once.
  context.records.reserve(TableKind::Matches, context.table.rows.size());
  // File order matters: when two rows name the same match, the earlier is planned and the later
  // gets the error.
  for (const CsvRow& row : context.table.rows) rows.plan(row);
}

}  // namespace ovalbook
