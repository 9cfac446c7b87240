// How the web site reaches its folder: only what changed is written, what the site no longer
// has is removed and nothing else, and its sitemap and feed.
#include "site/site_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "matches/calendar_date.h"
#include "site/results_feed.h"
#include "site/site_manifest.h"
#include "site/site_xml.h"
#include "site/sitemap.h"
#include "site/staged_site.h"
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

// The folder's own entries (hidden ones too), as what a reader would find there.
struct Entry {
  // Stays empty for anything but a regular file, so folders and links compare by inode and mode
  // alone.
  std::string bytes;
  // Tells a file that was left alone from one replaced by a new file with the same bytes, which
  // the bytes cannot show.
  ino_t inode = 0;
  mode_t mode = 0;
  // Compares all three members, so two equal readings mean that no file was changed, replaced or
  // given another mode.
  bool operator==(const Entry&) const = default;
};
using Folder = std::map<std::string, Entry>;

Folder folderOf(const fs::path& folder) {
  Folder entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // Filled by lstat, which describes a link itself. With stat, a link would look like the file
    // it leads to.
    struct stat st;
    ::lstat(entry.path().c_str(), &st);
    entries[entry.path().filename().string()] = {S_ISREG(st.st_mode) ? readFile(entry.path()) : "",
                                                 st.st_ino, st.st_mode};
  }
  return entries;
}

std::set<std::string> namesOf(const Folder& folder) {
  std::set<std::string> names;
  for (const auto& [name, entry] : folder) names.insert(name);
  return names;
}

// The names whose bytes differ between two readings of the folder, or that only one has.
std::set<std::string> changedBetween(const Folder& before, const Folder& after) {
  // Only bytes and presence count here. A file replaced by an identical one is not in the result,
  // so tests that care about that compare inodes as well.
  std::set<std::string> changed;
  for (const auto& [name, entry] : after)
    if (!before.contains(name) || before.at(name).bytes != entry.bytes) changed.insert(name);
  for (const auto& [name, entry] : before)
    if (!after.contains(name)) changed.insert(name);
  return changed;
}

// The site can be written straight into its folder or staged first. Both ways must leave the same
// result, so many tests below run once for each.
enum class Mode { Direct, Staged };
constexpr std::array kModes{Mode::Direct, Mode::Staged};
const char* nameOf(Mode mode) {
  return mode == Mode::Direct ? "into the folder" : "staged, as the window writes it";
}

// Builds a small database of two clubs, one grade, three players and three matches, and runs the
// site generator on it. Page names follow record numbers, so the order of creation matters: Smith
// is hbrp1.htm, Jones hbrp2.htm and Brown hbrp3.htm.
class SiteOutputTest : public ::testing::Test {
 protected:
  SiteOutputTest() {
    for (int k = 0; k < 4; ++k) b.header().setScorePoints(k, std::array{4, 2, 2, 1}[k]);
    b.header().setDatabaseTitle("Harbour & River");
    // The prefix is given with a capital but the files carry it in lower case, as in hbrhome.htm.
    b.header().setHtmlFilePrefix("Hbr");
    const int harbour = b.club("Harbour");
    const int river = b.club("River");
    b.grade("Seniors");
    home = b.team("Harbour & Co A", harbour);
    away = b.team("River A", river);
    smith = b.player(PlayerSpec{.reportName = "Smith", .lastName = "Smith", .club = harbour});
    jones = b.player(PlayerSpec{.reportName = "Jones", .lastName = "Jones", .club = river});
    // He plays only in the last match.
    brown = b.player(PlayerSpec{.reportName = "Brown", .lastName = "Brown", .club = harbour});
    match("01/04/2006", 1, {{smith, 2, 1, 0, 0, 2}}, {{jones, 1, 0, 0, 0, 0}});
    match("08/04/2006", 2, {{smith, 1, 0, 0, 0, 0}}, {{jones, 2, 0, 0, 0, 0}});
    // Brown appears in this match alone, so renaming him must touch hbrm3.htm and leave hbrm1.htm
    // as it is.
    match("15/04/2006", 3, {{smith, 1, 0, 0, 0, 0}, {brown, 1, 0, 0, 0, 0}}, {});
  }

  void match(const char* date, int result, std::vector<ScorecardRow> homeRows,
             std::vector<ScorecardRow> awayRows) {
    // Teams, grade and score are the same for every match; only the date, the result and the rows
    // vary. The result is passed separately from the points, so a match can have a score of 10 to
    // 4 and still count as having no result.
    b.match(MatchSpec{.homeTeam = home,
                      .awayTeam = away,
                      .date = date,
                      .grade = 1,
                      .result = result,
                      .home = std::move(homeRows),
                      .away = std::move(awayRows),
                      .homePoints = 10,
                      .awayPoints = 4});
  }

  SiteRequest request(const fs::path& folder) const {
    SiteRequest r;
    r.pages.players = r.pages.matches = r.pages.points = r.pages.youngest = true;
    r.report.reportType = ReportType::WebPages;
    r.report.reportLength = 20;
    // A fixed day keeps the request the same whenever the tests run, so pages that show the date
    // do not differ because of it.
    r.report.today = "10/05/2006";
    // The range is wide enough to take in every match the tests add.
    r.report.dateFrom = "18000101";
    r.report.dateTo = "21000101";
    r.chartLengthText = "20";
    r.destination = folder.string();
    return r;
  }

  // Brings both ways of generating to one return type. The ASSERT macros need a function that
  // returns nothing, so a failure is recorded with ADD_FAILURE and an empty outcome goes back, on
  // which the caller's own checks then run.
  SiteOutcome generated(Mode mode, const SiteRequest& r) {
    if (mode == Mode::Direct) {
      Result<SiteOutcome> outcome = generateSite(b.db(), r);
      if (!outcome) {
        ADD_FAILURE() << outcome.failure().text;
        return {};
      }
      return outcome.value();
    }
    RunControl control;
    auto outcome = generateStagedSite(b.db(), r, control);
    // There are two layers here: a failed result, and a successful one holding no outcome, which
    // means the run was cancelled. Nobody cancels in this helper, so either one is a failure.
    if (!outcome || !outcome.value()) {
      ADD_FAILURE() << (outcome ? "cancelled" : outcome.failure().text);
      return {};
    }
    return *outcome.value();
  }
  SiteOutcome generated(Mode mode) { return generated(mode, request(out.path())); }

  void rename(int player, const char* name) {
    // Reads the whole record, changes the two names and writes it back, so the player's other
    // fields stay as they were.
    PlayerRecord record = b.db().readRecord<PlayerRecord>(player);
    record.setReportName(name);
    record.setLastName(name);
    b.db().writeRecord(player, record);
  }

  DatabaseBuilder b;
  // The folder for tests that work on a single site. Those that loop over both modes make a new
  // folder in each round.
  TempFolder out;
  int home = 0, away = 0, smith = 0, jones = 0, brown = 0;
};

// The leading dot makes the file hidden, and the prefix is part of its name, again in lower case.
const std::string kList = ".hbr.ovalbook-site";

TEST_F(SiteOutputTest, ASecondGenerationWritesNothingAndLeavesEveryFileAsItWas) {
  for (Mode mode : kModes) {
    SCOPED_TRACE(nameOf(mode));
    // A folder shared by both rounds would already hold the first round's files, and the second
    // round's first generation would then find nothing to write.
    TempFolder folder;
    const SiteOutcome first = generated(mode, request(folder.path()));
    ASSERT_FALSE(first.files.empty());
    const Folder written = folderOf(folder.path());
    // Every file of the site is there, the list of them last, and nothing else.
    EXPECT_EQ(first.files.back(), kList);
    // Comparing with the whole folder also shows that no temporary file was left behind.
    EXPECT_EQ(namesOf(written), std::set<std::string>(first.files.begin(), first.files.end()));
    const std::vector<std::string> listed = siteManifestNames(written.at(kList).bytes);
    // The list does not name itself, so it should equal the outcome's files without the last one.
    EXPECT_EQ(listed, std::vector<std::string>(first.files.begin(), first.files.end() - 1));
    // The count leaves out the list as well, hence one less than the number of files.
    EXPECT_EQ(first.written, static_cast<int>(first.files.size()) - 1);
    EXPECT_EQ(first.unchanged, 0);
    EXPECT_EQ(first.removed, 0);

    const SiteOutcome second = generated(mode, request(folder.path()));
    EXPECT_EQ(second.written, 0);
    EXPECT_EQ(second.unchanged, first.written);
    EXPECT_EQ(second.removed, 0);
    // Not one file was replaced, the list included.
    EXPECT_EQ(folderOf(folder.path()), written);
  }
}

TEST_F(SiteOutputTest, AChangedPlayerRewritesOnlyThePagesThatShowHim) {
  for (Mode mode : kModes) {
    SCOPED_TRACE(nameOf(mode));
    TempFolder folder;
    // The first round leaves him as "Browne", so the name is put back before the second round
    // starts.
    rename(brown, "Brown");
    generated(mode, request(folder.path()));
    const Folder before = folderOf(folder.path());
    rename(brown, "Browne");
    const SiteOutcome after = generated(mode, request(folder.path()));
    const Folder now = folderOf(folder.path());

    const std::set<std::string> changed = changedBetween(before, now);
    EXPECT_TRUE(changed.contains("hbrp3.htm"));
    EXPECT_TRUE(changed.contains("hbrm3.htm"));
    EXPECT_FALSE(changed.contains("hbrp1.htm"));
    EXPECT_FALSE(changed.contains("hbrm1.htm"));
    // What changed was written, each file anew; what did not was left as it was.
    EXPECT_EQ(after.written, static_cast<int>(changed.size()));
    // Every file of the site is either written or unchanged, apart from the list, which neither
    // count includes.
    EXPECT_EQ(after.unchanged, static_cast<int>(after.files.size()) - 1 - after.written);
    for (const auto& [name, entry] : now) {
      SCOPED_TRACE(name);
      // Checks both directions: a changed page must be a new file, not the old one overwritten in
      // place, and an unchanged page must keep its inode.
      EXPECT_EQ(entry.inode != before.at(name).inode, changed.contains(name));
    }
  }
}

TEST_F(SiteOutputTest, TheFilesOfAFreedPlayerGoAndNothingElseDoes) {
  TempFolder parent;
  // The site lies one level down so that "../outside.txt" leads to a real file, one that a
  // careless removal could reach.
  const fs::path site = parent.path() / "site";
  fs::create_directory(site);
  std::ofstream(parent.path() / "outside.txt") << "the parent's";
  generated(Mode::Direct, request(site));

  // The club's own files, and names the list gains by hand that are not the site's to remove.
  std::ofstream(site / "notes.txt") << "the club's own";
  // Its name looks just like a player's page, but the list does not have it. What the site may
  // remove is decided by the list, not by the pattern of the name.
  std::ofstream(site / "hbrp99.htm") << "a page of another program";
  std::ofstream(site / ".hidden") << "hidden";
  fs::create_directory(site / "hbrfolder.htm");
  fs::create_symlink("notes.txt", site / "hbrlink.htm");
  // The list is a plain file that can be edited, so its names must not be taken at their word.
  // These lead outside the folder or into a subfolder, or name a hidden file, a folder and a link,
  // and none of them may be removed.
  std::ofstream(site / kList, std::ios::app)
      << "../outside.txt\n.hidden\nhbrfolder.htm\nhbrlink.htm\nsub/notes.txt\n";
  const std::set<std::string> foreign = {"notes.txt", "hbrp99.htm", ".hidden", "hbrfolder.htm",
                                         "hbrlink.htm"};

  for (Mode mode : kModes) {
    SCOPED_TRACE(nameOf(mode));
    PlayerRecord freed = b.db().readRecord<PlayerRecord>(brown);
    // A report name of "#" marks a player record as free. The direct round frees him and expects
    // one file removed; the staged round brings him back and expects none.
    freed.setReportName(mode == Mode::Direct ? "#" : "Brown");
    b.db().writeRecord(brown, freed);
    const SiteOutcome outcome = generated(mode, request(site));
    // The folder must hold exactly what the outcome names plus the foreign entries, so this
    // catches both a stale page left behind and a foreign entry taken away.
    std::set<std::string> expected(outcome.files.begin(), outcome.files.end());
    expected.insert(foreign.begin(), foreign.end());
    EXPECT_EQ(namesOf(folderOf(site)), expected);
    // Freed, his page goes; back, it comes back.
    EXPECT_EQ(fs::exists(site / "hbrp3.htm"), mode == Mode::Staged);
    EXPECT_EQ(outcome.removed, mode == Mode::Direct ? 1 : 0);
  }
  EXPECT_EQ(readFile(parent.path() / "outside.txt"), "the parent's");
  EXPECT_EQ(readFile(site / "notes.txt"), "the club's own");
  EXPECT_TRUE(fs::is_symlink(site / "hbrlink.htm"));

  // Without the match pages the feed is no longer the site's.
  SiteRequest noMatches = request(site);
  noMatches.pages.matches = false;
  const SiteOutcome outcome = generated(Mode::Direct, noMatches);
  EXPECT_FALSE(fs::exists(site / "feed.xml"));
  EXPECT_FALSE(fs::exists(site / "hbrm1.htm"));
  // The figure is a lower bound, as the count may include other files that depend on the match
  // pages.
  EXPECT_GE(outcome.removed, 4);  // three match pages and the feed, at least
}

// A link is not a file of the site, whatever it leads to: it is replaced, and what it named
// is left as it was.
TEST_F(SiteOutputTest, ALinkInAPagesPlaceIsReplacedNotFollowed) {
  for (Mode mode : kModes) {
    SCOPED_TRACE(nameOf(mode));
    TempFolder parent;
    const fs::path site = parent.path() / "site";
    fs::create_directory(site);
    generated(mode, request(site));
    const std::string page = readFile(site / "hbrp1.htm");
    // This file has the very bytes the page should have. A comparison that followed the link would
    // call the page unchanged and leave the link in place.
    std::ofstream(parent.path() / "same.htm") << page;
    // This one differs from the page, so writing through the link would overwrite a file outside
    // the site.
    std::ofstream(parent.path() / "other.htm") << "someone else's";
    fs::remove(site / "hbrp1.htm");
    fs::remove(site / "hbrp2.htm");
    fs::create_symlink("../same.htm", site / "hbrp1.htm");
    fs::create_symlink("../other.htm", site / "hbrp2.htm");
    const SiteOutcome outcome = generated(mode, request(site));
    // Both links count as files to write, even the one that leads to the right bytes.
    EXPECT_EQ(outcome.written, 2);
    for (const char* name : {"hbrp1.htm", "hbrp2.htm"})
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(site / name))) << name;
    EXPECT_EQ(readFile(site / "hbrp1.htm"), page);
    EXPECT_EQ(readFile(parent.path() / "same.htm"), page);
    EXPECT_EQ(readFile(parent.path() / "other.htm"), "someone else's");
  }
}

TEST_F(SiteOutputTest, ANewFileTakesTheUsersModeAndAReplacedOneKeepsItsOwn) {
  // With this mask a new file gets 0666 without the bits of 027, which is 0640. The mask belongs
  // to the whole process, so it is put back at the end of the test.
  const mode_t mask = ::umask(027);
  for (Mode mode : kModes) {
    SCOPED_TRACE(nameOf(mode));
    TempFolder folder;
    rename(brown, "Brown");
    generated(mode, request(folder.path()));
    // The mask 07777 drops the bits for the file type and keeps the permissions.
    EXPECT_EQ(folderOf(folder.path()).at("hbrhome.htm").mode & 07777, 0640u);
    // A mode of 0600 differs from the 0640 a new file would get. The rename below then forces this
    // page to be replaced, so the old mode has to be carried over to the new file.
    fs::permissions(folder.path() / "hbrp3.htm", fs::perms::owner_read | fs::perms::owner_write);
    rename(brown, "Browne");
    generated(mode, request(folder.path()));
    const Entry page = folderOf(folder.path()).at("hbrp3.htm");
    // Makes sure the page really was written again; a page left alone would keep its mode and the
    // next check would show nothing.
    EXPECT_NE(page.bytes.find("Browne"), std::string::npos);
    EXPECT_EQ(page.mode & 07777, 0600u);
  }
  ::umask(mask);
}

// Killed between two files, a generation leaves only whole files (none under a temporary name),
// and the next one completes the site, writing only what is missing.
TEST_F(SiteOutputTest, AKilledGenerationLeavesOnlyWholeFiles) {
  TempFolder whole;
  // A complete run into a folder of its own gives the files and counts that the interrupted site
  // is measured against.
  const SiteOutcome reference = generated(Mode::Direct, request(whole.path()));
  const Folder expected = folderOf(whole.path());

  const pid_t child = ::fork();
  // The child does the generating, so that the kill ends only the child. If it finishes without
  // reaching half way it leaves through _exit, which runs no destructors, so the fixture shared
  // with the parent is not torn down by the child.
  if (child == 0) {
    (void)generateSite(b.db(), request(out.path()), [](int percent) {
      // SIGKILL cannot be caught, so the generator gets no chance to tidy up after itself.
      if (percent >= 50) ::raise(SIGKILL);
    });
    ::_exit(0);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child that ran to its end would have exited normally, and there would be no interrupted site
  // to examine.
  ASSERT_TRUE(WIFSIGNALED(status));
  const Folder left = folderOf(out.path());
  EXPECT_FALSE(left.empty());
  // Some files but not all of them must be there, otherwise the kill did not fall between two
  // files.
  EXPECT_LT(left.size(), expected.size());
  for (const auto& [name, entry] : left) {
    SCOPED_TRACE(name);
    // A temporary name would not be among the expected ones, so it would stop the test here.
    ASSERT_TRUE(expected.contains(name));
    EXPECT_EQ(entry.bytes, expected.at(name).bytes);
  }

  const SiteOutcome finished = generated(Mode::Direct);
  // The unchanged count does not include the list, yet it equals all that was left. This works
  // because the list is written last and so was not there when the child was killed.
  EXPECT_EQ(finished.unchanged, static_cast<int>(left.size()));
  EXPECT_EQ(finished.written, reference.written - static_cast<int>(left.size()));
  Folder now = folderOf(out.path());
  // Files in two different folders cannot share inodes. Copying the expected ones over leaves
  // bytes and modes to be compared.
  for (auto& [name, entry] : now) entry.inode = expected.at(name).inode;
  EXPECT_EQ(now, expected);
}

TEST_F(SiteOutputTest, ACancelledStagedGenerationLeavesTheEarlierSiteAsItWas) {
  generated(Mode::Staged);
  const Folder before = folderOf(out.path());
  // One page now waits to be rewritten and, with Jones freed below, another to be removed. A
  // cancelled run that had done part of its work would therefore show in the folder.
  rename(brown, "Browne");
  PlayerRecord freed = b.db().readRecord<PlayerRecord>(jones);
  freed.setReportName("#");
  b.db().writeRecord(jones, freed);

  // At the first progress point, half way, and at the last, as every page is written.
  for (int at : {1, 50, 0}) {
    SCOPED_TRACE(at);
    // The callback is needed to construct the control and also has to call it, so it goes through
    // this pointer, which is set before the run starts.
    RunControl* self = nullptr;
    bool started = false;
    RunControl control([&](int percent) {
      // For 1 and 50 the first report at or past that figure cancels. The value 0 stands for the
      // return to 0 after progress has been made: with reports of 0, 40 and 0, only the last one
      // cancels, because started is still false at the first.
      if (at == 0 ? started && percent == 0 : percent >= at) self->requestCancel();
      started = started || percent > 0;
    });
    self = &control;
    const auto run = generateStagedSite(b.db(), request(out.path()), control);
    // Cancelling is not a failure: the result is good but holds no outcome.
    ASSERT_TRUE(run.ok()) << run.failure().text;
    EXPECT_FALSE(run.value().has_value());
    EXPECT_EQ(folderOf(out.path()), before);
  }
  // A run left to finish makes the changes the cancelled ones held back, removing the page of
  // Jones and leaving pages it has no need to rewrite.
  const SiteOutcome outcome = generated(Mode::Staged);
  EXPECT_FALSE(fs::exists(out.path() / "hbrp2.htm"));
  EXPECT_EQ(outcome.removed, 1);
  EXPECT_GT(outcome.unchanged, 0);
}

TEST(SiteCompletionMessage, SaysWhatWasWrittenAndWhereTheHomePagesAre) {
  struct Case {
    int written, unchanged, removed;
    std::vector<std::pair<std::string, std::string>> grades;
    std::string text;
  };
  // One file is "1 file", none is "0 files", and large counts carry no separators. Each grade with
  // a home page adds a line of its own.
  const Case cases[] = {
      {1,
       0,
       0,
       {},
       "1 file written, 0 unchanged, 0 removed.\n\n"
       "The home page for this database is /srv/site/abchome.htm"},
      {0,
       65638,
       3,
       {{"Colts", "abcg2grade.htm"}},
       "0 files written, 65638 unchanged, 3 removed.\n\n"
       "The home page for this database is /srv/site/abchome.htm\n"
       "The home page for Colts is /srv/site/abcg2grade.htm"},
  };
  for (const Case& c : cases) {
    SiteOutcome outcome;
    // The folder already ends with a slash, so the page names are simply joined to it.
    outcome.folder = "/srv/site/";
    outcome.homePage = "abchome.htm";
    outcome.gradeHomePages = c.grades;
    outcome.written = c.written;
    outcome.unchanged = c.unchanged;
    outcome.removed = c.removed;
    EXPECT_EQ(siteCompletionMessage(outcome), (Message{"Web Generation Complete. " + c.text,
                                                       MessageIcon::Information,
                                                       MessageButtons::Ok,
                                                       {}}));
  }
}

TEST(SiteXml, TextIsUtf8AndEscaped) {
  struct Case {
    std::string text;
    TextEncoding encoding;
    std::string xml;
  };
  // Byte 80 is the euro sign in Windows-1252, and a byte that is not valid UTF-8 becomes U+FFFD.
  // Control characters that XML does not allow turn into spaces, while a tab may stay. The last
  // text needs its length of 13, as it would otherwise end at the nul.
  const Case cases[] = {
      {"A&B <x> \"q\" 'a'", TextEncoding::Windows1252,
       "A&amp;B &lt;x&gt; &quot;q&quot; &apos;a&apos;"},
      {"Caf\xE9 \x80", TextEncoding::Windows1252, "Caf\xC3\xA9 \xE2\x82\xAC"},
      {"Caf\xC3\xA9", TextEncoding::Utf8, "Caf\xC3\xA9"},
      {"bad\xFF end", TextEncoding::Utf8, "bad\xEF\xBF\xBD end"},
      {std::string("nul\0bell\x07tab\t", 13), TextEncoding::Windows1252, "nul bell tab\t"},
  };
  for (const Case& c : cases) EXPECT_EQ(xmlText(c.text, c.encoding), c.xml) << c.text;
}

TEST(SiteXml, TheSitesAddressComesFromAHomePageUrlOfItsOwnHomePage) {
  // The file name at the end must be the site's home page, in capitals or not, and a query after
  // it is dropped. A host that happens to have that name is no match, nor is another scheme or an
  // address with a space. The ampersand stays raw here; it is escaped when XML is written.
  const std::pair<const char*, const char*> cases[] = {
      {"https://club.example/stats/hbrhome.htm", "https://club.example/stats/"},
      {"http://club.example/HBRHOME.HTM?from=menu", "http://club.example/"},
      {"https://club.example/a&b/hbrhome.htm", "https://club.example/a&b/"},
      // The club's own home page says nothing of where these pages are.
      {"https://club.example/", ""},
      {"https://club.example/index.html", ""},
      {"https://hbrhome.htm", ""},
      {"javascript:alert(1)//hbrhome.htm", ""},
      {"https://club example/hbrhome.htm", ""},
      {"", ""},
  };
  for (const auto& [url, address] : cases) {
    HeaderRecord settings;
    settings.setHtmlHomePageUrl(url);
    EXPECT_EQ(siteAddress(settings, "hbrhome.htm"), address) << url;
  }
}

TEST(Sitemap, ListsEveryPageHomeFirstAndSplitsPastTheLimit) {
  // The home page is placed third on purpose, as it must come first in the map. The stylesheet and
  // the feed are not pages and are left out.
  const std::vector<std::string> files = {"hbrp1.htm", "hbrsite.css", "hbrhome.htm", "feed.xml"};
  // With no known address the locations stay relative, and a comment in the file tells the user
  // which setting would make them absolute.
  EXPECT_EQ(sitemapFiles(files, "hbrhome.htm", ""),
            (std::vector<std::pair<std::string, std::string>>{
                {"sitemap.xml",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<!-- The locations are relative to this file. For absolute ones, give the HTML "
                 "settings' Home Page URL as the address of this site's home page. -->\n"
                 "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n"
                 "<url><loc>hbrhome.htm</loc></url>\n"
                 "<url><loc>hbrp1.htm</loc></url>\n"
                 "</urlset>\n"}}));
  const auto absolute = sitemapFiles(files, "hbrhome.htm", "https://x.example/a&b/");
  ASSERT_EQ(absolute.size(), 1u);
  EXPECT_NE(absolute[0].second.find("<loc>https://x.example/a&amp;b/hbrp1.htm</loc>"),
            std::string::npos);
  // The hint about the setting has no place once the locations are absolute.
  EXPECT_EQ(absolute[0].second.find("<!--"), std::string::npos);

  std::vector<std::string> many;
  // One page more than a single map may hold, so the split gives a full first file and a second
  // with one page.
  for (std::size_t i = 1; i <= kSitemapPageLimit + 1; ++i)
    many.push_back("hbrp" + std::to_string(i) + ".htm");
  const auto split = sitemapFiles(many, "", "https://x.example/");
  ASSERT_EQ(split.size(), 3u);
  EXPECT_EQ(split[0].first, "sitemap-1.xml");
  EXPECT_EQ(split[1].first, "sitemap-2.xml");
  // The first and the last <url> are the same one, since only the page past the limit is left for
  // the second file.
  EXPECT_EQ(split[1].second.find("<url>"), split[1].second.rfind("<url>"));
  // The index takes the usual name, so the address of the sitemap is the same whether or not it
  // was split.
  EXPECT_EQ(split[2].first, "sitemap.xml");
  EXPECT_NE(split[2].second.find("<sitemapindex"), std::string::npos);
  EXPECT_NE(split[2].second.find("<loc>https://x.example/sitemap-2.xml</loc>"), std::string::npos);
}

// The feed: the newest results first, no more than it carries, none without a result, the
// teams' names escaped.
TEST_F(SiteOutputTest, TheFeedCarriesTheLatestResultsNewestFirst) {
  // Matches 4 to 35, a day apart from 1 May 2006.
  for (int day = 0; day < kFeedResults + 2; ++day)
    match(dateText(addDays(CalendarDate{1, 5, 2006}, day)).c_str(), day % 3 + 1, {}, {});
  // These two become matches 36 and 37. They are later than all the others, so they would head the
  // feed if a match without a result were let in.
  match("20/06/2006", 0, {}, {});   // no result
  match("21/06/2006", -1, {}, {});  // none chosen
  // This address ends with the site's own home page, so the feed can give absolute ids and links.
  b.header().setHtmlHomePageUrl("https://club.example/stats/hbrhome.htm");
  generated(Mode::Direct);
  const std::string feed = readFile(out.path() / "feed.xml");

  std::size_t entries = 0;
  for (std::size_t at = feed.find("<entry>"); at != std::string::npos;
       at = feed.find("<entry>", at + 1))
    ++entries;
  // There are more results than the feed carries, so this checks that it stops at its limit.
  EXPECT_EQ(entries, static_cast<std::size_t>(kFeedResults));
  // The feed's own date is that of the newest match with a result, 1 June, not of the later
  // matches without one. Nothing in it depends on the day of generation, so an unchanged feed
  // keeps its bytes.
  EXPECT_TRUE(
      feed.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<feed xmlns=\"http://www.w3.org/2005/Atom\">\n"
                       "<title>Harbour &amp; River results</title>\n"
                       "<id>https://club.example/stats/feed.xml</id>\n"
                       "<updated>2006-06-01T00:00:00Z</updated>\n"))
      << feed;
  // Match 35 is the last of the added run and falls on 1 June. Its title gives home team, score
  // and away team, and the ampersand in the club's name is escaped.
  const std::string newest =
      "<entry>\n<title>Harbour &amp; Co A 10 - 4 River A</title>\n"
      "<id>https://club.example/stats/hbrm35.htm</id>\n<updated>2006-06-01T00:00:00Z</updated>\n"
      "<link rel=\"alternate\" type=\"text/html\" href=\"https://club.example/stats/hbrm35.htm\"/>"
      "\n<summary>Seniors, 01-Jun-2006</summary>\n</entry>\n";
  EXPECT_NE(feed.find(newest), std::string::npos) << feed;
  EXPECT_LT(feed.find(newest), feed.find("hbrm34.htm"));
  // Counting 30 results back from match 35 ends at match 6, so this is the oldest one still
  // carried and match 5 is the first left out.
  EXPECT_NE(feed.find("hbrm6.htm"), std::string::npos);
  // The oldest, and those without a result, are left out.
  for (const char* page : {"hbrm5.htm", "hbrm1.htm", "hbrm36.htm", "hbrm37.htm"})
    EXPECT_EQ(feed.find(page), std::string::npos) << page;
  EXPECT_TRUE(feed.ends_with("</entry>\n</feed>\n"));
}

}  // namespace
}  // namespace ovalbook
