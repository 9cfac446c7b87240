#include "store/working_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "store/records.h"
#include "store/store_error.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::TempFolder;

TEST(WorkingStore, RecordsLiveInSlotsOfTheirTableFile) {
  TempFolder folder;
  WorkingStore store(folder.path());
  TeamRecord team;
  team.setName("Wanderers A");
  team.setClub(2);
  store.writeRecord(TableKind::Teams, 3, team.span());
  EXPECT_EQ(store.filePath(TableKind::Teams), folder.file("~tmp.te1"));
  EXPECT_EQ(std::filesystem::file_size(folder.file("~tmp.te1")), 2u * 150 + 132);
  TeamRecord back(store.readRecord(TableKind::Teams, 3));
  EXPECT_EQ(back, team);
  EXPECT_EQ(TeamRecord(store.readRecord(TableKind::Teams, 1)), TeamRecord())
      << "a slot never written reads as zero bytes";
  EXPECT_EQ(TeamRecord(store.readRecord(TableKind::Teams, 9)), TeamRecord())
      << "a slot past the end reads as zero bytes";
}

TEST(WorkingStore, SecondStoreOnTheSameFolderIsRefused) {
  TempFolder folder;
  WorkingStore first(folder.path());
  EXPECT_THROW(WorkingStore second(folder.path()), StoreError);
}

TEST(WorkingStore, DiscardAllRemovesEveryWorkingFile) {
  TempFolder folder;
  WorkingStore store(folder.path());
  for (const TableInfo& t : kTables) store.writeRecord(t.kind, 1, std::vector<std::uint8_t>(10, 1));
  store.discardAll();
  for (const TableInfo& t : kTables) EXPECT_FALSE(std::filesystem::exists(store.filePath(t.kind)));
  store.discardAll();  // nothing left to delete is fine
}

TEST(WorkingStore, ReadSlotsPadsShortFilesWithZeros) {
  TempFolder folder;
  WorkingStore store(folder.path());
  ClubRecord club;
  club.setName("Wanderers");
  store.writeRecord(TableKind::Clubs, 1, club.span());
  auto slots = store.readSlots(TableKind::Clubs, 3);
  ASSERT_EQ(slots.size(), 900u);
  EXPECT_EQ(slots[0], 'W');
  EXPECT_EQ(slots[300], 0);
}

// Whole-table views map the file when it holds every slot and read it otherwise; either way
// they hold exactly what readSlots gives, and keep it when moved.
TEST(WorkingStore, SlotViewsHoldWhatReadSlotsGives) {
  TempFolder folder;
  WorkingStore store(folder.path());
  for (int n = 1; n <= 3; ++n) {
    ClubRecord club;
    club.setName("Club " + std::to_string(n));
    store.writeRecord(TableKind::Clubs, n, club.span());
  }
  // The last record is shorter than its slot, so three slots need more than the file holds;
  // twenty reach past the page the file ends in, where a mapping could not be read.
  for (std::int64_t count : {0, 1, 2, 3, 20}) {
    SCOPED_TRACE(count);
    const std::vector<std::uint8_t> expected = store.readSlots(TableKind::Clubs, count);
    SlotView view = store.viewSlots(TableKind::Clubs, count);
    SlotView moved = std::move(view);
    EXPECT_TRUE(view.empty());
    EXPECT_TRUE(std::ranges::equal(moved.bytes(), expected));
  }
  // A table without a file reads as zeros.
  const SlotView none = store.viewSlots(TableKind::Grades, 4);
  EXPECT_EQ(none.size(), 4 * tableInfo(TableKind::Grades).slotLength);
  EXPECT_TRUE(std::ranges::all_of(none.bytes(), [](std::uint8_t b) { return b == 0; }));
}

TEST(WorkingStore, ATableWhoseCountIsZeroReadsNothingFromOldFiles) {
  testing::DatabaseBuilder b;
  b.club("Old Club");
  b.db().setRecordCount(TableKind::Clubs, 0);
  EXPECT_TRUE(b.db().readAll<ClubRecord>().empty());
}

}  // namespace
}  // namespace ovalbook
