/*
 * Runs the report command of ovalbook-cli on small databases and checks its exit status, standard
 * output and standard error. The CliReport fixture fills a DatabaseBuilder before each test, and
 * its report() helper saves that builder on first use and then runs the command on the saved file,
 * so a test changes the builder before it asks for a report. Successful runs exit 0, usage errors
 * exit 1 and messages that stop a report exit 2. One test builds its own databases instead and
 * compares the command's text with the report made from a StatisticsForm request on the same
 * records.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "report/report_renderer.h"
#include "stats/statistics_form.h"
#include "stats/statistics_run.h"
#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::CliRun;
using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::PlayerSpec;

// Ends every line, the last included, with CR LF, so an empty string in the list stands for a
// blank line.
std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

bool contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

// Wanderers (club 1) and Rovers (club 2), one team each; two grades, two grounds; two matches
// in April 2006. Smith (1) of Wanderers kicks, Brown (2) of Rovers is inactive and rated 2,
// Jones (3) of Wanderers played before the records began.
class CliReport : public ::testing::Test {
 protected:
  void SetUp() override {
    // The figures below count a try 4, a conversion 3, a penalty goal 2, a drop goal 3.
    for (int k = 0; k < 4; ++k) b.header().setScorePoints(k, std::array{4, 3, 2, 3}[k]);
    // Records are numbered from 1 in the order they are added, and the teams, players and matches
    // below refer to those numbers, so inserting or reordering a call here changes what they point
    // at.
    b.club("Wanderers", "WAN");
    b.club("Rovers", "ROV");
    b.grade("A Grade");
    b.grade("B Grade");
    b.ground("Oval");
    b.ground("Park");
    b.team("Wanderers A", 1);
    b.team("Rovers A", 2);
    b.player(PlayerSpec{.reportName = "J Smith",
                        .lastName = "Smith",
                        .firstName = "John",
                        .club = 1,
                        .dateOfBirth = "05/03/1980",
                        .position = 8});
    // Brown has no first or last name, so his individual report is headed by the report name "B
    // Brown", while Smith's is headed "John Smith".
    b.player(PlayerSpec{.reportName = "B Brown", .club = 2, .active = 0, .rating = 2});
    b.player(PlayerSpec{.reportName = "K Jones", .club = 1, .histMatches = 3, .histTries = 4});
    b.match(MatchSpec{.homeTeam = 1,
                      .awayTeam = 2,
                      .date = "01/04/2006",
                      .grade = 1,
                      .ground = 1,
                      .home = {{1, 1, 2, 0, 0, 3}},
                      .away = {{2, 1, 0, 0, 0, 0}}});
    b.match(MatchSpec{.homeTeam = 2,
                      .awayTeam = 1,
                      .date = "15/04/2006",
                      .grade = 2,
                      .ground = 2,
                      .home = {{2, 2, 0, 0, 0, 0}},
                      .away = {{1, 0, 1, 0, 0, 1}}});
  }

  // Saves the builder on the first call and keeps the path, so later calls in a test read the same
  // file. Changes made to b after the first call are not saved again from here.
  CliRun report(const std::string& options) {
    if (path.empty()) path = b.save();
    return testing::runCli("report " + path + " " + options);
  }

  DatabaseBuilder b;
  std::string path;
};

// Smith's two matches worked out: one try and two conversions from three attempts make 4 + 6 = 10,
// his best, and one conversion from one attempt makes 3. That is 13 points, with 3 kicks from 4
// attempts giving 75%. The whole output is compared, so the trailing spaces count.
const std::vector<std::string> kSmithLines = {
    "John Smith",
    ".all grades. 01-Apr-2006 to 15-Apr-2006 ",
    "",
    " Born          05-Mar-1980",
    " Current Club  Wanderers",
    " Matches       2",
    " Position      Fly Half",
    "",
    " Points        13",
    "",
    " Tries         1",
    " Conversions   3",
    " Penalty Goals 0",
    " Attempts      4",
    " Kicking %     75",
    " Drop Goals    0",
    " Most Points   10 Vs Rovers 2006   ",
    "",
};

TEST_F(CliReport, IndividualReportInTheThreeFormats) {
  CliRun text = report("--type 0 --player 1");
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out, crlf(kSmithLines));
  EXPECT_EQ(text.err, "");

  CliRun csv = report("--type 0 --player 1 --format csv");
  EXPECT_EQ(csv.status, 0) << csv.err;
  // CSV drops the heading, the date line and the blank lines, ends each row with a comma, and
  // loses the padding the text form puts after "2006".
  EXPECT_EQ(csv.out, crlf({"Born, 05-Mar-1980,", "Current Club, Wanderers,", "Matches, 2,",
                           "Position, Fly Half,", "Points, 13,", "Tries, 1,", "Conversions, 3,",
                           "Penalty Goals, 0,", "Attempts, 4,", "Kicking %, 75,", "Drop Goals, 0,",
                           "Most Points, 10 Vs Rovers 2006,"}));

  CliRun html = report("--type 0 --player 1 --format html");
  EXPECT_EQ(html.status, 0) << html.err;
  EXPECT_TRUE(html.out.starts_with("<! Produced by Ovalbook, ")) << html.out;
  EXPECT_TRUE(contains(html.out, "\r\n<title>John Smith</title>\r\n"));
  EXPECT_TRUE(contains(html.out, "\r\n     <td>Fly Half</td>\r\n"));
  // No page foot for this report: the page ends with its table.
  EXPECT_TRUE(html.out.ends_with("   </tr>\r\n   </td></tr>\r\n</table>\r\n")) << html.out;
  EXPECT_FALSE(contains(html.out, "Last updated"));
}

TEST_F(CliReport, RankedReportInTheThreeFormats) {
  CliRun text = report("--type 5");
  ASSERT_EQ(text.status, 0) << text.err;
  // The date line ends right after the year here, while the individual report puts a space after
  // it.
  EXPECT_TRUE(text.out.starts_with(
      crlf({"Top Try Scorers", ".all grades. 01-Apr-2006 to 15-Apr-2006", ""})))
      << text.out;
  // Brown's three tries rank above Smith's one.
  EXPECT_LT(text.out.find("B Brown"), text.out.find("J Smith"));

  CliRun csv = report("--type 5 --format csv");
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_TRUE(csv.out.starts_with("#,Name,")) << csv.out;
  // The commas on both sides make the name match as a whole field.
  EXPECT_TRUE(contains(csv.out, ",B Brown,")) << csv.out;
  EXPECT_FALSE(contains(csv.out, "Top Try Scorers"));

  // --today supplies the date in the page foot: 20/06/2006 is printed as 20-Jun-2006.
  CliRun html = report("--type 5 --format html --today 20/06/2006");
  ASSERT_EQ(html.status, 0) << html.err;
  EXPECT_TRUE(contains(html.out, "\r\n<title>Top Try Scorers</title>\r\n"));
  EXPECT_TRUE(contains(html.out, "\r\nLast updated 20-Jun-2006.\r\n")) << html.out;
  EXPECT_TRUE(html.out.ends_with("</body>\r\n</html>\r\n"));
}

TEST_F(CliReport, EachOptionReachesTheReport) {
  struct Case {
    std::string options;
    std::string line;  // a whole line the output must hold
  };
  // The dates in the heading are those of the matches found, not the ones typed: ground 2 with
  // grade 2, or a range from 2 to 30 April, leaves just the match of 15 April, so both ends read
  // 15-Apr-2006. Club 2 gives Smith no matches because he played both for Wanderers. In the last
  // case 0 means no filter, so the heading is the unfiltered one, and 5 is the shortest length
  // accepted.
  const Case cases[] = {
      {"--type 0 --player 1 --club 1", ".all grades., Wanderers 01-Apr-2006 to 15-Apr-2006 "},
      {"--type 0 --player 1 --club 2", " Matches       0"},
      {"--type 0 --player 1 --vs 2", ".all grades. Vs Rovers 01-Apr-2006 to 15-Apr-2006 "},
      {"--type 0 --player 1 --ground 2 --grade 2", "B Grade at Park 15-Apr-2006 to 15-Apr-2006 "},
      {"--type 0 --player 1 --from 02/04/2006 --to 30/04/2006",
       ".all grades. 15-Apr-2006 to 15-Apr-2006 "},
      {"--type 0 --player 3 --history", " Matches       3"},
      {"--type 0 --player 3 --no-history", " Matches       0"},
      {"--type 0 --player 1 --code league", " Position      Second Row"},
      {"--type 0 --player 2 --list all --club 2", "B Brown"},
      {"--type 5 --club 1 --team 1", ".all grades., Wanderers A 01-Apr-2006 to 15-Apr-2006"},
      {"--type 11 --qualify 50", "Top Goal Kicking min: 50 attempts"},
      {"--type 5 --length 5 --grade 0 --vs 0 --ground 0 --club 0",
       ".all grades. 01-Apr-2006 to 15-Apr-2006"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    CliRun run = report(c.options);
    EXPECT_EQ(run.status, 0) << run.err;
    // A line break is put before the output so that its first line can match as a whole line too,
    // as "B Brown" must.
    EXPECT_TRUE(contains("\r\n" + run.out, "\r\n" + c.line + "\r\n")) << run.out;
  }
}

// Smith's position is 8: "Fly Half" in union, "Second Row" in league.
TEST_F(CliReport, PositionsAreNamedInTheDatabasesOwnCodeUnlessCodeSaysOtherwise) {
  struct Case {
    int recordedCode;  // header byte 1241: 0 none, 1 league, 2 union
    std::string options;
    std::string position;
  };
  // With no code recorded the union name is used; --code wins over a recorded code in both
  // directions.
  const Case cases[] = {
      {0, "", "Fly Half"},
      {1, "", "Second Row"},
      {2, "", "Fly Half"},
      {1, "--code union", "Fly Half"},
      {2, "--code league", "Second Row"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.recordedCode) + " " + c.options);
    b.header().setByteAt(HeaderRecord::kRugbyCodeOffset, c.recordedCode);
    // Saved here and not through report(), which would keep the first file's path and so miss the
    // code set for each later case.
    const std::string file = b.save("code" + std::to_string(c.recordedCode) + ".obd");
    CliRun run = testing::runCli("report " + file + " --type 0 --player 1 " + c.options);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "\r\n Position      " + c.position + "\r\n")) << run.out;
  }
}

TEST_F(CliReport, RatingAndListOptionsNarrowThePlayers) {
  // Both Brown and Smith scored tries, so it is the rating filter alone that takes Smith off the
  // list.
  CliRun rated = report("--type 5 --rating 2");
  ASSERT_EQ(rated.status, 0) << rated.err;
  EXPECT_TRUE(contains(rated.out, "B Brown"));
  EXPECT_FALSE(contains(rated.out, "J Smith"));
  // Brown is not active: the "Active" list does not offer him.
  EXPECT_EQ(report("--type 0 --player 2 --list active").status, 1);
}

TEST_F(CliReport, UsageErrorsExitOneAndWriteNothing) {
  // Most of these are near misses of accepted values. Club 0 is allowed, but player 0 is not; the
  // clubs stop at 2 and the players at 3, so 7 and 9 name nothing; the ratings run from 0 to 5, so
  // 6 is one too many. 31/02/2024 has the right form but no such day, while 2006-06-20 has the
  // wrong form.
  const std::string cases[] = {
      "",                             // no --type
      "--type 33",                    // beyond the report list
      "--type 0 --player 9",          // no such player entry
      "--type 0 --player 0",          // the player list has no "all" entry
      "--type 5 --club 7",            // no such club
      "--type 24",                    // a site, not a report
      "--type 0 --team 1",            // the individual report lists players
      "--type 5 --player 1",          // ranked reports list teams
      "--type 5 --rating 6",          // "Player Rating" has six entries
      "--type 5 --format pdf",        //
      "--type 5 --list some",         //
      "--type 5 --code sevens",       //
      "--type 5 --today 2006-06-20",  //
      "--type 5 --today 31/02/2024",  // not a real day
      "--type five",                  //
      "--type 5 --grade",             // value missing
      "--type 5 --bogus 1",           //
  };
  for (const std::string& options : cases) {
    SCOPED_TRACE(options);
    CliRun run = report(options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(contains(run.err, "ovalbook-cli: ")) << run.err;
  }
  // The message names the option that is wrong.
  EXPECT_TRUE(contains(report("--type 5 --today 31/02/2024").err, "--today")) << "report";
  // The match-report command must refuse the same impossible day and name the same option.
  EXPECT_TRUE(contains(
      testing::runCli("match-report " + b.save() + " --match 1 --today 31/02/2024").err, "--today"))
      << "match-report";
  CliRun missing = testing::runCli("report " + b.folder().file("missing.obd") + " --type 5");
  EXPECT_EQ(missing.status, 1);
}

TEST_F(CliReport, WebPagesAreASiteNotAReport) {
  // Type 24 is on the report list, so the refusal has to point to the site command rather than
  // call the number unknown.
  CliRun run = report("--type 24 --format html");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(contains(run.err, "use ovalbook-cli site DB.obd OUTDIR")) << run.err;
}

// The Team list is disabled while ".all clubs." is chosen but still holds every team: a team
// chosen there narrows the margin reports to its matches, whichever side won.
TEST_F(CliReport, TeamChosenWithAllClubs) {
  // A conversion worth 2 instead of the fixture's 3 decides the order. The scorers' figures become
  // 8-4 on 1 April and 8-2 on 15 April, margins of 4 and 6, so the later match ranks first; at 3
  // the margins would be 6 and 5. Each row starts with the beaten side, so the chosen Rovers A
  // appear in row 1 as the opponent.
  b.header().setScorePoints(0, 4);
  b.header().setScorePoints(1, 2);
  CliRun run = report("--type 20 --club 0 --team 2");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.out, "\r\n1    Wanderers A        WAN     15-Apr-2006 Rovers A"))
      << run.out;
  EXPECT_TRUE(contains(run.out, "\r\n2    Rovers A           ROV     01-Apr-2006 Wanderers A"))
      << run.out;
}

// The command line makes its request without the statistics window, so what the window opens
// on (the allowed club, the only live grade, the remembered boxes) and which records its lists
// offer must come out the same: each case's report is the one the window's request gives.
TEST_F(CliReport, ItsRequestIsTheWindowsForTheSameChoices) {
  // setUp alters the common database before it is saved, options go to the command line, and
  // choose makes the same choices on the form. The last two must be kept in step, or the case
  // compares two different requests.
  struct Case {
    const char* what;
    std::function<void(DatabaseBuilder&)> setUp;
    int type;
    std::string options;
    std::function<void(StatisticsForm&)> choose;
  };
  const Case cases[] = {
      {"the allowed club", [](DatabaseBuilder& d) { d.header().setAllowedClub(2); }, 5, "",
       [](StatisticsForm&) {}},
      {"a freed allowed club: nothing chosen, no team offered",
       [](DatabaseBuilder& d) {
         // Wanderers and Rovers take numbers 1 and 2, so this freed club is record 3, the one the
         // header then allows.
         d.club("#");
         d.header().setAllowedClub(3);
       },
       19, "", [](StatisticsForm&) {}},
      {"the only live grade, and its team list",
       [](DatabaseBuilder& d) {
         d.grade("#");
         d.header().setAllowedClub(1);
       },
       21, "--team 1", [](StatisticsForm& f) { f.chooseByRecordNumber(ComboId::Subject, 1); }},
      {"the remembered boxes and history",
       [](DatabaseBuilder& d) {
         // No option is passed and the form is left alone, so both sides must take these values
         // from the header. A start of 10 April leaves out the match of 1 April.
         d.header().setStatsDateFrom("10/04/2006");
         d.header().setStatsReportLength(5);
         d.header().setStatsIncludeHistory(true);
       },
       5, "", [](StatisticsForm&) {}},
      {"every filter, by record number", [](DatabaseBuilder&) {}, 5,
       "--club 1 --team 1 --vs 2 --ground 1 --grade 1 --rating 0",
       [](StatisticsForm& f) {
         // Subject stands for the team here and for the player in the next case. The option
         // --rating 0 has no call to match it, because 0 is the same as leaving the rating alone.
         f.chooseByRecordNumber(ComboId::Club, 1);
         f.chooseByRecordNumber(ComboId::Subject, 1);
         f.chooseByRecordNumber(ComboId::OpposingClub, 2);
         f.chooseByRecordNumber(ComboId::Ground, 1);
         f.chooseByRecordNumber(ComboId::Grade, 1);
       }},
      {"a player of the active list of a club", [](DatabaseBuilder&) {}, 0,
       "--club 1 --list active --player 3 --no-history",
       [](StatisticsForm& f) {
         f.chooseByRecordNumber(ComboId::Club, 1);
         f.chooseListOption(ListOption::Active);
         f.chooseByRecordNumber(ComboId::Subject, 3);
         f.setIncludeHistory(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new database for each case, since setUp adds records and changes the header; the fixture's
    // own b is not used.
    DatabaseBuilder d;
    d.club("Wanderers", "WAN");
    d.club("Rovers", "ROV");
    d.grade("A Grade");
    d.ground("Oval");
    d.team("Wanderers A", 1);
    d.team("Rovers A", 2);
    d.player(PlayerSpec{.reportName = "J Smith", .club = 1, .histTries = 2});
    d.player(PlayerSpec{.reportName = "B Brown", .club = 2});
    d.player(PlayerSpec{.reportName = "K Jones", .club = 1, .histMatches = 3, .histTries = 4});
    d.match(MatchSpec{.homeTeam = 1,
                      .awayTeam = 2,
                      .date = "01/04/2006",
                      .grade = 1,
                      .ground = 1,
                      .home = {{1, 1, 2, 0, 0, 3}, {3, 2, 0, 0, 0, 0}},
                      .away = {{2, 1, 0, 0, 0, 0}}});
    d.match(MatchSpec{.homeTeam = 2,
                      .awayTeam = 1,
                      .date = "15/04/2006",
                      .grade = 1,
                      .ground = 1,
                      .home = {{2, 2, 0, 0, 0, 0}},
                      .away = {{1, 0, 1, 0, 0, 1}}});
    c.setUp(d);
    const std::string file = d.save();
    // The same day is given to the command, the request and the document, so that a date cannot
    // make the two reports differ.
    CliRun run = testing::runCli("report " + file + " --type " + std::to_string(c.type) + " " +
                                 c.options + " --today 30/06/2010");
    ASSERT_EQ(run.status, 0) << run.err;

    StatisticsForm form(d.db(), *reportTypeAt(c.type));
    c.choose(form);
    ReportRequest request = form.request();
    request.today = "30/06/2010";
    ReportDocument window;
    window.setToday(request.today);
    ASSERT_TRUE(runStatistics(d.db(), request, window));
    EXPECT_EQ(run.out, renderReport(window, OutputMode::Viewer));
  }
}

TEST_F(CliReport, StoppingMessagesExitTwoWithTheTextAndNothingWritten) {
  // With all four values at zero, report 1 stops at the setup check; the other cases must still
  // give their own messages.
  b.header().setScorePoints(0, 0);
  b.header().setScorePoints(1, 0);
  b.header().setScorePoints(2, 0);
  b.header().setScorePoints(3, 0);
  struct Case {
    std::string options;
    std::string message;
  };
  // A bad --from or --to stops the report with status 2, while a bad --today is a usage error with
  // status 1. Dates are read day first, so 01/13/2001 has month 13; 1799 was not a leap year, so
  // it had no 29 February; and a length of 4 is one below the limit.
  const Case cases[] = {
      {"--type 0", "Select a player first"},
      {"--type 0 --format html", "Select a player first"},
      // The setup check belongs to the first (viewer) run, which every format starts with.
      {"--type 1 --format csv", "No Setup - Please setup the Point System in the SETUP form"},
      {"--type 5 --from 01/13/2001", "Incorrect Date Format"},
      {"--type 5 --to 29/02/1799", "Incorrect Date Format"},
      {"--type 5 --length 4", "Value must be between 5 and 2000 entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    std::string out = b.folder().file("stopped.txt");
    CliRun run = report(c.options);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The message stands alone, without the "ovalbook-cli: " that usage errors carry.
    EXPECT_EQ(run.err, c.message + "\n");
    EXPECT_EQ(report(c.options + " -o " + out).status, 2);
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

TEST_F(CliReport, OutputFileHoldsTheSameBytesAndReplacesAnOldOne) {
  std::string out = b.folder().file("smith.csv");
  {
    // The old file is closed before the command runs, so its contents are on disk and an append
    // would show up in the comparison below.
    std::FILE* old = std::fopen(out.c_str(), "wb");
    std::fputs("old contents", old);
    std::fclose(old);
  }
  CliRun run = report("--type 0 --player 1 --format csv -o " + out);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(testing::readFileBytes(out), report("--type 0 --player 1 --format csv").out);
  // Nothing is left beside it.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(b.folder().path())) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 3);  // the database, its working folder and the report

  // A folder that does not exist is an error of status 1, not a stopping message of status 2.
  CliRun nowhere = report("--type 0 --player 1 -o " + b.folder().file("no/such/folder/x.txt"));
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_TRUE(contains(nowhere.err, "ovalbook-cli: ")) << nowhere.err;
}

TEST_F(CliReport, StoredBytesAreWrittenAsTheyAre) {
  // The record is changed before the first report() call, which is what saves the database.
  PlayerRecord smith = b.db().readRecord<PlayerRecord>(1);
  smith.setFirstName("Andr\xE9");  // a Windows-1252 e acute
  b.db().writeRecord(1, smith);
  for (const char* format : {"text", "html"}) {
    SCOPED_TRACE(format);
    CliRun run = report(std::string("--type 0 --player 1 --format ") + format);
    EXPECT_EQ(run.status, 0) << run.err;
    // The space after the escape matters: a hex escape takes in every hex digit that follows it.
    // The HTML page must hold the same single byte, not an entity.
    EXPECT_TRUE(contains(run.out, "Andr\xE9 Smith"));
  }
}

}  // namespace
}  // namespace ovalbook
