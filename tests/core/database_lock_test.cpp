// A database open for editing is locked by a file beside it; another copy may read it but does
// not save over it, and no save overwrites a file that changed on disk since it was read.

#include "store/database_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <variant>

#include "store/database_file.h"
#include "store/formatting.h"
#include "store/records.h"
#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::readFileBytes;
using testing::TempFolder;

std::string thisHost() {
  // The zeroed array and a length one short of its size keep a zero at the end even when the host
  // name has to be cut.
  char name[256] = {};
  ::gethostname(name, sizeof name - 1);
  return name;
}

// Forks a child that exits at once and waits for it, so the number returned belonged to a real
// process that is now gone. Without the wait the child would stay in the process table as a zombie
// and its number would still look taken.
pid_t endedProcess() {
  const pid_t pid = ::fork();
  // _exit skips the exit handlers and the buffered output that the child copied from the test
  // program.
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// Replies from queues the test fills beforehand and keeps each message for checking. Both queues
// are popped without a look at their size, so a test must queue a reply for every question it lets
// happen.
class Answering : public Prompter {
 public:
  std::deque<Answer> answers;
  std::deque<std::string> paths;
  std::vector<Message> asked;
  Answer ask(const Message& m) override {
    asked.push_back(m);
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::string> chooseOpenPath(const FileDialogRequest&) override { return {}; }
  std::optional<std::string> chooseSavePath(const FileDialogRequest&) override {
    std::string p = paths.front();
    paths.pop_front();
    return p;
  }
};

TEST(DatabaseLock, WhoHoldsAFile) {
  TempFolder f;
  const std::string path = f.file("club.obd");
  struct Case {
    const char* what;
    std::string lockText;  // empty: no lock file
    bool heldByAnother;
  };
  // getppid() names a process that is running but is not this one. Process 4711 counts as holding
  // the file whether or not that number runs here, because its lock names another machine.
  const std::vector<Case> cases = {
      {"no lock", "", false},
      {"another machine", "pat@clubhouse.example 4711\n", true},
      {"a live process here", "pat@" + thisHost() + " " + std::to_string(::getppid()) + "\n", true},
      {"an ended process here", "pat@" + thisHost() + " " + std::to_string(endedProcess()) + "\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one path, and a case held by another leaves its lock file behind.
    std::filesystem::remove(path + ".lock");
    if (!c.lockText.empty()) std::ofstream(path + ".lock") << c.lockText;
    EXPECT_EQ(DatabaseLock::otherHolder(path).has_value(), c.heldByAnother);
    auto taken = DatabaseLock::take(path);
    // take gives either the other holder or the lock itself, so a wrong alternative must stop the
    // test before std::get below throws.
    ASSERT_EQ(std::holds_alternative<LockHolder>(taken), c.heldByAnother);
    if (c.heldByAnother) {
      EXPECT_EQ(readFileBytes(path + ".lock"), c.lockText);  // left alone
      continue;
    }
    // Taken (a stale one taken over): this process is named in it, and it goes with the lock.
    EXPECT_NE(
        readFileBytes(path + ".lock").find("@" + thisHost() + " " + std::to_string(::getpid())),
        std::string::npos);
    EXPECT_FALSE(DatabaseLock::otherHolder(path));
    std::get<std::unique_ptr<DatabaseLock>>(taken).reset();
    EXPECT_FALSE(std::filesystem::exists(path + ".lock"));
  }
}

TEST(DatabaseLock, TheCommandLineReadsALockedFileButDoesNotWriteOverIt) {
  DatabaseBuilder b;
  b.club("Wanderers");
  const std::string source = b.save();
  const std::string locked = b.folder().file("locked.obd");
  std::filesystem::copy_file(source, locked);
  std::ofstream(locked + ".lock") << "pat@clubhouse.example 4711\n";
  const std::string before = readFileBytes(locked);

  EXPECT_EQ(testing::runCli("info " + locked).status, 0);
  // The source is not locked, so the failure comes from the lock on the target. The message takes
  // its name and process number from the lock text written above.
  testing::CliRun copy = testing::runCli("copy " + source + " " + locked);
  EXPECT_EQ(copy.status, 1);
  EXPECT_NE(copy.err.find("another copy of Ovalbook has it open for editing "
                          "(pat@clubhouse.example, process 4711)"),
            std::string::npos)
      << copy.err;
  EXPECT_EQ(readFileBytes(locked), before);
}

TEST(DatabaseLock, ASaveDoesNotOverwriteAFileChangedOnDisk) {
  DatabaseBuilder b;
  b.club("Wanderers");
  const std::string path = b.save();
  DatabaseBuilder elsewhere;
  elsewhere.club("Rovers");
  elsewhere.club("Rangers");
  const std::string theirs = elsewhere.save();

  Database db(b.folder().path() / "editing");
  db.locksItsFile = true;
  ASSERT_TRUE(isDone(openDatabaseFile(db, path)));
  EXPECT_TRUE(std::filesystem::exists(path + ".lock"));
  db.markModified();
  // Someone else's program writes the file meanwhile.
  std::filesystem::copy_file(theirs, path, std::filesystem::copy_options::overwrite_existing);
  const std::string changed = readFileBytes(path);
  // Written in place, the file is not what the open database reads: it kept its own copy.
  EXPECT_EQ(trimRight(db.readRecord<ClubRecord>(1).name()), "Wanderers");

  Answering no;
  no.answers = {Answer::No};
  EXPECT_TRUE(isCancelled(saveDatabase(db, no)));
  ASSERT_EQ(no.asked.size(), 1u);
  EXPECT_NE(no.asked[0].text.find("has been changed on disk since it was opened"),
            std::string::npos);
  EXPECT_EQ(readFileBytes(path), changed);

  Answering yes;
  yes.answers = {Answer::Yes};
  yes.paths = {b.folder().file("kept.obd")};
  EXPECT_TRUE(isDone(saveDatabase(db, yes)));
  EXPECT_EQ(readFileBytes(path), changed);
  EXPECT_EQ(db.databasePath, b.folder().file("kept.obd"));
  // The lock moved with it, and a save over its own file asks nothing.
  EXPECT_FALSE(std::filesystem::exists(path + ".lock"));
  EXPECT_TRUE(std::filesystem::exists(db.databasePath + ".lock"));
  Answering nobody;
  db.markModified();
  EXPECT_TRUE(isDone(saveDatabase(db, nobody)));
  EXPECT_TRUE(nobody.asked.empty());
}

}  // namespace
}  // namespace ovalbook
