/*
 * Generates whole web sites from small databases into temporary folders and checks the files that
 * result. The fixture holds the database, the output folder and the destination; a request copies
 * the destination, so the folder has to be set before the request is made. The tests then read the
 * folder back as a map from file name to bytes and look for names, links and text in it. Several
 * generate more than once into the same folder, where the later run meets the earlier run's files.
 * The last test does without the fixture and uses the demo database.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "matches/demo_database.h"
#include "site/site_names.h"
#include "site/site_output.h"
#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

namespace fs = std::filesystem;
using testing::DatabaseBuilder;
using testing::MatchSpec;
using testing::PlayerSpec;
using testing::TempFolder;

std::string readFile(const fs::path& path) {
  return testing::readFileBytes(path.string());
}

// Keys are paths relative to the folder, so contents from different folders or runs can be
// compared with ==. Names beginning with a dot are included. A link to a regular file counts as a
// file here, because is_regular_file follows links.
std::map<std::string, std::string> folderContents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).string()] = readFile(entry.path());
  return files;
}

// The flags are given by position, so a change in the order or number of SitePages' fields has to
// be weighed here.
constexpr SitePages kEverything{true, true, true, true, true, true, true, true, true};

// Two grades, two clubs, a player whose name and club try to break the page, and three matches.
class SiteFixture : public ::testing::Test {
 protected:
  // Record numbers follow the order of creation, and the page names expected below depend on it:
  // the hostile player is 1 and Smith 2, Seniors is grade 1 and Colts grade 2. Adding a record
  // ahead of these renames pages throughout the tests.
  SiteFixture() {
    // With 4 for a try and 2 for a conversion the match scores agree with the rows: 2 tries and 1
    // conversion make 2 * 4 + 2 = 10 for Harbour in the first match.
    for (int k = 0; k < 4; ++k) b.header().setScorePoints(k, std::array{4, 2, 2, 1}[k]);
    b.header().setDatabaseTitle("Harbour <RFC>");
    // The capital is there on purpose for the tests: file names are expected to start with "hbr".
    b.header().setHtmlFilePrefix("Hbr");
    const int harbour = b.club("Harbour & Co");
    const int river = b.club("River");
    seniors = b.grade("Seniors");
    colts = b.grade("Colts");
    const int harbourTeam = b.team("Harbour A", harbour);
    const int riverTeam = b.team("River A", river);
    // The angle brackets would open an element in a page's text, and the quotation mark in the
    // first name would end an attribute's value.
    hostile = b.player(PlayerSpec{.reportName = "<script>alert(1)</script>",
                                  .lastName = "<script>alert(1)</script>",
                                  .firstName = "Jo\"e",
                                  .club = harbour,
                                  .dateOfBirth = "02/03/1990"});
    const int smith = b.player(PlayerSpec{.reportName = "Smith",
                                          .lastName = "Smith",
                                          .firstName = "Ann",
                                          .club = river,
                                          .dateOfBirth = "05/06/1995"});
    // In these matches result 1 goes with the home side ahead and 2 with the away side ahead.
    b.match(MatchSpec{.homeTeam = harbourTeam,
                      .awayTeam = riverTeam,
                      .date = "01/04/2006",
                      .grade = seniors,
                      .result = 1,
                      .home = {{hostile, 2, 1, 0, 0, 2}},
                      .away = {{smith, 1, 0, 0, 0, 0}},
                      .homePoints = 10,
                      .awayPoints = 4});
    b.match(MatchSpec{.homeTeam = riverTeam,
                      .awayTeam = harbourTeam,
                      .date = "08/04/2006",
                      .grade = colts,
                      .result = 1,
                      .home = {{smith, 3, 0, 0, 0, 0}},
                      .homePoints = 12,
                      .awayPoints = 0});
    // Smith's try here brings him to 1 + 3 + 1 = 5 against the other player's 2, so he leads the
    // tries ranking.
    b.match(MatchSpec{.homeTeam = harbourTeam,
                      .awayTeam = riverTeam,
                      .date = "15/04/2006",
                      .grade = seniors,
                      .result = 2,
                      .away = {{smith, 1, 0, 0, 0, 0}},
                      .homePoints = 0,
                      .awayPoints = 4});
    useFolder(out.path().string() + "/");
  }

  // Affects requests made after the call; one already made keeps the folder it copied.
  void useFolder(const std::string& folder) { destination = folder; }

  // The date limits are wide enough to take in the fixture's matches, and today is fixed so that
  // ages and the foot of a page do not depend on the clock.
  SiteRequest request(SitePages pages = kEverything) const {
    SiteRequest r;
    r.pages = pages;
    r.report.reportType = ReportType::WebPages;
    r.report.reportLength = 20;
    r.report.today = "10/05/2006";
    r.report.dateFrom = "18000101";
    r.report.dateTo = "21000101";
    r.chartLengthText = "20";
    r.destination = destination;
    return r;
  }

  Result<SiteOutcome> generate(const SiteRequest& r) { return generateSite(b.db(), r); }

  // For tests that expect success. A failure is recorded with its message and an empty outcome
  // returned, since gtest's ASSERT macros cannot be used in a function that returns a value. The
  // test itself goes on after that.
  SiteOutcome generated(const SiteRequest& r) {
    auto result = generate(r);
    if (!result) {
      ADD_FAILURE() << result.failure().text;
      return {};
    }
    return result.value();
  }

  DatabaseBuilder b;
  TempFolder out;
  std::string destination;
  int seniors = 0, colts = 0, hostile = 0;
};

TEST_F(SiteFixture, NamesAreLowerCasePrefixedAndEveryLinkResolves) {
  const SiteOutcome site = generated(request());
  const std::map<std::string, std::string> files = folderContents(out.path());
  // The outcome's list has to account for each file in the folder, the bookkeeping file included.
  ASSERT_EQ(files.size(), site.files.size());
  // The site map and the feed are the two names allowed without the prefix.
  const std::regex goodName("hbr[a-z0-9_-]*\\.(htm|css|js|json)|sitemap\\.xml|feed\\.xml");
  // A file whose name starts with "." is the folder's own bookkeeping, not a page.
  for (const auto& [name, bytes] : files) {
    if (!name.starts_with(".")) {
      EXPECT_TRUE(std::regex_match(name, goodName)) << name;
    }
  }
  // The number in a name is a record's: hbrp1 is the first player, hbrm3 the third match, hbrg2
  // the Colts. In hbrs2006results it is the season.
  for (const char* expected :
       {"hbrhome.htm", "hbrplayers.htm", "hbrp1.htm", "hbrresults.htm", "hbrs2006results.htm",
        "hbrm1.htm", "hbrm2.htm", "hbrm3.htm", "hbrpoints.htm", "hbrtries.htm", "hbrgoals.htm",
        "hbrappearances.htm", "hbryoung.htm", "hbrg1grade.htm", "hbrg1ladder.htm",
        "hbrg2results.htm", "hbrc1debut.htm", "hbrc2debut.htm"})
    EXPECT_TRUE(files.contains(expected)) << expected;

  // Group 2 is the target between the quotation marks. Both the pattern and the page text must
  // outlive the iterator, which refers to them and does not copy them.
  const std::regex reference("(href|src)=\"([^\"]*)\"");
  for (const auto& [name, bytes] : files) {
    if (!name.ends_with(".htm")) continue;
    SCOPED_TRACE(name);
    EXPECT_NE(bytes.find("<meta name=\"viewport\""), std::string::npos);
    EXPECT_TRUE(bytes.ends_with("</html>\r\n"));
    if (name != "hbrhome.htm") {
      EXPECT_NE(bytes.find("href=\"hbrhome.htm\""), std::string::npos);
    }
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), reference);
         it != std::sregex_iterator(); ++it) {
      const std::string target = (*it)[2];
      if (target.starts_with("mailto:") || target.starts_with("https://")) continue;
      if (target.starts_with("#")) continue;  // a place in the same page
      // The place after "#" is cut off before the lookup. Without a "#", find gives npos and
      // substr returns the whole target.
      EXPECT_TRUE(files.contains(target.substr(0, target.find('#')))) << target;
    }
  }
  // The home page reaches every page of the first level.
  const std::string& home = files.at("hbrhome.htm");
  for (const char* page : {"hbrplayers.htm", "hbrresults.htm", "hbrpoints.htm", "hbryoung.htm",
                           "hbrg1grade.htm", "hbrg2grade.htm"})
    EXPECT_NE(home.find(std::string("href=\"") + page + "\""), std::string::npos) << page;
  EXPECT_NE(files.at("hbrresults.htm").find("<a href=\"hbrm3.htm\">"), std::string::npos);
  // This is the score of the third match, which shows that a nought is printed and not left blank.
  EXPECT_NE(files.at("hbrresults.htm").find("0 &ndash; 4"), std::string::npos);
  EXPECT_NE(files.at("hbrplayers.htm").find("<a href=\"hbrp2.htm\">Smith, Ann"), std::string::npos);
}

TEST_F(SiteFixture, RecordTextIsEscapedEverywhere) {
  generated(request());
  for (const auto& [name, bytes] : folderContents(out.path())) {
    // The search index is data, not markup: its names are as the database holds them.
    if (!name.ends_with(".htm")) continue;
    SCOPED_TRACE(name);
    // The bare tag is searched for, so a script element with attributes does not count as a hit.
    EXPECT_EQ(bytes.find("<script>"), std::string::npos);
    // Escaped, the name reads "Harbour &amp; Co", which does not contain this text.
    EXPECT_EQ(bytes.find("Harbour & Co"), std::string::npos);
    EXPECT_EQ(bytes.find("<RFC>"), std::string::npos);
  }
  const std::string player = readFile(out.path() / "hbrp1.htm");
  // The escaped form must be present, so a page that merely dropped the name would not pass.
  EXPECT_NE(player.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(readFile(out.path() / "hbrhome.htm").find("Harbour &lt;RFC&gt;"), std::string::npos);
}

// The second run writes over the first in the same folder. Names and bytes are both compared, so
// anything taken from the clock or from an unstable order shows up as a difference.
TEST_F(SiteFixture, TwiceGivesTheSameBytesAndOnlyTheFootFollowsToday) {
  generated(request());
  const auto first = folderContents(out.path());
  generated(request());
  EXPECT_EQ(folderContents(out.path()), first);

  SiteRequest later = request();
  later.report.today = "11/05/2006";
  generated(later);
  const auto second = folderContents(out.path());
  ASSERT_EQ(second.size(), first.size());
  for (const auto& [name, bytes] : first) {
    std::string moved = second.at(name);
    const auto at = moved.find("Last updated 11-May-2006.");
    // The sentence is 25 characters long in both forms. Just its first occurrence is put back, so
    // a page that used today's date anywhere else would still differ.
    if (at != std::string::npos) moved.replace(at, 25, "Last updated 10-May-2006.");
    EXPECT_EQ(moved, bytes) << name;
  }
}

TEST_F(SiteFixture, WritesOnlyItsOwnFilesInsideTheFolder) {
  TempFolder parent;
  const fs::path inside = parent.path() / "site";
  fs::create_directory(inside);
  // This name has the site's prefix and form, but there is no player 9, so the generator must not
  // treat it as its own.
  std::ofstream(inside / "hbrp9.htm") << "not ours";
  std::ofstream(inside / "index.html") << "the club's own page";
  useFolder(inside.string());  // without the trailing separator
  generated(request());
  EXPECT_EQ(readFile(inside / "hbrp9.htm"), "not ours");
  EXPECT_EQ(readFile(inside / "index.html"), "the club's own page");
  std::set<std::string> top;
  // If the folder and a file name were joined without a separator, files such as "sitehbrhome.htm"
  // would land beside the folder. The parent may therefore hold nothing but "site".
  for (const auto& entry : fs::directory_iterator(parent.path()))
    top.insert(entry.path().filename().string());
  EXPECT_EQ(top, std::set<std::string>{"site"});
}

// Links already in the folder under a page's or a picture's name are replaced by the site's
// files, and what they named outside the folder is left as it was.
TEST_F(SiteFixture, ALinkInAPagesPlaceIsReplacedNotFollowed) {
  TempFolder parent;
  const fs::path site = parent.path() / "site";
  const fs::path elsewhere = parent.path() / "elsewhere";
  fs::create_directory(site);
  fs::create_directory(elsewhere);
  std::ofstream(elsewhere / "x.txt") << "someone else's";
  // A relative link is resolved from the folder it lies in, so this leads from site to the
  // neighbouring elsewhere folder.
  for (const char* name : {"hbrhome.htm", "hbrp1.htm", "hbrsite.css"})
    fs::create_symlink("../elsewhere/x.txt", site / name);
  // This link points at nothing. Opening it for writing would create the missing file outside the
  // site, which the checks below rule out.
  fs::create_symlink("../elsewhere/missing.txt", site / "hbrplayers.htm");
  useFolder(site.string());
  const SiteOutcome written = generated(request());

  EXPECT_EQ(readFile(elsewhere / "x.txt"), "someone else's");
  EXPECT_FALSE(fs::exists(elsewhere / "missing.txt"));
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1);
  for (const char* name : {"hbrhome.htm", "hbrp1.htm", "hbrsite.css", "hbrplayers.htm"}) {
    SCOPED_TRACE(name);
    // symlink_status looks at the entry itself. A plain is_regular_file on the path would follow
    // the link and pass even if it were still there.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(site / name)));
  }
  EXPECT_EQ(folderContents(site).size(), written.files.size());
}

// A killed generation leaves a page's temporary file behind; the next one removes it, and keeps a
// file of the same form under a name the site does not write.
TEST_F(SiteFixture, OnlyLeftoversOfTheSitesOwnFilesAreRemoved) {
  // The child is started to obtain the number of a process that has ended. It leaves through
  // _exit, which skips the exit handlers inherited from the test program, and the wait below makes
  // sure it is gone before its number is used.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ::waitpid(ended, nullptr, 0);
  // A temporary name is a dot, the page's name, then ".saving-", the process number and six more
  // characters.
  const std::string rest = ".saving-" + std::to_string(ended) + "-a1B2c3";
  const std::vector<std::string> own = {".hbrhome.htm" + rest, ".hbrp1.htm" + rest};
  // These share the form but not the names: the site writes no index.html, no notes and no page
  // for a player 9.
  const std::vector<std::string> foreign = {".index.html" + rest, ".hbrp9.htm" + rest,
                                            ".notes" + rest};
  for (const auto& names : {own, foreign})
    for (const std::string& name : names) std::ofstream(out.path() / name) << "half";
  generated(request());
  for (const std::string& name : own) EXPECT_FALSE(fs::exists(out.path() / name)) << name;
  for (const std::string& name : foreign) EXPECT_EQ(readFile(out.path() / name), "half") << name;
}

TEST_F(SiteFixture, PartsFollowTheBoxesAndChartsAreDrawnInThePage) {
  // A default request has its boxes off, so the missing results, grade and debut pages follow from
  // the two set here.
  SitePages pages;
  pages.players = true;
  pages.barCharts = true;
  generated(request(pages));
  auto files = folderContents(out.path());
  EXPECT_FALSE(files.contains("hbrresults.htm"));
  EXPECT_FALSE(files.contains("hbrg1grade.htm"));
  EXPECT_FALSE(files.contains("hbrc1debut.htm"));
  for (const auto& [name, bytes] : files) EXPECT_FALSE(name.ends_with(".jpg")) << name;
  const std::string& player = files.at("hbrp2.htm");
  EXPECT_NE(player.find("<figure class=\"chart\">"), std::string::npos);
  EXPECT_NE(player.find("<svg"), std::string::npos);
  EXPECT_NE(player.find("Season by season"), std::string::npos) << "no season table";

  // A chosen grade: its ladder, and no sections however the grade box stands.
  SiteRequest graded = request();
  // With one grade chosen the ladder's name carries no grade number: hbrladder.htm, not
  // hbrg1ladder.htm. The outcome lists no grade home pages either, although the request ticks the
  // boxes of kEverything.
  graded.report.gradeFilter = seniors;
  const SiteOutcome site = generated(graded);
  EXPECT_TRUE(site.gradeHomePages.empty());
  const std::string ladder = readFile(out.path() / "hbrladder.htm");
  EXPECT_NE(ladder.find("Competition Points"), std::string::npos);
  EXPECT_NE(ladder.find("<div class=\"table-wrap\""), std::string::npos);
}

TEST_F(SiteFixture, BadSettingsAreRefusedWithoutWritingAnything) {
  const Message noPrefix = criticalMessage(
      "The HTML file prefix has not been set up.  Please enter a 3 character file prefix in the "
      "CONFIG menu.");
  const Message badFolder = criticalMessage(
      "The HTML directory path is invalid.  Please configure a valid HTML Dest. Directory path "
      "in the CONFIG menu.");
  // Serves as a destination that is no folder, and is the one file that may be in the output
  // folder after each refusal.
  std::ofstream(out.path() / "plain-file") << "x";
  struct Case {
    std::string prefix;
    std::string folder;
    std::optional<Message> expected;  // nothing: a message naming the prefix
  };
  // Each case has a single fault: the prefixes are tried with a good folder and the folders with a
  // good prefix. A prefix of blanks counts as none, and a dot or a slash in it is refused.
  const Case cases[] = {
      {"", out.path().string(), noPrefix},
      {"   ", out.path().string(), noPrefix},
      {"a/b", out.path().string(), std::nullopt},
      {"..", out.path().string(), std::nullopt},
      {"a.b", out.path().string(), std::nullopt},
      {"xyz", "", badFolder},
      {"xyz", (out.path() / "missing").string() + "/", badFolder},
      {"xyz", (out.path() / "plain-file").string(), badFolder},
      {"xyz", "C:\\web\\", badFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix + " in " + c.folder);
    b.header().setHtmlFilePrefix(c.prefix);
    // The folder has to be set before request() is called, which copies it.
    useFolder(c.folder);
    auto result = generate(request());
    ASSERT_FALSE(result.ok());
    const Message& m = result.failure();
    if (c.expected) {
      EXPECT_EQ(m, *c.expected);
    } else {
      // Just the part that quotes the prefix is compared, so the wording around it may change.
      EXPECT_NE(m.text.find("\"" + c.prefix + "\" cannot start a file name"), std::string::npos)
          << m.text;
    }
    EXPECT_EQ(folderContents(out.path()).size(), 1u);
  }
}

TEST_F(SiteFixture, AFileThatCannotBeWrittenStopsWithItsName) {
  // A folder under the home page's name cannot be replaced by a file, which makes this one write
  // fail.
  fs::create_directory(out.path() / "hbrhome.htm");
  auto result = generate(request());
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.failure().text.find("hbrhome.htm could not be written"), std::string::npos);
}

TEST_F(SiteFixture, AFolderTheUserMayNotWriteIsRefused) {
  // Permission bits do not hold the superuser back, so the refusal could not be provoked.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
  fs::permissions(out.path(), fs::perms::owner_write, fs::perm_options::remove);
  auto result = generate(request());
  // The permission is given back before the assertions, because a failing ASSERT returns at once
  // and would leave the folder unwritable.
  fs::permissions(out.path(), fs::perms::owner_write, fs::perm_options::add);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.failure().text.find("cannot be written to"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(out.path()));
}

// The whole message is compared, icon and buttons included. The grades' home pages follow in
// record order, Seniors and then Colts.
TEST_F(SiteFixture, CompletionMessageIsBuiltFromItsPieces) {
  const SiteOutcome site = generated(request());
  const std::string folder = out.path().string() + "/";
  // The site's list of its own files is not counted.
  const std::string files = std::to_string(site.files.size() - 1);
  EXPECT_EQ(siteCompletionMessage(site),
            (Message{"Web Generation Complete. " + files +
                         " files written, 0 unchanged, 0 removed.\n\nThe home page for this "
                         "database is " +
                         folder + "hbrhome.htm\nThe home page for Seniors is " + folder +
                         "hbrg1grade.htm\nThe home page for Colts is " + folder + "hbrg2grade.htm",
                     MessageIcon::Information,
                     MessageButtons::Ok,
                     {}}));
  // A second run over the same data finds its files already as they should be, so the full count
  // moves from written to unchanged.
  const std::string again = siteCompletionMessage(generated(request())).text;
  EXPECT_TRUE(again.starts_with("Web Generation Complete. 0 files written, " + files +
                                " unchanged, 0 removed.\n\n"))
      << again;
}

// A player who asked to be left off: no page, no search result, and "Player" wherever another
// page names him, line-ups and rankings included.
TEST_F(SiteFixture, APlayerLeftOffTheSiteIsNamedNowhere) {
  // Smith is the second player created, hence record 2. The record is read, changed and written
  // back, so his other fields stay as they were.
  PlayerRecord smith = b.db().readRecord<PlayerRecord>(2);
  smith.setLeftOffWebSite(true);
  b.db().writeRecord(2, smith);
  generated(request());
  const auto files = folderContents(out.path());
  EXPECT_FALSE(files.contains("hbrp2.htm"));
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    // Unlike the escaping test this looks into each file, the search index and feed included. The
    // link check beside it catches a page that hides the name but still points to his missing
    // page.
    EXPECT_EQ(bytes.find("Smith"), std::string::npos);
    EXPECT_EQ(bytes.find("hbrp2.htm"), std::string::npos);
  }
  // He scored in the first match and leads the tries: both say "Player".
  EXPECT_NE(files.at("hbrm1.htm").find(">Player<"), std::string::npos);
  EXPECT_NE(files.at("hbrtries.htm").find("Player"), std::string::npos);
}

// Dates of birth are published only with the option, on no page otherwise; the youngest
// players' list then gives whole years.
TEST_F(SiteFixture, DatesOfBirthOnlyWithTheOption) {
  // The two dates of birth in three spellings, so a date that slips out in another format than the
  // pages' own is found too.
  const std::vector<std::string> births = {"02-Mar-1990", "05-Jun-1995", "02/03/1990",
                                           "05/06/1995",  "1990-03-02",  "1995-06-05"};
  struct Case {
    bool shown;
  };
  // Both runs use the same folder, so the second must replace the pages written without dates.
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.shown);
    SiteRequest r = request();
    r.pages.datesOfBirth = c.shown;
    generated(r);
    const auto files = folderContents(out.path());
    // Counts pairs of file and date; without the option not a single one is allowed.
    int found = 0;
    for (const auto& [name, bytes] : files)
      for (const std::string& birth : births)
        if (bytes.find(birth) != std::string::npos) ++found;
    if (c.shown) {
      EXPECT_NE(files.at("hbrp2.htm").find("05-Jun-1995"), std::string::npos);
      EXPECT_NE(files.at("hbryoung.htm").find("05-Jun-1995"), std::string::npos);
    } else {
      EXPECT_EQ(found, 0);
      const std::string& young = files.at("hbryoung.htm");
      // Born on 5 June 1995, Smith turns 11 on 5 June 2006, 26 days after the site's 10 May. He is
      // therefore still 10.
      EXPECT_NE(young.find(">10<"), std::string::npos) << "Smith is 10 on the site's today";
      // His age in years and months would be 10y 11m, which would narrow down his date of birth.
      EXPECT_EQ(young.find("y 11m"), std::string::npos);
    }
  }
}

// Union calls them drop goals on the site; league keeps its field goals.
TEST_F(SiteFixture, HeadingsSpeakTheDatabasesCode) {
  // The code comes from the request's leagueMode over the same database. Comparing both headings
  // with the flag checks that the right one is there and that the other is not.
  for (const bool league : {false, true}) {
    SCOPED_TRACE(league);
    SiteRequest r = request();
    r.report.leagueMode = league;
    generated(r);
    const std::string points = readFile(out.path() / "hbrpoints.htm");
    EXPECT_EQ(points.find(">Drop Goals<") != std::string::npos, !league);
    EXPECT_EQ(points.find(">FGoals<") != std::string::npos, league);
  }
}

// The demo club's home page shows what a visitor comes for, and each of its links holds.
TEST(SiteOfTheDemo, HomePageHasItsSections) {
  DatabaseBuilder b;
  buildDemoDatabase(b.db(), DemoOptions{});
  b.header().setHtmlFilePrefix("dm");
  TempFolder out;
  SiteRequest r;
  r.pages = kEverything;
  r.report.reportType = ReportType::WebPages;
  r.report.reportLength = 100;
  // A fixed day keeps the sections that may depend on the date from changing with the clock.
  r.report.today = "03/01/2026";
  r.report.dateFrom = "18000101";
  r.report.dateTo = "21000101";
  r.chartLengthText = "20";
  r.destination = out.path().string();
  auto site = generateSite(b.db(), r);
  ASSERT_TRUE(site.ok()) << site.failure().text;
  const auto files = folderContents(out.path());
  const std::string& home = files.at("dmhome.htm");
  // The angle brackets tie each title to the full text of an element, so the same words inside a
  // sentence do not count.
  for (const char* section : {">Latest results<", ">Tables<", ">Season leaders<",
                              ">Milestones coming up<", ">Form<", ">Everything else<"})
    EXPECT_NE(home.find(section), std::string::npos) << section;
  EXPECT_NE(home.find("class=\"score\""), std::string::npos);
  EXPECT_NE(home.find("href=\"dmc1debut.htm\""), std::string::npos);
  EXPECT_TRUE(files.contains("dmsearch.json"));
  // Here group 2 stops at "#" and the rest of the value is passed over, so page.htm#place gives
  // page.htm. A link within the page gives an empty target, which the loop skips.
  const std::regex reference("(href|src)=\"([^\"#]*)[^\"]*\"");
  for (const auto& [name, bytes] : files) {
    if (!name.ends_with(".htm")) continue;
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), reference);
         it != std::sregex_iterator(); ++it) {
      const std::string target = (*it)[2];
      if (target.empty() || target.starts_with("https://") || target.starts_with("http://") ||
          target.starts_with("mailto:"))
        continue;
      EXPECT_TRUE(files.contains(target)) << name << " links to " << target;
    }
  }
}

}  // namespace
}  // namespace ovalbook
