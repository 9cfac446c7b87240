/*
 * Covers the list of recently opened database paths: cleaning a stored list, promoting a
 * remembered path, choosing an entry and building menu text. Each test builds its own list from
 * literal paths, and the existence check is passed in as a function, so no file on disk is needed.
 */
#include "store/recent_databases.h"

#include <gtest/gtest.h>

#include <set>

namespace ovalbook {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentDatabases, StoredListIsCleanedNewestFirst) {
  const struct {
    Paths stored;
    Paths expected;
  } cases[] = {
      {{}, {}},
      {{"/a.obd", "", "/b.obd", "/a.obd"}, {"/a.obd", "/b.obd"}},
      {{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10"},
       {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}},
  };
  for (const auto& c : cases) EXPECT_EQ(RecentDatabases(c.stored).paths(), c.expected);
}

TEST(RecentDatabases, RememberedPathGoesOnTopOnceAndTheOldestFallsOff) {
  RecentDatabases recent({"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"});
  // "/5" is already listed, so it moves to the top and the length stays at eight. "/new" is not,
  // so it pushes out the last entry, "/8".
  recent.remember("/5");
  EXPECT_EQ(recent.paths(), (Paths{"/5", "/1", "/2", "/3", "/4", "/6", "/7", "/8"}));
  recent.remember("/new");
  EXPECT_EQ(recent.paths(), (Paths{"/new", "/5", "/1", "/2", "/3", "/4", "/6", "/7"}));
  recent.remember("");
  EXPECT_EQ(recent.paths().front(), "/new");
}

TEST(RecentDatabases, AMissingFileIsTakenOffWithAMessage) {
  RecentDatabases recent({"/here.obd", "/gone.obd", "/also.obd"});
  const std::set<std::string> present{"/here.obd", "/also.obd"};
  auto exists = [&](const std::string& p) { return present.count(p) > 0; };

  RecentDatabases::Choice kept = recent.choose(0, exists);
  EXPECT_EQ(kept.path, "/here.obd");
  EXPECT_FALSE(kept.message);

  RecentDatabases::Choice gone = recent.choose(1, exists);
  EXPECT_FALSE(gone.path);
  EXPECT_EQ(gone.message, RecentDatabases::missingMessage("/gone.obd"));
  EXPECT_EQ(gone.message->text,
            "The database \"/gone.obd\" is no longer there. It has been taken off the Recent "
            "Databases list.");
  EXPECT_EQ(recent.paths(), (Paths{"/here.obd", "/also.obd"}));

  // Two entries are left, so index 5 is out of range and yields neither a path nor a message.
  RecentDatabases::Choice outside = recent.choose(5, exists);
  EXPECT_FALSE(outside.path);
  EXPECT_FALSE(outside.message);
}

TEST(RecentDatabases, MenuTextNumbersEntriesAndKeepsAmpersandsAsLetters) {
  RecentDatabases recent({"/home/me/R&D/club & co.obd", "/top.obd", "plain.obd"});
  // A single & marks a menu shortcut, so one that belongs to the path is doubled.
  EXPECT_EQ(recent.menuText(0), "&1 club && co.obd  (/home/me/R&&D)");
  EXPECT_EQ(recent.menuText(1), "&2 top.obd  (/)");
  EXPECT_EQ(recent.menuText(2), "&3 plain.obd");
}

}  // namespace
}  // namespace ovalbook
