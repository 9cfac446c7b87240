/*
 * Checks the import of CSV text into a database, from the reading of bytes to the records written,
 * their undo and the reports made from them. Most import tests take the same path: Fixture fills a
 * small database, previewImport turns CSV text into rows, errors and records, and applyImport
 * writes that preview. Reader and name lookup tests run without a database, comparing two
 * implementations with each other and with fixed answers. The last part imports generated club
 * files through the library and through the command line, and expects the same report text as from
 * a database filled by the builder. Tests build their own databases; the club tests share one
 * folder of generated files.
 */
#include "exchange/csv_import.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "exchange/csv_name_index.h"
#include "exchange/csv_reader.h"
#include "exchange/name_lookup.h"
#include "reference/lookups.h"
#include "store/database_file.h"
#include "store/formatting.h"
#include "store/undo_history.h"
#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::runCli;
using testing::TempFolder;

// Fixed so that date checks don't depend on the day the tests run: a birth date of 02/01/2025 is
// one day too late.
constexpr CalendarDate kToday{1, 1, 2025};

// With create left false, a name that isn't in the database is a row error; with true it is added
// when the import is applied.
ImportOptions options(bool create = false) {
  ImportOptions o;
  o.createMissing = create;
  o.today = kToday;
  return o;
}

// A Windows-1252 or UTF-8 database with one club, two of its teams, a grade and a player.
struct Fixture {
  // The order of the additions fixes the record numbers: Eastwood becomes club 1 and Riverside
  // club 2, and a test below gives a player club 2 by number.
  explicit Fixture(TextEncoding encoding = TextEncoding::Utf8) : b(false, encoding) {
    club = b.club("Eastwood");
    eastwood = b.team("Eastwood", club);
    riverside = b.team("Riverside", b.club("Riverside"));
    b.grade("First Grade");
    smith = b.player(testing::PlayerSpec{
        .reportName = "J Smith", .lastName = "Smith", .firstName = "John", .club = club});
    // Filling the database must not count as a change, because a test below reads this flag to
    // show that a preview alone leaves it false.
    b.db().databaseModified = false;
  }
  Result<ImportPreview> preview(ImportKind kind, const std::string& csv, bool create = false) {
    return previewImport(b.db(), kind, csv, options(create));
  }
  // Flattens both kinds of bad outcome into one list, so a table of cases can hold either. A file
  // that can't be read as a whole gives one entry starting with "failure: "; otherwise there is
  // one entry for each row error, and an empty list means a clean preview.
  std::vector<std::string> errors(ImportKind kind, const std::string& csv) {
    const Result<ImportPreview> p = preview(kind, csv);
    if (!p.ok()) return {"failure: " + p.failure().text};
    std::vector<std::string> all;
    for (const RowError& error : p->errors) all.push_back(error.text);
    return all;
  }
  // Records are numbered from 1, so the count is also the number of the newest one. After an
  // import of one new row this is the player just added, not Smith.
  PlayerRecord lastPlayer() {
    return b.db().readRecord<PlayerRecord>(b.db().recordCount(TableKind::Players));
  }
  DatabaseBuilder b;
  int club = 0, eastwood = 0, riverside = 0, smith = 0;
};

// These are std::string rather than char pointers so that the cases can append their rows with +.
const std::string kPlayerHeader = "Surname,First Name,Club\n";
const std::string kMatchHeader = "Date,Home Team,Away Team,Home Points,Away Points\n";

TEST(CsvImport, EachBadFileGivesItsFailureOrItsRowErrors) {
  struct Case {
    const char* name;
    ImportKind kind;
    std::string csv;
    std::vector<std::string> errors;
  };
  // Row numbers count the header as row 1, so the first row of data is row 2. Limits are tried
  // close to the edge where that tells something: a rating of 6 against 5, a name of 26 bytes
  // against 25. Bonus points are kept in hundredths, so the lower bound of -327.68 is -32768, the
  // least a signed 16-bit field holds, while the upper bound of 300 is tighter than the field.
  const Case cases[] = {
      {"empty file",
       ImportKind::Players,
       "",
       {"failure: The file is empty: it has no header row naming its columns."}},
      {"header only",
       ImportKind::Players,
       kPlayerHeader,
       {"failure: The file has a header row but no rows below it: there is nothing to import."}},
      {"quote never closed",
       ImportKind::Players,
       kPlayerHeader + "\"Smith,John,Eastwood\n",
       {"failure: Line 2: a quoted cell is never closed (a \" is missing)."}},
      {"no column for a field that is needed",
       ImportKind::Players,
       "Surname,First Name\nA,B\n",
       {"failure: The file has no column for the club: say which column holds it (club)."}},
      {"too few cells",
       ImportKind::Players,
       kPlayerHeader + "Brown,Tom,Eastwood\nGreen,Eastwood\n",
       {"row 3: 2 cells where the header names 3 columns"}},
      {"wrong date",
       ImportKind::Matches,
       kMatchHeader + "31/02/2021,Eastwood,Riverside,10,12\n",
       {"row 2: date 31/02/2021 is not a day"}},
      {"unknown team",
       ImportKind::Matches,
       kMatchHeader + "06/03/2021,Riverside,Eastwod,10,12\n",
       {"row 2: no team named 'Eastwod' \xE2\x80\x94 did you mean 'Eastwood'?"}},
      {"number too big for 16 bits",
       ImportKind::Matches,
       kMatchHeader + "06/03/2021,Eastwood,Riverside,40000,12\n",
       {"row 2: home points 40000 is too big: the most it can be is 32767"}},
      {"not a number",
       ImportKind::Matches,
       kMatchHeader + "06/03/2021,Eastwood,Riverside,ten,12\n",
       {"row 2: home points 'ten' is not a whole number"}},
      {"one digit above the most",
       ImportKind::Players,
       "Surname,Club,Rating\nBrown,Eastwood,6\n",
       {"row 2: rating 6 is too big: the most it can be is 5"}},
      {"name too wide",
       ImportKind::Players,
       kPlayerHeader + "Wolfeschlegelsteinhausenbe,Hubert,Eastwood\n",
       {"row 2: Last name 'Wolfeschlegelsteinhausenbe' is 26 bytes long, and the field holds 25"}},
      {"unknown position",
       ImportKind::Players,
       "Surname,Club,Position\nBrown,Eastwood,Wing\n",
       {"row 2: no position named 'Wing'; the positions are Loosehead Prop, Hooker, Tighthead "
        "Prop, Lock, Flanker, Number 8, Scrum Half, Fly Half, Centre, Winger, Fullback"}},
      {"born after today",
       ImportKind::Players,
       "Surname,Club,DOB\nBrown,Eastwood,02/01/2025\n",
       {"row 2: date of birth 02/01/2025 is after today"}},
      {"bonus points beyond the match window's",
       ImportKind::Matches,
       "Date,Home Team,Away Team,Home Bonus\n06/03/2021,Eastwood,Riverside,300\n",
       {"row 2: home bonus points 300 does not fit: it must be below 300 and not below -327.68"}},
      {"a captain who is no player",
       ImportKind::Matches,
       "Date,Home Team,Away Team,Home Captain\n06/03/2021,Eastwood,Riverside,J Smyth\n",
       {"row 2: no player named 'J Smyth' for the home captain \xE2\x80\x94 did you mean 'J "
        "Smith'?"}},
      {"a report name twice",
       ImportKind::Players,
       kPlayerHeader + "Brown,Tom,Eastwood\nBrown,Tim,Eastwood\n",
       {"row 3: the report name 'T Brown' is on row 2 as well"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new database for each case keeps the cases independent of one another.
    Fixture f;
    // Compares whole lists, so a surplus error or a changed order fails as well as a wrong text.
    EXPECT_EQ(f.errors(c.kind, c.csv), c.errors);
  }
}

// What the file's bytes are read as, and what a database of either encoding keeps of a name.
TEST(CsvImport, TextIsReadByItsEncodingAndStoredByTheDatabases) {
  // The database's encoding is part of the case because the same bytes can be stored in one and
  // refused by the other.
  struct Case {
    const char* name;
    std::string csv;
    TextEncoding database;
    std::string storedLastName;  // "" when the row is in error
    std::vector<std::string> errors;
  };
  // A hex escape runs on for as long as hex digits follow, so these literals work because the
  // letter after \x81 is t or n. A name with a to f or a digit there would need the literal split
  // in two.
  const std::string macrons = "Surname,First Name,Club\nNg\xC4\x81ta,T\xC4\x81ne,Eastwood\n";
  // The byte \xFC followed by l is not valid UTF-8, so such a file is read as Windows-1252. The
  // macron \xC4\x81 has no place in Windows-1252, and its row gives three errors although the file
  // has just two names: the report name "T Ng\xC4\x81ta" is made from them and fails too.
  const Case cases[] = {
      {"Windows-1252 file with accents into UTF-8",
       "Surname,Club\nM\xFCller,Eastwood\n",
       TextEncoding::Utf8,
       "M\xC3\xBCller",
       {}},
      {"Windows-1252 file with accents into Windows-1252",
       "Surname,Club\nM\xFCller,Eastwood\n",
       TextEncoding::Windows1252,
       "M\xFCller",
       {}},
      {"UTF-8 file with macrons into UTF-8", macrons, TextEncoding::Utf8, "Ng\xC4\x81ta", {}},
      {"UTF-8 file with macrons into Windows-1252",
       macrons,
       TextEncoding::Windows1252,
       "",
       {"row 2: The report name \"T Ng\xC4\x81ta\" has \"\xC4\x81\", which this database cannot "
        "store: "
        "it keeps its names in Windows-1252. Convert it to UTF-8 (Settings) to keep every letter.",
        "row 2: The last name \"Ng\xC4\x81ta\" has \"\xC4\x81\", which this database cannot store: "
        "it "
        "keeps its names in Windows-1252. Convert it to UTF-8 (Settings) to keep every letter.",
        "row 2: The first name \"T\xC4\x81ne\" has \"\xC4\x81\", which this database cannot store: "
        "it "
        "keeps its names in Windows-1252. Convert it to UTF-8 (Settings) to keep every letter."}},
      {"byte-order mark",
       "\xEF\xBB\xBFSurname,Club\nBrown,Eastwood\n",
       TextEncoding::Utf8,
       "Brown",
       {}},
      {"semicolons",
       "Surname;First Name;Club\nBrown;Tom;Eastwood\n",
       TextEncoding::Utf8,
       "Brown",
       {}},
      {"quotes with a separator, a quote and a line break in them",
       "Surname,Club,First Name\n\"O'Brien, \"\"Jr\"\"\",Eastwood,\"Sean\nPatrick\"\n",
       TextEncoding::Utf8,
       "O'Brien, \"Jr\"",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(c.database);
    const Result<ImportPreview> p = f.preview(ImportKind::Players, c.csv);
    ASSERT_TRUE(p.ok()) << p.failure().text;
    // One row is expected even where a quoted cell contains a line break, as in the last case.
    ASSERT_EQ(p->rows.size(), 1u);
    EXPECT_EQ(p->errorsOf(0), c.errors);
    // The row in error ends here, since applyImport refuses a preview that has errors unless it is
    // told to skip them.
    if (c.storedLastName.empty()) continue;
    ASSERT_TRUE(applyImport(f.b.db(), p.value()).ok());
    // Blanks at the end of the stored field are left out of the comparison.
    EXPECT_EQ(trimRight(f.lastPlayer().lastName()), c.storedLastName);
  }
}

// The header is row 1, the quoted comment spans two lines but is row 2, and the blank line still
// counts as row 3. The bad date is thus on row 4, though it is the fifth line of the text.
TEST(CsvImport, ALineBreakInsideQuotesKeepsTheRowNumbersASpreadsheetShows) {
  Fixture f;
  const std::string csv =
      "Date,Home Team,Away Team,Comment\n"
      "06/03/2021,Eastwood,Riverside,\"Rain,\nthen hail\"\n"
      "\n"
      "30/02/2021,Eastwood,Riverside,\n";
  EXPECT_EQ(f.errors(ImportKind::Matches, csv),
            std::vector<std::string>{"row 4: date 30/02/2021 is not a day"});
}

TEST(CsvImport, ColumnsAreFoundBySynonymsOrMappedByHand) {
  Fixture f;
  ImportOptions o = options();
  // A mapping names a column of the file, case aside, and the field it fills; an empty field
  // leaves the column out. The columns not mapped here, such as "born", are found by their
  // synonyms.
  o.mappings = {{"Family", "last_name"}, {"Notes", ""}};
  const Result<ImportPreview> p = previewImport(
      f.b.db(), ImportKind::Players,
      "FAMILY,Given Name,born,club name,Notes\nBrown,Tom,3-Mar-1999,eastwood ,x\n", o);
  ASSERT_TRUE(p.ok()) << p.failure().text;
  const std::vector<std::string> fields = {"last_name", "first_name", "date_of_birth", "club", ""};
  // The preview lists the columns in the order of the file, and one that is left out keeps its
  // place with an empty field.
  for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(p->columns[i].field, fields[i]);
  ASSERT_TRUE(applyImport(f.b.db(), p.value()).ok());
  const PlayerRecord tom = f.lastPlayer();
  // The file has no report name column, so the name is made from the first letter of the first
  // name and the last name: Tom Brown gives "T Brown".
  EXPECT_EQ(trimRight(tom.reportName()), "T Brown");
  EXPECT_EQ(tom.dateOfBirth(), "03/03/1999");
  EXPECT_EQ(tom.club(), f.club);  // case and blanks around the name aside

  // A mapping that can't be followed fails the whole file instead of giving row errors, whether
  // its column or its field is the unknown part.
  o.mappings = {{"Nickname", "last_name"}};
  EXPECT_EQ(previewImport(f.b.db(), ImportKind::Players, "Surname,Club\nA,B\n", o).failure().text,
            "The file has no column named \"Nickname\".");
  o.mappings = {{"Surname", "lastname_typo"}};
  EXPECT_EQ(previewImport(f.b.db(), ImportKind::Players, "Surname,Club\nA,B\n", o).failure().text,
            "\"lastname_typo\" is no field of players; the fields are last_name, first_name, "
            "report_name, date_of_birth, club, position, rating, active, hist_matches, hist_tries, "
            "hist_conversions, hist_penalties, hist_attempts, hist_field_goals, year_first_match, "
            "year_last_match, picture_url.");
}

// Nothing is written before the user agrees; the import is one step that Undo takes back whole.
TEST(CsvImport, APreviewWritesNothingAndOneUndoTakesTheImportBack) {
  Fixture f;
  const std::string csv =
      "Date,Round,Grade,Ground,Home Team,Away Team,Home Club,Away Club,Result\n"
      "06/03/2021,R1,First Grade,Oval,Eastwood,Northbridge,,North Club,\n"
      "13/03/2021,R2,first grade,Oval,Riverside,Eastwood,,,draw\n";
  // save returns the path of the file it wrote, and the later comparisons read the bytes back from
  // there.
  const std::string before = f.b.save("before.obd");
  // Without leave to create, the preview still lists what it would add, so a user can be asked.
  // The ground stands on both rows but is listed once, and "first grade" isn't listed because it
  // matches the existing grade with case aside.
  const Result<ImportPreview> refused = f.preview(ImportKind::Matches, csv);
  ASSERT_TRUE(refused.ok());
  EXPECT_EQ(refused->toCreate,
            (std::vector<std::string>{"club 'North Club'",
                                      "team 'Northbridge' of club 'North Club'", "ground 'Oval'"}));
  // The missing club gets no error of its own here; the row reports the team and the ground.
  EXPECT_EQ(refused->errorsOf(0), (std::vector<std::string>{"row 2: no team named 'Northbridge'",
                                                            "row 2: no ground named 'Oval'"}));
  // A preview with row errors is refused as a whole, which leaves the database as it was for the
  // second preview.
  EXPECT_FALSE(applyImport(f.b.db(), refused.value()).ok());

  const Result<ImportPreview> agreed = f.preview(ImportKind::Matches, csv, true);
  ASSERT_TRUE(agreed.ok());
  EXPECT_FALSE(agreed->hasErrors());
  EXPECT_EQ(agreed->countOf(RowOutcome::New), 2);
  // Cancelled: the database is the file it was, unchanged and with nothing to undo.
  EXPECT_FALSE(f.b.db().databaseModified);
  // Comparing saved bytes catches a stray change anywhere in the file, which counting records
  // would miss.
  EXPECT_EQ(testing::readFileBytes(f.b.save("cancelled.obd")), testing::readFileBytes(before));

  ASSERT_TRUE(applyImport(f.b.db(), agreed.value()).ok());
  Database& db = f.b.db();
  EXPECT_TRUE(db.databaseModified);
  EXPECT_EQ(db.recordCount(TableKind::Matches), 2);
  const MatchRecord first = db.readRecord<MatchRecord>(1);
  EXPECT_EQ(trimRight(entityName(db, kTeamName, first.awayTeam())), "Northbridge");
  // The new team must be tied to the new club, so the club has to be created before the team that
  // refers to it.
  EXPECT_EQ(trimRight(entityName(db, kClubName, clubOfTeam(db, first.awayTeam()))), "North Club");
  // A blank result on a row without points is stored as -1, the same value that "not chosen"
  // gives; a draw is 3.
  EXPECT_EQ(first.result(), -1);
  EXPECT_EQ(db.readRecord<MatchRecord>(2).result(), 3);
  // Still grade 1: the lower-case spelling found the existing grade and didn't add a second one.
  EXPECT_EQ(db.readRecord<MatchRecord>(2).grade(), 1);
  ASSERT_EQ(db.undoHistory()->undoName(), "Import");
  // The import added a club, a team, a ground and two matches, yet it is a single step in the
  // history.
  EXPECT_EQ(db.undoHistory()->undoCount(), 1u);

  ASSERT_TRUE(db.undoHistory()->undo().ok());
  // Undo must also take back the club, team and ground made along the way, or these bytes would
  // differ.
  EXPECT_EQ(testing::readFileBytes(f.b.save("undone.obd")), testing::readFileBytes(before));
}

TEST(CsvImport, AMatchTakesItsCaptainsBonusTossAndAResultNotChosen) {
  Fixture f;
  // The headers here are the field names themselves, and the date is year first; both are accepted
  // alongside the forms used in the other tests.
  const Result<ImportPreview> p =
      f.preview(ImportKind::Matches,
                "date,home_team,away_team,home_points,away_points,result,home_captain,man_of_match,"
                "home_bonus,away_won_toss\n"
                "2021-03-06,Eastwood,Riverside,10,12,not chosen,J Smith,j smith,1.25,-1\n");
  ASSERT_TRUE(p.ok());
  ASSERT_TRUE(applyImport(f.b.db(), p.value()).ok());
  const MatchRecord m = f.b.db().readRecord<MatchRecord>(1);
  EXPECT_EQ(m.datePlayed(), "06/03/2021");
  // The row says "not chosen", and that stands even though 10 to 12 would make the away side the
  // winner.
  EXPECT_EQ(m.result(), -1);
  EXPECT_EQ(m.homeCaptain(), f.smith);
  EXPECT_EQ(m.manOfMatch(), f.smith);
  // Bonus points are stored in hundredths, so 1.25 becomes 125.
  EXPECT_EQ(m.homeBonus(), 125);
  EXPECT_EQ(m.awayWonToss(), -1);
}

TEST(CsvImport, AnExistingRecordIsUpdatedOrLeftAsItIs) {
  Fixture f;
  // "j smith " differs from the stored "J Smith" by case and a blank, and must still be taken for
  // the same player.
  const std::string csv =
      "Report Name,Surname,First Name,Club,Rating\n"
      "j smith ,Smith,John,Eastwood,4\n"
      "T Brown,Brown,Tom,Eastwood,2\n";
  const Result<ImportPreview> first = f.preview(ImportKind::Players, csv);
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first->rows[0].outcome, RowOutcome::Updated);
  EXPECT_EQ(first->rows[1].outcome, RowOutcome::New);
  ASSERT_TRUE(applyImport(f.b.db(), first.value()).ok());
  // Smith from the fixture and the new Brown make two; a third would mean that Smith had been
  // added again instead of updated.
  EXPECT_EQ(f.b.db().recordCount(TableKind::Players), 2);
  EXPECT_EQ(f.b.db().readRecord<PlayerRecord>(f.smith).rating(), 4);

  // The preview compares with the database as it is now. After the first import both rows say what
  // is already stored, so they are skipped and no records are prepared.
  const Result<ImportPreview> again = f.preview(ImportKind::Players, csv);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again->countOf(RowOutcome::Skipped), 2);
  EXPECT_TRUE(again->records.empty());
}

TEST(CsvImport, ScorecardRowsMakeOneCardASideAndTheMatchTakesItsPoints) {
  Fixture f;
  Database& db = f.b.db();
  // These players and the match must exist before the preview, because scorecard rows refer to
  // them by name, teams and date.
  const int brown = f.b.player(testing::PlayerSpec{
      .reportName = "T Brown", .lastName = "Brown", .firstName = "Tom", .club = f.club});
  const int riversider = f.b.player(testing::PlayerSpec{
      .reportName = "R Ward", .lastName = "Ward", .firstName = "Rex", .club = 2});
  f.b.match({.homeTeam = f.eastwood, .awayTeam = f.riverside, .date = "06/03/2021"});
  // A limit of two lets Smith and Brown fill the home card, so that the last preview of this test
  // can go one over it.
  db.header.setPlayersPerTeam(2);
  const std::string head =
      "Date,Home Team,Away Team,Side,Player,Last Name,First Name,Tries,Goals,Pens\n";
  // The first three rows show three ways to place a player. Row 2 leaves the side blank and takes
  // it from Smith's club, row 3 leaves the report name blank and finds Brown by last and first
  // name, and row 4 gives the side as a team name. The other three are in error: a repeat, a
  // misspelt player and a day without a match.
  const Result<ImportPreview> p =
      f.preview(ImportKind::Scorecards,
                head +
                    "06/03/2021,Eastwood,Riverside,,J Smith,,,2,1,0\n"  // side of the player's club
                    "6/3/2021,Eastwood,Riverside,home,,Brown,Tom,0,0,1\n"
                    "06/03/2021,Eastwood,Riverside,Riverside,R Ward,,,1,0,0\n"
                    "06/03/2021,Eastwood,Riverside,home,J Smith,,,0,0,0\n"
                    "06/03/2021,Eastwood,Riverside,away,T Browne,,,0,0,0\n"
                    "07/03/2021,Eastwood,Riverside,away,R Ward,,,0,0,0\n");
  ASSERT_TRUE(p.ok());
  const std::vector<std::vector<std::string>> errors = {
      {},
      {},
      {},
      {"row 5: the player is on row 2 of the same scorecard already"},
      {"row 6: no player named 'T Browne' \xE2\x80\x94 did you mean 'T Brown'?"},
      {"row 7: no match on 07-Mar-2021 Eastwood v Riverside"}};
  for (std::size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(p->errorsOf(i), errors[i]) << i;
  // The third argument lets the import go ahead without the rows in error, so the three good rows
  // are written.
  ASSERT_TRUE(applyImport(db, p.value(), true).ok());
  const MatchRecord m = db.readRecord<MatchRecord>(1);
  // The match holds the numbers of its two cards, so reading them through it also shows that the
  // new cards were linked to it.
  const ScorecardRecord home = db.readRecord<ScorecardRecord>(m.scorecard(MatchRecord::kHomeSlot));
  EXPECT_EQ(home.row(1), (ScorecardRow{f.smith, 2, 1, 0, 0, 0}));
  EXPECT_EQ(home.row(2), (ScorecardRow{brown, 0, 0, 1, 0, 0}));
  EXPECT_EQ(db.readRecord<ScorecardRecord>(m.scorecard(MatchRecord::kAwaySlot)).row(1),
            (ScorecardRow{riversider, 1, 0, 0, 0, 0}));
  // Union points of a new database: a try 5, a conversion 2, a penalty goal 3.
  EXPECT_EQ(m.homePoints(), 15);
  EXPECT_EQ(m.awayPoints(), 5);
  // The points are taken over but no winner is set, although 15 to 5 would give one.
  EXPECT_EQ(m.result(), static_cast<int>(MatchResult::NotChosen));

  // The home card now holds Smith and Brown from the import above. Rows 2 and 3 name those same
  // two, so they need no further place, while Ward on row 4 would be the third.
  const Result<ImportPreview> third =
      f.preview(ImportKind::Scorecards, head +
                                            "06/03/2021,Eastwood,Riverside,home,J Smith,,,0,0,0\n"
                                            "06/03/2021,Eastwood,Riverside,home,T Brown,,,0,0,0\n"
                                            "06/03/2021,Eastwood,Riverside,home,R Ward,,,0,0,0\n");
  ASSERT_TRUE(third.ok());
  EXPECT_EQ(third->errorsOf(2),
            std::vector<std::string>{"row 4: the scorecard has 2 players already, as many as the "
                                     "database's players per team"});
}

TEST(CsvImport, TheFormatsLimitsAreRowErrors) {
  Fixture f;
  // Sets the count directly instead of adding that many players. 32767 is the largest signed
  // 16-bit number, so one more record could not be numbered.
  f.b.db().setRecordCount(TableKind::Players, 32767);
  const Result<ImportPreview> p =
      f.preview(ImportKind::Players, kPlayerHeader + "Brown,Tom,Eastwood\n");
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p->errorsOf(0),
            std::vector<std::string>{"row 2: the database holds at most 32767 players"});
}

TEST(CsvImport, EachRowShowsTheRecordItMakesInWordsAndItsErrorsBesideIt) {
  // One database serves all the cases, which works because they are previewed and never applied.
  Fixture f;
  f.b.match({.homeTeam = f.eastwood, .awayTeam = f.riverside, .date = "06/03/2021"});
  struct Case {
    ImportKind kind;
    std::string csv;
    std::vector<std::string> words;  // row by row
  };
  // A row shows what can be made of it even when it is in error. "White,Al" has too few cells and
  // shows nothing, while 31/02/2021 appears as typed because it is no day. A good date is written
  // in one form, so 6/3/2021 becomes 06-Mar-2021. A player without a first name is shown by last
  // name alone.
  const std::vector<Case> cases = {
      {ImportKind::Players,
       "Surname,First Name,Report Name,Club\nBrown,Tom,,Eastwood\nGreen,Sam,Sammy G,Eastwood\n"
       "White,Al\nNg\xC4\x81ta,,,Eastwood\n",
       {"player T Brown", "player Sammy G", "", "player Ng\xC4\x81ta"}},
      {ImportKind::Matches,
       kMatchHeader + "6/3/2021,Eastwood,Riverside,3,0\n31/02/2021, Eastwood ,X,,\n",
       {"match 06-Mar-2021 Eastwood v Riverside", "match 31/02/2021 Eastwood v X"}},
      {ImportKind::Scorecards,
       "Date,Home Team,Away Team,Side,Player,Last Name,First Name,Tries\n"
       "06/03/2021,Eastwood,Riverside,home,J Smith,,,1\n"
       "06/03/2021,Eastwood,Riverside,home,,Brown,Tom,0\n"
       "07/03/2021,Eastwood,Riverside,away,J Smith,,,0\n",
       {"06-Mar-2021 Eastwood v Riverside: J Smith", "06-Mar-2021 Eastwood v Riverside: Brown, Tom",
        "07-Mar-2021 Eastwood v Riverside: J Smith"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.csv);
    const Result<ImportPreview> p = f.preview(c.kind, c.csv);
    ASSERT_TRUE(p.ok());
    ASSERT_EQ(p->rows.size(), c.words.size());
    std::string expected;
    for (std::size_t i = 0; i < c.words.size(); ++i) {
      EXPECT_EQ(p->whatOf(i), c.words[i]) << i;
      const ImportRow& row = p->rows[i];
      // Rebuilds the layout of the printed table: the outcome starts after 10 characters and the
      // words after 19, so "row 2" is padded with five blanks. Errors follow on lines of their
      // own, indented by four.
      std::string line = "row " + std::to_string(row.row);
      line.resize(10, ' ');
      line += row.ok() ? rowOutcomeText(row.outcome) : "error";
      line.resize(19, ' ');
      expected += line + c.words[i] + "\n";
      EXPECT_EQ(p->errorsOf(i).size(), row.errorCount) << i;
      for (const std::string& error : p->errorsOf(i)) expected += "    " + error + "\n";
    }
    // The table written out shows the same words and errors, row by row.
    EXPECT_EQ(previewText(p.value()).substr(0, expected.size()), expected);
  }
}

// Errors are added here in the order of rows 0, 2, 0, 1. orderErrors has to bring those of one row
// together and keep the order in which they were added to it, so "first" stays ahead of "found at
// the end".
TEST(CsvImport, AnErrorFoundAfterLaterRowsGoesBesideItsOwnRow) {
  ImportPreview p;
  p.rows.resize(3);
  p.addError(0, "row 2: first");
  p.addError(2, "row 4: third");
  p.addError(0, "row 2: found at the end");
  p.addError(1, "row 3: second");
  p.orderErrors();
  EXPECT_EQ(p.errorsOf(0), (std::vector<std::string>{"row 2: first", "row 2: found at the end"}));
  EXPECT_EQ(p.errorsOf(1), std::vector<std::string>{"row 3: second"});
  EXPECT_EQ(p.errorsOf(2), std::vector<std::string>{"row 4: third"});
  // Four errors were added but the count is 3, because it counts rows that have an error and not
  // messages.
  EXPECT_EQ(p.errorCount(), 3);
}

TEST(CsvReader, ReadsBytesHandedOverInPlaceAsItReadsACopy) {
  // The files mix what makes reading in place hard: doubled quotes, which make a cell shorter than
  // its source, both kinds of line end, blank lines, a last line without an end, and Windows-1252
  // text, which grows when it is converted to UTF-8.
  const std::vector<std::string> files = {
      "a,b,c\n1,2,3\n",
      "a;b\r\n\"x;\"\"y\"\"\";z\r\n\r\n\"two\nlines\",\"\"\r\nlast;\"\"",
      "name,club\nO\"Brien,\"Eastwood, \"\"the\"\" club\"\n,,\n\n\nend,x",
      "surname\nM\xFCller\n\"Ng\xE2ta\"\n",  // Windows-1252, converted first
      "\xEF\xBB\xBFh1,h2\n\xC3\xA9,\"\"\n",
      "a,b\n\"never closed,1\n",
  };
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const Result<CsvTable> copied = readCsv(file);
    // The buffer is exactly as long as the file and has no terminating zero, so the reader has to
    // go by the size it is given.
    auto bytes = std::make_unique<char[]>(file.size());
    std::copy(file.begin(), file.end(), bytes.get());
    const Result<CsvTable> inPlace = readCsvInPlace(std::move(bytes), file.size());
    ASSERT_EQ(inPlace.ok(), copied.ok());
    // For the unclosed quote both must fail with the same text, and then there is no table to
    // compare.
    if (!copied.ok()) {
      EXPECT_EQ(inPlace.failure().text, copied.failure().text);
      continue;
    }
    EXPECT_EQ(inPlace->header, copied->header);
    ASSERT_EQ(inPlace->rows.size(), copied->rows.size());
    for (std::size_t i = 0; i < copied->rows.size(); ++i) {
      const CsvRow& a = inPlace->rows[i];
      const CsvRow& b = copied->rows[i];
      EXPECT_EQ(a.row, b.row);
      ASSERT_EQ(a.cellCount, b.cellCount);
      // Cells are fetched through the table a row belongs to, because the two tables keep their
      // text in separate buffers.
      for (std::size_t j = 0; j < b.cellCount; ++j)
        EXPECT_EQ(inPlace->cell(a, j), copied->cell(b, j)) << i << " " << j;
    }
  }
  // The loop above shows just that both readers agree; these checks pin down what they return. A
  // quote inside an unquoted cell is kept as it is, and a doubled quote inside a quoted cell
  // becomes one.
  const Result<CsvTable> quoted =
      readCsv("name,club\nO\"Brien,\"Eastwood, \"\"the\"\" club\"\n\"two\nlines\",x\n");
  ASSERT_TRUE(quoted.ok());
  ASSERT_EQ(quoted->rows.size(), 2u);
  EXPECT_EQ(quoted->cell(quoted->rows[0], 0), "O\"Brien");
  EXPECT_EQ(quoted->cell(quoted->rows[0], 1), "Eastwood, \"the\" club");
  EXPECT_EQ(quoted->cell(quoted->rows[1], 0), "two\nlines");
  // The header is row 1 and O"Brien row 2, so the cell with a line break is on row 3, though it
  // covers two lines of text.
  EXPECT_EQ(quoted->rows[1].row, 3);
}

// Runs both implementations over the same names and questions, so a difference in how they treat
// case, blanks, accents or repeats shows up with the name concerned.
TEST(NameIndex, FindsWhatNameLookupFindsForEveryName) {
  NameLookup lookup;
  NameIndex index;
  // The third name equals the first once case and blanks are set aside, so it tests what a repeat
  // does.
  std::vector<std::string> names = {"Eastwood", "\xC3\x96stersund", " eastwood ", "J Smith",
                                    "Smith, John"};
  // Enough names that the index grows several times.
  for (int i = 0; i < 300; ++i) names.push_back("P" + std::to_string(1000 + i));
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Numbers start at 1 because find returns 0 for a name that isn't there.
    lookup.add(names[i], static_cast<int>(i) + 1);
    index.add(names[i], static_cast<int>(i) + 1);
  }
  // The names run from P1000 to P1299, so "p1299" is the last one in another case and "P1300" lies
  // just past the end.
  std::vector<std::string> asked = names;
  for (const char* other :
       {"EASTWOOD", "\xC3\xB6STERSUND", "  j smith", "Eastwod", "", "p1299", "P1300", "Smith,John"})
    asked.emplace_back(other);
  for (const std::string& name : asked) EXPECT_EQ(index.find(name), lookup.find(name)) << name;
  // The first of the equal names wins: 1 for "Eastwood", not 3 for " eastwood ".
  EXPECT_EQ(index.find("eastwood"), 1);
  // An index to which nothing was added must answer too, without a table to search.
  EXPECT_EQ(NameIndex().find("Eastwood"), 0);
}

TEST(NameLookup, FindsNamesWithCaseAndBlanksAsideAndSuggestsNearOnes) {
  NameLookup names;
  names.add("Eastwood", 1);
  names.add("\xC3\x96stersund", 2);  // Östersund
  names.add("Northbridge", 3);
  EXPECT_EQ(names.find("  EASTWOOD "), 1);
  EXPECT_EQ(names.find("\xC3\xB6stersund"), 2);
  // find wants the whole name, case and outer blanks aside. Near misses are left to closest, which
  // here bridges a missing letter and two swapped ones and returns an empty string when nothing is
  // near enough.
  EXPECT_EQ(names.find("Eastwod"), 0);
  EXPECT_EQ(names.closest("Eastwod"), "Eastwood");
  EXPECT_EQ(names.closest("Nrothbridge"), "Northbridge");
  EXPECT_EQ(names.closest("Westfield"), "");
  // A name of 40 accented letters, as wide as a Windows-1252 club name, is 80 bytes of UTF-8.
  std::string wide;
  // Two bytes a letter, so a buffer sized by letters instead of bytes would be too short for this
  // name.
  for (int i = 0; i < 40; ++i) wide += "\xC3\x89";  // É
  names.add(wide, 4);
  std::string lower;
  for (int i = 0; i < 40; ++i) lower += "\xC3\xA9";  // é
  EXPECT_EQ(names.find(" " + lower), 4);
  // One letter more makes 82 bytes, which must not match; a lookup that cut long names to 80 bytes
  // would wrongly find 4.
  EXPECT_EQ(names.find(lower + "\xC3\xA9"), 0);
}

// ---- A club's ten seasons, imported and built ---------------------------------------------

std::vector<std::vector<std::string>> plainCsv(const std::string& path) {
  // Splits on commas and knows nothing of quotes, so the club files must not contain quoted cells.
  // It shares no code with readCsv, so a fault in the reader can't be hidden by appearing on both
  // sides of the comparison. A blank line would give a row without cells, which buildClub could
  // not index.
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(testing::readFileBytes(path));
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    // Has to come before the check for a final comma below, which would otherwise see the carriage
    // return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream parts(line);
    while (std::getline(parts, cell, ',')) cells.push_back(cell);
    // getline yields nothing after a final comma, so "a,b," would give two cells; this adds the
    // empty third one.
    if (!line.empty() && line.back() == ',') cells.push_back("");
    rows.push_back(cells);
  }
  return rows;
}

// A blank cell counts as 0; text that doesn't start with a number makes std::stoi throw and fails
// the test.
int number(const std::string& text) {
  return text.empty() ? 0 : std::stoi(text);
}

// The club's files typed in by another road: the builder, in the order the file names things.
void buildClub(DatabaseBuilder& b, const std::string& folder) {
  // Each map goes from a name to the record number the builder gave it, so later rows can refer to
  // earlier records.
  std::map<std::string, int> clubs, teams, grades, grounds, players;
  // Calls add just the first time a name is seen, so numbers follow the order of first mention.
  // add may call named again for another map, as a new team does for its club.
  auto named = [](std::map<std::string, int>& known, const std::string& name, auto add) {
    auto [at, isNew] = known.try_emplace(name, 0);
    if (isNew) at->second = add();
    return at->second;
  };
  // The order matters: a position's number is its place in this list counted from 1, so Hooker is
  // 2 and Fullback 11.
  const std::vector<std::string> positions = {
      "Loosehead Prop", "Hooker",   "Tighthead Prop", "Lock",   "Flanker", "Number 8",
      "Scrum Half",     "Fly Half", "Centre",         "Winger", "Fullback"};
  for (const auto& c : plainCsv(folder + "/players.csv")) {
    // Makes the report name by the same rule the import follows, cut to 18 bytes: Tom Brown gives
    // "T Brown". substr takes one byte, so this relies on first names that start with a plain
    // ASCII letter.
    const std::string report = c[2].empty() ? (c[1].substr(0, 1) + " " + c[0]).substr(0, 18) : c[2];
    testing::PlayerSpec p{.reportName = report,
                          .lastName = c[0],
                          .firstName = c[1],
                          .club = named(clubs, c[4], [&] { return b.club(c[4]); }),
                          .dateOfBirth = c[3],
                          .active = c[7] == "yes" ? 1 : 0,
                          .rating = number(c[6])};
    // A name missing from the list would give 12, one past the last position, without an error.
    p.position =
        static_cast<int>(std::find(positions.begin(), positions.end(), c[5]) - positions.begin()) +
        1;
    p.histMatches = number(c[8]), p.histTries = number(c[9]), p.histConversions = number(c[10]);
    p.histPenalties = number(c[11]), p.histAttempts = number(c[12]),
    p.histFieldGoals = number(c[13]);
    // Kept under the report name because that is how scorecards.csv refers to players.
    players[report] = b.player(p);
  }
  // The key is date, home team, away team and side joined together. It is built again from the
  // columns of matches.csv below, so both files must spell the date and the teams alike.
  std::map<std::string, std::vector<std::vector<std::string>>> cards;  // by date, teams and side
  for (const auto& c : plainCsv(folder + "/scorecards.csv"))
    cards[c[0] + c[1] + c[2] + c[3]].push_back(c);
  for (const auto& c : plainCsv(folder + "/matches.csv")) {
    // The club is looked up, and if need be added, just when the team itself is new.
    auto team = [&](const std::string& name, const std::string& club) {
      return named(teams, name,
                   [&] { return b.team(name, named(clubs, club, [&] { return b.club(club); })); });
    };
    // Braced initializers are evaluated from left to right, so the home team is numbered before
    // the away team.
    testing::MatchSpec m{.homeTeam = team(c[4], c[6]), .awayTeam = team(c[5], c[7]), .date = c[0]};
    m.grade = named(grades, c[2], [&] { return b.grade(c[2]); });
    m.ground = named(grounds, c[3], [&] { return b.ground(c[3]); });
    m.homePoints = number(c[8]);
    m.awayPoints = number(c[9]);
    // A result given in words comes first; otherwise the points decide, so a blank result at 10 to
    // 12 gives 2, an away win.
    m.result = c[10] == "home"               ? 1
               : c[10] == "away"             ? 2
               : c[10] == "draw"             ? 3
               : m.homePoints > m.awayPoints ? 1
               : m.awayPoints > m.homePoints ? 2
                                             : 3;
    m.round = c[1];
    m.referee = c[11];
    m.comment = c[12];
    // Rows go onto a card in the order of the file. A match without rows for a side finds an empty
    // list and leaves that side empty, while a player who isn't in players.csv makes at throw.
    for (const char* side : {"home", "away"})
      for (const auto& row : cards[c[0] + c[4] + c[5] + side])
        (std::string(side) == "home" ? m.home : m.away)
            .push_back({players.at(row[4]), number(row[5]), number(row[6]), number(row[7]),
                        number(row[8]), number(row[9])});
    b.match(m);
  }
}

class ClubSpreadsheet : public ::testing::Test {
 protected:
  // Generates the files once for the whole suite, as the tests just read them. This needs python3
  // to be installed, and the folder must outlive the tests, hence the static pointer deleted at
  // the end.
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    const std::string command = "python3 " + std::string(OVALBOOK_TEST_DATA) +
                                "/import/make_club.py " + folder_->path().string();
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  static void TearDownTestSuite() { delete folder_; }
  static std::string file(const char* name) { return folder_->file(name); }

  // Every report type but the player's own record, which needs a player; the ladder of each
  // grade.
  static std::string reports(const std::string& database) {
    // Report 23 is asked for by grade number and report 0 by player number, so databases to be
    // compared must have numbered their grades and players in the same order.
    std::vector<std::string> options;
    for (int type = 1; type <= 22; ++type) options.push_back("--type " + std::to_string(type));
    options.push_back("--type 23 --grade 1");
    options.push_back("--type 23 --grade 2");
    options.push_back("--type 0 --player 1");
    std::string all;
    // Today and the period are fixed so that the text doesn't change with the calendar. Just the
    // standard output is kept; a report that failed in the same way everywhere would go unnoticed
    // here.
    for (const std::string& o : options)
      all += runCli("report " + database + " " + o +
                    " --today 01/01/2025 --from 01/01/2015 --to 31/12/2024")
                 .out;
    return all;
  }
  static TempFolder* folder_;
};
TempFolder* ClubSpreadsheet::folder_ = nullptr;

TEST_F(ClubSpreadsheet, ImportedThroughTheCoreAndTheCommandLineReportsAsBuilt) {
  // Three databases are filled by different routes: the builder, the import functions and the
  // command line. The builder's reports serve as the expected text for the other two.
  DatabaseBuilder built(false, TextEncoding::Utf8);
  buildClub(built, folder_->path().string());
  const std::string expected = reports(built.save("built.obd"));
  // Guards against comparing empty or failed output: if the reports printed nothing, the
  // comparisons below would pass without showing anything.
  for (const char* title : {"Top Points Scorers", "Match Result List", "Longest Serving Players"})
    ASSERT_NE(expected.find(title), std::string::npos) << title;

  DatabaseBuilder core(false, TextEncoding::Utf8);
  // The order is needed: scorecard rows refer to players and matches, so both must be in the
  // database before them.
  for (auto [kind, name] : {std::pair{ImportKind::Players, "players.csv"},
                            {ImportKind::Matches, "matches.csv"},
                            {ImportKind::Scorecards, "scorecards.csv"}}) {
    const Result<ImportPreview> p =
        previewImport(core.db(), kind, testing::readFileBytes(file(name)), options(true));
    // Stops at the first bad file, since the files after it would fail for want of its records.
    ASSERT_TRUE(p.ok()) << name;
    ASSERT_FALSE(p->hasErrors()) << name << "\n" << previewText(p.value());
    ASSERT_TRUE(applyImport(core.db(), p.value()).ok());
  }
  EXPECT_EQ(reports(core.save("core.obd")), expected);

  const std::string cli = folder_->file("cli.obd");
  // The command line starts from a new database of its own, and the imports below add to it in the
  // same order as above.
  ASSERT_EQ(runCli("new " + cli + " --code union").status, 0);
  for (const char* kind : {"players", "matches", "scorecards"}) {
    const testing::CliRun run =
        runCli(std::string("import ") + kind + " " + cli + " " +
               file((std::string(kind) + ".csv").c_str()) + " --create --today 01/01/2025");
    ASSERT_EQ(run.status, 0) << run.err;
  }
  EXPECT_EQ(reports(cli), expected);
}

TEST(CliImport, WritesOnlyAWholeGoodFileUnlessToldToSkipTheBadRows) {
  Fixture f;
  const std::string db = f.b.save("club.obd");
  const std::string csv = f.b.folder().file("players.csv");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the command line reads it.
  std::ofstream(csv) << kPlayerHeader << "Brown,Tom,Eastwood\nGreen,Sam,Eastwod\n";
  const std::string original = testing::readFileBytes(db);

  // A dry run still exits with 1 when a row has an error, so a script can test a file without
  // writing to the database.
  const testing::CliRun dry = runCli("import players " + db + " " + csv + " --dry-run");
  EXPECT_EQ(dry.status, 1);
  // The misspelt club appears twice: as an error with a suggestion, and among the names that
  // --create would add. The good row is shown as new although nothing is written.
  EXPECT_EQ(dry.out,
            "row 2     new      player T Brown\n"
            "row 3     error    player S Green\n"
            "    row 3: no club named 'Eastwod' \xE2\x80\x94 did you mean 'Eastwood'?\n"
            "\nNot in the database (created once agreed to):\n    club 'Eastwod'\n"
            "\n1 new, 0 updated, 0 unchanged, 1 row with an error\n"
            "(--create adds what is not in the database)\n"
            "Nothing was written (--dry-run).\n");
  const testing::CliRun refused = runCli("import players " + db + " " + csv);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "ovalbook-cli: nothing was written to " + db +
                             ": rows have errors (--skip-errors imports the others)\n");
  // One bad row keeps the good one out too; the file must be the same byte for byte.
  EXPECT_EQ(testing::readFileBytes(db), original);

  const testing::CliRun skipped = runCli("import players " + db + " " + csv + " --skip-errors");
  // The good row was imported, but the exit status is still 1 because a row was left out.
  EXPECT_EQ(skipped.status, 1);
  // Two players: Smith from the fixture and Brown from the file, without Green, whose club is
  // unknown.
  EXPECT_NE(runCli("info " + db).out.find("Players: 2\n"), std::string::npos);

  for (const char* args :
       {"import people DB X", "import players onlyone", "import players a b --map nofield"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(runCli(args).status, 1);
  }
}

}  // namespace
}  // namespace ovalbook
