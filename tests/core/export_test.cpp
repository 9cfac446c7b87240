/*
 * Builds small databases and the bundled example files, exports them to CSV folders or SQLite
 * files, and compares the output with exact text. Records are numbered from 1 in the order they
 * are added, and the expected ids rest on that order. CSV results are read back as raw bytes and
 * SQLite results through a read-only connection, so the exporter never checks itself. The refusal
 * tests also list the folder afterwards, because a failed export must leave what was there and add
 * nothing. The last test drives the same exports through the command line.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/csv_export.h"
#include "exchange/sqlite_export.h"
#include "store/database_file.h"
#include "store/records.h"
#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

namespace fs = std::filesystem;
using testing::DatabaseBuilder;
using testing::readFileBytes;
using testing::runCli;
using testing::TempFolder;

// The trailing slash matters: callers append a bare file name to this. OVALBOOK_SOURCE_DIR has to
// come from the build as a string.
const std::string kExamples = std::string(OVALBOOK_SOURCE_DIR) + "/examples/";

// Frees a record by overwriting it in place with the name "#", so its number stays taken and later
// records keep theirs. References held by other records are not touched, which is how the fixture
// gets links to freed records.
template <typename Record>
void freeNamed(Database& db, int number) {
  // The test is made at compile time and the other branch is dropped, so a record type needs only
  // the setter its own branch calls.
  if constexpr (std::is_same_v<Record, PlayerRecord>) {
    // A player is read first and only the report name changes, so the other fields keep their old
    // values. The export must therefore go by the name alone to leave him out.
    Record record = db.readRecord<Record>(number);
    record.setReportName("#");
    db.writeRecord(number, record);
  } else {
    // Clubs and teams are replaced by a default record, so nothing of the old one survives but its
    // number.
    Record record;
    record.setName("#");
    db.writeRecord(number, record);
  }
}

// Two clubs and a freed one between them, a freed team, a freed player, a player whose club
// was freed, a freed match, and a match with a row of each kind of player.
struct SmallClub {
  // Adding anything here in the middle shifts the numbers that follow. Clubs are 1 to 3, teams 1
  // to 3, players 1 to 3 and matches 1 and 2, and the match below names teams and players by these
  // literals.
  DatabaseBuilder b;
  int match = 0;
  SmallClub() {
    const int rovers = b.club("Rovers", "ROV");
    const int gone = b.club("Gone");
    const int city = b.club("City, \"The\"", "CIT");
    b.grade("First Grade", "1st");
    b.ground("Oval");
    b.team("Rovers A", rovers);
    b.team("Gone A", gone);
    b.team("City A", city);
    b.player(testing::PlayerSpec{"J Smith", "Smith", "John", rovers, "03/04/1990"});
    b.player("Left");
    b.player(testing::PlayerSpec{"O'Brien", "O'Brien", "Sean", gone});
    b.match(testing::MatchSpec{.homeTeam = 1, .awayTeam = 3, .date = "01/04/2006"});
    // A row holds the player, tries, conversions, penalty goals, drop goals and kick attempts,
    // with missing ones zero. So {1, 2, 1, 0, 0, 3} is J Smith with two tries and one conversion
    // from three attempts, and {2, 1} is one try by the player freed below. The stored 16 home
    // points deliberately differ from what the rows add up to, 17, so a test can tell which of the
    // two was exported.
    match = b.match(testing::MatchSpec{.homeTeam = 1,
                                       .awayTeam = 3,
                                       .date = "08/04/2006",
                                       .grade = 1,
                                       .ground = 1,
                                       .result = 1,
                                       .home = {{1, 2, 1, 0, 0, 3}, {2, 1}},
                                       .away = {{3, 0, 0, 1}},
                                       .homePoints = 16,
                                       .awayPoints = 3,
                                       .homeCaptain = 2,
                                       .homeBonus = 150,
                                       .referee = "A Ref"});
    // Freeing comes last because the records above must first point at these numbers. Afterwards
    // player 3 still names club 2, and match 2 still has player 2 as a scorer and as home captain.
    freeNamed<ClubRecord>(b.db(), gone);
    freeNamed<TeamRecord>(b.db(), 2);
    freeNamed<PlayerRecord>(b.db(), 2);
    b.db().writeRecord(1, MatchRecord::freedRecord());
  }
};

// Reads only from the "out" subfolder, so a test must export there before calling this.
std::string csvFile(const TempFolder& folder, const std::string& name) {
  return readFileBytes(folder.file("out/" + name + ".csv"));
}

// Freed records are left out but numbers are not closed up: clubs come out as 1 and 3, and a
// reference to a freed record becomes blank cells instead of a dangling id.
TEST(CsvExport, WritesLiveRecordsWithTheirNumbersAndReferencesAsIds) {
  SmallClub fixture;
  TempFolder folder;
  const Result<ExportSummary> summary = exportCsvFolder(fixture.b.db(), folder.file("out"), false);
  ASSERT_TRUE(summary) << summary.failure().text;
  // The club called City, "The" needs both rules of CSV quoting: the comma forces quotes around
  // the cell, and the quotes inside it are doubled.
  EXPECT_EQ(csvFile(folder, "clubs"),
            "id,name,abbreviation,club_url,logo_url\n"
            "1,Rovers,ROV,,\n"
            "3,\"City, \"\"The\"\"\",CIT,,\n");
  EXPECT_EQ(csvFile(folder, "teams"),
            "id,name,club_id,club\n1,Rovers A,1,Rovers\n3,City A,3,\"City, \"\"The\"\"\"\n");
  const std::string players = csvFile(folder, "players");
  EXPECT_EQ(players.substr(0, players.find('\n')),
            "id,report_name,last_name,first_name,date_of_birth,club_id,club,position,rating,"
            "active,hist_matches,hist_tries,hist_conversions,hist_penalties,hist_attempts,"
            "hist_drop_goals,year_first_match,year_last_match,picture_url");
  // Dates are stored day first and exported as year-month-day, so 03/04/1990 becomes 1990-04-03.
  // The leading line break in the searched text ties the number to the start of a row.
  EXPECT_NE(players.find("\n1,J Smith,Smith,John,1990-04-03,1,Rovers,,1,1,0,"), std::string::npos);
  EXPECT_EQ(players.find("\n2,"), std::string::npos);
  // The cells for club id and club are both empty, since club 2 was freed.
  EXPECT_NE(players.find("\n3,O'Brien,O'Brien,Sean,,,,,1,1,0,"), std::string::npos);
  const std::string matches = csvFile(folder, "matches");
  EXPECT_EQ(matches.find("\n1,"), std::string::npos);
  // The points are the stored 16 and 3, not a sum of the rows, and the stored bonus of 150 is
  // written as 1.5. The freed captain's number 2 does not appear after the bonus cells.
  EXPECT_NE(matches.find("\n2,2006-04-08,,1,First Grade,1,Oval,1,Rovers A,Rovers,3,City A,\"City, "
                         "\"\"The\"\"\",16,3,home,"
                         "1.5,0,,,,,,,0,A Ref,\n"),
            std::string::npos)
      << matches;
  // The freed player's row is nobody's appearance; the others keep their row numbers.
  EXPECT_EQ(csvFile(folder, "appearances"),
            "match_id,date,home_team,away_team,side,team_id,scorecard_id,row,player_id,"
            "player,tries,conversions,penalty_goals,drop_goals,kick_attempts\n"
            "2,2006-04-08,Rovers A,City A,home,1,1,1,1,J Smith,2,1,0,0,3\n"
            "2,2006-04-08,Rovers A,City A,away,3,2,1,3,O'Brien,0,0,1,0,0\n");
  // The summary counts exported records, so three club slots with one freed give 2.
  EXPECT_EQ(summary->rows.front(), (std::pair<std::string, std::int64_t>("clubs", 2)));
}

// The bytes in the CSV are UTF-8 whatever the database holds: \xEB in Windows-1252 becomes
// \xC3\xAB, while text already in UTF-8 passes through unchanged and is not encoded twice.
TEST(CsvExport, NamesOfEitherEncodingComeOutAsUtf8) {
  struct Case {
    TextEncoding encoding;
    std::string stored;
    std::string exported;
  };
  const Case cases[] = {
      {TextEncoding::Windows1252, "Zo\xEB M\xFCller", "Zo\xC3\xAB M\xC3\xBCller"},
      {TextEncoding::Utf8, "T\xC4\x81ne Ng\xC4\x81ta", "T\xC4\x81ne Ng\xC4\x81ta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exported);
    DatabaseBuilder b;
    b.header().setTextEncoding(c.encoding);
    // The club is needed because a player added by name alone belongs to club 1.
    b.club("Club");
    b.player(c.stored);
    TempFolder folder;
    ASSERT_TRUE(exportCsvFolder(b.db(), folder.file("out"), false));
    EXPECT_NE(csvFile(folder, "players").find("\n1," + c.exported + ","), std::string::npos);
    // The settings file names the encoding of the source database, not that of the CSV files.
    EXPECT_NE(csvFile(folder, "settings")
                  .find(c.encoding == TextEncoding::Utf8 ? "text_encoding,UTF-8"
                                                         : "text_encoding,Windows-1252"),
              std::string::npos);
  }
}

// A comma, a quote or a line break calls for quotes; a blank or a minus sign does not. A cell with
// no value is written as nothing at all, without quotes.
TEST(CsvExport, CellsAreQuotedOnlyWhenTheyMustBe) {
  const std::pair<ExportCell, std::string> cases[] = {
      {ExportCell{std::string("plain text")}, "plain text"},
      {ExportCell{std::string("a,b")}, "\"a,b\""},
      {ExportCell{std::string("say \"hi\"")}, "\"say \"\"hi\"\"\""},
      {ExportCell{std::string("two\nlines")}, "\"two\nlines\""},
      {ExportCell{std::int64_t{-32768}}, "-32768"},
      {ExportCell{1.5}, "1.5"},
      {ExportCell{}, ""},
  };
  for (const auto& [cell, text] : cases) EXPECT_EQ(csvCell(cell), text);
}

// Names of files and folders directly inside the folder. They are sorted because a directory
// iterator gives no fixed order, and the tests compare whole lists.
std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(CsvExport, AnExistingFolderGetsEveryFileOrNone) {
  SmallClub fixture;
  TempFolder folder;
  fs::create_directory(folder.file("out"));
  std::ofstream(folder.file("out/notes.txt")) << "mine";
  std::ofstream(folder.file("out/clubs.csv")) << "old";
  // A folder where one of the files goes: nothing is written, not even the files before it.
  fs::create_directory(folder.file("out/teams.csv"));
  // clubs.csv could have been written before the blocked teams.csv was reached. That it still says
  // "old" shows the targets are checked, or the writes held back, until all can go in.
  const Result<ExportSummary> refused = exportCsvFolder(fixture.b.db(), folder.file("out"), false);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.failure().text.find("teams.csv: it is a folder"), std::string::npos);
  EXPECT_EQ(entries(folder.path() / "out"),
            (std::vector<std::string>{"clubs.csv", "notes.txt", "teams.csv"}));
  EXPECT_EQ(readFileBytes(folder.file("out/clubs.csv")), "old");

  // With the obstacle gone the same call succeeds. It adds its ten files and leaves the unrelated
  // notes.txt alone.
  fs::remove(folder.file("out/teams.csv"));
  ASSERT_TRUE(exportCsvFolder(fixture.b.db(), folder.file("out"), false));
  EXPECT_EQ(
      entries(folder.path() / "out"),
      (std::vector<std::string>{"appearances.csv", "clubs.csv", "dictionary.csv", "grades.csv",
                                "grounds.csv", "matches.csv", "notes.txt", "players.csv",
                                "settings.csv", "special_events.csv", "teams.csv"}));
  EXPECT_EQ(readFileBytes(folder.file("out/notes.txt")), "mine");

  // A new folder appears whole, and a file in the folder's place is refused.
  ASSERT_TRUE(exportCsvFolder(fixture.b.db(), folder.file("new/"), false));
  EXPECT_EQ(entries(folder.path() / "new").size(), 10u);
  std::ofstream(folder.file("file")) << "x";
  EXPECT_FALSE(exportCsvFolder(fixture.b.db(), folder.file("file"), false));
  EXPECT_FALSE(exportCsvFolder(fixture.b.db(), folder.file("no/such/place"), false));
  // The refused calls left no trace: "file" is still there and no part of "no/such/place" was
  // created.
  EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"file", "new", "out"}));
}

// The rows of a query, each as its columns joined by "|".
std::vector<std::string> query(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // Read-only mode makes a missing file an error, where the default mode would create an empty
  // database. The checks are EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  std::vector<std::string> rows;
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  // The statement stays null when the SQL does not compile, and the query then gives no rows on
  // top of the failure already reported.
  while (statement && sqlite3_step(statement) == SQLITE_ROW) {
    std::string row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      if (i > 0) row += "|";
      // SQLite returns a null pointer for an SQL NULL, shown as "NULL" so that it differs from
      // empty text. The pointer holds only until the next step, so the text is copied into the row
      // at once.
      const unsigned char* text = sqlite3_column_text(statement, i);
      row += text ? reinterpret_cast<const char*>(text) : "NULL";
    }
    rows.push_back(row);
  }
  // The statement must be finalized before closing, since sqlite3_close refuses a connection that
  // still has one open.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// The rows the "Most Matches Played" report counts over every match, player and date.
long mostMatchesRows(const std::string& database) {
  const testing::CliRun run =
      runCli("report " + database +
             " --type 15 --format csv --length 2000 --no-history --from 01/01/1800"
             " --to 31/12/2099 --club 0 --vs 0 --team 0 --ground 0 --grade 0 --rating 0");
  EXPECT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  std::getline(lines, line);  // the heading
  long rows = 0;
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    std::istringstream cellText(line);
    // Lines are split at bare commas, so the fourth cell is the count only if no earlier cell
    // contains one. Shorter lines are passed over, and std::stol throws if the fourth cell is not
    // a number.
    for (std::string cell; std::getline(cellText, cell, ',');) cells.push_back(cell);
    if (cells.size() >= 4) rows += std::stol(cells[3]);
  }
  return rows;
}

TEST(SqliteExport, AppearancesAreTheRowsTheReportsCountAndEveryKeyHolds) {
  for (const char* name : {"demo.obd", "demo-league.obd"}) {
    SCOPED_TRACE(name);
    Database demo;
    ASSERT_TRUE(isDone(openDatabaseFileReadOnly(demo, kExamples + name)));
    TempFolder folder;
    const std::string file = folder.file("club.sqlite");
    const Result<ExportSummary> summary = exportSqliteFile(demo, file, false);
    ASSERT_TRUE(summary) << summary.failure().text;
    const long counted = mostMatchesRows(kExamples + name);
    // Without this, an empty report and an empty table would agree at zero and prove nothing.
    EXPECT_GT(counted, 0);
    EXPECT_EQ(query(file, "select count(*) from appearances"),
              std::vector<std::string>{std::to_string(counted)});
    // foreign_key_check gives one row for each broken reference, so no rows means they all hold.
    // integrity_check instead answers with the single row "ok".
    EXPECT_EQ(query(file, "pragma foreign_key_check"), std::vector<std::string>{});
    EXPECT_EQ(query(file, "pragma integrity_check"), std::vector<std::string>{"ok"});
    // Every live match has its result line, with points as the team reports count them.
    EXPECT_EQ(query(file, "select count(*) from results"),
              query(file, "select count(*) from matches"));
    // No temporary or journal file may remain beside the export.
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"club.sqlite"});
  }
}

TEST(SqliteExport, TextGoesInAsValuesAndPointsFollowTheSettings) {
  SmallClub fixture;
  // Pasted into an INSERT, the quote would end the string and the rest would run as SQL. The name
  // must come back unchanged and the players table must still be there to query.
  const std::string awkward = "'); DROP TABLE players; --";
  fixture.b.player(awkward);
  TempFolder folder;
  const std::string file = folder.file("club.sqlite");
  ASSERT_TRUE(exportSqliteFile(fixture.b.db(), file, false));
  EXPECT_EQ(query(file, "select id, report_name, club_id from players order by id"),
            (std::vector<std::string>{"1|J Smith|1", "3|O'Brien|NULL", "4|" + awkward + "|1"}));
  // J Smith has 2 tries at 5 and 1 conversion at 2, giving 12; O'Brien has one penalty goal,
  // giving 3. The freed player has no line here.
  EXPECT_EQ(query(file, "select team, player, points from appearances order by player_id"),
            (std::vector<std::string>{"Rovers A|J Smith|12.0", "City A|O'Brien|3.0"}));
  // The home side's points come from its rows, the freed player's too, as the ladder counts.
  EXPECT_EQ(query(file,
                  "select home_team, home_points, away_team, away_points, winner from "
                  "results"),
            std::vector<std::string>{"Rovers A|17|City A|3|Rovers A"});
  EXPECT_EQ(query(file, "pragma foreign_key_check"), std::vector<std::string>{});
}

TEST(SqliteExport, AFailedExportLeavesTheOldFileAndNothingBesideIt) {
  SmallClub fixture;
  TempFolder folder;
  const std::string file = folder.file("club.sqlite");
  std::ofstream(file) << "old";
  fs::create_directory(folder.file("folder.sqlite"));
  const Result<ExportSummary> refused =
      exportSqliteFile(fixture.b.db(), folder.file("folder.sqlite"), false);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.failure().text, "The SQLite file " + folder.file("folder.sqlite") +
                                        " could not be written: it is a folder");
  // A missing parent folder is an error and is not created on the way.
  EXPECT_FALSE(exportSqliteFile(fixture.b.db(), folder.file("no/such/club.sqlite"), false));
  EXPECT_EQ(readFileBytes(file), "old");
  // An existing file is no obstacle: "old" is not a database, so the query works only if the
  // export replaced it whole.
  ASSERT_TRUE(exportSqliteFile(fixture.b.db(), file, false));
  EXPECT_EQ(query(file, "select count(*) from matches"), std::vector<std::string>{"1"});
  EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"club.sqlite", "folder.sqlite"}));
}

TEST(CliExport, WritesEitherFormAndRefusesBadWords) {
  TempFolder folder;
  const std::string demo = kExamples + "demo.obd";
  const testing::CliRun csv = runCli("export " + demo + " " + folder.file("csv") + " --csv");
  EXPECT_EQ(csv.status, 0) << csv.err;
  // Comparing find with 0 asks that the output begins with this text; the counts after the matches
  // are left open.
  EXPECT_EQ(csv.out.find("Exported to " + folder.file("csv") +
                         ": 6 clubs, 3 grades, 6 grounds, "
                         "18 teams, 66 players, 200 matches, "),
            0u)
      << csv.out;
  // Without --csv the same command writes an SQLite database.
  const testing::CliRun sqlite = runCli("export " + demo + " " + folder.file("club.sqlite"));
  EXPECT_EQ(sqlite.status, 0) << sqlite.err;
  EXPECT_EQ(query(folder.file("club.sqlite"), "select count(*) from players"),
            std::vector<std::string>{"66"});
  // Missing or surplus arguments, an unknown option, two formats at once, an unaccepted --code
  // value and an absent database must all end alike: status 1, nothing on standard output and a
  // message on standard error.
  for (const std::string& args : std::vector<std::string>{
           "export", "export " + demo, "export " + demo + " a b", "export " + demo + " x --bogus",
           "export " + demo + " x --csv --sqlite", "export " + demo + " x --code rugby",
           "export /no/such.obd " + folder.file("y.sqlite")}) {
    SCOPED_TRACE(args);
    const testing::CliRun run = runCli(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err, "");
  }
  EXPECT_EQ(runCli("export --help").out.find("usage: ovalbook-cli export DB.obd FOLDER --csv"), 0u);
}

}  // namespace
}  // namespace ovalbook
