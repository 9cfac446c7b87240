/*
 * Checks when a header file or comment markup that a database carries may be copied into HTML
 * pages. The tests put the text in a HeaderRecord, hand it with a store of earlier answers and an
 * optional prompter to permittedHeaderFile or permittedComment, and compare what comes back; an
 * empty result means the text must not be copied. Later tests write the store to disk, read it
 * back and run the command line against it, steering it there through XDG_CONFIG_HOME. Answers
 * gather in the store, so the order of steps within a test matters.
 */
#include "report/header_file_consent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "report/html_settings_form.h"
#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"
#include "tests/support/no_answer_prompter.h"

namespace ovalbook {
namespace {

using testing::CliRun;
using testing::DatabaseBuilder;
using testing::TempFolder;

// Plays the user: gives the queued answers in order and keeps the questions for later checks. The
// queue must hold an answer for every question a test lets through, because front() on an empty
// deque is undefined.
class AnsweringPrompter : public NoAnswerPrompter {
 public:
  std::deque<Answer> answers;
  std::vector<Message> asked;
  Answer ask(const Message& m) override {
    asked.push_back(m);
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
};

// XDG_CONFIG_HOME for the test and the commands it starts, put back afterwards.
class ConfigFolder {
 public:
  // The old value is copied into a string before setenv runs, since the pointer from getenv may no
  // longer be good once the variable changes.
  explicit ConfigFolder(const std::string& folder) {
    if (const char* old = std::getenv(kName)) before_ = old;
    ::setenv(kName, folder.c_str(), 1);
  }
  ~ConfigFolder() {
    if (before_)
      ::setenv(kName, before_->c_str(), 1);
    else
      ::unsetenv(kName);
  }

 private:
  static constexpr const char* kName = "XDG_CONFIG_HOME";
  // Empty when the variable was not set at all, which differs from being set to an empty text: the
  // destructor removes it in the first case and restores it in the second.
  std::optional<std::string> before_;
};

HeaderRecord namingHeaderFile(const std::string& field) {
  HeaderRecord settings;
  settings.setHtmlHeaderFile(field);
  return settings;
}

HeaderRecord holdingComment(const std::string& field) {
  HeaderRecord settings;
  settings.setHtmlComment(field);
  return settings;
}

TEST(HeaderFileConsent, AskedOnceThenRemembered) {
  struct Case {
    const char* what;
    Answer answer;
    std::optional<std::string> permitted;
  };
  const std::vector<Case> cases = {
      {"allowed", Answer::Yes, "/home/pat/header.htm"},
      {"refused", Answer::No, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeaderFileConsentFile consent{std::filesystem::path()};
    AnsweringPrompter prompter;
    prompter.answers = {c.answer};
    const HeaderRecord settings = namingHeaderFile("/home/pat/header.htm");
    EXPECT_EQ(permittedHeaderFile(settings, consent, &prompter), c.permitted);
    // Only one answer is queued, so this second call has to be served from the store. In the
    // refused case both calls return nothing, and only the count of questions below shows that the
    // refusal was remembered too.
    EXPECT_EQ(permittedHeaderFile(settings, consent, &prompter), c.permitted);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0], headerFileQuestion("/home/pat/header.htm"));
  }
}

TEST(HeaderFileConsent, NothingCopiedUnasked) {
  HeaderFileConsentFile consent{std::filesystem::path()};
  AnsweringPrompter nobody;
  // No question without a header file, nor for one that could not be remembered.
  for (const char* field : {"", "   ", "/tmp/two\nlines"})
    EXPECT_EQ(permittedHeaderFile(namingHeaderFile(field), consent, &nobody), std::nullopt);
  // The three fields above share one prompter, so a question about any of them would show here.
  EXPECT_TRUE(nobody.asked.empty());
  // Without anyone to ask, as on the command line, an undecided file is left out.
  EXPECT_EQ(permittedHeaderFile(namingHeaderFile("/etc/passwd"), consent, nullptr), std::nullopt);
  // A remembered yes is enough without a prompter: the stored answer is used before the lack of
  // anyone to ask counts as a no.
  consent.remember("/home/pat/header.htm", true);
  EXPECT_EQ(permittedHeaderFile(namingHeaderFile("/home/pat/header.htm"), consent, nullptr),
            "/home/pat/header.htm");
}

// A comment's markup is asked about once for each text: a comment changed since is a new one.
// A comment without markup reads the same as plain text, so nobody is asked about it.
TEST(HeaderFileConsent, CommentMarkupAskedOnceForEachText) {
  const std::string script = "Club stats <script>alert(1)</script>";
  struct Case {
    const char* what;
    std::string field;
    std::deque<Answer> answers;
    std::optional<std::string> permitted;
    std::size_t questions;
  };
  // Trailing blanks are dropped from the permitted text, while line breaks inside it stay as they
  // are. A tag or an entity makes the text markup; quotes and a bare javascript: do not, so
  // nothing is permitted as HTML and nobody is asked. A field that starts with a zero byte counts
  // as never written even though a tag follows it.
  const std::vector<Case> cases = {
      {"allowed", script + "   ", {Answer::Yes}, script, 1},
      {"refused", script, {Answer::No}, std::nullopt, 1},
      {"several lines", "<b>Club</b>\r\n(c) 2024", {Answer::Yes}, "<b>Club</b>\r\n(c) 2024", 1},
      {"an entity is markup too", "R&amp;D", {Answer::Yes}, "R&amp;D", 1},
      {"no markup", "Kept by \"Pat\": javascript:alert(1)", {}, std::nullopt, 0},
      {"blanks only", "   ", {}, std::nullopt, 0},
      {"never written", std::string(1, '\0') + "<b>", {}, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeaderFileConsentFile consent{std::filesystem::path()};
    AnsweringPrompter prompter;
    prompter.answers = c.answers;
    const HeaderRecord settings = holdingComment(c.field);
    EXPECT_EQ(permittedComment(settings, consent, &prompter), c.permitted);
    EXPECT_EQ(permittedComment(settings, consent, &prompter), c.permitted);
    ASSERT_EQ(prompter.asked.size(), c.questions);
    // Guards both checks below: without a question, asked is empty and namedComment may have
    // nothing to dereference.
    if (c.questions > 0) {
      EXPECT_EQ(prompter.asked[0], commentQuestion(*namedComment(settings)));
      // The question has to quote the comment in full, so that the user sees the markup he is
      // answering for.
      EXPECT_NE(prompter.asked[0].text.find(*namedComment(settings)), std::string::npos);
    }
  }

  // Allowed once, then changed: the new text is asked about; without anyone to ask, as on the
  // command line, it stays plain text.
  HeaderFileConsentFile consent{std::filesystem::path()};
  consent.rememberComment(script, true);
  EXPECT_EQ(permittedComment(holdingComment(script), consent, nullptr), script);
  // One added character makes it a different text, and the yes given for script does not carry
  // over.
  EXPECT_EQ(permittedComment(holdingComment(script + "!"), consent, nullptr), std::nullopt);
  AnsweringPrompter prompter;
  prompter.answers = {Answer::No};
  EXPECT_EQ(permittedComment(holdingComment(script + "!"), consent, &prompter), std::nullopt);
  EXPECT_EQ(prompter.asked.size(), 1u);
  // An allowed header file of the same text allows no comment, nor the other way round.
  consent.remember("<b>x</b>", true);
  EXPECT_EQ(permittedComment(holdingComment("<b>x</b>"), consent, nullptr), std::nullopt);
  EXPECT_EQ(consent.answerFor(script), std::nullopt);
}

TEST(HeaderFileConsent, AnswersLastInTheUsersFile) {
  TempFolder folder;
  // The test creates neither of the two folders itself, so remembering an answer has to make them.
  const std::filesystem::path file = folder.path() / "config" / "Ovalbook" / "header-files";
  const std::string twoLines = "<b>Club</b>\r\nno <i>yes</i> PATH\n";
  {
    // The inner block ends this object's life before the file is read again, so the next object
    // can know the answers only from disk.
    HeaderFileConsentFile consent(file);
    consent.remember("/srv/club/top.htm", true);
    consent.remember("/etc/passwd", false);
    consent.rememberComment(twoLines, true);
    consent.rememberComment("<script>", false);
  }
  HeaderFileConsentFile later(file);
  EXPECT_EQ(later.answerFor("/srv/club/top.htm"), true);
  EXPECT_EQ(later.answerFor("/etc/passwd"), false);
  // A path nobody answered for gives no value, which is not the same as the stored refusal above.
  EXPECT_EQ(later.answerFor("/srv/club/other.htm"), std::nullopt);
  EXPECT_EQ(later.commentAnswerFor(twoLines), true);
  EXPECT_EQ(later.commentAnswerFor("<script>"), false);
  EXPECT_EQ(later.commentAnswerFor("<b>Club</b>"), std::nullopt);
  // One answer a line, the comment's line breaks included in it.
  const std::string text = testing::readFileBytes(file.string());
  // Two files and two comments make four lines. twoLines has two line feeds of its own, so writing
  // it raw would make six.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
  EXPECT_EQ(text.find("<script>"), std::string::npos);

  ConfigFolder config((folder.path() / "config").string());
  // Ties the path built above to the one derived from XDG_CONFIG_HOME. The command line tests
  // below rely on this layout when they store answers by hand.
  EXPECT_EQ(HeaderFileConsentFile::userFile(), file);
}

TEST(HeaderFileConsent, HtmlSettingsOkConfirmsOnlyAFileChosenThere) {
  struct Case {
    const char* what;
    const char* opened;  // the header file the database named
    void (*change)(HtmlSettingsForm&);
    std::optional<bool> answer;
  };
  // What counts is the user's act, not a changed text: picking the same file again confirms it,
  // while leaving the form alone or cancelling the browse records nothing. The typed case also
  // shows that trailing blanks are dropped before the answer is stored, since the check below
  // looks it up without them.
  const std::vector<Case> cases = {
      {"untouched", "/srv/club/top.htm", [](HtmlSettingsForm&) {}, std::nullopt},
      {"browsed to the same file", "/srv/club/top.htm",
       [](HtmlSettingsForm& f) { f.chooseHeaderFile("/srv/club/top.htm"); }, true},
      {"typed", "", [](HtmlSettingsForm& f) { f.headerFile = "/srv/club/top.htm  "; }, true},
      {"browse cancelled", "/srv/club/top.htm",
       [](HtmlSettingsForm& f) { f.chooseHeaderFile(std::nullopt); }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HtmlSettingsForm form(namingHeaderFile(c.opened));
    c.change(form);
    HeaderFileConsentFile consent{std::filesystem::path()};
    form.confirmHeaderFile(consent);
    EXPECT_EQ(consent.answerFor("/srv/club/top.htm"), c.answer);
  }
}

// The command line copies the header file a database names only when told to with
// --header-file or when the user allowed that file before.
TEST(HeaderFileConsent, CommandLineCopiesOnlyAGivenOrAllowedFile) {
  TempFolder folder;
  const std::string header = folder.file("top.htm");
  // The temporary stream closes at the end of the statement, so the content is on disk before a
  // command reads it.
  std::ofstream(header, std::ios::binary) << "<p>CLUB HEADER</p>\n";
  const std::string other = folder.file("other.htm");
  std::ofstream(other, std::ios::binary) << "<p>GIVEN HEADER</p>\n";
  DatabaseBuilder b;
  b.club("Wanderers", "WAN");
  b.team("Wanderers A", 1);
  b.match(testing::MatchSpec{.homeTeam = 1, .awayTeam = 1, .date = "01/04/2006"});
  b.header().setHtmlHeaderFile(header);
  const std::string db = b.save();
  const std::string config = (folder.path() / "config").string();
  // Has to stay alive for all the runs below, because the commands inherit the variable from this
  // process.
  ConfigFolder configFolder(config);

  struct Case {
    const char* what;
    std::string options;
    bool allowedBefore;
    const char* copied;  // which header the page holds, or nothing
  };
  // The order matters: the answer stored for the last case stays in the shared config folder, so a
  // case after it would no longer start undecided.
  const std::vector<Case> cases = {
      {"named by the database only", "", false, nullptr},
      {"given", "--header-file " + other, false, "GIVEN HEADER"},
      {"allowed before", "", true, "CLUB HEADER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.allowedBefore)
      HeaderFileConsentFile(std::filesystem::path(config) / "Ovalbook" / "header-files")
          .remember(header, true);
    for (const std::string& command : {"report " + db + " --type 5 --format html ",
                                       "match-report " + db + " --match 1 --format html "}) {
      CliRun run = testing::runCli(command + c.options);
      ASSERT_EQ(run.status, 0) << run.err;
      // Both texts are looked for in each run. When the option names a file, its text must appear
      // and the text of the file named by the database must be absent.
      for (const char* text : {"CLUB HEADER", "GIVEN HEADER"})
        EXPECT_EQ(run.out.find(text) != std::string::npos,
                  c.copied != nullptr && std::string(c.copied) == text)
            << command << text;
    }
  }
}

// The command line, reports and site alike, copies the comment as HTML only once the user
// allowed it in the same file the desktop program keeps; otherwise pages show it as text.
TEST(HeaderFileConsent, CommandLineCopiesTheCommentAsHtmlOnlyOnceAllowed) {
  TempFolder folder;
  const std::string comment = "<b>CLUB</b><script>alert(1)</script>";
  // The blank at the end is part of the expected line; the allowed form gets the same one below.
  const std::string escaped = "&lt;b&gt;CLUB&lt;/b&gt;&lt;script&gt;alert(1)&lt;/script&gt; ";
  DatabaseBuilder b;
  b.club("Wanderers", "WAN");
  b.team("Wanderers A", 1);
  b.match(testing::MatchSpec{.homeTeam = 1, .awayTeam = 1, .date = "01/04/2006"});
  b.header().setHtmlComment(comment);
  const std::string db = b.save();
  const std::string config = (folder.path() / "config").string();
  ConfigFolder configFolder(config);

  // The undecided pass has to come first, since the yes stored in the second pass stays in the
  // config folder.
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "allowed" : "not asked");
    if (allowed)
      HeaderFileConsentFile(std::filesystem::path(config) / "Ovalbook" / "header-files")
          .rememberComment(comment, true);
    const std::string foot = allowed ? comment + " " : escaped;
    for (const std::string& command : {"report " + db + " --type 5 --format html",
                                       "match-report " + db + " --match 1 --format html"}) {
      CliRun run = testing::runCli(command);
      ASSERT_EQ(run.status, 0) << run.err;
      // Matching the line breaks on both sides pins the comment to a line of its own with nothing
      // else on it.
      EXPECT_NE(run.out.find("\r\n" + foot + "\r\n"), std::string::npos) << command;
      EXPECT_EQ(run.out.find("<script>") != std::string::npos, allowed) << command;
    }
    // Each pass writes to its own folder, so a page left by the first cannot be taken for one of
    // the second.
    const std::string site = folder.file(allowed ? "site-allowed" : "site");
    std::filesystem::create_directory(site);
    CliRun run = testing::runCli("site " + db + " " + site +
                                 " --prefix tst --today 01/06/2024 --pages matches");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string home = testing::readFileBytes(site + "/tsthome.htm");
    EXPECT_NE(home.find("\r\n" + foot + "\r\n"), std::string::npos) << home;
    EXPECT_EQ(home.find("<script>") != std::string::npos, allowed);
  }
}

}  // namespace
}  // namespace ovalbook
