#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::CliRun;
using testing::TempFolder;

CliRun cli(const std::string& args) {
  return testing::runCli(args);
}
std::string readFile(const std::string& path) {
  return testing::readFileBytes(path);
}

TEST(CliFileCommands, NewThenCopyGivesTheSameBytes) {
  TempFolder f;
  for (const char* code : {"league", "union"}) {
    SCOPED_TRACE(code);
    ASSERT_EQ(cli("new " + f.file("a.obd") + " --code " + code).status, 0);
    ASSERT_EQ(cli("copy " + f.file("a.obd") + " " + f.file("b.obd")).status, 0);
    EXPECT_EQ(readFile(f.file("a.obd")), readFile(f.file("b.obd")));
    EXPECT_EQ(readFile(f.file("a.obd")).size(), 1652u);
  }
}

// A command killed outright cannot remove its working folder; the next command removes it, and
// nothing else of what it finds in the temporary folder.
TEST(CliFileCommands, TheWorkingFolderOfAKilledCommandIsRemovedByTheNext) {
  TempFolder f;
  const std::filesystem::path tmp = f.file("tmp");
  std::filesystem::create_directory(tmp);
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string endedPid = std::to_string(ended);
  const std::filesystem::path abandoned = tmp / ("ovalbook-cli-" + endedPid + "-a1b2c3");
  const std::filesystem::path kept[] = {
      tmp / ("ovalbook-cli-" + std::to_string(::getpid()) + "-a1b2c3"),  // its process runs
      tmp / "ovalbook-cli-a1b2c3",                                       // no process named
      tmp / ("ovalbook-cli-" + endedPid + "-a1b2c3-x"),                  // not of the form
      tmp / ("other-" + endedPid + "-a1b2c3"),
  };
  for (const std::filesystem::path& folder : {abandoned, kept[0], kept[1], kept[2], kept[3]}) {
    std::filesystem::create_directory(folder);
    std::ofstream(folder / "~tmp.pla") << "records";
  }

  const char* before = std::getenv("TMPDIR");
  const std::string saved = before ? before : "";
  ::setenv("TMPDIR", tmp.c_str(), 1);
  const CliRun run = cli("new " + f.file("a.obd"));
  before ? ::setenv("TMPDIR", saved.c_str(), 1) : ::unsetenv("TMPDIR");

  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(abandoned));
  for (const std::filesystem::path& folder : kept) EXPECT_TRUE(std::filesystem::exists(folder));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp), {}), 4);  // its own is gone
}

// Starts ovalbook-cli copy from to, with TMPDIR set and standard error into errPath.
pid_t startCopy(const std::string& from, const std::string& to, const std::string& tmp,
                const std::string& errPath) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("TMPDIR", tmp.c_str(), 1);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(err, STDERR_FILENO);
    // The test runner may have started this process with the signals blocked or ignored.
    for (int s : {SIGTERM, SIGINT, SIGHUP}) std::signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execl(OVALBOOK_CLI, OVALBOOK_CLI, "copy", from.c_str(), to.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

// Kill, Ctrl+C or a closed terminal at any moment of a copy, the opening of the database (when
// it is being written into the working folder) included: the process ends by the signal, its
// working folder is gone, it has said nothing (no file of the removed folder named), and the
// target is the old file or the whole copy.
TEST(CliFileCommands, ASignalAtAnyMomentOfACopyLeavesNoFolderAndSaysNothing) {
  TempFolder f;
  const std::string big = f.file("big.obd");
  ASSERT_EQ(cli("demo " + big + " --players 4000 --matches 6000").status, 0);
  ASSERT_EQ(cli("new " + f.file("old.obd")).status, 0);
  const std::string whole = readFile(big);
  const std::string old = readFile(f.file("old.obd"));
  const std::filesystem::path tmp = f.file("tmp");
  std::filesystem::create_directory(tmp);
  const std::string target = f.file("target.obd");
  const std::string errPath = f.file("stderr");

  // How long a whole copy takes here at the quickest, so that the signals spread over all of it.
  auto wholeRun = std::chrono::steady_clock::duration::max();
  for (int i = 0; i < 3; ++i) {
    const auto started = std::chrono::steady_clock::now();
    ::waitpid(startCopy(big, target, tmp, errPath), nullptr, 0);
    wholeRun = std::min(wholeRun, std::chrono::steady_clock::now() - started);
  }

  constexpr int kSignals = 24;
  int ended = 0;
  for (int i = 0; i < kSignals; ++i) {
    const int signal = std::array{SIGTERM, SIGINT, SIGHUP}[i % 3];
    SCOPED_TRACE("signal " + std::to_string(signal) + " at " + std::to_string(i) + "/" +
                 std::to_string(kSignals));
    std::filesystem::copy_file(f.file("old.obd"), target,
                               std::filesystem::copy_options::overwrite_existing);
    const pid_t copy = startCopy(big, target, tmp, errPath);
    std::this_thread::sleep_for(wholeRun * i / kSignals);
    ::kill(copy, signal);
    int status = 0;
    ::waitpid(copy, &status, 0);
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signal);
      ++ended;
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 0);  // it had finished
    }
    EXPECT_EQ(readFile(errPath), "");
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
    const std::string now = readFile(target);
    EXPECT_TRUE(now == old || now == whole);
    std::filesystem::remove_all(tmp);
    std::filesystem::create_directory(tmp);
  }
  // The save holds a signal off until the new file is whole, and the copy then ends as it
  // would have; opening is quick, so most signals land in the save. The early ones end the copy
  // before it writes anything, which shows the signals spread over the whole run.
  EXPECT_GE(ended, 1);
}

TEST(CliFileCommands, VersionAndHelpAnswerOnStandardOutput) {
  const struct {
    const char* args;
    const char* expected;
  } cases[] = {{"--version", "ovalbook-cli 2.3\n"},
               {"-v", "ovalbook-cli 2.3\n"},
               {"--help", "usage: ovalbook-cli COMMAND [ARGS]\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    CliRun run = cli(c.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, std::string(c.expected).size()), c.expected);
    EXPECT_EQ(run.err, "");
  }
}

TEST(CliFileCommands, InfoShowsTitleCountsAndSettings) {
  testing::DatabaseBuilder b(true);
  b.club("Wanderers");
  b.team("Wanderers A", 1);
  b.header().setDatabaseTitle("Wanderers 2006");
  CliRun run = cli("info " + b.save());
  EXPECT_EQ(run.status, 0);
  for (const char* line : {"Title: Wanderers 2006\n", "Version: 2.3\n", "Clubs: 1\n", "Teams: 1\n",
                           "Goals: Combine all as Goals\n", "Points Conversion: 2\n"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
}

TEST(CliFileCommands, UsageAndFileErrorsExitWithOneAndOneLine) {
  TempFolder f;
  for (const std::string& args :
       {std::string("info"), std::string("frobnicate"), "info " + f.file("missing.obd"),
        "new " + f.file("x.obd") + " --code rugby"}) {
    SCOPED_TRACE(args);
    CliRun run = cli(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("ovalbook-cli: "), std::string::npos);
  }
}

// An empty path, as an unset variable gives, names no database: no command starts from an
// empty one, and the output of "copy" stays as it was.
TEST(CliFileCommands, AnEmptyDatabasePathIsAUsageError) {
  TempFolder f;
  ASSERT_EQ(cli("new " + f.file("out.obd") + " --code league").status, 0);
  const std::string before = readFile(f.file("out.obd"));
  for (const std::string& args :
       {"copy '' " + f.file("out.obd"), std::string("info ''"), std::string("report '' --type 1"),
        std::string("match-report '' --match 1")}) {
    SCOPED_TRACE(args);
    CliRun run = cli(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("ovalbook-cli: "), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(readFile(f.file("out.obd")), before);
}

// Output that does not arrive is an error with its reason, wherever it was going.
TEST(CliFileCommands, AFailedWriteIsReportedWithItsReason) {
  TempFolder f;
  ASSERT_EQ(cli("demo " + f.file("demo.obd")).status, 0);
  const std::string db = f.file("demo.obd");
  struct Case {
    std::string args;
    std::string reason;
  };
  const Case cases[] = {
      {"info " + db + " >/dev/full", "No space left on device"},
      {"report " + db + " --type 1 >/dev/full", "No space left on device"},
      {"match-report " + db + " --match 1 >/dev/full", "No space left on device"},
      {"--help >/dev/full", "No space left on device"},
      {"report " + db + " --type 1 -o " + f.file("no-folder/top.txt"), "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    CliRun run = cli(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
  }
}

// Standard output named as a file gets the report; no file is renamed over it.
TEST(CliFileCommands, OutputToStandardOutputByNameIsWrittenStraight) {
  TempFolder f;
  ASSERT_EQ(cli("demo " + f.file("demo.obd")).status, 0);
  CliRun run = cli("report " + f.file("demo.obd") + " --type 1 -o /dev/stdout");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("Top Points Scorers")) << run.out;
  CliRun copy = cli("copy " + f.file("demo.obd") + " /dev/null");
  EXPECT_EQ(copy.status, 1);
  EXPECT_NE(copy.err.find("not an ordinary file"), std::string::npos) << copy.err;
}

// The database's own text is single-byte; a file named in a message still reads right in a
// terminal.
TEST(CliFileCommands, AMissingFileIsNamedWithItsAccentsIntact) {
  TempFolder f;
  CliRun run = cli("info " + f.file("M\xC3\xBCller.obd"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("M\xC3\xBCller.obd\": the file does not exist"), std::string::npos)
      << run.err;
}

// A command that only reads makes no working folder and takes no lock, and reads a database
// another copy has open for editing.
TEST(CliFileCommands, ReadingCommandsLeaveNothingBehindAndPassALock) {
  testing::DatabaseBuilder b;
  b.club("Wanderers");
  b.team("Wanderers A", 1);
  b.player("Smith");
  b.match({.home = {{1, 1, 0, 0, 0, 0}}, .emptyAwayCard = true});
  const std::string path = b.save();
  const std::string lockPath = path + ".lock";
  {
    std::ofstream lock(lockPath);
    lock << "someone@elsewhere 1\n";
  }
  const auto beside = std::distance(std::filesystem::directory_iterator(b.folder().path()), {});
  TempFolder out;
  std::filesystem::create_directory(out.file("site"));
  // No folder for temporary files at all: a working folder could not be made.
  const std::string noTemporaryFolder = "TMPDIR=" + out.file("missing");
  for (const std::string& args :
       {"info " + path, "report " + path + " --type 4", "report " + path + " --type 0 --player 1",
        "match-report " + path + " --match 1",
        "site " + path + " " + out.file("site") + " --prefix tst"}) {
    SCOPED_TRACE(args);
    CliRun run = testing::runCli(args, noTemporaryFolder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(b.folder().path()), {}), beside);
    EXPECT_EQ(readFile(lockPath), "someone@elsewhere 1\n");
  }
}

}  // namespace
}  // namespace ovalbook
