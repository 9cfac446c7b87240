// Hostile database files kept from fuzzing the reader (tests/data/fuzz-regressions): every one
// must either open cleanly, and then save and reopen to the same bytes, or be refused with a
// message while the database that was open stays exactly as it was. A file named "refuse-..."
// must be refused and one named "open-..." must open; any other name may go either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "store/database.h"
#include "store/database_file.h"
#include "store/records.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

fs::path regressionFolder() {
  return fs::path(OVALBOOK_TEST_DATA) / "fuzz-regressions";
}

std::vector<std::string> regressionFiles() {
  std::vector<std::string> names;
  std::error_code ec;
  if (!fs::is_directory(regressionFolder(), ec)) return names;
  for (const auto& entry : fs::directory_iterator(regressionFolder()))
    if (entry.is_regular_file() && entry.path().extension() == ".obd")
      names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

Bytes readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::map<std::string, Bytes> folderContents(const fs::path& folder) {
  std::map<std::string, Bytes> contents;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file())
      contents[entry.path().filename().string()] = readBytes(entry.path());
  return contents;
}

// A database that is already open and changed, with a record in its working files, so that a
// refused open has something to leave alone.
void openEarlierDatabase(Database& db) {
  db.header = HeaderRecord::newDatabaseValues(true, kProgramVersion);
  db.header.setDatabaseTitle("Earlier database");
  ClubRecord club;
  club.setName("Earlier Club");
  db.setRecordCount(TableKind::Clubs, 1);
  db.writeRecord(1, club);
  db.databasePath = "earlier.obd";
  db.markModified();
}

class DatabaseRegressionTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DatabaseRegressionTest, OpensWholeOrIsRefusedLeavingTheOpenDatabaseAlone) {
  const std::string& name = GetParam();
  std::string path = (regressionFolder() / name).string();
  testing::TempFolder folder;
  fs::path work = folder.path() / "work";
  Database db(work);
  openEarlierDatabase(db);
  HeaderRecord headerBefore = db.header;
  std::map<std::string, Bytes> filesBefore = folderContents(work);

  FileOutcome outcome = openDatabaseFile(db, path);

  if (name.starts_with("refuse-")) {
    EXPECT_FALSE(outcome.ok());
  }
  if (name.starts_with("open-")) {
    EXPECT_TRUE(isDone(outcome)) << outcome.failure().text;
  }
  if (!outcome.ok()) {
    EXPECT_FALSE(outcome.failure().text.empty());
    EXPECT_EQ(db.header, headerBefore);
    EXPECT_EQ(db.databasePath, "earlier.obd");
    EXPECT_TRUE(db.databaseModified);
    EXPECT_EQ(folderContents(work), filesBefore);
    return;
  }
  ASSERT_TRUE(isDone(outcome));
  EXPECT_EQ(db.databasePath, path);
  EXPECT_FALSE(db.databaseModified);
  std::string saved = folder.file("saved.obd");
  ASSERT_TRUE(isDone(writeDatabaseFile(db, saved)));

  Database again(folder.path() / "again");
  ASSERT_TRUE(isDone(openDatabaseFile(again, saved)));
  std::string resaved = folder.file("resaved.obd");
  ASSERT_TRUE(isDone(writeDatabaseFile(again, resaved)));
  EXPECT_EQ(readBytes(resaved), readBytes(saved));
}

std::string caseName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(0, info.param.size() - 4);
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<std::uint8_t>(c)); },
      '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(FuzzRegressions, DatabaseRegressionTest,
                         ::testing::ValuesIn(regressionFiles()), caseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DatabaseRegressionTest);

}  // namespace
}  // namespace ovalbook
