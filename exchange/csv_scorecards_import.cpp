/*
 * Plans the import of scorecard rows: each row becomes one player's line on the card of a match's
 * side, and each card becomes one scorecard record. The constructor indexes the database's
 * matches, players and teams, plan is then called for each row in file order, and finish is called
 * once after the last. Errors go to the preview as rows are read, while records and row outcomes
 * wait for finish, because a card's rows may lie anywhere in the file. Lines are held in one array
 * with a block of equal size per card, and rowCard_ links each row to its card.
 */
#include <algorithm>
#include <optional>
#include <unordered_map>

#include "exchange/csv_cell_reader.h"
#include "exchange/csv_import_kinds.h"
#include "exchange/csv_name_index.h"
#include "exchange/name_lookup.h"
#include "store/formatting.h"
#include "store/outside_text.h"
#include "store/point_system.h"
#include "store/records.h"

namespace ovalbook {

namespace {

using F = ImportField;

// Two scorecards a match: the most the database file has room for.
constexpr std::int64_t kMostScorecards = 2 * 32767;

// Whether text is word (in lower case) with ASCII letter case aside.
bool sameLetters(std::string_view text, std::string_view word) {
  // Equal sizes make word[i] valid for each i of text. Only text is folded, so a capital in word
  // would never match: "Home" against "home" turns H into h and then agrees.
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != word[i]) return false;
  }
  return true;
}

std::string missingText(const std::string& what, const std::string& name,
                        const NameLookup& lookup) {
  // A suggestion is added only when the lookup has a close name to offer.
  std::string text = "no " + what + " named " + inQuotes(name);
  const std::string meant = lookup.closest(name);
  if (!meant.empty()) text += " \xE2\x80\x94 did you mean " + inQuotes(meant) + "?";
  return text;
}

// One side's scorecard as the file's rows make it; its lines are the table's (linesOf).
struct Card {
  // The match's number, counted from 1, and the slot, kHomeSlot or kAwaySlot, say which side the
  // card is of.
  int match = 0;
  int slot = 0;
  int lines = 0;
  double points = 0;  // the lines' whole points, as they were added
};

// Card indexes start at 0, so the mark for no card has to be negative.
constexpr std::int32_t kNoCard = -1;

class ScorecardRows {
 public:
  explicit ScorecardRows(ImportContext& c)
      : c_(c),
        encoding_(c.db.header.textEncoding()),
        matches_(c.db.readAll<MatchRecord>()),
        teams_(teamNames(c.db)) {
    // Match numbers are positions plus one. When two matches share a date and both teams,
    // try_emplace keeps the first, so rows go to the lower number.
    for (std::size_t i = 0; i < matches_.size(); ++i)
      if (!matches_[i].isFreed())
        if (const auto key =
                matchKey(matches_[i].datePlayed(), matches_[i].homeTeam(), matches_[i].awayTeam()))
          byKey_.try_emplace(*key, static_cast<int>(i) + 1);
    const std::vector<PlayerRecord> players = c.db.readAll<PlayerRecord>();
    for (std::size_t i = 0; i < players.size(); ++i) {
      const PlayerRecord& p = players[i];
      // The club is pushed before the test for freed records, so that player n stays at index n -
      // 1 even with freed players before him.
      playerClubs_.push_back(p.club());
      const std::string report = trimRight(p.reportName());
      if (isFreedName(report)) continue;
      const int number = static_cast<int>(i) + 1;
      if (!report.empty()) byReportName_.add(utf8FromStored(report, encoding_), number);
      byFullName_.add(fullNameOf(p), number);
    }
    const std::vector<TeamRecord> teams = c.db.readAll<TeamRecord>();
    for (const TeamRecord& t : teams) teamClubs_.push_back(t.club());
    // A scorecard holds as many lines as the database's players per team, and never more than
    // its record has rows for.
    mostLines_ = std::clamp(c.db.header.playersPerTeam(), 0, ScorecardRecord::kRows - 1);
    // Two entries per match number, with number 0 unused: match 3 has its home card at index 6 and
    // its away card at 7.
    cardAt_.assign(2 * (matches_.size() + 1), kNoCard);
    rowCard_.reserve(c.table.rows.size());
    // Two cards a match at most, and no more than the rows: room is kept, not filled, for them.
    const std::size_t cards = std::min(2 * matches_.size(), c.table.rows.size());
    cards_.reserve(cards);
    lines_.reserve(cards * static_cast<std::size_t>(mostLines_));
    lineRows_.reserve(cards * static_cast<std::size_t>(mostLines_));
  }

  void plan(const CsvRow& row) {
    // The row's index is shared by preview.rows and rowCard_, so both must grow together, once per
    // row, before any return. This needs preview.rows to be empty when the first row is planned.
    const std::size_t index = c_.preview.rows.size();
    c_.preview.rows.push_back(ImportRow{row.row});
    rowCard_.push_back(kNoCard);
    CellReader r(c_.table, row, c_.mapping, &c_.preview, index);
    // A malformed row keeps its place in both lists but goes on no card.
    if (r.malformed()) return;
    const MatchPart& m = matchOf(r, index);
    std::string playerName;
    // The Player cell wins when it is filled; otherwise the name is joined as "Last, First", the
    // same form fullNameOf gives the index. findPlayer repeats this test to choose the index, so
    // the two must stay alike.
    if (r.has(F::Player) && !r.blank(F::Player)) {
      playerName = r.view(F::Player);
    } else {
      playerName = r.view(F::LastName);
      playerName += ", ";
      playerName += r.view(F::FirstName);
    }
    const int player = findPlayer(r, playerName);
    ScorecardRow line;
    line.player = player;
    // All five counts are read before r.ok() is asked, so a row with several bad cells can report
    // them together. Taking the values below relies on each missing count having left an error on
    // the row.
    const std::optional<int> counts[] = {r.count(F::Tries), r.count(F::Conversions),
                                         r.count(F::PenaltyGoals), r.count(F::DropGoals),
                                         r.count(F::KickAttempts)};
    const int match = m.match;
    // The side is worked out only once match and player are known; it uses the player's number as
    // an index, and a row lacking either has its error already.
    const int slot =
        match > 0 && player > 0 ? side(r, m.home, m.away, m.homeName, m.awayName, player) : 0;
    if (r.ok()) {
      line.tries = *counts[0];
      line.conversions = *counts[1];
      line.penaltyGoals = *counts[2];
      line.dropGoals = *counts[3];
      line.kickAttempts = *counts[4];
      addLine(match, slot, line, r, index);
    }
  }

  // Each card becomes its scorecard record, and its match learns of it.
  void finish() {
    // Outcomes start as New and are changed only for a card whose match already has a scorecard in
    // the table.
    std::vector<RowOutcome> outcomes(cards_.size(), RowOutcome::New);
    std::vector<bool> refused(cards_.size(), false);
    // Maps a match number to its working copy in changed. Both cards of a match edit the same
    // copy, so setting the away scorecard does not lose the home one.
    std::vector<std::int32_t> changedAt(matches_.size() + 1, kNoCard);
    std::vector<int> changedNumbers;
    std::vector<MatchRecord> changed;
    c_.records.reserve(TableKind::Scorecards, cards_.size());
    for (std::size_t k = 0; k < cards_.size(); ++k) {
      Card& card = cards_[k];
      std::int32_t& at = changedAt[static_cast<std::size_t>(card.match)];
      if (at == kNoCard) {
        at = static_cast<std::int32_t>(changed.size());
        changed.push_back(matches_[static_cast<std::size_t>(card.match - 1)]);
        changedNumbers.push_back(card.match);
      }
      MatchRecord& m = changed[static_cast<std::size_t>(at)];
      ScorecardRecord record;
      const ScorecardRow* lines = linesOf(k);
      // Record rows count from 1 while the card's lines count from 0.
      for (int j = 0; j < card.lines; ++j) record.setRow(j + 1, lines[j]);
      const std::int32_t existing = m.scorecard(card.slot);
      int number = existing;
      // A scorecard the match already has is replaced under its own number, and one with the same
      // bytes is skipped. A number beyond the table's count is treated as no scorecard, and a new
      // one is made.
      if (existing > 0 && existing <= c_.db.recordCount(TableKind::Scorecards)) {
        const ScorecardRecord old = c_.db.readRecord<ScorecardRecord>(existing);
        outcomes[k] = old.bytes() == record.bytes() ? RowOutcome::Skipped : RowOutcome::Updated;
      } else {
        // count is a reference into the context, so raising it reserves the number for the whole
        // import. At 65533 the next card gets 65534; at 65534 it is refused.
        std::int32_t& count = c_.count(TableKind::Scorecards);
        if (count >= kMostScorecards) {
          refused[k] = true;
          // A refused card leaves the match's slot as it was, so the match never names a record
          // that is not written.
          continue;
        }
        number = ++count;
        m.setScorecard(card.slot, number);
      }
      if (outcomes[k] != RowOutcome::Skipped)
        c_.records.add(TableKind::Scorecards, number, record.span());
    }
    // The card's fate is handed back to each row that put a line on it. Rows with kNoCard keep
    // what plan left them.
    for (std::size_t i = 0; i < rowCard_.size(); ++i) {
      const std::int32_t k = rowCard_[i];
      if (k == kNoCard) continue;
      if (refused[static_cast<std::size_t>(k)])
        c_.preview.addError(i, "row " + std::to_string(c_.preview.rows[i].row) +
                                   ": the database holds at most " +
                                   std::to_string(kMostScorecards) + " scorecards");
      else
        c_.preview.rows[i].outcome = outcomes[static_cast<std::size_t>(k)];
    }
    // Cards come in the order of the file, but matches are written by rising number. Indexes are
    // sorted rather than the copies, because changed and changedNumbers must stay in step.
    std::vector<std::size_t> order(changed.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return changedNumbers[a] < changedNumbers[b]; });
    for (std::size_t i : order) {
      const int number = changedNumbers[i];
      MatchRecord& m = changed[i];
      // The points have to be settled before the comparison below, since they alone can make the
      // match differ from the one stored.
      followPoints(number, m, refused);
      if (m.bytes() != matches_[static_cast<std::size_t>(number - 1)].bytes())
        c_.records.add(TableKind::Matches, number, m.span());
    }
  }

 private:
  // What a row's date and teams name, and the errors they give: worked out once for the rows of
  // one match, which follow one another in most files.
  struct MatchPart {
    std::string dateCell, homeName, awayName;
    int home = 0, away = 0, match = 0;
    std::vector<std::string> errors;  // without their row numbers
  };

  // The returned reference is to last_, which the next row of another match overwrites, so it
  // serves only while its own row is planned. Errors found for the first row of a match are given
  // again to each row that follows with the same cells.
  const MatchPart& matchOf(CellReader& r, std::size_t index) {
    const std::string_view dateCell = r.view(F::Date);
    const std::string_view homeName = r.view(F::HomeTeam);
    const std::string_view awayName = r.view(F::AwayTeam);
    if (!known_ || dateCell != last_.dateCell || homeName != last_.homeName ||
        awayName != last_.awayName) {
      known_ = true;
      // Errors from this index on are the ones this match's cells cause; earlier ones belong to
      // other rows or were there before.
      const std::size_t before = c_.preview.errors.size();
      last_ = MatchPart{};
      last_.dateCell = dateCell;
      last_.homeName = homeName;
      last_.awayName = awayName;
      // The year twenty years ahead is the latest a two-digit year may stand for: with today in
      // 2000 the limit passed is 2020.
      const std::optional<std::string> date =
          r.date(F::Date, kFirstMatchYear, kLastMatchYear, c_.options.today.year + 20, false);
      last_.home = team(r, last_.homeName, "home team");
      last_.away = team(r, last_.awayName, "away team");
      // The match is looked for only when date and both teams were found, so a misspelt team does
      // not also give a "no match" error.
      if (date && last_.home > 0 && last_.away > 0) {
        const auto found = byKey_.find(matchKey(*date, last_.home, last_.away).value_or(0));
        if (found == byKey_.end())
          r.error("no match on " +
                  matchWords(date.value_or(last_.dateCell), last_.homeName, last_.awayName));
        else
          last_.match = found->second;
      }
      // r.error puts the row number in front again when an error is repeated, so it is cut off
      // here by length: "row 12: " is 8 characters. The prefix must be spelled exactly as the
      // reader spells it.
      const std::string prefix = "row " + std::to_string(c_.preview.rows[index].row) + ": ";
      for (std::size_t i = before; i < c_.preview.errors.size(); ++i)
        last_.errors.push_back(c_.preview.errors[i].text.substr(prefix.size()));
      return last_;
    }
    for (const std::string& e : last_.errors) r.error(e);
    return last_;
  }

  // Gives the team's number, or 0 with an error on the row.
  int team(CellReader& r, const std::string& name, const std::string& label) {
    if (name.empty()) {
      r.error("the " + label + " is empty");
      return 0;
    }
    const int number = teams_.find(name);
    if (number == 0) r.error(missingText("team", name, teams_));
    return number;
  }

  int findPlayer(CellReader& r, const std::string& name) {
    // This is what plan's joining gives when last and first name are both empty.
    if (name == ", ") {
      r.error("the player is empty");
      return 0;
    }
    const bool byReportName = r.has(F::Player) && !r.blank(F::Player);
    const int number = (byReportName ? byReportName_ : byFullName_).find(name);
    if (number == 0) r.error(missingText("player", name, namesMeant(byReportName)));
    return number;
  }

  std::string fullNameOf(const PlayerRecord& p) const {
    return utf8FromStored(trimRight(p.lastName()), encoding_) + ", " +
           utf8FromStored(trimRight(p.firstName()), encoding_);
  }

  // The names a name not found may have been meant for, made the first time one is missed.
  const NameLookup& namesMeant(bool byReportName) {
    // Suggestions need a second pass over the players, so a file whose names are all found never
    // pays for it. Both lookups are filled together, which is why testing one is enough.
    if (!reportNames_) {
      reportNames_ = playerReportNames(c_.db);
      fullNames_.emplace();
      const std::vector<PlayerRecord> players = c_.db.readAll<PlayerRecord>();
      for (std::size_t i = 0; i < players.size(); ++i)
        if (!isFreedName(trimRight(players[i].reportName())))
          fullNames_->add(fullNameOf(players[i]), static_cast<int>(i) + 1);
    }
    return byReportName ? *reportNames_ : *fullNames_;
  }

  // A match may name a team number outside the table; its club then counts as 0.
  int clubOfTeam(int team) const {
    return team >= 1 && static_cast<std::size_t>(team) <= teamClubs_.size()
               ? teamClubs_[static_cast<std::size_t>(team - 1)]
               : 0;
  }

  // The side a row's player played on: named home or away, or by one of the match's teams, or
  // when not given, the side of the player's club.
  int side(CellReader& r, int home, int away, const std::string& homeName,
           const std::string& awayName, int player) {
    // Gives the slot, or 0 with an error. The fixed words are tried before the team names, so "A"
    // means away even if the home team is called A.
    const std::string_view text = r.view(F::Side);
    if (sameLetters(text, "home") || sameLetters(text, "h")) return MatchRecord::kHomeSlot;
    if (sameLetters(text, "away") || sameLetters(text, "a")) return MatchRecord::kAwaySlot;
    if (!text.empty()) {
      // Team names are compared by lookup key, using the names as the row's own team cells have
      // them.
      const std::string key = NameLookup::keyOf(text);
      if (key == NameLookup::keyOf(homeName)) return MatchRecord::kHomeSlot;
      if (key == NameLookup::keyOf(awayName)) return MatchRecord::kAwaySlot;
      r.error("side " + inQuotes(text) + " is neither home nor away nor one of the match's teams");
      return 0;
    }
    // Needs a player number of at least 1, which plan has tested.
    const int club = playerClubs_[static_cast<std::size_t>(player - 1)];
    const bool atHome = club == clubOfTeam(home);
    const bool awayToo = club == clubOfTeam(away);
    // The club decides only when exactly one team has it: for a player of club 4, teams of clubs 4
    // and 7 give home, while 4 and 4 or 5 and 7 give an error.
    if (atHome != awayToo) return atHome ? MatchRecord::kHomeSlot : MatchRecord::kAwaySlot;
    r.error(atHome ? "both teams are of the player's club: say which side (home or away)"
                   : "neither team is of the player's club: say which side (home or away)");
    return 0;
  }

  void addLine(int match, int slot, const ScorecardRow& line, CellReader& r, std::size_t index) {
    // cardOf may enlarge cards_, lines_ and lineRows_, so the reference and pointers below must be
    // taken after it.
    const std::size_t k = cardOf(match, slot);
    Card& card = cards_[k];
    const ScorecardRow* lines = linesOf(k);
    const int* rows = rowsOf(k);
    // A player may have one line per card; the error names the file row that came first, which is
    // why each line's row number is kept.
    for (int j = 0; j < card.lines; ++j)
      if (lines[j].player == line.player) {
        r.error("the player is on row " + std::to_string(rows[j]) +
                " of the same scorecard already");
        return;
      }
    // This limit keeps the line inside the card's own block of mostLines_ entries; one line more
    // would land in the next card's block.
    const int most = std::min(c_.db.header.playersPerTeam(), ScorecardRecord::kRows - 1);
    if (card.lines >= most) {
      r.error("the scorecard has " + std::to_string(most) +
              " players already, as many as the database's players per team");
      return;
    }
    // With 22 lines a card, the fifth line of card 3 goes to 3 * 22 + 4 = 70.
    const std::size_t at =
        k * static_cast<std::size_t>(mostLines_) + static_cast<std::size_t>(card.lines);
    lines_[at] = line;
    lineRows_[at] = c_.preview.rows[index].row;
    ++card.lines;
    // Points and the row's link are set only for a line that was accepted, so a rejected row
    // neither scores nor takes the card's outcome.
    card.points += points_.wholePointsOf(line);
    rowCard_[index] = static_cast<std::int32_t>(k);
  }

  // The card of a match's side, made when the first of its rows comes.
  std::size_t cardOf(int match, int slot) {
    // The reference stays valid below because cardAt_ has its full size from the constructor and
    // is not resized here.
    std::int32_t& k =
        cardAt_[2 * static_cast<std::size_t>(match) + (slot == MatchRecord::kHomeSlot ? 0 : 1)];
    if (k == kNoCard) {
      k = static_cast<std::int32_t>(cards_.size());
      cards_.push_back(Card{match, slot, 0, 0});
      // One block is added per card, so that card k's lines always start at k * mostLines_.
      lines_.resize(lines_.size() + static_cast<std::size_t>(mostLines_));
      lineRows_.resize(lineRows_.size() + static_cast<std::size_t>(mostLines_));
    }
    return static_cast<std::size_t>(k);
  }

  // The pointer holds only until cardOf makes another card, since that may move the array.
  const ScorecardRow* linesOf(std::size_t k) const {
    return lines_.data() + k * static_cast<std::size_t>(mostLines_);
  }
  const int* rowsOf(std::size_t k) const {
    return lineRows_.data() + k * static_cast<std::size_t>(mostLines_);
  }

  // No value means this import writes no card for that side, which is not the same as a card whose
  // lines score 0.
  std::optional<double> pointsOf(int match, int slot, const std::vector<bool>& refused) const {
    const std::int32_t k =
        cardAt_[2 * static_cast<std::size_t>(match) + (slot == MatchRecord::kHomeSlot ? 0 : 1)];
    if (k == kNoCard || refused[static_cast<std::size_t>(k)]) return std::nullopt;
    return cards_[static_cast<std::size_t>(k)].points;
  }

  // A match whose points were never entered takes them from its scorecards. Its result stays
  // as it was chosen (or not): the scorecards say who scored, not how the match ended.
  void followPoints(int number, MatchRecord& m, const std::vector<bool>& refused) {
    // One side with points is enough to count the match as entered: a stored 12-0 keeps its 0 even
    // when the away card scores.
    if (m.homePoints() != 0 || m.awayPoints() != 0) return;
    const std::optional<double> home = pointsOf(number, MatchRecord::kHomeSlot, refused);
    const std::optional<double> away = pointsOf(number, MatchRecord::kAwaySlot, refused);
    // Points beyond the 16 bits of the field are left unentered rather than cut: the reports
    // count a recorded side's points from its scorecard all the same.
    if (home && fits(*home)) m.setHomePoints(static_cast<int>(*home));
    if (away && fits(*away)) m.setAwayPoints(static_cast<int>(*away));
  }

  // The range is tested on the double, before the conversion to int.
  static bool fits(double points) { return points >= 0 && points <= 32767; }

  // points_ is initialised from c_, so c_ must stay declared before it.
  ImportContext& c_;
  TextEncoding encoding_;
  std::vector<MatchRecord> matches_;
  NameLookup teams_;
  NameIndex byReportName_;
  NameIndex byFullName_;
  std::optional<NameLookup> reportNames_;
  std::optional<NameLookup> fullNames_;
  std::vector<int> playerClubs_;
  std::vector<int> teamClubs_;
  // From a match's date and team numbers to its number, counted from 1.
  std::unordered_map<std::uint64_t, int> byKey_;
  PointSystem points_{c_.db.header};
  int mostLines_ = 0;
  std::vector<Card> cards_;
  std::vector<ScorecardRow> lines_;    // each card's, mostLines_ apiece
  std::vector<int> lineRows_;          // the row number of each line
  std::vector<std::int32_t> cardAt_;   // by match and side: the card's index, or kNoCard
  std::vector<std::int32_t> rowCard_;  // by row: the card its line went on, or kNoCard
  MatchPart last_;
  bool known_ = false;
};

}  // namespace

// finish must follow the last row: a card is written whole, and a later row could still add to it.
void planScorecards(ImportContext& context) {
  ScorecardRows rows(context);
  for (const CsvRow& row : context.table.rows) rows.plan(row);
  rows.finish();
}

}  // namespace ovalbook
