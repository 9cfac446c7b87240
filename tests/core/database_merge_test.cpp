/*
 * Checks merging one club database into another: planMerge pairs the records of two open
 * databases, and applyMerge writes the result of that pairing into the first. The larger test cuts
 * the example databases in two by year, merges the halves and compares the command line's reports
 * with those of the uncut file, so record numbers may differ as long as the reports do not. The
 * smaller tests build two tiny databases and check single pairings, difference texts, conflicts
 * and refusals. Order matters throughout: a plan belongs to the state of the database it was made
 * from, and a test that changes the database in between expects applyMerge to refuse.
 */
#include "exchange/database_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "store/database_file.h"
#include "store/formatting.h"
#include "store/records.h"
#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::PlayerSpec;
using testing::TempFolder;

const std::string kExamples = std::string(OVALBOOK_SOURCE_DIR) + "/examples/";

// Dates are text in the form dd/mm/yyyy, so the year is the four characters from offset 6:
// "13/03/2021" gives 2021. An empty or non-numeric date would make substr or stoi throw, which is
// why callers skip freed matches first.
int yearOf(const MatchRecord& m) {
  return std::stoi(m.datePlayed().substr(6, 4));
}

// Every report type of a file, as the command line writes it: what two files of the same club
// history must agree on.
std::vector<std::string> reportsOf(const std::string& path) {
  std::vector<std::string> out;
  // Types 0, 23 and 24 report on one chosen record, which a merge may number otherwise.
  for (int type = 1; type <= 22; ++type) {
    // The date and page length are fixed so that runs on different files differ only by what the
    // files hold.
    const testing::CliRun run =
        testing::runCli("report '" + path + "' --type " + std::to_string(type) +
                        " --today 01/06/2024 --history --length 500");
    // Status and error text are kept with the output, so a report that fails for one file and not
    // for the other also counts as a difference.
    out.push_back(std::to_string(run.status) + "\n" + run.out + run.err);
  }
  return out;
}

// Numbers a table's live records in the opposite order, so that a merge has to find each by its
// name rather than its number. The new numbers, by old number (0 for a freed record).
template <typename Record>
std::vector<int> reverseLiveRecords(Database& db, auto nameOf) {
  // The whole table is read before the first write: the loop below overwrites records that are
  // still to be moved, and takes their contents from this copy.
  std::vector<Record> records = db.readAll<Record>();
  std::vector<int> live;
  for (std::size_t i = 0; i < records.size(); ++i)
    if (!isFreedName(nameOf(records[i]))) live.push_back(static_cast<int>(i) + 1);
  // One entry more than there are records, since record numbers start at 1. Entry 0 stays 0, so a
  // reference to no record still maps to none.
  std::vector<int> moved(records.size() + 1, 0);
  for (std::size_t k = 0; k < live.size(); ++k) {
    // Live numbers are paired from both ends. With records 1, 2 and 4 live and 3 freed, 1 goes to
    // 4, 2 stays, 4 goes to 1, and the result is {0, 4, 2, 0, 1}. Freed slots are not written, so
    // they stay where they are.
    const int to = live[live.size() - 1 - k];
    moved[static_cast<std::size_t>(live[k])] = to;
    db.writeRecord(to, records[static_cast<std::size_t>(live[k]) - 1]);
  }
  return moved;
}

// Moves the records first, then rewrites the numbers that matches and their scorecards hold, using
// the two old-to-new tables. Clubs keep their numbers, so the club number carried inside each
// moved team or player still holds.
void renumberPlayersAndTeams(Database& db) {
  const std::vector<int> players =
      reverseLiveRecords<PlayerRecord>(db, [](const PlayerRecord& p) { return p.reportName(); });
  const std::vector<int> teams =
      reverseLiveRecords<TeamRecord>(db, [](const TeamRecord& t) { return t.name(); });
  // Zero or less means no player and becomes 0, which also keeps a negative number from being used
  // as an index. A reference to a freed player becomes 0 too.
  auto player = [&](int n) { return n > 0 ? players[static_cast<std::size_t>(n)] : 0; };
  std::vector<MatchRecord> matches = db.readAll<MatchRecord>();
  for (std::size_t i = 0; i < matches.size(); ++i) {
    MatchRecord& m = matches[i];
    if (m.isFreed()) continue;
    // Teams are looked up without the check that players get: a team number must lie between 0 and
    // the number of teams.
    m.setHomeTeam(teams[static_cast<std::size_t>(m.homeTeam())]);
    m.setAwayTeam(teams[static_cast<std::size_t>(m.awayTeam())]);
    m.setHomeCaptain(player(m.homeCaptain()));
    m.setAwayCaptain(player(m.awayCaptain()));
    m.setManOfMatch(player(m.manOfMatch()));
    db.writeRecord(static_cast<int>(i) + 1, m);
    for (int slot : {MatchRecord::kHomeSlot, MatchRecord::kAwaySlot}) {
      // Scorecard 0 means the match has no card on that side.
      if (m.scorecard(slot) == 0) continue;
      ScorecardRecord card = db.readRecord<ScorecardRecord>(m.scorecard(slot));
      // Player rows are counted from 1, here and in demoHalf; row 0 is left as it was.
      for (int j = 1; j < ScorecardRecord::kRows; ++j) {
        ScorecardRow row = card.row(j);
        row.player = player(row.player);
        card.setRow(j, row);
      }
      db.writeRecord(m.scorecard(slot), card);
    }
  }
}

// Half of the demo: the matches of the seasons before `split` (early) or from it on (late), each
// in a file of its own. The late half keeps only the players its matches name; renumbered, its
// players and teams are numbered otherwise, so that they are found by name alone.
std::string demoHalf(const TempFolder& folder, const std::string& demo, int split, bool early,
                     bool renumbered = false) {
  // Each variant gets its own name, and from it its own working folder and output file, so the
  // three halves of one demo can stand in the same folder.
  const std::string name =
      std::string(early ? "early" : "late") + (renumbered ? "-renumbered" : "");
  Database db(folder.path() / ("work-" + name));
  // EXPECT rather than ASSERT, because an ASSERT can only be used in a function that returns void.
  EXPECT_TRUE(isDone(openDatabaseFile(db, demo)));
  std::set<int> named;
  std::vector<MatchRecord> matches = db.readAll<MatchRecord>();
  for (std::size_t i = 0; i < matches.size(); ++i) {
    const MatchRecord& m = matches[i];
    if (m.isFreed()) continue;
    // True for a match on the wrong side of the split. With split 2010, the early half keeps 2009
    // (true != true is false) and drops 2010 (false != true); the late half does the opposite.
    if ((yearOf(m) < split) != early) {
      // The match is freed in place rather than removed, so the matches after it keep their
      // numbers.
      db.writeRecord(static_cast<int>(i) + 1, MatchRecord::freedRecord());
      continue;
    }
    // A 0 for an unnamed captain or man of the match may get into the set; it does no harm, as
    // player numbers start at 1.
    named.insert({m.homeCaptain(), m.awayCaptain(), m.manOfMatch()});
    for (int slot : {MatchRecord::kHomeSlot, MatchRecord::kAwaySlot})
      if (m.scorecard(slot) > 0)
        for (int j = 1; j < ScorecardRecord::kRows; ++j)
          named.insert(db.readRecord<ScorecardRecord>(m.scorecard(slot)).row(j).player);
  }
  // The early half keeps its full list of players, named in its matches or not.
  if (!early) {
    std::vector<PlayerRecord> players = db.readAll<PlayerRecord>();
    for (std::size_t i = 0; i < players.size(); ++i)
      if (!named.contains(static_cast<int>(i) + 1)) {
        // A report name of "#" marks a player record as freed.
        players[i].setReportName("#");
        db.writeRecord(static_cast<int>(i) + 1, players[i]);
      }
    // Has to come after the unnamed players are freed: the set holds the old numbers, and would
    // pick out the wrong players once they have moved.
    if (renumbered) renumberPlayersAndTeams(db);
  }
  const std::string path = folder.file(name + ".obd");
  EXPECT_TRUE(isDone(writeDatabaseFile(db, path)));
  return path;
}

// Gives the middle year of the live matches in date order. For 2018, 2019, 2019, 2020 it takes
// index 2, so the split is 2019: one match falls in the early half and three in the late one. The
// late half always has a match, as the split year belongs to it. The file must hold at least one
// live match, or the index is out of range.
int splitYear(const std::string& demo) {
  Database db;
  EXPECT_TRUE(isDone(openDatabaseFileReadOnly(db, demo)));
  std::vector<int> years;
  for (const MatchRecord& m : db.readAll<MatchRecord>())
    if (!m.isFreed()) years.push_back(yearOf(m));
  std::sort(years.begin(), years.end());
  return years[years.size() / 2];
}

// Merges in three ways for each demo: a renumbered late half into the early one, the early half
// into the late one, and the whole demo into a database without records. All three have to print
// the same reports as the demo itself.
TEST(DatabaseMerge, TwoHalvesOfTheDemoGiveBackItsReports) {
  for (const char* name : {"demo.obd", "demo-league.obd"}) {
    const std::string demo = kExamples + name;
    const std::vector<std::string> expected = reportsOf(demo);
    TempFolder folder;
    const int split = splitYear(demo);
    const std::string early = demoHalf(folder, demo, split, true);
    const std::string late = demoHalf(folder, demo, split, false);
    const std::string lateRenumbered = demoHalf(folder, demo, split, false, true);
    const std::string empty = folder.file("empty.obd");
    {
      Database db(folder.path() / "work-empty");
      // The settings are the demo's: only the records start empty.
      Database source;
      ASSERT_TRUE(isDone(openDatabaseFileReadOnly(source, demo)));
      db.header = source.header;
      for (const TableInfo& table : kTables) db.setRecordCount(table.kind, 0);
      ASSERT_TRUE(isDone(writeDatabaseFile(db, empty)));
    }
    // Only the first case uses the renumbered half, so there players and teams cannot be paired by
    // having equal numbers.
    const struct {
      std::string into, from;
    } cases[] = {{early, lateRenumbered}, {late, early}, {empty, demo}};
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(name) + ": " + c.from + " into " + c.into);
      // The working folder is the same for each case, so this database must be gone before the
      // next pass opens its own; it is, as it lives inside the loop.
      Database into(folder.path() / "work-into");
      ASSERT_TRUE(isDone(openDatabaseFile(into, c.into)));
      Database from;
      ASSERT_TRUE(isDone(openDatabaseFileReadOnly(from, c.from)));
      const MergePlan plan = planMerge(into, from);
      // The message is evaluated only if the assertion fails, so front() is not called on the
      // empty list of a plan without conflicts.
      ASSERT_TRUE(plan.canApply()) << plan.conflicts.front();
      // Each year lies on one side of the split, so no match is in both files.
      EXPECT_EQ(plan.count(TableKind::Matches, MergeOutcome::Matched), 0);
      // demoHalf frees matches and players but no clubs or teams, so both halves hold all of those
      // and none may be new. The empty database has none to pair with.
      if (c.into != empty) {
        EXPECT_EQ(plan.count(TableKind::Clubs, MergeOutcome::New), 0);
        EXPECT_EQ(plan.count(TableKind::Teams, MergeOutcome::New), 0);
      }
      ASSERT_TRUE(applyMerge(into, plan, "other.obd").ok());
      EXPECT_TRUE(into.databaseModified);
      const std::string merged = folder.file("merged.obd");
      ASSERT_TRUE(isDone(writeDatabaseFile(into, merged)));
      EXPECT_EQ(reportsOf(merged), expected);

      // One Undo puts the half back as it was, byte for byte once saved.
      ASSERT_EQ(into.undoHistory()->undoName(), "Merge other.obd");
      ASSERT_TRUE(into.undoHistory()->undo().ok());
      const std::string undone = folder.file("undone.obd");
      ASSERT_TRUE(isDone(writeDatabaseFile(into, undone)));
      EXPECT_EQ(testing::readFileBytes(undone), testing::readFileBytes(c.into));

      // The same file merged again adds nothing: every record is found.
      ASSERT_TRUE(into.undoHistory()->redo().ok());
      Database again;
      ASSERT_TRUE(isDone(openDatabaseFileReadOnly(again, c.from)));
      const MergePlan twice = planMerge(into, again);
      for (TableKind table :
           {TableKind::Clubs, TableKind::Teams, TableKind::Players, TableKind::Matches})
        EXPECT_EQ(twice.count(table, MergeOutcome::New), 0);
    }
  }
}

// Two small files of one club: the same match in both, one match only in the other file.
struct TwoFiles {
  DatabaseBuilder into;
  DatabaseBuilder from;
  TwoFiles(TextEncoding intoEncoding = TextEncoding::Windows1252,
           TextEncoding fromEncoding = TextEncoding::Windows1252)
      : into(false, intoEncoding), from(false, fromEncoding) {}
};

// Record numbers follow the order of the calls, starting at 1, and several specs below use them as
// plain figures. Here Riverside is club 1 and Eastwood club 2; in the other file Eastwood is 1,
// Riverside 2 and Northbridge 3. Moving or adding a call shifts the numbers that the specs and
// expectations rely on.
TEST(DatabaseMerge, MatchesByNameAndListsDifferences) {
  TwoFiles f;
  const int riverside = f.into.club("Riverside");
  f.into.club("Eastwood");
  f.into.team("Riverside A", riverside);
  f.into.team("Eastwood A", 2);
  const int firsts = f.into.team("Firsts", riverside);
  f.into.grade("Premier");
  const int smith = f.into.player(PlayerSpec{.reportName = "J Smith",
                                             .lastName = "Smith",
                                             .firstName = "John",
                                             .dateOfBirth = "01/02/1990"});
  const int young = f.into.player(
      PlayerSpec{.reportName = "D Young", .lastName = "Young", .dateOfBirth = "10/09/1999"});
  // The ü is a single Windows-1252 byte. The escape ends there because the next letter, l, is not
  // a hexadecimal digit; a letter from a to f would be read as part of it.
  const int muller =
      f.into.player(PlayerSpec{.reportName = "H M\xfcller", .lastName = "M\xfcller"});
  f.into.match({.homeTeam = 1,
                .awayTeam = 2,
                .date = "13/03/2021",
                .grade = 1,
                .home = {{smith, 2, 0, 0, 0, 0}},
                .homePoints = 12,
                .awayPoints = 10,
                .homeCaptain = smith,
                .referee = "Ref One"});

  // The other file numbers everything otherwise and spells names with other blanks and case.
  const int east = f.from.club("  EASTWOOD ");
  const int river = f.from.club("riverside");
  const int north = f.from.club("Northbridge");
  f.from.team("eastwood a", east);
  f.from.team("RIVERSIDE A ", river);
  f.from.team("Northbridge A", north);
  // Two clubs' teams of one name: each is found with its own club.
  const int riverFirsts = f.from.team("Firsts", river);
  const int northFirsts = f.from.team("firsts", north);
  f.from.grade("premier");
  // The report name decides the pairing: "Muller H" is new although the last name fits, and "j
  // smith" is found despite its case. An equal date of birth makes the pairing Matched. With
  // different dates, as for D Young, or none, as for H Muller, it is MatchedByName; H Muller also
  // shows that ü and u are taken as alike.
  const struct {
    PlayerSpec details;
    MergeOutcome outcome;
    int into;  // 0: a new record
  } players[] = {
      {{.reportName = "Muller H", .lastName = "Muller"}, MergeOutcome::New, 0},
      {{.reportName = "j smith", .lastName = "Smith", .dateOfBirth = "01/02/1990"},
       MergeOutcome::Matched,
       smith},
      {{.reportName = "D Young", .lastName = "Young", .dateOfBirth = "09/03/1996"},
       MergeOutcome::MatchedByName,
       young},
      {{.reportName = "H Muller", .lastName = "Muller"}, MergeOutcome::MatchedByName, muller},
      {{.reportName = "K Brown", .lastName = "Brown", .club = 3}, MergeOutcome::New, 0},
  };
  std::vector<int> numbers;
  // Added in table order, so numbers[i] belongs to players[i]: J Smith is player 2 in the other
  // file and K Brown is player 5.
  for (const auto& p : players) numbers.push_back(f.from.player(p.details));
  const int fromSmith = numbers[1];
  const int brown = numbers[4];
  // Becomes player 6, the number the expected warning names. The new match's away card refers to
  // it in row 2.
  const int gone = f.from.player(PlayerSpec{.reportName = "#", .lastName = "Gone"});
  // The same match as the one above, since team 2 here is Riverside A and team 1 Eastwood A. Only
  // the home points, the referee and one figure on the home card differ.
  f.from.match({.homeTeam = 2,
                .awayTeam = 1,
                .date = "13/03/2021",
                .grade = 1,
                .home = {{fromSmith, 3, 0, 0, 0, 0}},
                .homePoints = 14,
                .awayPoints = 10,
                .homeCaptain = fromSmith,
                .referee = "Ref Two"});
  f.from.match({.homeTeam = 3,
                .awayTeam = 2,
                .date = "20/03/2021",
                .home = {{brown, 1, 0, 0, 0, 0}},
                .away = {{fromSmith, 0, 1, 0, 0, 0}, {gone, 1, 0, 0, 0, 0}},
                .homePoints = 4,
                .awayPoints = 2,
                .manOfMatch = brown});
  // A hat trick on the new match's home card (the other file's scorecard 2) comes with it; of
  // the name dictionary, only the alias this database lacks.
  SpecialEventRecord hatTrick;
  // The text fills its 21 characters exactly: 5 for scorecard 2, 5 for player 5 (K Brown) and 11
  // for the event. Both numbers have to be translated by the merge.
  hatTrick.setTextAt(0, 21, std::string(" 2   ") + " 5   " + "Hat Trick  ");
  f.from.db().setRecordCount(TableKind::SpecialEvents, 1);
  f.from.db().writeRecord(1, hatTrick);
  f.into.dictionaryEntry("Tea", "Rivers", "Riverside A");
  // Differs from the entry in the first database only by case, so it counts as already there, and
  // only "Kev Brown" is added.
  f.from.dictionaryEntry("Tea", "rivers", "Riverside A");
  f.from.dictionaryEntry("Pla", "Kev Brown", "K Brown");

  const MergePlan plan = planMerge(f.into.db(), f.from.db());
  ASSERT_TRUE(plan.canApply());
  // Finds the plan's item for one record of the other file. If there is none, an empty item is
  // returned, so that the end of the list is not dereferenced.
  auto itemOf = [&](TableKind table, int from) {
    auto it = std::find_if(plan.items.begin(), plan.items.end(), [&](const MergeItem& item) {
      return item.table == table && item.from == from;
    });
    return it == plan.items.end() ? MergeItem{} : *it;
  };
  EXPECT_EQ(itemOf(TableKind::Clubs, east).into, 2);
  EXPECT_EQ(itemOf(TableKind::Clubs, river).into, riverside);
  EXPECT_EQ(itemOf(TableKind::Clubs, north).outcome, MergeOutcome::New);
  EXPECT_EQ(itemOf(TableKind::Grades, 1).outcome, MergeOutcome::Matched);
  EXPECT_EQ(itemOf(TableKind::Teams, riverFirsts).into, firsts);
  EXPECT_EQ(itemOf(TableKind::Teams, northFirsts).outcome, MergeOutcome::New);
  for (std::size_t i = 0; i < std::size(players); ++i) {
    SCOPED_TRACE(players[i].details.reportName);
    const MergeItem item = itemOf(TableKind::Players, numbers[i]);
    EXPECT_EQ(item.outcome, players[i].outcome);
    // For a new player the table gives no number, so only the outcome is checked.
    if (players[i].into != 0) {
      EXPECT_EQ(item.into, players[i].into);
    }
  }

  const MergeItem same = itemOf(TableKind::Matches, 1);
  EXPECT_EQ(same.outcome, MergeOutcome::Matched);
  EXPECT_EQ(same.into, 1);
  // Captains and teams are not listed, although their numbers differ (J Smith is 1 here and 2
  // there): the comparison is by the record meant, not by its number.
  EXPECT_EQ(same.differences,
            (std::vector<std::string>{"points 12-10 here, 14-10 in the other file",
                                      "referee 'Ref One' here, 'Ref Two' in the other file",
                                      "another home scorecard"}));
  EXPECT_EQ(itemOf(TableKind::Matches, 2).outcome, MergeOutcome::New);
  EXPECT_EQ(plan.warnings,
            std::vector<std::string>{
                "Row 2 of a scorecard of the match 20-Mar-2021 Northbridge A v RIVERSIDE A names "
                "player 6, who is freed or missing in the other file; it is left empty."});

  // Nothing is written before the merge is applied.
  EXPECT_EQ(f.into.db().recordCount(TableKind::Matches), 1);
  // Planning must not mark the database as modified either.
  EXPECT_FALSE(f.into.db().databaseModified);
  ASSERT_TRUE(applyMerge(f.into.db(), plan, "club.obd").ok());

  const Database& db = f.into.db();
  EXPECT_EQ(db.recordCount(TableKind::Matches), 2);
  EXPECT_EQ(db.recordCount(TableKind::Clubs), 3);
  const MatchRecord added = db.readRecord<MatchRecord>(2);
  // The number K Brown gets is taken from the plan rather than written out, and the checks below
  // compare the stored references with it.
  const int newBrown = itemOf(TableKind::Players, brown).into;
  EXPECT_EQ(trimRight(db.readRecord<TeamRecord>(added.homeTeam()).name()), "Northbridge A");
  EXPECT_EQ(db.readRecord<TeamRecord>(added.homeTeam()).club(), 3);
  // Riverside A is team 2 in the other file and team 1 here, so an untranslated number would show
  // up as Eastwood A.
  EXPECT_EQ(added.awayTeam(), 1);
  EXPECT_EQ(added.manOfMatch(), newBrown);
  EXPECT_EQ(db.readRecord<PlayerRecord>(newBrown).club(), 3);
  EXPECT_EQ(db.readRecord<ScorecardRecord>(added.scorecard(MatchRecord::kHomeSlot)).row(1),
            (ScorecardRow{newBrown, 1, 0, 0, 0, 0}));
  EXPECT_EQ(db.readRecord<ScorecardRecord>(added.scorecard(MatchRecord::kAwaySlot)).row(1),
            (ScorecardRow{smith, 0, 1, 0, 0, 0}));
  // The match in both files is kept once, as this database had it.
  EXPECT_EQ(db.readRecord<MatchRecord>(1).homePoints(), 12);
  EXPECT_EQ(db.readRecord<ScorecardRecord>(added.scorecard(MatchRecord::kAwaySlot)).row(2),
            ScorecardRow{});
  ASSERT_EQ(db.recordCount(TableKind::SpecialEvents), 1);
  const SpecialEventRecord event = db.readRecord<SpecialEventRecord>(1);
  // The numbers are rewritten in the same five-character form they had: a blank, the digit and
  // three blanks.
  EXPECT_EQ(event.eventScorecard(),
            " " + std::to_string(added.scorecard(MatchRecord::kHomeSlot)) + "   ");
  EXPECT_EQ(event.eventPlayer(), " " + std::to_string(newBrown) + "   ");
  ASSERT_EQ(db.recordCount(TableKind::Dictionary), 2);
  EXPECT_EQ(trimRight(db.readRecord<DictionaryRecord>(2).aliasName()), "Kev Brown");
}

TEST(DatabaseMerge, TextThisDatabaseCannotHoldStopsTheMerge) {
  const struct {
    TextEncoding into, from;
    std::string lastName;
    std::string expected;
  } cases[] = {
      {TextEncoding::Windows1252, TextEncoding::Utf8, "Ng\u0101ta",
       "The last name of the player 'T Ngata' \"Ng\u0101ta\" has \"\u0101\""},
      // 25 letters fill the field in Windows-1252; the é takes two bytes in UTF-8.
      {TextEncoding::Utf8, TextEncoding::Windows1252, "Abcdefghijklmnopqrstuvwx\xe9",
       "The last name of the player 'T Ngata' 'Abcdefghijklmnopqrstuvwx\u00e9' takes 26 bytes in "
       "this database, and its field holds 25."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    TwoFiles f(c.into, c.from);
    f.into.club("Riverside");
    f.from.club("Riverside");
    // The report name is plain ASCII, so the last name is the only text that can cause a conflict.
    f.from.player(PlayerSpec{.reportName = "T Ngata", .lastName = c.lastName});
    const MergePlan plan = planMerge(f.into.db(), f.from.db());
    ASSERT_EQ(plan.conflicts.size(), 1u);
    // Only the start of the message is compared, so the wording after the expected part may vary.
    EXPECT_EQ(plan.conflicts[0].substr(0, c.expected.size()), c.expected);
    const Result<void> applied = applyMerge(f.into.db(), plan, "other.obd");
    ASSERT_FALSE(applied.ok());
    // A plan with a conflict is refused as a whole: neither the player nor the modified flag may
    // show a trace of it.
    EXPECT_EQ(f.into.db().recordCount(TableKind::Players), 0);
    EXPECT_FALSE(f.into.db().databaseModified);
  }
  // Text both encodings hold is moved into the other one.
  TwoFiles f(TextEncoding::Utf8, TextEncoding::Windows1252);
  f.from.club("M\xfcnster");
  const MergePlan plan = planMerge(f.into.db(), f.from.db());
  ASSERT_TRUE(applyMerge(f.into.db(), plan, "other.obd").ok());
  // The single byte of the ü in Windows-1252 has become its two-byte UTF-8 form.
  EXPECT_EQ(trimRight(f.into.db().readRecord<ClubRecord>(1).name()), "M\u00fcnster");
}

TEST(DatabaseMerge, ATablePastWhatTheFileHoldsIsAConflict) {
  TwoFiles f;
  f.into.club("Riverside");
  // A full table of clubs: the slots past the file read as empty names.
  f.into.db().setRecordCount(TableKind::Clubs, HeaderRecord::maxCount(TableKind::Clubs));
  f.from.club("Northbridge");
  // The table is at its limit of 32767, so the one new club would make 32768.
  const MergePlan plan = planMerge(f.into.db(), f.from.db());
  EXPECT_EQ(plan.conflicts,
            std::vector<std::string>{
                "The merged database would hold 32768 clubs; a database holds at most 32767."});
  EXPECT_FALSE(applyMerge(f.into.db(), plan, "other.obd").ok());
}

TEST(DatabaseMerge, APlanMadeBeforeTheDatabaseChangedIsNotWritten) {
  TwoFiles f;
  f.from.club("Northbridge");
  const MergePlan plan = planMerge(f.into.db(), f.from.db());
  // Riverside takes club record 1 after the plan was made against a table without clubs. Reading
  // record 1 at the end shows that the outdated plan did not write Northbridge over it.
  f.into.club("Riverside");
  const Result<void> applied = applyMerge(f.into.db(), plan, "other.obd");
  ASSERT_FALSE(applied.ok());
  EXPECT_EQ(applied.failure().text,
            "Nothing was merged: the database has changed since the merge was worked out.");
  EXPECT_EQ(trimRight(f.into.db().readRecord<ClubRecord>(1).name()), "Riverside");
}

}  // namespace
}  // namespace ovalbook
