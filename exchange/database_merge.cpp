/*
 * Merges one database into another in two stages: planMerge compares the two and changes neither,
 * and applyMerge later carries the plan out. The planner goes from clubs, grades and grounds to
 * teams, players and matches, each step filling a map from the other file's record numbers to this
 * database's numbers, which the later steps use to rewrite references. Records matched by name or
 * key are kept as they are, and the rest become writes under new or freed numbers. Anything that
 * forbids the merge is gathered as a conflict, so that the preview can show all of them at once.
 * applyMerge accepts a plan only without conflicts and with unchanged record counts.
 */
#include "exchange/database_merge.h"

#include <algorithm>
#include <deque>
#include <map>
#include <span>
#include <tuple>
#include <unordered_map>

#include "exchange/record_rollback.h"
#include "store/formatting.h"
#include "store/header_record.h"
#include "store/outside_text.h"
#include "store/records.h"
#include "store/store_failure.h"
#include "store/text_fold.h"
#include "store/undo_step.h"

namespace ovalbook {

namespace {

// Table kinds are used as indexes from 0 to 8, both in the count arrays and in the loops that turn
// an index back into a kind.
constexpr int kTableCount = 9;
int tableIndex(TableKind table) {
  return static_cast<int>(table);
}

// A text field of a record, by where it lies and what a message calls it.
struct TextField {
  // Offset and width are in bytes, from the start of the record.
  int offset;
  int width;
  const char* label;
};
// Only texts are listed, so movedTexts leaves other bytes as they are, such as the eight between
// the end of the Club URL at 147 and the Logo URL at 155. The name lies at offset 0, which
// movedTexts relies on to word its messages.
constexpr TextField kClubTexts[] = {
    {0, 40, "name"}, {40, 7, "abbreviation"}, {47, 100, "Club URL"}, {155, 100, "Logo URL"}};
constexpr TextField kNamedTexts[] = {{0, 40, "name"}, {40, 7, "abbreviation"}};
constexpr TextField kTeamTexts[] = {{0, 30, "name"}};
constexpr TextField kPlayerTexts[] = {{0, 30, "report name"},
                                      {30, 10, "date of birth"},
                                      {78, 25, "last name"},
                                      {103, 25, "first name"},
                                      {142, 50, "picture URL"}};
// No text starts at offset 0 here or in the dictionary's fields, so messages about them name the
// whole record.
constexpr TextField kMatchTexts[] = {{54, 5, "round"}, {59, 30, "referee"}, {95, 50, "comment"}};
constexpr TextField kDictionaryTexts[] = {{3, 50, "alias"}, {53, 50, "target name"}};

// The field as stored, up to a zero byte, without its padding.
std::string_view storedField(std::span<const std::uint8_t> bytes, const TextField& field) {
  const char* begin = reinterpret_cast<const char*>(bytes.data() + field.offset);
  std::string_view text(begin, static_cast<std::size_t>(field.width));
  // The text is cut at the zero byte before the spaces go, so whatever follows the zero cannot
  // keep padding in place. Without a zero byte find gives npos, and min turns that into the full
  // width.
  text = text.substr(0, std::min(text.find('\0'), text.size()));
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The form in which names of both files are compared. Each name must be folded with the encoding
// of its own database.
std::string nameKey(std::string_view stored, TextEncoding encoding) {
  return foldText(trim(stored), encoding);
}

std::string quoted(const std::string& text) {
  return "'" + text + "'";
}

// Turns the other file's number into ours. Index 0 of a map is unused, so a map of size 4 covers
// numbers 1 to 3; any other number gives 0, as does a record that was freed.
int mapped(const std::vector<int>& map, int n) {
  return n >= 1 && n < static_cast<int>(map.size()) ? map[static_cast<std::size_t>(n)] : 0;
}

std::string resultWord(int result) {
  switch (result) {
    case 0:
      return "no result";
    case 1:
      return "home win";
    case 2:
      return "away win";
    case 3:
      return "drawn";
    default:
      return "not chosen";
  }
}

// A space, the number, then padding to five characters: 42 gives " 42  ". A number of five digits
// gives six characters and is not cut, which lets planSpecialEvents notice that it does not fit.
std::string eventNumber(int n) {
  std::string text = " " + std::to_string(n);
  if (text.size() < 5) text.resize(5, ' ');
  return text;
}

// Rows without a player are dropped and the rest sorted by player and figures, so two cards with
// the same rows in another order compare equal.
std::vector<ScorecardRow> sortedRows(const ScorecardRecord& card) {
  std::vector<ScorecardRow> rows;
  for (int j = 1; j < ScorecardRecord::kRows; ++j)
    if (const ScorecardRow row = card.row(j); row.player != 0) rows.push_back(row);
  std::sort(rows.begin(), rows.end(), [](const ScorecardRow& a, const ScorecardRow& b) {
    return std::tie(a.player, a.tries, a.conversions, a.penaltyGoals, a.dropGoals, a.kickAttempts) <
           std::tie(b.player, b.tries, b.conversions, b.penaltyGoals, b.dropGoals, b.kickAttempts);
  });
  return rows;
}

class MergePlanner {
 public:
  MergePlanner(const Database& into, const Database& from)
      : into_(into),
        from_(from),
        intoEncoding_(into.header.textEncoding()),
        fromEncoding_(from.header.textEncoding()) {
    // counts_ grows as numbers are handed out, while countsBefore keeps the starting values for
    // applyMerge to check.
    for (int t = 0; t < kTableCount; ++t) {
      counts_[t] = into.recordCount(static_cast<TableKind>(t));
      plan_.countsBefore[static_cast<std::size_t>(t)] = counts_[t];
    }
  }

  // The order matters: teams and players need the club map, matches need the maps of all the named
  // records, and special events need the scorecards that planMatches copied. It can run only once,
  // as the plan is moved out at the end.
  MergePlan run() {
    compareSettings();
    planNamed<ClubRecord>(TableKind::Clubs, "club", kClubTexts, clubs_);
    planNamed<GradeRecord>(TableKind::Grades, "grade", kNamedTexts, grades_);
    planNamed<GroundRecord>(TableKind::Grounds, "ground", kNamedTexts, grounds_);
    planTeams();
    planPlayers();
    planMatches();
    planSpecialEvents();
    planDictionary();
    checkLimits();
    // A count over the table's limit is cut to it here; checkLimits has already made a conflict of
    // it, so such a plan is not applied.
    for (int t = 0; t < kTableCount; ++t)
      plan_.countsAfter[static_cast<std::size_t>(t)] = static_cast<std::int32_t>(
          std::min<std::int64_t>(counts_[t], HeaderRecord::maxCount(static_cast<TableKind>(t))));
    return std::move(plan_);
  }

 private:
  std::string shownFrom(std::string_view stored) const {
    return utf8FromStored(trim(stored), fromEncoding_);
  }
  std::string shownInto(std::string_view stored) const {
    return utf8FromStored(trim(stored), intoEncoding_);
  }

  // How this database spells a name it found in another spelling: " (here 'Riverside')".
  std::string spelledHere(std::string_view ours, std::string_view theirs) const {
    // Both spellings are compared as UTF-8, so the same name stored in two encodings is not called
    // different, while "RIVERSIDE" and "Riverside" are.
    const std::string here = shownInto(ours);
    return here == shownFrom(theirs) ? std::string() : " (here " + quoted(here) + ")";
  }

  // Hands out the number after the last: with 12 records the next is 13. The limit is left to
  // checkLimits, so planning goes on past it.
  int takeNumber(TableKind table) { return static_cast<int>(++counts_[tableIndex(table)]); }

  void write(TableKind table, int n, std::vector<std::uint8_t> bytes) {
    plan_.writes.push_back(RecordWrite{table, n, std::move(bytes)});
  }

  // The record's texts as this database stores them. A text it cannot hold, or one that grows
  // past its field on the way (an accented letter takes two bytes in UTF-8), is a conflict: a
  // name is never stored cut or with "?" in place of a letter.
  // word names the kind of record ("club"): a name is its own best label ("The club's name
  // "Kōwhai" has ..."), and another field is named with the record ("The referee of the match").
  std::vector<std::uint8_t> movedTexts(std::span<const std::uint8_t> record,
                                       std::span<const TextField> fields, const std::string& word,
                                       const std::string& what) {
    std::vector<std::uint8_t> bytes(record.begin(), record.end());
    // With one encoding on both sides the record is taken byte for byte.
    if (intoEncoding_ == fromEncoding_) return bytes;
    for (const TextField& field : fields) {
      // The field is left as it is, so that it does not become a field of spaces.
      if (bytes[static_cast<std::size_t>(field.offset)] == 0) continue;  // never entered
      const std::string utf8 = utf8FromStored(storedField(record, field), fromEncoding_);
      const std::string subject = field.offset == 0 && !word.empty()
                                      ? "The " + word + "'s " + field.label
                                      : std::string("The ") + field.label + " of the " + what;
      Result<std::string> stored = storableText(utf8, intoEncoding_, subject);
      if (!stored) {
        // After a conflict the field keeps its old bytes and the loop goes on, so that the user
        // sees each text that fails and not just the first.
        plan_.conflicts.push_back(stored.failure().text);
        continue;
      }
      // A name of 40 letters, one of them accented, fits a 40-byte field in a single-byte encoding
      // but takes 41 bytes in UTF-8.
      if (stored->size() > static_cast<std::size_t>(field.width)) {
        plan_.conflicts.push_back(
            subject + " " + quoted(utf8) + " takes " + std::to_string(stored->size()) +
            " bytes in this database, and its field holds " + std::to_string(field.width) + ".");
        continue;
      }
      // The whole field is blanked first, so that a shorter text leaves no end of the old one
      // behind it.
      std::fill_n(bytes.begin() + field.offset, field.width, std::uint8_t{' '});
      std::copy(stored->begin(), stored->end(), bytes.begin() + field.offset);
    }
    return bytes;
  }

  void compareSettings() {
    const HeaderRecord& a = into_.header;
    const HeaderRecord& b = from_.header;
    // Only zero or not zero matters, so two different nonzero settings count as the same.
    if ((a.separateGoals() != 0) != (b.separateGoals() != 0))
      plan_.warnings.push_back("The other file counts conversions and penalty goals " +
                               std::string(b.separateGoals() != 0 ? "apart" : "together as goals") +
                               ", this database " +
                               (a.separateGoals() != 0 ? "apart" : "together as goals") +
                               "; its figures are merged as they stand.");
    // One warning covers all four kinds of score, so the loop stops at the first difference.
    for (int i = 0; i < 4; ++i)
      if (a.scorePoints(i) != b.scorePoints(i)) {
        plan_.warnings.push_back(
            "The other file gives other points per score; the merged matches are counted by "
            "this database's points.");
        break;
      }
    if (b.playersPerTeam() > a.playersPerTeam())
      plan_.warnings.push_back("The other file has " + std::to_string(b.playersPerTeam()) +
                               " players per team, this database " +
                               std::to_string(a.playersPerTeam()) +
                               ": rows past that many are kept but not shown.");
  }

  // Clubs, grades and grounds are matched by name alone. The map it fills must be complete before
  // a later step calls mapped on it.
  template <typename Record>
  void planNamed(TableKind table, const std::string& word, std::span<const TextField> texts,
                 std::vector<int>& map) {
    std::unordered_map<std::string, int> byName;
    const std::vector<Record> ours = into_.readAll<Record>();
    // When two of our records have the same folded name, emplace keeps the first, so matches go to
    // the lower number.
    for (std::size_t i = 0; i < ours.size(); ++i)
      if (!isFreedName(ours[i].name()))
        byName.emplace(nameKey(ours[i].name(), intoEncoding_), static_cast<int>(i) + 1);
    const std::vector<Record> theirs = from_.readAll<Record>();
    // One entry more than there are records, because numbers start at 1. Freed records are passed
    // over and keep the 0.
    map.assign(theirs.size() + 1, 0);
    for (std::size_t i = 0; i < theirs.size(); ++i) {
      if (isFreedName(theirs[i].name())) continue;
      MergeItem item{table,
                     static_cast<int>(i) + 1,
                     0,
                     MergeOutcome::Matched,
                     word + " " + quoted(shownFrom(theirs[i].name())),
                     {}};
      const std::string key = nameKey(theirs[i].name(), fromEncoding_);
      if (auto found = byName.find(key); found != byName.end()) {
        item.into = found->second;
        // The name may belong to a record this merge added a moment ago. Its number then lies past
        // the end of ours, and there is no spelling of ours to show.
        if (item.into <= static_cast<int>(ours.size()))
          item.what +=
              spelledHere(ours[static_cast<std::size_t>(item.into) - 1].name(), theirs[i].name());
      } else {
        item.outcome = MergeOutcome::New;
        item.into = takeNumber(table);
        write(table, item.into, movedTexts(theirs[i].span(), texts, word, item.what));
        // Later records of the same name now find this one: if the other file has both "Reds" and
        // "REDS" and we have neither, one record is added and both numbers map to it.
        byName.emplace(key, item.into);
      }
      map[i + 1] = item.into;
      plan_.items.push_back(std::move(item));
    }
  }

  // A team is found by name, and among teams of one name by its club: two clubs may each have
  // their "Firsts". A team of a club this merge adds is new, whatever teams of its name there are.
  void planTeams() {
    std::unordered_map<std::string, std::vector<int>> byName;
    // The leading 0 puts team n at index n.
    std::vector<int> clubOf{0};  // by team number, the ones added too
    const std::vector<TeamRecord> ours = into_.readAll<TeamRecord>();
    for (std::size_t i = 0; i < ours.size(); ++i) {
      clubOf.push_back(ours[i].club());
      if (!isFreedName(ours[i].name()))
        byName[nameKey(ours[i].name(), intoEncoding_)].push_back(static_cast<int>(i) + 1);
    }
    // A mapped club number above this is one the merge adds: with 5 clubs before, club 6 is new.
    const int clubsBefore = plan_.countsBefore[static_cast<std::size_t>(TableKind::Clubs)];
    const std::vector<TeamRecord> theirs = from_.readAll<TeamRecord>();
    teams_.assign(theirs.size() + 1, 0);
    for (std::size_t i = 0; i < theirs.size(); ++i) {
      TeamRecord team = theirs[i];
      if (isFreedName(team.name())) continue;
      MergeItem item{TableKind::Teams,
                     static_cast<int>(i) + 1,
                     0,
                     MergeOutcome::Matched,
                     "team " + quoted(shownFrom(team.name())),
                     {}};
      // The club must be in our numbering before it can be compared with clubOf.
      const int club = mapped(clubs_, team.club());
      const std::string key = nameKey(team.name(), fromEncoding_);
      // This makes an empty list for an unknown name, and a new team is added to that same list
      // below.
      std::vector<int>& named = byName[key];
      auto sameClub = std::find_if(named.begin(), named.end(), [&](int n) {
        return clubOf[static_cast<std::size_t>(n)] == club;
      });
      // A team of the same club comes first. Failing that, a club that was here before, or none at
      // all, settles for the first team of the name and notes the difference. For example, with 5
      // clubs before and "Firsts" only in club 1, a "Firsts" of club 3 is matched to it, but one
      // of club 6 is added.
      if (sameClub != named.end() || (!named.empty() && club <= clubsBefore)) {
        item.into = sameClub != named.end() ? *sameClub : named.front();
        if (sameClub == named.end())
          item.differences.push_back("of another club in the other file");
        if (item.into <= static_cast<int>(ours.size()))
          item.what +=
              spelledHere(ours[static_cast<std::size_t>(item.into) - 1].name(), team.name());
      } else {
        // The team is still added, with club 0; the warning lets the user put it right afterwards.
        if (club == 0)
          plan_.warnings.push_back("The " + item.what +
                                   " belongs to no club in the other file; it is added without "
                                   "one.");
        team.setClub(club);
        item.outcome = MergeOutcome::New;
        item.into = takeNumber(TableKind::Teams);
        write(TableKind::Teams, item.into, movedTexts(team.span(), kTeamTexts, "team", item.what));
        // Both lists grow together, so that a later team of this name can be tested against this
        // one. clubOf stays indexed by number only because new teams are numbered directly after
        // ours.
        named.push_back(item.into);
        clubOf.push_back(club);
      }
      teams_[i + 1] = item.into;
      plan_.items.push_back(std::move(item));
    }
  }

  // Describes what a matched player has otherwise in the other file, or gives an empty text. It
  // only informs, since our record is not written. Names are compared folded, so letter case alone
  // is no difference, and the other file's club is compared by its mapped number.
  std::string playerDifferences(const PlayerRecord& ours, const PlayerRecord& theirs) const {
    std::vector<std::string> parts;
    if (foldText(trim(ours.lastName()), intoEncoding_) !=
            foldText(trim(theirs.lastName()), fromEncoding_) ||
        foldText(trim(ours.firstName()), intoEncoding_) !=
            foldText(trim(theirs.firstName()), fromEncoding_))
      parts.push_back("names " +
                      quoted(shownFrom(theirs.firstName()) + " " + shownFrom(theirs.lastName())));
    if (ours.club() != mapped(clubs_, theirs.club())) parts.push_back("another club");
    if (ours.histMatches() != theirs.histMatches() || ours.histTries() != theirs.histTries() ||
        ours.histConversions() != theirs.histConversions() ||
        ours.histPenalties() != theirs.histPenalties() ||
        ours.histAttempts() != theirs.histAttempts() ||
        ours.histFieldGoals() != theirs.histFieldGoals())
      parts.push_back("other historical figures");
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text.empty() ? text : "the other file has " + text + "; this one's are kept";
  }

  void planPlayers() {
    std::unordered_map<std::string, std::vector<int>> byName;
    // Freed player records, lowest number first, are used again before the table grows.
    std::deque<int> freeSlots;
    const std::vector<PlayerRecord> ours = into_.readAll<PlayerRecord>();
    for (std::size_t i = 0; i < ours.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      if (isFreedName(ours[i].reportName()))
        freeSlots.push_back(n);
      else
        byName[nameKey(ours[i].reportName(), intoEncoding_)].push_back(n);
    }
    std::map<int, std::string> birthOfNew;  // the players this merge adds, by number
    const std::vector<PlayerRecord> theirs = from_.readAll<PlayerRecord>();
    players_.assign(theirs.size() + 1, 0);
    for (std::size_t i = 0; i < theirs.size(); ++i) {
      PlayerRecord player = theirs[i];
      if (isFreedName(player.reportName())) continue;
      const std::string born = trim(player.dateOfBirth());
      MergeItem item{TableKind::Players,
                     static_cast<int>(i) + 1,
                     0,
                     MergeOutcome::Matched,
                     "player " + quoted(shownFrom(player.reportName())) +
                         (born.empty() ? "" : " (" + born + ")"),
                     {}};
      const std::string key = nameKey(player.reportName(), fromEncoding_);
      auto birthOf = [&](int n) {
        return n <= static_cast<int>(ours.size())
                   ? trim(ours[static_cast<std::size_t>(n) - 1].dateOfBirth())
                   : birthOfNew[n];
      };
      // A shared report name makes a player a candidate, and the date of birth then tells
      // candidates apart.
      if (auto found = byName.find(key); found != byName.end()) {
        const std::vector<int>& candidates = found->second;
        // An empty date of birth never counts as agreement, so two players without one are only
        // matched by name, for the user to check. Dates are compared as trimmed text.
        auto same = std::find_if(candidates.begin(), candidates.end(),
                                 [&](int n) { return !born.empty() && birthOf(n) == born; });
        // With no agreeing date the first candidate is taken, which is the reason for the separate
        // outcome below.
        item.into = same != candidates.end() ? *same : candidates.front();
        if (same == candidates.end()) {
          item.outcome = MergeOutcome::MatchedByName;
          const std::string ourBirth = birthOf(item.into);
          if (ourBirth.empty() && born.empty())
            item.differences.push_back("no date of birth in either file");
          else
            item.differences.push_back(
                "born " + (ourBirth.empty() ? std::string("(not given)") : ourBirth) + " here, " +
                (born.empty() ? std::string("(not given)") : born) + " in the other file");
        }
        if (item.into <= static_cast<int>(ours.size())) {
          const PlayerRecord& found = ours[static_cast<std::size_t>(item.into) - 1];
          item.what += spelledHere(found.reportName(), player.reportName());
          if (std::string text = playerDifferences(found, player); !text.empty())
            item.differences.push_back(text);
        }
      } else {
        item.outcome = MergeOutcome::New;
        // A freed record already counts in the table, so using it again leaves the count as it is.
        if (!freeSlots.empty()) {
          item.into = freeSlots.front();
          freeSlots.pop_front();
        } else {
          item.into = takeNumber(TableKind::Players);
        }
        const int club = mapped(clubs_, player.club());
        if (club == 0)
          plan_.warnings.push_back("The " + item.what +
                                   " belongs to no club in the other file; he is added without "
                                   "one.");
        // The copied record still holds the other file's club number, which here could mean a
        // different club.
        player.setClub(club);
        write(TableKind::Players, item.into,
              movedTexts(player.span(), kPlayerTexts, "player", item.what));
        byName[key].push_back(item.into);
        birthOfNew[item.into] = born;
      }
      players_[i + 1] = item.into;
      plan_.items.push_back(std::move(item));
    }
  }

  // A player named by a copied match or row, as this database numbers him.
  int mappedPlayer(int n, const std::string& where) {
    // 0 means nobody was named and needs no warning; a warning is given only for a number that
    // leads to no player.
    if (n == 0) return 0;
    const int ours = mapped(players_, n);
    if (ours == 0)
      plan_.warnings.push_back(where + " names player " + std::to_string(n) +
                               ", who is freed or missing in the other file; it is left empty.");
    return ours;
  }

  // Copies a scorecard of the other file with its players renumbered and gives its new number. The
  // caller must have checked that n exists there.
  int copiedScorecard(int n, const std::string& what) {
    // A card named more than once is copied the first time only; the later mentions get the same
    // new number, and newScorecards counts it once.
    if (auto done = scorecards_.find(n); done != scorecards_.end()) return done->second;
    ScorecardRecord card = from_.readRecord<ScorecardRecord>(n);
    for (int j = 1; j < ScorecardRecord::kRows; ++j) {
      ScorecardRow row = card.row(j);
      if (row.player == 0) continue;
      row.player =
          mappedPlayer(row.player, "Row " + std::to_string(j) + " of a scorecard of the " + what);
      // A row without its player would be scores of no one: it goes whole.
      card.setRow(j, row.player == 0 ? ScorecardRow{} : row);
    }
    // Scorecards always get a number at the end of the table, unlike players and matches, which
    // fill freed records first.
    const int ours = takeNumber(TableKind::Scorecards);
    write(TableKind::Scorecards, ours, {card.span().begin(), card.span().end()});
    scorecards_.emplace(n, ours);
    ++plan_.newScorecards;
    return ours;
  }

  std::vector<ScorecardRow> rowsOf(const Database& db, std::int32_t n,
                                   const std::vector<int>* playerMap) const {
    // A number outside the table gives no rows, so a missing scorecard compares equal to one
    // without players.
    if (n < 1 || n > db.recordCount(TableKind::Scorecards)) return {};
    ScorecardRecord card = db.readRecord<ScorecardRecord>(n);
    // Players are renumbered before sorting, as the order depends on their numbers. The map is
    // null for our own cards, which are in our numbering already.
    if (playerMap)
      for (int j = 1; j < ScorecardRecord::kRows; ++j) {
        ScorecardRow row = card.row(j);
        row.player = mapped(*playerMap, row.player);
        card.setRow(j, row);
      }
    return sortedRows(card);
  }

  // Lists how the other file's copy of a match differs, for the preview only. Its grade, ground
  // and players pass through the maps first, so that equal records under different numbers are not
  // reported.
  std::vector<std::string> matchDifferences(const MatchRecord& ours,
                                            const MatchRecord& theirs) const {
    std::vector<std::string> out;
    auto score = [](const MatchRecord& m) {
      return std::to_string(m.homePoints()) + "-" + std::to_string(m.awayPoints());
    };
    if (ours.homePoints() != theirs.homePoints() || ours.awayPoints() != theirs.awayPoints())
      out.push_back("points " + score(ours) + " here, " + score(theirs) + " in the other file");
    if (ours.result() != theirs.result())
      out.push_back("result " + resultWord(ours.result()) + " here, " +
                    resultWord(theirs.result()) + " in the other file");
    if (ours.grade() != mapped(grades_, theirs.grade())) out.push_back("another grade");
    if (ours.ground() != mapped(grounds_, theirs.ground())) out.push_back("another ground");
    const std::pair<std::string, std::string> texts[] = {
        {shownInto(ours.matchRound()), shownFrom(theirs.matchRound())},
        {shownInto(ours.referee()), shownFrom(theirs.referee())},
        {shownInto(ours.comment()), shownFrom(theirs.comment())}};
    const char* textNames[] = {"round", "referee", "comment"};
    for (int i = 0; i < 3; ++i)
      if (texts[i].first != texts[i].second)
        out.push_back(std::string(textNames[i]) + " " + quoted(texts[i].first) + " here, " +
                      quoted(texts[i].second) + " in the other file");
    if (ours.homeCaptain() != mapped(players_, theirs.homeCaptain()) ||
        ours.awayCaptain() != mapped(players_, theirs.awayCaptain()))
      out.push_back("other captains");
    if (ours.manOfMatch() != mapped(players_, theirs.manOfMatch()))
      out.push_back("another man of the match");
    const std::pair<int, const char*> sides[] = {{MatchRecord::kHomeSlot, "home"},
                                                 {MatchRecord::kAwaySlot, "away"}};
    // Only the home and away cards are compared, and the order of their rows does not matter.
    for (const auto& [slot, side] : sides)
      if (rowsOf(into_, ours.scorecard(slot), nullptr) !=
          rowsOf(from_, theirs.scorecard(slot), &players_))
        out.push_back(std::string("another ") + side + " scorecard");
    return out;
  }

  void planMatches() {
    using Key = std::tuple<std::string, int, int>;
    std::map<Key, int> byKey;
    std::deque<int> freeSlots;
    const std::vector<MatchRecord> ours = into_.readAll<MatchRecord>();
    for (std::size_t i = 0; i < ours.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      // Freed matches stay out of byKey, so nothing can match them, and their numbers are used for
      // new matches.
      if (ours[i].isFreed())
        freeSlots.push_back(n);
      else
        byKey.emplace(Key{trim(ours[i].datePlayed()), ours[i].homeTeam(), ours[i].awayTeam()}, n);
    }
    const std::vector<TeamRecord> theirTeams = from_.readAll<TeamRecord>();
    // Names come from the other file's teams, so messages describe the match as that file has it.
    auto teamName = [&](int n) {
      return n >= 1 && n <= static_cast<int>(theirTeams.size())
                 ? shownFrom(theirTeams[static_cast<std::size_t>(n) - 1].name())
                 : std::string("(no team)");
    };
    const std::vector<MatchRecord> theirs = from_.readAll<MatchRecord>();
    const std::int32_t theirCards = from_.recordCount(TableKind::Scorecards);
    for (std::size_t i = 0; i < theirs.size(); ++i) {
      MatchRecord match = theirs[i];
      if (match.isFreed()) continue;
      const std::string date = trim(match.datePlayed());
      // Both teams must be in our numbering, because byKey holds our team numbers.
      const int home = mapped(teams_, match.homeTeam());
      const int away = mapped(teams_, match.awayTeam());
      MergeItem item{TableKind::Matches,
                     static_cast<int>(i) + 1,
                     0,
                     MergeOutcome::Matched,
                     "match " + formatLongDate(date) + " " + teamName(match.homeTeam()) + " v " +
                         teamName(match.awayTeam()),
                     {}};
      // A match with our date, home team and away team is kept as we have it. Its scorecards are
      // not copied either, so planSpecialEvents will pass over the events that belong to them.
      if (auto found = byKey.find(Key{date, home, away}); found != byKey.end()) {
        item.into = found->second;
        item.differences = matchDifferences(ours[static_cast<std::size_t>(item.into) - 1], match);
        plan_.items.push_back(std::move(item));
        continue;
      }
      item.outcome = MergeOutcome::New;
      match.setHomeTeam(home);
      match.setAwayTeam(away);
      // A grade or ground without a counterpart becomes 0 silently, while a captain or man of the
      // match who is lost gives a warning.
      match.setGrade(mapped(grades_, match.grade()));
      match.setGround(mapped(grounds_, match.ground()));
      match.setHomeCaptain(
          mappedPlayer(match.homeCaptain(), "The home captain of the " + item.what));
      match.setAwayCaptain(
          mappedPlayer(match.awayCaptain(), "The away captain of the " + item.what));
      match.setManOfMatch(
          mappedPlayer(match.manOfMatch(), "The man of the match of the " + item.what));
      // All five scorecard slots are carried over, not just the two that matchDifferences
      // compares.
      for (int slot = 0; slot < 5; ++slot) {
        const std::int32_t card = match.scorecard(slot);
        if (card == 0) continue;
        // The range must be tested before copiedScorecard, which reads the record without
        // checking.
        if (card < 1 || card > theirCards) {
          plan_.warnings.push_back("The " + item.what + " names scorecard " + std::to_string(card) +
                                   ", which the other file does not hold; it is left out.");
          match.setScorecard(slot, 0);
          continue;
        }
        match.setScorecard(slot, copiedScorecard(card, item.what));
      }
      if (!freeSlots.empty()) {
        item.into = freeSlots.front();
        freeSlots.pop_front();
      } else {
        item.into = takeNumber(TableKind::Matches);
      }
      // The empty word makes messages name the field with its match, as in "The referee of the
      // match ...".
      write(TableKind::Matches, item.into, movedTexts(match.span(), kMatchTexts, "", item.what));
      byKey.emplace(Key{date, home, away}, item.into);
      plan_.items.push_back(std::move(item));
    }
  }

  // An event goes with the scorecard it names, once that is copied.
  void planSpecialEvents() {
    for (const SpecialEventRecord& event : from_.readAll<SpecialEventRecord>()) {
      if (trim(event.eventScorecard()).empty()) continue;  // a removed entry
      // scorecards_ is keyed by the other file's numbers, which is what the event still holds.
      auto card = scorecards_.find(static_cast<int>(numericValue(event.eventScorecard())));
      // The card was not copied, for instance because its match was matched, so its event is left
      // out without a warning.
      if (card == scorecards_.end()) continue;
      // A player without a counterpart becomes 0, and the event is still written.
      const int player = mapped(players_, static_cast<int>(numericValue(event.eventPlayer())));
      const std::string cardText = eventNumber(card->second);
      const std::string playerText = eventNumber(player);
      // Each number has five characters including the leading space: 9999 fits as " 9999", but
      // 10000 needs six.
      if (cardText.size() > 5 || playerText.size() > 5) {
        plan_.warnings.push_back("A special event of scorecard " + cardText +
                                 " cannot be written in its five characters; it is left out.");
        continue;
      }
      SpecialEventRecord moved = event;
      // Only the first ten bytes change, card number and then player number; the rest of the event
      // is copied as it is.
      moved.setTextAt(0, 5, cardText);
      moved.setTextAt(5, 5, playerText);
      write(TableKind::SpecialEvents, takeNumber(TableKind::SpecialEvents),
            {moved.span().begin(), moved.span().end()});
    }
  }

  // Entries for a name this database has no entry for come along, so that the names the other
  // file's user taught it are still understood.
  void planDictionary() {
    // Used as a set, the 0 meaning nothing. The kind code is part of the key, so one alias may
    // stand in several kinds.
    std::unordered_map<std::string, int> known;
    for (const DictionaryRecord& entry : into_.readAll<DictionaryRecord>())
      if (!entry.isFree())
        known.emplace(entry.kindCode() + nameKey(entry.aliasName(), intoEncoding_), 0);
    for (const DictionaryRecord& entry : from_.readAll<DictionaryRecord>()) {
      if (entry.isFree()) continue;
      // emplace both asks and records, so a second entry of the same kind and alias in the other
      // file is dropped too. The target is not compared: where both have the alias, ours stays.
      if (!known.emplace(entry.kindCode() + nameKey(entry.aliasName(), fromEncoding_), 0).second)
        continue;
      const std::string what = "name dictionary entry " + quoted(shownFrom(entry.aliasName()));
      write(TableKind::Dictionary, takeNumber(TableKind::Dictionary),
            movedTexts(entry.span(), kDictionaryTexts, "", what));
    }
  }

  // Compares the planned counts with each table's maximum once all numbers are taken. Each table
  // over its limit gives its own conflict with the full number, not the one run cuts to the limit.
  void checkLimits() {
    static constexpr std::pair<TableKind, const char*> kNames[] = {
        {TableKind::Players, "players"},
        {TableKind::Scorecards, "scorecards"},
        {TableKind::Matches, "matches"},
        {TableKind::Teams, "teams"},
        {TableKind::Clubs, "clubs"},
        {TableKind::Grades, "grades"},
        {TableKind::Grounds, "grounds"},
        {TableKind::SpecialEvents, "special events"},
        {TableKind::Dictionary, "name dictionary entries"}};
    for (const auto& [table, name] : kNames)
      if (counts_[tableIndex(table)] > HeaderRecord::maxCount(table))
        plan_.conflicts.push_back("The merged database would hold " +
                                  std::to_string(counts_[tableIndex(table)]) + " " + name +
                                  "; a database holds at most " +
                                  std::to_string(HeaderRecord::maxCount(table)) + ".");
  }

  const Database& into_;
  const Database& from_;
  const TextEncoding intoEncoding_;
  const TextEncoding fromEncoding_;
  MergePlan plan_;
  // Current counts by table kind, in 64 bits so that they can run past a table's limit and still
  // be reported.
  std::int64_t counts_[kTableCount] = {};
  // The other file's record numbers (the index) as this database numbers them; 0 for none.
  std::vector<int> clubs_, grades_, grounds_, teams_, players_;
  // From the other file's scorecard numbers to ours, holding only the cards that were copied.
  std::map<int, int> scorecards_;
};

const char* tableWord(TableKind table, int count) {
  const bool one = count == 1;
  switch (table) {
    case TableKind::Clubs:
      return one ? "club" : "clubs";
    case TableKind::Grades:
      return one ? "grade" : "grades";
    case TableKind::Grounds:
      return one ? "ground" : "grounds";
    case TableKind::Teams:
      return one ? "team" : "teams";
    case TableKind::Players:
      return one ? "player" : "players";
    case TableKind::Matches:
      return one ? "match" : "matches";
    default:
      // Scorecards, special events and the dictionary have no word here, so they must not be added
      // to kListed without one.
      return "";
  }
}

// The order in which the preview's count lines name the tables.
constexpr TableKind kListed[] = {TableKind::Clubs, TableKind::Grades,  TableKind::Grounds,
                                 TableKind::Teams, TableKind::Players, TableKind::Matches};

std::string countsLine(const MergePlan& plan, MergeOutcome outcome) {
  std::string line;
  for (TableKind table : kListed) {
    const int n = plan.count(table, outcome);
    // Tables with a count of 0 are named too, so the New and Matched lines always have the same
    // shape.
    line += (line.empty() ? "" : ", ") + std::to_string(n) + " " + tableWord(table, n);
  }
  return line;
}

}  // namespace

// Each item has one outcome, so players matched by name alone are not part of the Matched count.
int MergePlan::count(TableKind table, MergeOutcome outcome) const {
  return static_cast<int>(std::count_if(items.begin(), items.end(), [&](const MergeItem& item) {
    return item.table == table && item.outcome == outcome;
  }));
}

// The result holds its own copies of the records to write and does not refer back to the other
// database.
MergePlan planMerge(const Database& into, const Database& from) {
  return MergePlanner(into, from).run();
}

// Lays the plan out as text: the totals, then conflicts and warnings if there are some, then each
// item under its outcome.
std::vector<std::string> mergePreviewLines(const MergePlan& plan, const std::string& fromName) {
  std::vector<std::string> lines;
  lines.push_back("Merge of " + fromName + " into this database");
  lines.push_back("New: " + countsLine(plan, MergeOutcome::New) + " (" +
                  std::to_string(plan.newScorecards) + " scorecards)");
  lines.push_back("Matched: " + countsLine(plan, MergeOutcome::Matched));
  // Only planPlayers gives this outcome, so the other tables need no such line.
  const int byName = plan.count(TableKind::Players, MergeOutcome::MatchedByName);
  lines.push_back("Matched by report name alone, to check: " + std::to_string(byName) + " " +
                  tableWord(TableKind::Players, byName));
  if (!plan.conflicts.empty()) {
    lines.push_back("");
    lines.push_back("Conflicts (nothing is merged until each is settled):");
    for (const std::string& conflict : plan.conflicts) lines.push_back("  " + conflict);
  }
  if (!plan.warnings.empty()) {
    lines.push_back("");
    lines.push_back("Warnings:");
    for (const std::string& warning : plan.warnings) lines.push_back("  " + warning);
  }
  // The matches that need a person's judgement come first, ahead of what is simply added or kept.
  static constexpr std::pair<MergeOutcome, const char*> kSections[] = {
      {MergeOutcome::MatchedByName, "To check (matched by report name alone):"},
      {MergeOutcome::New, "New:"},
      {MergeOutcome::Matched, "Matched (kept as this database has them):"}};
  for (const auto& [outcome, heading] : kSections) {
    bool first = true;
    for (const MergeItem& item : plan.items) {
      if (item.outcome != outcome) continue;
      // The heading waits for the first item of its outcome, so an outcome without items leaves no
      // empty section.
      if (first) {
        lines.push_back("");
        lines.push_back(heading);
        first = false;
      }
      lines.push_back("  " + item.what);
      for (const std::string& difference : item.differences)
        lines.push_back("      differs: " + difference);
    }
  }
  return lines;
}

// Carries out a plan made for this same database. The tests come before the undo step, so a merge
// that is turned down leaves no trace in the undo list.
Result<void> applyMerge(Database& into, const MergePlan& plan, const std::string& fromName) {
  // Taking the first conflict needs canApply to be false only when there is one.
  if (!plan.canApply()) return warningMessage("Nothing was merged: " + plan.conflicts.front());
  // The new numbers in the plan follow on from the counts it was made with. If 40 teams have since
  // become 41, a write planned for team 41 would replace the team just added.
  for (int t = 0; t < kTableCount; ++t)
    if (into.recordCount(static_cast<TableKind>(t)) !=
        plan.countsBefore[static_cast<std::size_t>(t)])
      return warningMessage(
          "Nothing was merged: the database has changed since the merge was worked out.");
  // A merge that brings nothing counts as done, without an undo step and without marking the
  // database modified.
  if (plan.changesNothing()) return {};
  return reportStoreFailure([&] {
    const UndoStep step(into, "Merge " + fromName);
    // The rollback is made after the undo step, so it is also destroyed before it when a failure
    // leaves this block.
    RecordRollback writes(into);
    for (const RecordWrite& w : plan.writes) writes.write(w.table, w.n, w.bytes);
    // The counts are set before the commit, so a failure here still finds the writes uncommitted.
    for (int t = 0; t < kTableCount; ++t)
      into.setRecordCount(static_cast<TableKind>(t), plan.countsAfter[static_cast<std::size_t>(t)]);
    writes.commit();
    // Reached only when each write and count has gone through.
    into.markModified();
  });
}

}  // namespace ovalbook
