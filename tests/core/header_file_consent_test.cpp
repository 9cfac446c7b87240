/*
 * Checks that a header file named by a database is copied into a page only with the user's
 * consent. permittedHeaderFile looks for a remembered answer first and otherwise asks through the
 * prompter, storing the reply in a HeaderFileConsentFile. The settings form adds a second way to
 * consent, by choosing the file there, and the command line a third, by naming it as an option.
 * The tests that reach the user's own answers point XDG_CONFIG_HOME at a temporary folder first.
 */
#include "report/header_file_consent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "report/html_settings_form.h"
#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::CliRun;
using testing::DatabaseBuilder;
using testing::TempFolder;

// Gives queued answers in order and records each question. An empty queue is popped unchecked, so
// a test that queues nothing relies on no question being asked.
class AnsweringPrompter : public Prompter {
 public:
  std::deque<Answer> answers;
  std::vector<Message> asked;
  Answer ask(const Message& m) override {
    asked.push_back(m);
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::string> chooseOpenPath(const FileDialogRequest&) override { return {}; }
  std::optional<std::string> chooseSavePath(const FileDialogRequest&) override { return {}; }
};

// XDG_CONFIG_HOME for the test and the commands it starts, put back afterwards.
class ConfigFolder {
 public:
  explicit ConfigFolder(const std::string& folder) {
    // The old value is copied into a string first, because setenv may invalidate the pointer that
    // getenv returned.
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
  // Empty when the variable was not set, which the destructor must tell from a variable set to an
  // empty string.
  std::optional<std::string> before_;
};

HeaderRecord namingHeaderFile(const std::string& field) {
  HeaderRecord settings;
  settings.setHtmlHeaderFile(field);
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
    // With an empty path the answers still last as long as this object, which the second call
    // below relies on.
    HeaderFileConsentFile consent{std::filesystem::path()};
    AnsweringPrompter prompter;
    prompter.answers = {c.answer};
    const HeaderRecord settings = namingHeaderFile("/home/pat/header.htm");
    EXPECT_EQ(permittedHeaderFile(settings, consent, &prompter), c.permitted);
    // One answer was queued, so this call has to be settled by the remembered one. A refusal must
    // be remembered as well as a permission.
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
  EXPECT_TRUE(nobody.asked.empty());
  // Without anyone to ask, as on the command line, an undecided file is left out.
  EXPECT_EQ(permittedHeaderFile(namingHeaderFile("/etc/passwd"), consent, nullptr), std::nullopt);
  // A remembered permission is enough without a prompter.
  consent.remember("/home/pat/header.htm", true);
  EXPECT_EQ(permittedHeaderFile(namingHeaderFile("/home/pat/header.htm"), consent, nullptr),
            "/home/pat/header.htm");
}

TEST(HeaderFileConsent, AnswersLastInTheUsersFile) {
  TempFolder folder;
  // The config folders do not exist yet, so remembering an answer has to create them.
  const std::filesystem::path file = folder.path() / "config" / "Ovalbook" / "header-files";
  {
    // This object ends with the block, so the answers found by the next one must come from the
    // disk.
    HeaderFileConsentFile consent(file);
    consent.remember("/srv/club/top.htm", true);
    consent.remember("/etc/passwd", false);
  }
  HeaderFileConsentFile later(file);
  EXPECT_EQ(later.answerFor("/srv/club/top.htm"), true);
  EXPECT_EQ(later.answerFor("/etc/passwd"), false);
  // A file never asked about gives no answer at all, unlike a refused one, which gives false.
  EXPECT_EQ(later.answerFor("/srv/club/other.htm"), std::nullopt);

  ConfigFolder config((folder.path() / "config").string());
  EXPECT_EQ(HeaderFileConsentFile::userFile(), file);
}

TEST(HeaderFileConsent, HtmlSettingsOkConfirmsOnlyAFileChosenThere) {
  struct Case {
    const char* what;
    const char* opened;  // the header file the database named
    void (*change)(HtmlSettingsForm&);
    std::optional<bool> answer;
  };
  // The form records consent only when the user acted on the field. Browsing to the file already
  // named counts as a choice, while leaving the field alone or cancelling the dialog does not. The
  // typed path ends in two spaces, and the answer must be found under the path without them.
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
    // A fresh consent for each case keeps one case's answer from showing up in the next.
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
  // Set before any command runs, so that the child processes look for remembered answers here and
  // not in the settings of whoever runs the test.
  ConfigFolder configFolder(config);

  struct Case {
    const char* what;
    std::string options;
    bool allowedBefore;
    const char* copied;  // which header the page holds, or nothing
  };
  // The allowed case comes last because its answer stays in the config folder and would also
  // permit the file in any case after it.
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
    // Both commands end in a space so that the options can be appended directly.
    for (const std::string& command : {"report " + db + " --type 5 --format html ",
                                      "match-report " + db + " --match 1 --format html "}) {
      CliRun run = testing::runCli(command + c.options);
      ASSERT_EQ(run.status, 0) << run.err;
      // Looking for both texts catches a page with the wrong header as well as one with none.
      for (const char* text : {"CLUB HEADER", "GIVEN HEADER"})
        EXPECT_EQ(run.out.find(text) != std::string::npos,
                  c.copied != nullptr && std::string(c.copied) == text)
            << command << text;
    }
  }
}

}  // namespace
}  // namespace ovalbook
