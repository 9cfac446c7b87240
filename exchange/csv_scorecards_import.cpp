#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "exchange/csv_cell_reader.h"
#include "exchange/csv_import_kinds.h"
#include "exchange/name_lookup.h"
#include "store/formatting.h"
#include "store/outside_text.h"
#include "store/point_system.h"
#include "store/records.h"

namespace ovalbook {

namespace {

using F = ImportField;

constexpr int kFirstYear = 1800;
constexpr int kLastYear = 2099;
// Two scorecards a match: the most the database file has room for.
constexpr std::int64_t kMostScorecards = 2 * 32767;

using MatchKey = std::tuple<std::string, int, int>;  // date, home team, away team

// Whether text is word (in lower case) with ASCII letter case aside.
bool sameLetters(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  return true;
}

std::string missingText(const std::string& what, const std::string& name,
                        const NameLookup& lookup) {
  std::string text = "no " + what + " named " + inQuotes(name);
  const std::string meant = lookup.closest(name);
  if (!meant.empty()) text += " \xE2\x80\x94 did you mean " + inQuotes(meant) + "?";
  return text;
}

// One side's scorecard as the file's rows make it.
struct Card {
  int match = 0;
  int slot = 0;
  std::vector<ScorecardRow> lines;
  std::vector<std::size_t> rows;  // indexes into the preview's rows
  std::vector<int> csvRows;       // their row numbers, by line
};

class ScorecardRows {
 public:
  explicit ScorecardRows(ImportContext& c)
      : c_(c),
        encoding_(c.db.header.textEncoding()),
        matches_(c.db.readAll<MatchRecord>()),
        teams_(teamNames(c.db)),
        players_(playerReportNames(c.db)) {
    for (std::size_t i = 0; i < matches_.size(); ++i)
      if (!matches_[i].isFreed())
        byKey_.try_emplace(
            MatchKey{matches_[i].datePlayed(), matches_[i].homeTeam(), matches_[i].awayTeam()},
            static_cast<int>(i) + 1);
    const std::vector<PlayerRecord> players = c.db.readAll<PlayerRecord>();
    for (std::size_t i = 0; i < players.size(); ++i) {
      const PlayerRecord& p = players[i];
      playerClubs_.push_back(p.club());
      if (isFreedName(trimRight(p.reportName()))) continue;
      byFullName_.add(utf8FromStored(trimRight(p.lastName()), encoding_) + ", " +
                          utf8FromStored(trimRight(p.firstName()), encoding_),
                      static_cast<int>(i) + 1);
    }
    const std::vector<TeamRecord> teams = c.db.readAll<TeamRecord>();
    for (const TeamRecord& t : teams) teamClubs_.push_back(t.club());
  }

  void plan(const CsvRow& row) {
    ImportRow out;
    CellReader r(c_.table, row, c_.mapping, out);
    if (r.malformed()) {
      c_.preview.rows.push_back(std::move(out));
      return;
    }
    const MatchPart& m = matchOf(r, out);
    std::string playerName;
    if (r.has(F::Player) && !r.blank(F::Player)) {
      playerName = r.view(F::Player);
    } else {
      playerName = r.view(F::LastName);
      playerName += ", ";
      playerName += r.view(F::FirstName);
    }
    out.what.reserve(m.words.size() + 2 + playerName.size());
    out.what += m.words;
    out.what += ": ";
    out.what += playerName;
    const int player = findPlayer(r, playerName);
    ScorecardRow line;
    line.player = player;
    const std::optional<int> counts[] = {r.count(F::Tries), r.count(F::Conversions),
                                         r.count(F::PenaltyGoals), r.count(F::DropGoals),
                                         r.count(F::KickAttempts)};
    const int match = m.match;
    const int home = m.home;
    const int away = m.away;
    const std::string& homeName = m.homeName;
    const std::string& awayName = m.awayName;
    const int slot = match > 0 && player > 0 ? side(r, home, away, homeName, awayName, player) : 0;
    if (out.ok()) {
      line.tries = *counts[0];
      line.conversions = *counts[1];
      line.penaltyGoals = *counts[2];
      line.dropGoals = *counts[3];
      line.kickAttempts = *counts[4];
      addLine(match, slot, line, r, out);
    }
    c_.preview.rows.push_back(std::move(out));
  }

  // Each card becomes its scorecard record, and its match learns of it.
  void finish() {
    const PointSystem points(c_.db.header);
    std::map<int, MatchRecord> changed;
    for (Card& card : cards_) {
      MatchRecord& m =
          changed.try_emplace(card.match, matches_[static_cast<std::size_t>(card.match - 1)])
              .first->second;
      ScorecardRecord record;
      for (std::size_t j = 0; j < card.lines.size(); ++j)
        record.setRow(static_cast<int>(j) + 1, card.lines[j]);
      const std::int32_t existing = m.scorecard(card.slot);
      RowOutcome outcome = RowOutcome::New;
      int number = existing;
      if (existing > 0 && existing <= c_.db.recordCount(TableKind::Scorecards)) {
        const ScorecardRecord old = c_.db.readRecord<ScorecardRecord>(existing);
        outcome = old.bytes() == record.bytes() ? RowOutcome::Skipped : RowOutcome::Updated;
      } else {
        std::int32_t& count = c_.count(TableKind::Scorecards);
        if (count >= kMostScorecards) {
          for (std::size_t i : card.rows)
            c_.preview.rows[i].errors.push_back("row " + std::to_string(c_.preview.rows[i].row) +
                                                ": the database holds at most " +
                                                std::to_string(kMostScorecards) + " scorecards");
          continue;
        }
        number = ++count;
        m.setScorecard(card.slot, number);
      }
      for (std::size_t i : card.rows) c_.preview.rows[i].outcome = outcome;
      if (outcome != RowOutcome::Skipped) c_.records.push_back(plannedRecord(number, record));
      cardPoints_[{card.match, card.slot}] = sidePoints(points, card.lines);
    }
    for (auto& [number, m] : changed) {
      followPoints(number, m);
      if (m.bytes() != matches_[static_cast<std::size_t>(number - 1)].bytes())
        c_.records.push_back(plannedRecord(number, m));
    }
  }

 private:
  // What a row's date and teams name, and the errors they give: worked out once for the rows of
  // one match, which follow one another in most files.
  struct MatchPart {
    std::string dateCell, homeName, awayName;
    int home = 0, away = 0, match = 0;
    std::string words;
    std::vector<std::string> errors;  // without their row numbers
  };

  const MatchPart& matchOf(CellReader& r, ImportRow& out) {
    const std::string_view dateCell = r.view(F::Date);
    const std::string_view homeName = r.view(F::HomeTeam);
    const std::string_view awayName = r.view(F::AwayTeam);
    if (!known_ || dateCell != last_.dateCell || homeName != last_.homeName ||
        awayName != last_.awayName) {
      known_ = true;
      const std::size_t before = out.errors.size();
      last_ = MatchPart{};
      last_.dateCell = dateCell;
      last_.homeName = homeName;
      last_.awayName = awayName;
      const std::optional<std::string> date =
          r.date(F::Date, kFirstYear, kLastYear, c_.options.today.year + 20, false);
      last_.home = team(r, last_.homeName, "home team");
      last_.away = team(r, last_.awayName, "away team");
      last_.words = matchWords(date.value_or(last_.dateCell), last_.homeName, last_.awayName);
      if (date && last_.home > 0 && last_.away > 0) {
        const auto found = byKey_.find(MatchKey{*date, last_.home, last_.away});
        if (found == byKey_.end())
          r.error("no match on " + last_.words);
        else
          last_.match = found->second;
      }
      const std::string prefix = "row " + std::to_string(out.row) + ": ";
      for (std::size_t i = before; i < out.errors.size(); ++i)
        last_.errors.push_back(out.errors[i].substr(prefix.size()));
      return last_;
    }
    for (const std::string& e : last_.errors) r.error(e);
    return last_;
  }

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
    if (name == ", ") {
      r.error("the player is empty");
      return 0;
    }
    const bool byReportName = r.has(F::Player) && !r.blank(F::Player);
    const NameLookup& lookup = byReportName ? players_ : byFullName_;
    const int number = lookup.find(name);
    if (number == 0) r.error(missingText("player", name, lookup));
    return number;
  }

  int clubOfTeam(int team) const {
    return team >= 1 && static_cast<std::size_t>(team) <= teamClubs_.size()
               ? teamClubs_[static_cast<std::size_t>(team - 1)]
               : 0;
  }

  // The side a row's player played on: named home or away, or by one of the match's teams, or
  // when not given, the side of the player's club.
  int side(CellReader& r, int home, int away, const std::string& homeName,
           const std::string& awayName, int player) {
    const std::string_view text = r.view(F::Side);
    if (sameLetters(text, "home") || sameLetters(text, "h")) return MatchRecord::kHomeSlot;
    if (sameLetters(text, "away") || sameLetters(text, "a")) return MatchRecord::kAwaySlot;
    if (!text.empty()) {
      const std::string key = NameLookup::keyOf(text);
      if (key == NameLookup::keyOf(homeName)) return MatchRecord::kHomeSlot;
      if (key == NameLookup::keyOf(awayName)) return MatchRecord::kAwaySlot;
      r.error("side " + inQuotes(text) + " is neither home nor away nor one of the match's teams");
      return 0;
    }
    const int club = playerClubs_[static_cast<std::size_t>(player - 1)];
    const bool atHome = club == clubOfTeam(home);
    const bool awayToo = club == clubOfTeam(away);
    if (atHome != awayToo) return atHome ? MatchRecord::kHomeSlot : MatchRecord::kAwaySlot;
    r.error(atHome ? "both teams are of the player's club: say which side (home or away)"
                   : "neither team is of the player's club: say which side (home or away)");
    return 0;
  }

  void addLine(int match, int slot, const ScorecardRow& line, CellReader& r, ImportRow& out) {
    Card& card = cardOf(match, slot);
    for (std::size_t j = 0; j < card.lines.size(); ++j)
      if (card.lines[j].player == line.player) {
        r.error("the player is on row " + std::to_string(card.csvRows[j]) +
                " of the same scorecard already");
        return;
      }
    const int most = c_.db.header.playersPerTeam();
    if (static_cast<int>(card.lines.size()) >= most) {
      r.error("the scorecard has " + std::to_string(most) +
              " players already, as many as the database's players per team");
      return;
    }
    card.lines.push_back(line);
    card.rows.push_back(c_.preview.rows.size());
    card.csvRows.push_back(out.row);
  }

  // The rows of one card follow one another in most files: the card of the row before is
  // looked at first.
  Card& cardOf(int match, int slot) {
    if (lastCard_ < cards_.size() && cards_[lastCard_].match == match &&
        cards_[lastCard_].slot == slot)
      return cards_[lastCard_];
    auto [at, added] = cardIndex_.try_emplace({match, slot}, cards_.size());
    if (added) {
      Card card{match, slot, {}, {}, {}};
      const std::size_t room =
          static_cast<std::size_t>(std::clamp(c_.db.header.playersPerTeam(), 0, 64));
      card.lines.reserve(room);
      card.rows.reserve(room);
      card.csvRows.reserve(room);
      cards_.push_back(std::move(card));
    }
    lastCard_ = at->second;
    return cards_[lastCard_];
  }

  static double sidePoints(const PointSystem& points, const std::vector<ScorecardRow>& lines) {
    double total = 0;
    for (const ScorecardRow& line : lines) total += points.wholePointsOf(line);
    return total;
  }

  // A match whose points were never entered takes them from its scorecards. Its result stays
  // as it was chosen (or not): the scorecards say who scored, not how the match ended.
  void followPoints(int number, MatchRecord& m) {
    const auto home = cardPoints_.find({number, MatchRecord::kHomeSlot});
    const auto away = cardPoints_.find({number, MatchRecord::kAwaySlot});
    if (m.homePoints() != 0 || m.awayPoints() != 0) return;
    // Points beyond the 16 bits of the field are left unentered rather than cut: the reports
    // count a recorded side's points from its scorecard all the same.
    if (home != cardPoints_.end() && fits(home->second))
      m.setHomePoints(static_cast<int>(home->second));
    if (away != cardPoints_.end() && fits(away->second))
      m.setAwayPoints(static_cast<int>(away->second));
  }

  static bool fits(double points) { return points >= 0 && points <= 32767; }

  ImportContext& c_;
  TextEncoding encoding_;
  std::vector<MatchRecord> matches_;
  NameLookup teams_;
  NameLookup players_;
  NameLookup byFullName_;
  std::vector<int> playerClubs_;
  std::vector<int> teamClubs_;
  std::map<MatchKey, int> byKey_;
  std::vector<Card> cards_;
  std::map<std::pair<int, int>, std::size_t> cardIndex_;
  std::map<std::pair<int, int>, double> cardPoints_;
  std::size_t lastCard_ = 0;
  MatchPart last_;
  bool known_ = false;
};

}  // namespace

void planScorecards(ImportContext& context) {
  ScorecardRows rows(context);
  for (const CsvRow& row : context.table.rows) rows.plan(row);
  rows.finish();
}

}  // namespace ovalbook
