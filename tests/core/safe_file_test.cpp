// Where a save may go: an ordinary file is replaced whole (through a link it stays a link), and
// nothing that is not one (a device, a pipe, a folder, a link to nothing) is ever renamed over.

#include "store/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

namespace fs = std::filesystem;
using testing::readFileBytes;
using testing::TempFolder;

// What a writer gave: "" when it wrote, else the reason it failed.
std::string reasonOf(const Result<void>& written) {
  return written ? std::string() : written.failure().text;
}

void writeFile(const std::string& path, const std::string& bytes) {
  ASSERT_EQ(reasonOf(replaceFileWhole(path, bytes)), "");
}

TEST(SafeFile, ReplacesOrdinaryFilesAndNewNamesThroughLinks) {
  TempFolder f;
  writeFile(f.file("old.obd"), "old");
  fs::create_symlink(f.file("old.obd"), f.file("link.obd"));

  EXPECT_EQ(reasonOf(replaceFileWhole(f.file("new.obd"), "new")), "");
  EXPECT_EQ(reasonOf(replaceFileWhole(f.file("link.obd"), "through the link")), "");
  EXPECT_EQ(readFileBytes(f.file("new.obd")), "new");
  EXPECT_TRUE(fs::is_symlink(f.file("link.obd")));
  EXPECT_EQ(readFileBytes(f.file("old.obd")), "through the link");
}

// Contents written piece by piece: a writer that fails, or stops on an exception after its
// first piece, leaves the old file as it was and nothing beside it.
TEST(SafeFile, AWriterThatFailsLeavesTheOldFileAndNothingBesideIt) {
  TempFolder f;
  writeFile(f.file("db.obd"), "old");
  auto firstPiece = [](int fd) { return writeAll(fd, "new, first piece"); };
  EXPECT_EQ(reasonOf(replaceFileWholeWith(f.file("db.obd"),
                                          [&](int fd) -> Result<void> {
                                            firstPiece(fd);
                                            return criticalMessage("the disk is full");
                                          })),
            "the disk is full");
  EXPECT_THROW(replaceFileWholeWith(f.file("db.obd"),
                                    [&](int fd) -> Result<void> {
                                      firstPiece(fd);
                                      throw std::runtime_error("a working file went missing");
                                    }),
               std::runtime_error);
  EXPECT_EQ(readFileBytes(f.file("db.obd")), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(f.path()), fs::directory_iterator()), 1);

  EXPECT_EQ(reasonOf(replaceFileWholeWith(f.file("db.obd"),
                                          [&](int fd) -> Result<void> {
                                            firstPiece(fd);
                                            writeAll(fd, ", second");
                                            return {};
                                          })),
            "");
  EXPECT_EQ(readFileBytes(f.file("db.obd")), "new, first piece, second");
}

TEST(SafeFile, RefusesWhatIsNotAnOrdinaryFile) {
  TempFolder f;
  fs::create_directory(f.file("folder.obd"));
  ASSERT_EQ(::mkfifo(f.file("pipe.obd").c_str(), 0600), 0);
  fs::create_symlink(f.file("nothing.obd"), f.file("dangling.obd"));
  fs::create_symlink(f.file("missing/inner.obd"), f.file("into-missing.obd"));
  fs::create_symlink("/dev/null", f.file("null.obd"));
  struct Case {
    std::string target;
    std::string reason;
  };
  const Case cases[] = {
      {"/dev/null", "it is not an ordinary file"},
      {f.file("null.obd"), "it is not an ordinary file"},
      {f.file("pipe.obd"), "it is not an ordinary file"},
      {f.file("folder.obd"), "it is a folder"},
      {f.file("dangling.obd"), "it is a link to a file or folder that does not exist"},
      {f.file("into-missing.obd"), "it is a link to a file or folder that does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(reasonOf(replaceFileWhole(c.target, "bytes")), c.reason);
  }
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_fifo(f.file("pipe.obd")));
  EXPECT_TRUE(fs::is_symlink(f.file("dangling.obd")));
  EXPECT_FALSE(fs::exists(f.file("nothing.obd")));
  for (const auto& entry : fs::directory_iterator(f.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

// A command's output may go to a device: written straight, the device left as it is.
TEST(SafeFile, OutputGoesStraightToADevice) {
  EXPECT_EQ(reasonOf(writeOutputBytes("/dev/null", "report")), "");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(reasonOf(writeOutputBytes("/dev/full", "report")), "No space left on device");
  TempFolder f;
  EXPECT_EQ(reasonOf(writeOutputBytes(f.file("top.txt"), "report")), "");
  EXPECT_EQ(readFileBytes(f.file("top.txt")), "report");
}

// What killed saves left: the next save to a target removes its own target's leftovers; a batch
// (a site) clears the leftovers of the files it wrote, at once, and nobody else's.
TEST(SafeFile, TheNextSaveRemovesWhatAKilledSaveLeft) {
  // A process that has ended: a child reaped at once.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ::waitpid(ended, nullptr, 0);
  const std::string gone = std::to_string(ended);
  const std::string alive = std::to_string(::getppid());
  struct Case {
    std::string name;
    bool removedBySave;
    bool removedByFolderClear;
  };
  const std::vector<Case> cases = {
      {".club.obd.saving-" + gone + "-a1B2c3", true, true},
      {".club.obd.saving-" + alive + "-a1B2c3", false, false},  // a save still running elsewhere
      {".page.htm.saving-" + gone + "-a1B2c3", false, true},    // another file of the batch
      {".other.obd.saving-" + gone + "-a1B2c3", false, false},  // a name the batch did not write
      {".saving-" + gone + "-a1B2c3", false, false},
      {".club.obd.saving-" + gone + "-a1B2c", false, false},  // not the pattern
      {".club.obd.saving-" + gone + "-a1B2c3.keep", false, false},
      {".club.obd.saving--a1B2c3", false, false},
      {"club.obd.saving-" + gone + "-a1B2c3", false, false},
  };
  for (bool wholeFolder : {false, true}) {
    SCOPED_TRACE(wholeFolder ? "whole folder" : "one target");
    TempFolder f;
    writeFile(f.file("club.obd"), "old");
    for (const Case& c : cases) writeFile(f.file(c.name), "half");
    fs::create_directory(f.file(".club.obd.saving-" + gone + "-Folder"));

    if (wholeFolder) {
      EXPECT_EQ(reasonOf(replaceFileWholeInBatch(f.file("club.obd"), "new")), "");
      removeAbandonedSaves(f.path().string(), {"club.obd", "page.htm"});
      EXPECT_EQ(reasonOf(syncBatch(f.path().string())), "");
    } else {
      EXPECT_EQ(reasonOf(replaceFileWhole(f.file("club.obd"), "new")), "");
    }
    EXPECT_EQ(readFileBytes(f.file("club.obd")), "new");
    for (const Case& c : cases) {
      const bool removed = wholeFolder ? c.removedByFolderClear : c.removedBySave;
      EXPECT_EQ(fs::exists(f.file(c.name)), !removed) << c.name;
    }
    EXPECT_TRUE(fs::is_directory(f.file(".club.obd.saving-" + gone + "-Folder")));
  }
}

// A batch writes into a folder it was given, and only there: whatever stands in a file's place is
// looked at, never through. A link (to a file outside, or to nothing) is replaced by the file and
// what it named is left alone; a folder, a pipe or a device is refused and stays.
TEST(SafeFile, ABatchReplacesALinkInAFilesPlaceAndNeverFollowsIt) {
  TempFolder f;
  fs::create_directory(f.file("site"));
  fs::create_directory(f.file("elsewhere"));
  writeFile(f.file("elsewhere/x.txt"), "not the site's");
  fs::create_symlink("../elsewhere/x.txt", f.file("site/home.htm"));
  fs::create_symlink("../elsewhere/missing.txt", f.file("site/dangling.htm"));
  fs::create_symlink("../elsewhere", f.file("site/folder-link.htm"));
  for (const char* page : {"home.htm", "dangling.htm", "folder-link.htm"}) {
    SCOPED_TRACE(page);
    EXPECT_EQ(reasonOf(replaceFileWholeInBatch(f.file("site/") + page, "page")), "");
    EXPECT_FALSE(fs::is_symlink(f.file("site/") + page));
    EXPECT_EQ(readFileBytes(f.file("site/") + page), "page");
  }
  EXPECT_EQ(readFileBytes(f.file("elsewhere/x.txt")), "not the site's");
  EXPECT_FALSE(fs::exists(f.file("elsewhere/missing.txt")));
  EXPECT_EQ(std::distance(fs::directory_iterator(f.file("elsewhere")), fs::directory_iterator()),
            1);

  fs::create_directory(f.file("site/folder.htm"));
  ASSERT_EQ(::mkfifo(f.file("site/pipe.htm").c_str(), 0600), 0);
  EXPECT_EQ(reasonOf(replaceFileWholeInBatch(f.file("site/folder.htm"), "page")), "it is a folder");
  EXPECT_EQ(reasonOf(replaceFileWholeInBatch(f.file("site/pipe.htm"), "page")),
            "it is not an ordinary file");
  EXPECT_TRUE(fs::is_directory(f.file("site/folder.htm")));
  EXPECT_TRUE(fs::is_fifo(f.file("site/pipe.htm")));
}

// A save replaces the file with a new one: it keeps the old file's mode, owner and group (the
// superuser saving another user's file leaves it theirs), and says when the old file had other
// names, which go on holding the old contents.
TEST(SafeFile, ASaveKeepsModeAndOwnerAndSaysWhenItSplitsAHardLink) {
  TempFolder f;
  const bool superuser = ::geteuid() == 0;
  // Another user's and another group's, as only the superuser can make it; anyone else saves
  // his own file, which must stay his all the same.
  const uid_t owner = superuser ? 4321 : ::geteuid();
  const gid_t group = superuser ? 4322 : ::getegid();
  writeFile(f.file("club.obd"), "old");
  ASSERT_EQ(::chown(f.file("club.obd").c_str(), owner, group), 0);
  ASSERT_EQ(::chmod(f.file("club.obd").c_str(), 0640), 0);
  fs::create_symlink(f.file("club.obd"), f.file("link.obd"));

  SaveDetails details;
  EXPECT_EQ(reasonOf(replaceFileWhole(f.file("link.obd"), "new", &details)), "");
  EXPECT_FALSE(details.splitHardLink);
  struct stat st;
  ASSERT_EQ(::stat(f.file("club.obd").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_uid, owner);
  EXPECT_EQ(st.st_gid, group);
  EXPECT_EQ(readFileBytes(f.file("club.obd")), "new");

  // A second name for the same file: the save parts them and says so.
  ASSERT_EQ(::link(f.file("club.obd").c_str(), f.file("other-name.obd").c_str()), 0);
  EXPECT_EQ(reasonOf(replaceFileWhole(f.file("club.obd"), "newer", &details)), "");
  EXPECT_TRUE(details.splitHardLink);
  EXPECT_EQ(readFileBytes(f.file("club.obd")), "newer");
  EXPECT_EQ(readFileBytes(f.file("other-name.obd")), "new");
  EXPECT_EQ(reasonOf(replaceFileWhole(f.file("club.obd"), "newest", &details)), "");
  EXPECT_FALSE(details.splitHardLink) << "parted already";

  // A new file made like another takes its mode, owner and group; otherwise the umask's mode.
  SaveDetails like{.newFileLike = f.file("club.obd")};
  EXPECT_EQ(reasonOf(replaceFileWhole(f.file("club.obd.bak"), "copy", &like)), "");
  ASSERT_EQ(::stat(f.file("club.obd.bak").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_uid, owner);
  EXPECT_EQ(st.st_gid, group);
  const mode_t mask = ::umask(022);
  EXPECT_EQ(reasonOf(replaceFileWhole(f.file("fresh.obd"), "new")), "");
  ::umask(mask);
  ASSERT_EQ(::stat(f.file("fresh.obd").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(st.st_uid, ::geteuid());
}

}  // namespace
}  // namespace ovalbook
