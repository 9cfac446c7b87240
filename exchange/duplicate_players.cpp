/*
 * Finds player records that probably describe one person, and folds one such record into another.
 * The search turns names into spelling keys, groups players by them and judges only pairs that
 * share a group. A merge takes two calls: planPlayerMerge works out the new bytes of the records
 * it touches beside their old ones, with lines for a preview, and writes nothing; applyPlayerMerge
 * checks the old bytes against the database, then writes the new ones under one undo step. Record
 * numbers start at 1 while the vectors from readAll start at 0, hence the + 1 and - 1 between
 * them.
 */
#include "exchange/duplicate_players.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

#include "store/formatting.h"
#include "store/outside_text.h"
#include "store/records.h"
#include "store/store_failure.h"
#include "store/text_fold.h"
#include "store/undo_step.h"

namespace ovalbook {

namespace {

// Takes bytes of folded text, so capitals are not listed. Bytes from 0x80 up count as part of a
// word, so a letter that folding leaves outside ASCII stays in the key instead of splitting the
// name.
bool isWordByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 0x80;
}

// A name as two spellings of it compare: folded (case and accents gone), "Mc" at the start of a
// word read as "Mac", and everything but letters and digits left out, so "Mc Donald",
// "McDonald" and "MACDONALD" are one name.
std::string spellingKey(std::string_view stored, TextEncoding encoding) {
  const std::string folded = foldText(trim(stored), encoding);
  std::string key;
  bool wordStart = true;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const auto c = static_cast<unsigned char>(folded[i]);
    if (!isWordByte(c)) {
      wordStart = true;
      continue;
    }
    // "mc donald" gives "mac" here, the blank then only sets wordStart, and "donald" follows:
    // "macdonald". An "mc" inside a word is copied as it stands. At the last byte compare sees one
    // character, which cannot equal "mc", so the extra ++i stays within the text.
    if (wordStart && folded.compare(i, 2, "mc") == 0) {
      key += "mac";
      ++i;
    } else {
      key += static_cast<char>(c);
    }
    wordStart = false;
  }
  // Empty when the name holds no letter or digit. Callers test for that, since two empty keys
  // would otherwise count as the same name.
  return key;
}

// The keys stay empty for a freed record. fullName always holds its "|" separator, so whether
// there is a name to compare is asked of lastName instead. born is the trimmed text of the date,
// so two dates agree only when written alike.
struct PlayerKeys {
  std::string lastName;
  std::string fullName;
  std::string reportName;
  std::string born;
};

// The order of the tests decides the reason: a shared last name and birth date wins even when
// first names differ. After that a shared full name or report name is required, and the dates
// decide between a possible duplicate and two people.
std::optional<DuplicateReason> reasonFor(const PlayerKeys& a, const PlayerKeys& b) {
  if (!a.born.empty() && a.born == b.born && !a.lastName.empty() && a.lastName == b.lastName)
    return DuplicateReason::SameLastNameAndBirth;
  const bool sameName = (!a.lastName.empty() && a.fullName == b.fullName) ||
                        (!a.reportName.empty() && a.reportName == b.reportName);
  if (!sameName) return std::nullopt;
  // True when exactly one of the two dates is blank; two blank dates go on to the last return.
  if (a.born.empty() != b.born.empty()) return DuplicateReason::OneWithoutBirth;
  if (a.born != b.born) return std::nullopt;  // two people of one name
  return DuplicateReason::SameNameOtherSpelling;
}

const char* reasonText(DuplicateReason reason) {
  switch (reason) {
    case DuplicateReason::SameLastNameAndBirth:
      return "same last name and date of birth";
    case DuplicateReason::SameNameOtherSpelling:
      return "same name in another spelling";
    case DuplicateReason::OneWithoutBirth:
      return "same name, one without a date of birth";
  }
  return "";
}

// Gives an empty text for a number outside the table or a freed club, which playerText takes as a
// sign to leave the club out.
std::string clubName(const Database& db, int club) {
  if (club < 1 || club > db.recordCount(TableKind::Clubs)) return {};
  const ClubRecord record = db.readRecord<ClubRecord>(club);
  return isFreedName(record.name()) ? std::string()
                                    : utf8FromStored(trim(record.name()), db.header.textEncoding());
}

std::string shown(const Database& db, std::string_view stored) {
  return utf8FromStored(trim(stored), db.header.textEncoding());
}

// Builds "REPORT: Last, First, born DATE, Club", dropping the first name, date or club together
// with its comma when it is blank.
std::string playerText(const Database& db, const PlayerRecord& player) {
  std::string text = shown(db, player.reportName()) + ": " + shown(db, player.lastName());
  if (const std::string first = shown(db, player.firstName()); !first.empty()) text += ", " + first;
  if (const std::string born = trim(player.dateOfBirth()); !born.empty()) text += ", born " + born;
  if (const std::string club = clubName(db, player.club()); !club.empty()) text += ", " + club;
  return text;
}

std::string quoted(const std::string& text) {
  return "'" + text + "'";
}

// The range is tested first, so a number outside the table is never passed to readRecord.
bool isLivePlayer(const Database& db, int n) {
  return n >= 1 && n <= db.recordCount(TableKind::Players) &&
         !isFreedName(db.readRecord<PlayerRecord>(n).reportName());
}

// A blank, the number, then blanks up to five characters: 42 becomes " 42  ". A number of five
// digits gives six characters and is returned uncut, so that the caller can refuse it.
std::string eventNumber(int n) {
  std::string text = " " + std::to_string(n);
  if (text.size() < 5) text.resize(5, ' ');
  return text;
}

// The records a player merge writes, each read once: what it read, and what it is to write.
class MergeWrites {
 public:
  explicit MergeWrites(const Database& db) : db_(db) {}

  // Returns the version already waiting to be written, if there is one, so that several changes to
  // one record add up instead of the last replacing the others. Otherwise it reads the record and
  // keeps its bytes as the original.
  template <typename Record>
  Record get(int n) {
    const Key key{Record::kTable, n};
    if (auto held = after_.find(key); held != after_.end()) return Record(held->second);
    const Record read = db_.readRecord<Record>(n);
    before_[key].assign(read.span().begin(), read.span().end());
    return read;
  }
  template <typename Record>
  void put(int n, const Record& record) {
    // Needed for records the caller took from readAll and never fetched through get. On a second
    // put of the same record get finds the waiting version and leaves the original bytes alone.
    get<Record>(n);  // its bytes before are kept first
    after_[{Record::kTable, n}].assign(record.span().begin(), record.span().end());
  }

  // Fills writes and original in step, entry for entry, ordered by table and record number.
  // Records fetched but never put are left out. at() finds its key because put stores the original
  // before the new bytes.
  void finish(PlayerMerge& merge) const {
    for (const auto& [key, bytes] : after_) {
      merge.writes.push_back(RecordWrite{key.first, key.second, bytes});
      merge.original.push_back(RecordWrite{key.first, key.second, before_.at(key)});
    }
  }

 private:
  using Key = std::pair<TableKind, int>;
  const Database& db_;
  std::map<Key, std::vector<std::uint8_t>> before_;
  std::map<Key, std::vector<std::uint8_t>> after_;
};

struct MatchOfCard {
  int match = 0;
  const char* side = "";
};

std::string matchText(const Database& db, const MatchRecord& match) {
  auto team = [&](int n) {
    // Tested before the read, so a match with a team number outside the table still gets a line in
    // the preview.
    if (n < 1 || n > db.recordCount(TableKind::Teams)) return std::string("(no team)");
    return shown(db, db.readRecord<TeamRecord>(n).name());
  };
  return formatLongDate(trim(match.datePlayed())) + " " + team(match.homeTeam()) + " v " +
         team(match.awayTeam());
}

// keep's and drop's historical figures added up, each refused when it would outgrow its field.
Result<PlayerRecord> addedHistory(PlayerRecord keep, const PlayerRecord& drop,
                                  std::vector<std::string>& lines) {
  // The sums are made in 64 bits, so they can be compared with the field's limit before being
  // narrowed. set is null for penalty goals, whose setter is called by name in the loop instead.
  struct Figure {
    const char* name;
    std::int64_t a;
    std::int64_t b;
    std::int64_t max;
    void (PlayerRecord::*set)(int);
  };
  constexpr std::int64_t kShort = std::numeric_limits<std::int16_t>::max();
  const Figure figures[] = {
      {"matches", keep.histMatches(), drop.histMatches(), kShort, &PlayerRecord::setHistMatches},
      {"tries", keep.histTries(), drop.histTries(), kShort, &PlayerRecord::setHistTries},
      {"conversions", keep.histConversions(), drop.histConversions(), kShort,
       &PlayerRecord::setHistConversions},
      {"penalty goals", keep.histPenalties(), drop.histPenalties(),
       std::numeric_limits<std::int32_t>::max(), nullptr},
      {"kick attempts", keep.histAttempts(), drop.histAttempts(), kShort,
       &PlayerRecord::setHistAttempts},
      {"field goals", keep.histFieldGoals(), drop.histFieldGoals(), kShort,
       &PlayerRecord::setHistFieldGoals},
  };
  std::string added;
  for (const Figure& f : figures) {
    const std::int64_t sum = f.a + f.b;
    // 20000 + 15000 = 35000 is over the 16-bit limit of 32767 and ends the merge. keep is a copy,
    // so figures already set in it are lost with it and the caller's record is unchanged.
    if (sum > f.max || sum < -f.max)
      return warningMessage("The historical " + std::string(f.name) + " would come to " +
                            std::to_string(sum) + ", more than the field holds (" +
                            std::to_string(f.max) + "): nothing was merged.");
    if (f.set)
      (keep.*f.set)(static_cast<int>(sum));
    else
      keep.setHistPenalties(sum);
    // Only figures the dropped player contributes to are shown, such as "tries 12 + 3 = 15".
    if (f.b != 0)
      added += (added.empty() ? "" : ", ") + std::string(f.name) + " " + std::to_string(f.a) +
               " + " + std::to_string(f.b) + " = " + std::to_string(sum);
  }
  if (!added.empty()) lines.push_back("Historical figures: " + added);
  // Years from 1851 to 2099 count as given, others as not filled in. The merged span runs from the
  // earlier first year to the later last one: 1988 to 1994 and 1990 to 1997 become 1988 to 1997.
  auto year = [](int y) { return y > 1850 && y < 2100; };
  if (year(drop.yearFirstMatch()) &&
      (!year(keep.yearFirstMatch()) || drop.yearFirstMatch() < keep.yearFirstMatch()))
    keep.setYearFirstMatch(drop.yearFirstMatch());
  if (year(drop.yearLastMatch()) &&
      (!year(keep.yearLastMatch()) || drop.yearLastMatch() > keep.yearLastMatch()))
    keep.setYearLastMatch(drop.yearLastMatch());
  return keep;
}

}  // namespace

std::vector<DuplicatePair> findDuplicatePlayers(const Database& db) {
  const TextEncoding encoding = db.header.textEncoding();
  const std::vector<PlayerRecord> players = db.readAll<PlayerRecord>();
  std::vector<PlayerKeys> keys(players.size());
  // Players are compared only within a group that shares a key, never each with each.
  std::unordered_map<std::string, std::vector<int>> groups;
  for (std::size_t i = 0; i < players.size(); ++i) {
    const PlayerRecord& p = players[i];
    // A freed record joins no group, so its empty keys are never compared.
    if (isFreedName(p.reportName())) continue;
    PlayerKeys& k = keys[i];
    k.lastName = spellingKey(p.lastName(), encoding);
    k.fullName = k.lastName + "|" + spellingKey(p.firstName(), encoding);
    k.reportName = spellingKey(p.reportName(), encoding);
    k.born = trim(p.dateOfBirth());
    const int n = static_cast<int>(i);
    // The letters b, n and r keep the three kinds of key apart in one map. Without the tests for
    // blanks, all players lacking a name would land in one large group.
    if (!k.born.empty() && !k.lastName.empty())
      groups["b" + k.lastName + "|" + k.born].push_back(n);
    if (!k.lastName.empty()) groups["n" + k.fullName].push_back(n);
    if (!k.reportName.empty()) groups["r" + k.reportName].push_back(n);
  }
  std::set<std::pair<int, int>> seen;
  std::vector<DuplicatePair> pairs;
  for (const auto& [key, members] : groups)
    for (std::size_t a = 0; a < members.size(); ++a)
      for (std::size_t b = a + 1; b < members.size(); ++b) {
        const int i = std::min(members[a], members[b]);
        const int j = std::max(members[a], members[b]);
        // Two players can share up to three groups. Judging them once is enough, because reasonFor
        // looks at all their keys whichever group brought them together.
        if (!seen.insert({i, j}).second) continue;
        const std::optional<DuplicateReason> reason =
            reasonFor(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(j)]);
        if (!reason) continue;
        pairs.push_back(DuplicatePair{
            i + 1, j + 1, *reason, playerText(db, players[static_cast<std::size_t>(i)]),
            playerText(db, players[static_cast<std::size_t>(j)]), reasonText(*reason)});
      }
  // An unordered_map has no fixed order, so the pairs are sorted by record number to make the list
  // the same each time.
  std::sort(pairs.begin(), pairs.end(), [](const DuplicatePair& a, const DuplicatePair& b) {
    return std::pair(a.first, a.second) < std::pair(b.first, b.second);
  });
  return pairs;
}

// Collects the changes in MergeWrites, in memory only. A refusal at any point therefore returns
// with the database untouched and the half-made plan discarded.
Result<PlayerMerge> planPlayerMerge(const Database& db, int keep, int drop) {
  if (keep == drop) return warningMessage("A player cannot be merged into himself.");
  if (!isLivePlayer(db, keep) || !isLivePlayer(db, drop))
    return warningMessage("Player " + std::to_string(isLivePlayer(db, keep) ? drop : keep) +
                          " is not a player of this database.");
  PlayerMerge merge;
  merge.keep = keep;
  merge.drop = drop;
  MergeWrites writes(db);
  const PlayerRecord keptBefore = db.readRecord<PlayerRecord>(keep);
  const PlayerRecord dropped = db.readRecord<PlayerRecord>(drop);
  const std::string keepName = shown(db, keptBefore.reportName());
  const std::string dropName = shown(db, dropped.reportName());
  merge.stepName = "Merge Player " + dropName + " into " + keepName;
  merge.lines.push_back("Merge " + quoted(dropName) + " (player " + std::to_string(drop) +
                        ") into " + quoted(keepName) + " (player " + std::to_string(keep) + ")");

  // Which match each scorecard belongs to, for the preview's words.
  std::map<std::int32_t, MatchOfCard> cardMatch;
  const std::vector<MatchRecord> matches = db.readAll<MatchRecord>();
  for (std::size_t i = 0; i < matches.size(); ++i) {
    if (matches[i].isFreed()) continue;
    cardMatch[matches[i].scorecard(MatchRecord::kHomeSlot)] = {static_cast<int>(i) + 1, "home"};
    cardMatch[matches[i].scorecard(MatchRecord::kAwaySlot)] = {static_cast<int>(i) + 1, "away"};
  }
  // Keyed by match number, or by the negated scorecard number when no match owns the card: card 12
  // goes under -12. The two kinds cannot collide, and the cards without a match are listed first.
  std::map<int, std::vector<std::string>> perMatch;  // what changes in each match

  const std::vector<ScorecardRecord> cards = db.readAll<ScorecardRecord>();
  for (std::size_t c = 0; c < cards.size(); ++c) {
    const int n = static_cast<int>(c) + 1;
    int keepRow = 0;
    std::vector<int> dropRows;
    for (int j = 1; j < ScorecardRecord::kRows; ++j) {
      const int player = cards[c].row(j).player;
      // The first row of the kept player is the one others are joined to, while every row of the
      // dropped player is collected.
      if (player == keep && keepRow == 0) keepRow = j;
      if (player == drop) dropRows.push_back(j);
    }
    if (dropRows.empty()) continue;
    ScorecardRecord card = writes.get<ScorecardRecord>(n);
    const auto where = cardMatch.find(n);
    std::vector<std::string>& notes = perMatch[where != cardMatch.end() ? where->second.match : -n];
    for (int j : dropRows) {
      ScorecardRow row = card.row(j);
      // With the dropped player in rows 4 and 9 and the kept one absent, row 4 is renumbered and
      // becomes keepRow; row 9 then takes the other branch, is added to row 4 and cleared.
      if (keepRow == 0) {
        row.player = keep;
        card.setRow(j, row);
        keepRow = j;
        notes.push_back("scorecard row " + std::to_string(j) + " moved");
      } else {
        // Both records in one side's scorecard: one player, so one row with both rows' counts.
        ScorecardRow joined = card.row(keepRow);
        joined.tries += row.tries;
        joined.conversions += row.conversions;
        joined.penaltyGoals += row.penaltyGoals;
        joined.dropGoals += row.dropGoals;
        joined.kickAttempts += row.kickAttempts;
        card.setRow(keepRow, joined);
        card.setRow(j, ScorecardRow{});
        notes.push_back("scorecard row " + std::to_string(j) + " joined to row " +
                        std::to_string(keepRow));
      }
      ++merge.rowsMoved;
    }
    writes.put(n, card);
  }

  for (std::size_t i = 0; i < matches.size(); ++i) {
    const MatchRecord& m = matches[i];
    if (m.isFreed()) continue;
    // One flag covers both sides, so captaincies goes up by one per match even if both captain
    // fields named the dropped player.
    const bool captain = m.homeCaptain() == drop || m.awayCaptain() == drop;
    const bool man = m.manOfMatch() == drop;
    if (!captain && !man) continue;
    const int n = static_cast<int>(i) + 1;
    MatchRecord record = writes.get<MatchRecord>(n);
    if (record.homeCaptain() == drop) record.setHomeCaptain(keep);
    if (record.awayCaptain() == drop) record.setAwayCaptain(keep);
    if (record.manOfMatch() == drop) record.setManOfMatch(keep);
    writes.put(n, record);
    if (captain) {
      ++merge.captaincies;
      perMatch[n].push_back("captain");
    }
    if (man) {
      ++merge.menOfMatch;
      perMatch[n].push_back("man of the match");
    }
  }

  int events = 0;
  const std::vector<SpecialEventRecord> specials = db.readAll<SpecialEventRecord>();
  for (std::size_t i = 0; i < specials.size(); ++i) {
    if (trim(specials[i].eventScorecard()).empty()) continue;
    if (static_cast<int>(numericValue(specials[i].eventPlayer())) != drop) continue;
    const std::string text = eventNumber(keep);
    // Tested only once an event names the dropped player, so a kept player with a long number can
    // still be merged when no event is concerned.
    if (text.size() > 5)
      return warningMessage("Player " + std::to_string(keep) +
                            " cannot be named in a special event's five characters: nothing "
                            "was merged.");
    const int n = static_cast<int>(i) + 1;
    // Taken from the list rather than through get: each event is put once at most, so no waiting
    // change can be lost.
    SpecialEventRecord event = specials[i];
    event.setTextAt(5, 5, text);
    writes.put(n, event);
    ++events;
  }

  // A name the dictionary sends to the dropped player now finds the one kept.
  const std::vector<DictionaryRecord> entries = db.readAll<DictionaryRecord>();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].isFree() || entries[i].kindCode() != "Pla") continue;
    // Entries point to a player by report name, not number. Once the dropped record is freed that
    // name would lead nowhere, so the entry gets the kept player's.
    if (trim(entries[i].targetName()) != trim(dropped.reportName())) continue;
    const int n = static_cast<int>(i) + 1;
    DictionaryRecord entry = entries[i];
    entry.setTargetName(trim(keptBefore.reportName()));
    writes.put(n, entry);
  }

  for (const auto& [match, notes] : perMatch) {
    std::string text;
    for (const std::string& note : notes) text += (text.empty() ? "" : ", ") + note;
    if (match > 0)
      merge.lines.push_back("Match " + matchText(db, matches[static_cast<std::size_t>(match) - 1]) +
                            ": " + text);
    else
      merge.lines.push_back("Scorecard " + std::to_string(-match) + " (of no match): " + text);
  }
  auto counted = [](int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  merge.lines.push_back(
      "Moved: " + counted(merge.rowsMoved, "scorecard row", "scorecard rows") + ", " +
      counted(merge.captaincies, "captaincy", "captaincies") + ", " +
      counted(merge.menOfMatch, "man of the match", "men of the match") +
      (events == 0 ? "" : ", " + counted(events, "special event", "special events")));

  // Starts from the kept record as first read; nothing before this point has put a change to it.
  Result<PlayerRecord> kept = addedHistory(keptBefore, dropped, merge.lines);
  if (!kept) return kept.failure();
  // The kept player's own date and picture win; the dropped player's only fill a blank.
  if (trim(kept->dateOfBirth()).empty() && !trim(dropped.dateOfBirth()).empty()) {
    kept->setDateOfBirth(dropped.dateOfBirth());
    merge.lines.push_back("Date of birth " + trim(dropped.dateOfBirth()) + " taken from " +
                          quoted(dropName));
  }
  if (trim(kept->pictureUrl()).empty() && !trim(dropped.pictureUrl()).empty()) {
    kept->setPictureUrl(dropped.pictureUrl());
    merge.lines.push_back("Picture URL taken from " + quoted(dropName));
  }
  writes.put(keep, kept.value());
  PlayerRecord freed = dropped;
  // The record stays in its place with "#" as its report name, so the numbers of the players after
  // it do not shift and references to them still hold.
  freed.setReportName("#");
  writes.put(drop, freed);
  merge.lines.push_back(quoted(dropName) + " (player " + std::to_string(drop) + ") is freed");
  // Has to follow the last put, since it copies what is waiting at this moment into the plan.
  writes.finish(merge);
  return merge;
}

// All the original bytes are compared before the first write, so a plan gone stale is refused
// whole and not half applied.
Result<void> applyPlayerMerge(Database& db, const PlayerMerge& merge) {
  for (const RecordWrite& was : merge.original)
    if (db.source().readRecord(was.table, was.n) != was.bytes)
      return warningMessage(
          "Nothing was merged: the database has changed since the merge was worked out.");
  return reportStoreFailure([&] {
    // Opened before the first write and, being declared before the rollback, destroyed after it.
    // The database is marked modified only once commit has returned.
    const UndoStep step(db, merge.stepName);
    RecordRollback writes(db);
    for (const RecordWrite& w : merge.writes) writes.write(w.table, w.n, w.bytes);
    writes.commit();
    db.markModified();
  });
}

}  // namespace ovalbook
