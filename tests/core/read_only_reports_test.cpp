#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "matches/match_report_data.h"
#include "report/match_report.h"
#include "report/report_renderer.h"
#include "stats/statistics_form.h"
#include "stats/statistics_run.h"
#include "store/database_file.h"
#include "store/records.h"
#include "store/slot_window.h"
#include "tests/support/database_builder.h"
#include "tests/support/report_text.h"

namespace ovalbook {
namespace {

using testing::matchReportText;
using testing::reportText;
using testing::TempFolder;

// Every report of the demo databases, read in place, is byte for byte the one made from the
// working files.
TEST(ReadOnlyReports, EveryReportIsTheSameAsFromTheWorkingFiles) {
  for (const char* name : {"demo.obd", "demo-league.obd"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string(OVALBOOK_SOURCE_DIR) + "/examples/" + name;
    TempFolder folder;
    Database working(folder.path() / "work");
    ASSERT_TRUE(isDone(openDatabaseFile(working, path)));
    Database readOnly;
    ASSERT_TRUE(isDone(openDatabaseFileReadOnly(readOnly, path)));
    for (OutputMode mode : {OutputMode::Viewer, OutputMode::Csv, OutputMode::Html}) {
      SCOPED_TRACE(static_cast<int>(mode));
      for (int type = 0; type < StatisticsForm::kReportTypes - 1; ++type)
        EXPECT_EQ(reportText(readOnly, type, mode), reportText(working, type, mode))
            << "type " << type;
      if (mode == OutputMode::Csv) continue;
      for (int match = 1; match <= readOnly.recordCount(TableKind::Matches); ++match) {
        if (readOnly.readRecord<MatchRecord>(match).isFreed()) continue;
        EXPECT_EQ(matchReportText(readOnly, match, mode), matchReportText(working, match, mode))
            << "match " << match;
      }
    }
  }
}

// Handing a table's memory back leaves every view of it reading the file's bytes, those of the
// neighbouring tables too.
TEST(ReadOnlyReports, ViewsReadTheSameBytesAfterTheirMemoryIsHandedBack) {
  const std::string path = std::string(OVALBOOK_SOURCE_DIR) + "/examples/demo.obd";
  Database db;
  ASSERT_TRUE(isDone(openDatabaseFileReadOnly(db, path)));
  const SlotView players =
      db.source().viewSlots(TableKind::Players, db.recordCount(TableKind::Players));
  const SlotView cards =
      db.source().viewSlots(TableKind::Scorecards, db.recordCount(TableKind::Scorecards));
  const SlotView matches =
      db.source().viewSlots(TableKind::Matches, db.recordCount(TableKind::Matches));
  ASSERT_FALSE(cards.empty());
  auto copyOf = [](const SlotView& view) {
    return std::vector<std::uint8_t>(view.bytes().begin(), view.bytes().end());
  };
  const std::vector<std::uint8_t> before[] = {copyOf(players), copyOf(cards), copyOf(matches)};
  for (TableKind table : {TableKind::Scorecards, TableKind::Players, TableKind::Matches})
    db.source().releasePages(table);
  EXPECT_EQ(copyOf(players), before[0]);
  EXPECT_EQ(copyOf(cards), before[1]);
  EXPECT_EQ(copyOf(matches), before[2]);
}

// A pass through the scorecards read ahead from the file sees every card as the view shows it,
// whatever order it takes; a pass in order is served wholly from what was read ahead, and one
// that goes back falls to the view rather than reading ahead in vain.
TEST(ReadOnlyReports, APassReadingAheadSeesEveryCardAsTheViewDoes) {
  const std::string path = std::string(OVALBOOK_SOURCE_DIR) + "/examples/demo.obd";
  Database db;
  ASSERT_TRUE(isDone(openDatabaseFileReadOnly(db, path)));
  const TableSource& source = db.source();
  ASSERT_TRUE(source.readsInOrderFaster(TableKind::Scorecards));
  const int count = db.recordCount(TableKind::Scorecards);
  ASSERT_GT(count, 40);
  const std::size_t slot = tableInfo(TableKind::Scorecards).slotLength;
  const SlotView view = source.viewSlots(TableKind::Scorecards, count);

  std::vector<int> inOrder(static_cast<std::size_t>(count));
  std::iota(inOrder.begin(), inOrder.end(), 1);
  const std::vector<int> backwards(inOrder.rbegin(), inOrder.rend());
  std::vector<int> jumping;  // every third card, a jump back, a leap far ahead, then on to the end
  for (int n = 1; n <= count / 2; n += 3) jumping.push_back(n);
  jumping.insert(jumping.end(), {2, count - 5, count - 4, count - 3, count - 2, count - 1, count});
  struct Pass {
    const char* name;
    const std::vector<int>& cards;
    int servedAtLeast;  // cards served from what was read ahead
    int servedAtMost;
  };
  for (const Pass& pass :
       {Pass{"in order", inOrder, count, count}, Pass{"backwards", backwards, 1, 1},
        Pass{"jumping", jumping, 6, count}}) {
    SCOPED_TRACE(pass.name);
    SlotWindow window(source, TableKind::Scorecards, count);
    int served = 0;
    for (int n : pass.cards) {
      const std::uint8_t* bytes = window.slot(n);
      if (bytes == nullptr) continue;
      ++served;
      EXPECT_EQ(std::memcmp(bytes, view.data() + static_cast<std::size_t>(n - 1) * slot, slot), 0)
          << "card " << n;
    }
    EXPECT_GE(served, pass.servedAtLeast);
    EXPECT_LE(served, pass.servedAtMost);
    EXPECT_EQ(window.slot(0), nullptr);
    EXPECT_EQ(window.slot(count + 1), nullptr);
  }

  // Read whole, the table is the view's bytes; a slot beyond the table reads as zero.
  std::vector<std::uint8_t> whole((static_cast<std::size_t>(count) + 1) * slot, 0xAA);
  ASSERT_TRUE(source.readSlotsFrom(TableKind::Scorecards, 1, whole));
  EXPECT_EQ(std::memcmp(whole.data(), view.data(), view.size()), 0);
  EXPECT_EQ(std::vector<std::uint8_t>(whole.end() - static_cast<std::ptrdiff_t>(slot), whole.end()),
            std::vector<std::uint8_t>(slot, 0));
}

}  // namespace
}  // namespace ovalbook
