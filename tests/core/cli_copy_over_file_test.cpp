// copy over a file that is already there: the file stays its owner's with its mode, and a hard
// link that the new file parts from is named on standard error.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::CliRun;
using testing::readFileBytes;
using testing::runCli;
using testing::TempFolder;

TEST(CliCopyOverFile, KeepsOwnerAndModeAndSaysWhenAHardLinkIsParted) {
  TempFolder f;
  const std::string in = f.file("in.obd");
  const std::string out = f.file("out.obd");
  ASSERT_EQ(runCli("new " + in + " --code league").status, 0);
  ASSERT_EQ(runCli("new " + out + " --code union").status, 0);
  const std::string before = readFileBytes(out);
  // Only the superuser can give a file away, so a root run uses ids unlike its own, which a newly
  // made file would not get by itself. Any other user has to keep its own ids, and the owner check
  // then shows less.
  const bool superuser = ::geteuid() == 0;
  const uid_t owner = superuser ? 4321 : ::geteuid();
  const gid_t group = superuser ? 4322 : ::getegid();
  ASSERT_EQ(::chown(out.c_str(), owner, group), 0);
  ASSERT_EQ(::chmod(out.c_str(), 0640), 0);
  // Both names now lead to one file. Writing into it in place would change both; replacing it
  // leaves the old bytes under this second name, as checked below.
  ASSERT_EQ(::link(out.c_str(), f.file("same-file.obd").c_str()), 0);

  const CliRun parted = runCli("copy " + in + " " + out);
  EXPECT_EQ(parted.status, 0);
  EXPECT_EQ(parted.err, "ovalbook-cli: \"" + out +
                            "\" had other names (hard links) besides this one. It was saved as a "
                            "new file under this name only; the other names still hold the "
                            "database as it was before this save.\n");
  EXPECT_EQ(readFileBytes(out), readFileBytes(in));
  EXPECT_EQ(readFileBytes(f.file("same-file.obd")), before);
  struct stat st;
  ASSERT_EQ(::stat(out.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_uid, owner);
  EXPECT_EQ(st.st_gid, group);

  // The first copy left out.obd with a single name, so this one parts nothing and must print no
  // warning.
  const CliRun again = runCli("copy " + in + " " + out);
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.err, "") << "parted already";
}

}  // namespace
}  // namespace ovalbook
