/*
 * Exercises saving, opening, recovering and read-only reading of database files, largely by
 * comparing bytes. A test fills a DatabaseBuilder, saves it and opens the file in a Reader, whose
 * working folder is its own, so that the two share nothing but the file. A ScriptedPrompter stands
 * in for the user where a call may ask a question or show a file dialog. Positions stored in the
 * file count from 1, while indexes into the bytes read count from 0: position 3000 is index 2999.
 */
#include "store/database_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <fstream>

#include "store/database_lock.h"
#include "store/formatting.h"
#include "store/records.h"
#include "store/recovery_journal.h"
#include "store/store_error.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::TempFolder;
using Bytes = std::vector<std::uint8_t>;

// A file that does not exist reads as empty rather than failing, so a test that compares two files
// relies on the save before it having been asserted.
Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Reads four bytes with the lowest first: B8 0B 00 00 gives 3000. The top byte is widened to
// unsigned before the shift, so a value of 0x80 or more does not shift into the sign bit of an
// int. The caller must leave four bytes after offset.
std::int32_t int32At(const Bytes& b, std::size_t offset) {
  return static_cast<std::int32_t>(b[offset] | (b[offset + 1] << 8) | (b[offset + 2] << 16) |
                                   (static_cast<std::uint32_t>(b[offset + 3]) << 24));
}

// Answers questions and file dialogs from a script, and records what was asked.
class ScriptedPrompter : public Prompter {
 public:
  // A test queues one answer for each question it expects. Taking from an empty deque is
  // undefined, so an unexpected question has no orderly failure here.
  std::deque<Answer> answers;
  // One queue serves both open and save dialogs, in the order they are shown. An empty optional
  // plays the user cancelling the dialog.
  std::deque<std::optional<std::string>> paths;
  std::vector<Message> asked;
  std::vector<FileDialogRequest> dialogs;

  Answer ask(const Message& m) override {
    asked.push_back(m);
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::string> chooseOpenPath(const FileDialogRequest& r) override { return next(r); }
  std::optional<std::string> chooseSavePath(const FileDialogRequest& r) override { return next(r); }

 private:
  std::optional<std::string> next(const FileDialogRequest& r) {
    // The request is recorded before the reply is taken, so dialogs also holds the requests that
    // were cancelled.
    dialogs.push_back(r);
    auto p = paths.front();
    paths.pop_front();
    return p;
  }
};

// A second database in its own working folder, to open files into.
struct Reader {
  // Must stay ahead of db: members are built in order, and db takes its working folder from this
  // path. On destruction db goes first, while the folder still exists.
  TempFolder folder;
  Database db{folder.path() / "work"};
};

// Only teams and clubs have records here, so the starts of the empty tables show how a section
// without records is placed.
TEST(DatabaseFile, SectionsFollowOneAnotherFromPosition3000) {
  DatabaseBuilder b;
  int club = b.club("Wanderers", "WAN");
  b.team("Wanderers A", club);
  b.team("Wanderers B", club);
  Bytes file = readFile(b.save());
  // The two teams take a slot of 150 bytes and a last record of 132, from position 3000 to 3281.
  // The club's 255 bytes follow from 3282 to 3536, which is also the size of the file.
  ASSERT_EQ(file.size(), 3536u);
  // Players, scorecards and matches are empty and take no room, so they share position 3000 with
  // the first section that has records.
  EXPECT_EQ(int32At(file, 30), 3000) << "players";
  EXPECT_EQ(int32At(file, 38), 3000) << "scorecards";
  EXPECT_EQ(int32At(file, 44), 3000) << "matches";
  EXPECT_EQ(int32At(file, 24), 3000) << "teams";
  EXPECT_EQ(int32At(file, 18), 3282) << "clubs";
  // Sections after the clubs are empty too and start one past the last byte: 3282 + 255 = 3537.
  for (std::size_t startField : {12u, 6u, 50u, 56u}) EXPECT_EQ(int32At(file, startField), 3537);
  EXPECT_EQ(file[2999], 'W') << "first team at position 3000";
  EXPECT_EQ(file[2999 + 150], 'W') << "second team one slot later";
  EXPECT_EQ(file[2999 + 132], 0) << "the rest of a slot is zero";
  EXPECT_EQ(file[3281], 'W') << "club at position 3282";
  // The header ends at 1652 bytes. The loop asserts rather than expects, so that one wrong byte
  // does not print a failure for each of the others.
  for (std::size_t i = 1652; i < 2999; ++i) ASSERT_EQ(file[i], 0) << "gap before the sections";
}

TEST(DatabaseFile, ASectionEndsRightAfterItsLastRecord) {
  DatabaseBuilder b;
  b.club("Wanderers");
  b.player("Smith");
  b.player("Jones");
  Bytes file = readFile(b.save());
  EXPECT_EQ(int32At(file, 30), 3000);
  // The next section begins after the second player's record and not after its slot: 3000 + 200
  // for the first slot + 192 for the last record = 3392. Counting two whole slots would give 3400.
  EXPECT_EQ(int32At(file, 38), 3392);
}

TEST(DatabaseFile, SavingANewDatabaseWritesTheHeaderOnly) {
  TempFolder folder;
  Database db(folder.path() / "work");
  ScriptedPrompter prompter;
  ASSERT_TRUE(isDone(newDatabase(db, false, prompter)));
  ASSERT_TRUE(writeDatabaseFile(db, folder.file("new.obd")).ok());
  Bytes file = readFile(folder.file("new.obd"));
  // With no records there is no gap to fill either, so the file stops after the header although
  // the starts below still read 3000.
  ASSERT_EQ(file.size(), 1652u);
  for (const TableInfo& t : kTables) EXPECT_EQ(db.header.start(t.kind), 3000);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{'2', '.', '3', ' '}));
}

TEST(DatabaseFile, OpenThenSaveGivesTheSameBytes) {
  DatabaseBuilder b;
  int c = b.club("Wanderers", "WAN");
  b.club("Rovers");
  b.grade("A Grade");
  b.ground("Oval");
  b.team("Wanderers A", c);
  b.team("Rovers A", 2);
  b.player(testing::PlayerSpec{.reportName = "Smith", .lastName = "Smith", .firstName = "John"});
  // A match with one scored home row, an empty away card and typed away points, so that both ways
  // of holding a score go through the round trip.
  b.match({.home = {{1, 1, 2, 0, 0, 3}}, .emptyAwayCard = true, .awayPoints = 12});
  b.dictionaryEntry("Clu", "Wand", "Wanderers");
  std::string original = b.save();
  // Opens into a separate working folder, so the copy can only come from the bytes of the file.
  Reader r;
  ASSERT_TRUE(isDone(openDatabaseFile(r.db, original)));
  EXPECT_FALSE(r.db.databaseModified);
  EXPECT_EQ(r.db.databasePath, original);
  ASSERT_TRUE(isDone(writeDatabaseFile(r.db, r.folder.file("copy.obd"))));
  EXPECT_EQ(readFile(r.folder.file("copy.obd")), readFile(original));
}

// Every table of a database: its bytes whole, each record, and the whole-table view.
std::string tablesImage(const Database& db) {
  std::string image;
  for (const TableInfo& table : kTables) {
    const Bytes bytes = db.store().readFile(table.kind);
    image += std::string(table.extension) + std::to_string(bytes.size()) + ":" +
             std::string(bytes.begin(), bytes.end());
    const int count = db.recordCount(table.kind);
    // Goes one past the last record on purpose: what a read beyond the end returns must also be
    // the same for every way of holding the table.
    for (int n = 1; n <= count + 1; ++n) {
      const Bytes record = db.source().readRecord(table.kind, n);
      image += std::string(record.begin(), record.end());
    }
    // The whole-table view is walked slot by slot and only the record part of a slot is added,
    // leaving out the filler between records.
    const SlotView view = db.source().viewSlots(table.kind, count);
    for (std::size_t at = 0; at < view.size(); at += table.slotLength)
      image.append(reinterpret_cast<const char*>(view.data() + at), table.recordLength);
    image += db.source().hasData(table.kind) ? "+" : "-";
  }
  return image;
}

void addClubWithAMatch(DatabaseBuilder& b) {
  // Clubs are numbered from 1 as they are added, so Rovers is club 2. The tests that rename club 2
  // and the second team below both depend on this order.
  const int c = b.club("Wanderers", "WAN");
  b.club("Rovers");
  b.grade("A Grade");
  b.ground("Oval");
  b.team("Wanderers A", c);
  b.team("Rovers A", 2);
  b.player(testing::PlayerSpec{.reportName = "Smith", .lastName = "Smith", .firstName = "John"});
  b.match({.home = {{1, 1, 2, 0, 0, 3}}, .emptyAwayCard = true, .awayPoints = 12});
}

// Opening writes no working file: each table reads from the opened file as its working file
// would, until its first change writes that table's working file alone.
TEST(DatabaseFile, OpeningWritesNoWorkingFileUntilATableChanges) {
  DatabaseBuilder b;
  addClubWithAMatch(b);
  const std::string path = b.save();
  // The same file is opened twice: lazy stays as the open left it, while whole is made to write
  // its working files at once and serves as the reference.
  Reader lazy, whole;
  ASSERT_TRUE(isDone(openDatabaseFile(lazy.db, path)));
  ASSERT_TRUE(isDone(openDatabaseFile(whole.db, path)));
  whole.db.store().writeTablesFromFile();
  for (const TableInfo& table : kTables) {
    EXPECT_FALSE(lazy.db.store().hasWorkingFile(table.kind)) << table.extension;
    EXPECT_TRUE(whole.db.store().hasWorkingFile(table.kind)) << table.extension;
  }
  // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both binary images on a failure.
  EXPECT_TRUE(tablesImage(lazy.db) == tablesImage(whole.db));

  ClubRecord renamed = lazy.db.readRecord<ClubRecord>(2);
  renamed.setName("Rangers");
  // The same change goes to both databases, so their images and saved files must still agree when
  // lazy reads clubs from a working file and the other tables from the opened file.
  for (Reader* r : {&lazy, &whole}) r->db.writeRecord(2, renamed);
  for (const TableInfo& table : kTables)
    EXPECT_EQ(lazy.db.store().hasWorkingFile(table.kind), table.kind == TableKind::Clubs)
        << table.extension;
  EXPECT_TRUE(tablesImage(lazy.db) == tablesImage(whole.db));
  ASSERT_TRUE(isDone(writeDatabaseFile(lazy.db, lazy.folder.file("lazy.obd"))));
  ASSERT_TRUE(isDone(writeDatabaseFile(whole.db, whole.folder.file("whole.obd"))));
  EXPECT_EQ(readFile(lazy.folder.file("lazy.obd")), readFile(whole.folder.file("whole.obd")));

  // A view taken before another open still reads the file it was taken from.
  const SlotView players = lazy.db.source().viewSlots(TableKind::Players, 1);
  // Copies the bytes now, because the check after the second open reads through the old view
  // again. It would fail if that open released or replaced what the view points at.
  const Bytes first(players.data(), players.data() + players.size());
  DatabaseBuilder other;
  other.player("Jones");
  ASSERT_TRUE(isDone(openDatabaseFile(lazy.db, other.save())));
  EXPECT_EQ(Bytes(players.data(), players.data() + players.size()), first);
  EXPECT_FALSE(lazy.db.store().hasWorkingFile(TableKind::Clubs))
      << "the working file of the database opened before is gone";
}

// After a crash the tables never changed are read from the database file again, only while it
// is the file they came from: a file written since would mix two databases, so the recovery is
// refused instead. Once the running program sees the file change, it keeps those tables in
// working files, and the recovery needs the file no more.
TEST(DatabaseFile, ARecoveryReadsUnchangedTablesOnlyFromTheFileTheyCameFrom) {
  // The ways the database file may differ between the open and the recovery. SeenWhileRunning
  // makes the same change as InPlace but while the first database still exists, and that
  // difference in time alone turns a refusal into a recovery.
  enum class Change { None, InPlace, Replaced, Removed, SeenWhileRunning };
  struct Case {
    const char* name;
    Change change;
    bool recovered;
  };
  const Case cases[] = {
      {"file as opened", Change::None, true},
      {"file written in place", Change::InPlace, false},
      {"file replaced by another", Change::Replaced, false},
      {"file removed", Change::Removed, false},
      {"file written in place while running", Change::SeenWhileRunning, true},
  };
  DatabaseBuilder b;
  addClubWithAMatch(b);
  const std::string original = b.save("original.obd");
  DatabaseBuilder elsewhere;
  elsewhere.club("Eastwood");
  elsewhere.player("Jones");
  const std::string theirs = elsewhere.save("theirs.obd");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder home;
    // A fresh copy for each case, since most of them overwrite, replace or remove it.
    const std::string path = home.file("club.obd");
    std::filesystem::copy_file(original, path);
    const std::filesystem::path work = home.path() / "work";
    auto changeFile = [&] {
      if (c.change == Change::InPlace || c.change == Change::SeenWhileRunning)
        std::filesystem::copy_file(theirs, path, std::filesystem::copy_options::overwrite_existing);
      // The rename puts another file under the same path, whereas the copy above writes into the
      // existing one. Both must be noticed.
      if (c.change == Change::Replaced) {
        std::filesystem::copy_file(theirs, path + ".new");
        std::filesystem::rename(path + ".new", path);
      }
      if (c.change == Change::Removed) std::filesystem::remove(path);
    };
    std::string expected;
    {
      // The inner block ends this database's life before the recovery begins, so that only what is
      // on disk can carry over.
      Database killed(work);
      ASSERT_TRUE(isDone(openDatabaseFile(killed, path)));
      ClubRecord renamed = killed.readRecord<ClubRecord>(2);
      renamed.setName("Rangers");
      killed.writeRecord(2, renamed);
      killed.markModified();
      // Taken before the file is touched: the original tables with club 2 renamed. A recovery that
      // picked up the other file's Eastwood or Jones would not match it.
      expected = tablesImage(killed);
      // Must come before the journal is recorded, because that is the last call in which the
      // running database can notice the change.
      if (c.change == Change::SeenWhileRunning) changeFile();
      RecoveryJournal(work).record(killed);
    }  // killed: the working files and the journal stay
    if (c.change != Change::SeenWhileRunning) changeFile();

    // Uses the same working folder as the killed database, where its working files and journal
    // lie.
    Database db(work);
    const std::optional<RecoveryJournal::Pending> pending = RecoveryJournal(work).pending();
    ASSERT_TRUE(pending);
    const Result<void> restored = RecoveryJournal::restore(db, *pending);
    ASSERT_EQ(restored.ok(), c.recovered);
    if (c.recovered) {
      EXPECT_TRUE(tablesImage(db) == expected);
      EXPECT_EQ(db.databasePath, path);
      // A recovered database counts as modified, since the renamed club is in no saved file yet.
      EXPECT_TRUE(db.databaseModified);
    } else {
      EXPECT_NE(restored.failure().text.find("cannot be recovered"), std::string::npos)
          << restored.failure().text;
      // A refused recovery leaves the new database empty, with neither a path nor any of the
      // journal's clubs.
      EXPECT_TRUE(db.databasePath.empty());
      EXPECT_EQ(db.recordCount(TableKind::Clubs), 0);
    }
  }
}

// A file laid out by hand the way an older or foreign writer might: sections out of order,
// junk between records, an old version. Saving it again must give the canonical layout.
TEST(DatabaseFile, CopyRewritesAnyWellFormedFileInTheCanonicalLayout) {
  // The version to write into the header, and whether opening such a file is expected to replace
  // its colours.
  struct Case {
    std::string version;
    bool gotOldColourDefaults;
  };
  for (const Case& c :
       {Case{"2.3 ", false}, Case{"1.5 ", true}, Case{std::string(4, '\0'), true}}) {
    SCOPED_TRACE(c.version.empty() ? "zero" : c.version);
    HeaderRecord h = HeaderRecord::newDatabaseValues(true, "2.3");
    h.setFormatVersion(c.version);
    h.setHtmlFont("");  // blank font: replaced on open
    // Clubs are placed behind the players, the reverse of the canonical order being no concern of
    // the reader: starts 5001 and 4001 are indexes 5000 and 4000 below, and the second club lies
    // one slot of 300 bytes further on.
    h.setCount(TableKind::Clubs, 2);
    h.setStart(TableKind::Clubs, 5001);
    h.setCount(TableKind::Players, 1);
    h.setStart(TableKind::Players, 4001);
    Bytes file(6000, 0xEE);  // junk everywhere the records do not cover
    std::copy(h.bytes().begin(), h.bytes().end(), file.begin());
    ClubRecord first, freed;
    first.setName("Wanderers");
    freed.setName("#");
    PlayerRecord player;
    player.setReportName("Smith");
    std::copy(first.bytes().begin(), first.bytes().end(), file.begin() + 5000);
    std::copy(freed.bytes().begin(), freed.bytes().end(), file.begin() + 5300);
    std::copy(player.bytes().begin(), player.bytes().end(), file.begin() + 4000);
    TempFolder folder;
    writeFile(folder.file("odd.obd"), file);

    Reader r;
    ASSERT_TRUE(isDone(openDatabaseFile(r.db, folder.file("odd.obd"))));
    // The font comes back padded with blanks to the 14 characters of its field.
    EXPECT_EQ(r.db.header.htmlFont(), "Arial         ");
    EXPECT_EQ(r.db.header.formatVersion(), "2.3 ");
    // Compares two yes/no values, so it also fails if a current file's colour is changed to the
    // old default, not only if an old file's colour is left alone.
    EXPECT_EQ(r.db.header.htmlTableBack1Colour() == 0x0080FF, c.gotOldColourDefaults);
    ASSERT_TRUE(isDone(writeDatabaseFile(r.db, folder.file("out.obd"))));
    Bytes out = readFile(folder.file("out.obd"));
    // The 2999 bytes before the sections, one player record, one whole club slot and one last club
    // record without filler: 3746 bytes.
    ASSERT_EQ(out.size(), 2999u + 192 + 300 + 255);
    EXPECT_EQ(int32At(out, 30), 3000);
    EXPECT_EQ(int32At(out, 18), 3192);
    EXPECT_EQ(Bytes(out.begin() + 2999, out.begin() + 2999 + 192),
              Bytes(player.bytes().begin(), player.bytes().end()));
    EXPECT_EQ(Bytes(out.begin() + 3191, out.begin() + 3191 + 255),
              Bytes(first.bytes().begin(), first.bytes().end()));
    EXPECT_EQ(out[3191 + 255], 0) << "the gap after a record is zero, whatever the source held";
    EXPECT_EQ(Bytes(out.begin() + 3491, out.end()),
              Bytes(freed.bytes().begin(), freed.bytes().end()))
        << "freed records are carried through";
  }
}

struct Damage {
  // One way to spoil a good file. The function edits the bytes in place, and expectedText need
  // only occur somewhere in the message.
  const char* name;
  std::function<void(Bytes&)> apply;
  const char* expectedText;
};

const std::vector<Damage>& damagedFiles() {
  // Built on first use and shared by the tests of both kinds of open. The edits rely on goodFile:
  // its clubs start at 3132 (0x0C3C), so 0x7F in byte 19 moves them to 32572, far past the 3386
  // bytes of the file, and cutting one byte cuts into the last club.
  static const std::vector<Damage> cases = {
      {"newer version",
       [](Bytes& b) {
         b[0] = '2';
         b[2] = '4';
       },
       "Error: This file has been generated by a more advanced version of Ovalbook.  An upgrade "
       "to Ovalbook is required to open this file - Please visit "
       "https://www.ovalbook.org/download to download."},
      {"version 3.0",
       [](Bytes& b) {
         b[0] = '3';
         b[2] = '0';
       },
       "more advanced version"},
      {"shorter than a header", [](Bytes& b) { b.resize(1000); }, "too short"},
      {"cut short", [](Bytes& b) { b.resize(b.size() - 1); }, "shorter than its header says"},
      {"negative count",
       [](Bytes& b) {
         // The two bytes hold the club count as a signed 16-bit number, so FF FF reads as -1.
         b[16] = 0xFF;
         b[17] = 0xFF;
       },
       "negative"},
      {"section past the end", [](Bytes& b) { b[19] = 0x7F; }, "shorter than its header says"},
  };
  return cases;
}

Bytes goodFile() {
  DatabaseBuilder source;
  source.club("Wanderers");
  source.team("Wanderers A", 1);
  return readFile(source.save());
}

// The state of the open database is compared again after every attempt, so a refusal that had
// already replaced the header, path, flag or tables would show.
TEST(DatabaseFile, DamagedOrNewerFilesAreRefusedAndTheOpenDatabaseStays) {
  const Bytes good = goodFile();
  const std::vector<Damage>& cases = damagedFiles();
  DatabaseBuilder open;  // the database that is open while the damaged files are tried
  open.club("Rovers");
  open.header().setDatabaseTitle("Kept");
  open.db().databasePath = "/somewhere/kept.obd";
  open.db().markModified();
  HeaderRecord before = open.header();
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    // Starts from the good bytes each time, so the damages do not add up.
    Bytes bad = good;
    d.apply(bad);
    writeFile(open.folder().file("bad.obd"), bad);
    FileOutcome outcome = openDatabaseFile(open.db(), open.folder().file("bad.obd"));
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.failure().icon, MessageIcon::Critical);
    EXPECT_NE(outcome.failure().text.find(d.expectedText), std::string::npos)
        << outcome.failure().text;
    EXPECT_EQ(open.header(), before);
    EXPECT_EQ(open.db().databasePath, "/somewhere/kept.obd");
    EXPECT_TRUE(open.db().databaseModified);
    // Reads a record as well, because an unchanged header alone would not show that the tables
    // were kept.
    EXPECT_EQ(trimRight(open.db().readRecord<ClubRecord>(1).name()), "Rovers");
  }
  // The file system names files in UTF-8; the message holds the program's single-byte text.
  FileOutcome missing = openDatabaseFile(open.db(), open.folder().file("M\xC3\xBCller.obd"));
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.failure().text.find("M\xFCller.obd\": the file does not exist"),
            std::string::npos)
      << missing.failure().text;
  EXPECT_EQ(open.header(), before);
  // What is not a file is refused at once: a pipe with nobody writing to it, a device, a folder.
  ASSERT_EQ(::mkfifo(open.folder().file("pipe.obd").c_str(), 0600), 0);
  // None of these may be read to find out: opening a pipe for reading waits for a writer, and
  // /dev/zero has no end. A check made too late would hang the test.
  for (const std::string& path :
       {open.folder().file("pipe.obd"), std::string("/dev/zero"), open.folder().path().string()}) {
    SCOPED_TRACE(path);
    FileOutcome outcome = openDatabaseFile(open.db(), path);
    EXPECT_FALSE(outcome.ok());
    EXPECT_NE(outcome.failure().text.find("it is not a file"), std::string::npos)
        << outcome.failure().text;
  }
  EXPECT_EQ(open.header(), before);
}

TEST(DatabaseFile, AFailedSaveLeavesTheOldFileAndTheDatabaseAsTheyWere) {
  DatabaseBuilder b;
  b.club("Wanderers");
  std::string path = b.save();
  Bytes old = readFile(path);
  b.club("Rovers");
  b.db().databasePath = path;
  b.db().markModified();
  HeaderRecord before = b.header();
  // No answers are queued, because a save to a known path should ask nothing.
  ScriptedPrompter prompter;

  // The players working file has gone: refused before anything is written.
  b.player("Smith");
  // Taken again, because adding the player changed the count in the header.
  before = b.header();
  std::filesystem::remove(b.db().filePath(TableKind::Players));
  FileOutcome erased = saveDatabase(b.db(), prompter);
  EXPECT_EQ(erased.failure().text, "File Save Aborted: Temporary player file have been erased.");
  EXPECT_EQ(readFile(path), old);
  EXPECT_TRUE(b.db().databaseModified);
  EXPECT_EQ(b.header(), before);

  // The target's folder cannot take the new file.
  b.db().setRecordCount(TableKind::Players, 0);
  // With the count at 0 the missing players file no longer stops the save, so this attempt gets as
  // far as writing the target. The header is noted again for the same reason as before.
  before = b.header();
  b.db().databasePath = b.folder().file("no-such-folder/x.obd");
  FileOutcome failed = saveDatabase(b.db(), prompter);
  EXPECT_FALSE(failed.ok());
  EXPECT_NE(failed.failure().text.find("File Save Aborted"), std::string::npos);
  EXPECT_TRUE(b.db().databaseModified);
  EXPECT_EQ(b.header(), before);
  EXPECT_EQ(b.db().databasePath, b.folder().file("no-such-folder/x.obd"));
  EXPECT_EQ(readFile(path), old);
  // Looks for the name with a leading dot anywhere in each entry, so a temporary file with a
  // further ending is found while a plain test.obd does not match.
  for (const auto& entry : std::filesystem::directory_iterator(b.folder().path()))
    EXPECT_EQ(entry.path().filename().string().find(".test.obd"), std::string::npos)
        << "no temporary file left behind";
}

TEST(DatabaseFile, SaveKeepsTheReplacedFileAsABackupWhenAsked) {
  DatabaseBuilder b;
  b.club("Wanderers");
  const std::string path = b.save();
  // The content before each save is kept here, since after the save it should exist only in the
  // backup.
  const Bytes first = readFile(path);
  b.db().databasePath = path;
  ScriptedPrompter prompter;

  b.club("Rovers");
  b.db().keepsBackup = true;
  ASSERT_TRUE(isDone(saveDatabase(b.db(), prompter)));
  const Bytes second = readFile(path);
  EXPECT_EQ(readFile(path + ".bak"), first);
  // Shows that the save changed the file; otherwise the backup would match without proving which
  // version it holds.
  EXPECT_NE(second, first);
  // One generation: the next save keeps the file it replaces, not the older one.
  b.club("Rangers");
  ASSERT_TRUE(isDone(saveDatabase(b.db(), prompter)));
  EXPECT_EQ(readFile(path + ".bak"), second);
  // A backup that cannot be written stops the save: the file stays as it was.
  const Bytes third = readFile(path);
  // A folder under the backup's name stands in the way of writing a file there, which fails for
  // the superuser too, unlike a matter of permissions.
  std::filesystem::remove(path + ".bak");
  std::filesystem::create_directory(path + ".bak");
  b.club("Saints");
  FileOutcome refused = saveDatabase(b.db(), prompter);
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.failure().text.find(".bak"), std::string::npos) << refused.failure().text;
  EXPECT_EQ(readFile(path), third);
  // Cleared away so that the next check finds a backup only if the save makes one.
  std::filesystem::remove(path + ".bak");
  // Turned off, or a first save to a new name: no backup.
  b.db().keepsBackup = false;
  ASSERT_TRUE(isDone(saveDatabase(b.db(), prompter)));
  EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
  b.db().keepsBackup = true;
  prompter.paths = {b.folder().file("fresh.obd")};
  ASSERT_TRUE(isDone(saveDatabaseAs(b.db(), prompter)));
  EXPECT_FALSE(std::filesystem::exists(b.folder().file("fresh.obd.bak")));
}

// Saving over a file another name also stands for (a hard link) parts the two: the user hears
// of it from Save, from Save As and from the save New and Open offer, while the backup is
// written as ever and, made afresh, is as private as the database.
TEST(DatabaseFile, ASaveThatPartsAHardLinkSaysSo) {
  DatabaseBuilder b;
  b.club("Wanderers");
  const std::string path = b.save();
  const std::string other = b.folder().file("same-file.obd");
  const Bytes first = readFile(path);
  // Set before the save, so that the mode of the new file and of the backup must come from the old
  // file and not from the process's defaults.
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
  b.db().databasePath = path;
  b.db().keepsBackup = true;
  // Nothing is queued for the first saves: Save and Save As hand their notice back in the outcome
  // and leave showing it to the caller.
  ScriptedPrompter prompter;

  b.club("Rovers");
  FileOutcome saved = saveDatabase(b.db(), prompter);
  ASSERT_TRUE(isDone(saved));
  ASSERT_TRUE(saved->notice.has_value());
  EXPECT_EQ(*saved->notice,
            (Message{"\"" + path +
                         "\" had other names (hard links) besides this one. It was saved as a new "
                         "file under this name only; the other names still hold the database as "
                         "it was before this save.",
                     MessageIcon::Information,
                     MessageButtons::Ok,
                     {}}));
  EXPECT_EQ(readFile(other), first);
  EXPECT_EQ(readFile(path + ".bak"), first);
  struct stat st;
  ASSERT_EQ(::stat((path + ".bak").c_str(), &st), 0);
  // The mask drops the file type from st_mode and keeps the permission bits.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  // One link shows that the path now names a new file, while the other name kept the old one.
  EXPECT_EQ(st.st_nlink, 1u);

  // Parted now: the next save has nothing to say.
  b.club("Saints");
  saved = saveDatabase(b.db(), prompter);
  ASSERT_TRUE(isDone(saved));
  EXPECT_FALSE(saved->notice.has_value());

  // Save As onto a name with another, and the save New offers first.
  ASSERT_EQ(::link(path.c_str(), b.folder().file("third.obd").c_str()), 0);
  b.club("Rangers");
  // Save As is pointed at the current path, which the link just made has given a second name
  // again.
  prompter.paths = {path};
  saved = saveDatabaseAs(b.db(), prompter);
  ASSERT_TRUE(isDone(saved));
  EXPECT_TRUE(saved->notice.has_value());
  ASSERT_EQ(::link(path.c_str(), b.folder().file("fourth.obd").c_str()), 0);
  // The save above left nothing unsaved, and New offers to save only a modified database.
  b.db().markModified();
  // Yes accepts the save and Ok closes the notice. New asks through the prompter here because its
  // own outcome is about the new database.
  prompter.answers = {Answer::Yes, Answer::Ok};
  prompter.asked.clear();
  ASSERT_TRUE(isDone(newDatabase(b.db(), false, prompter)));
  ASSERT_EQ(prompter.asked.size(), 2u);
  EXPECT_NE(prompter.asked[1].text.find("had other names (hard links)"), std::string::npos);
}

// The superuser saving another user's database leaves it, and a first backup of it, that user's.
TEST(DatabaseFile, ASaveKeepsTheFilesOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  DatabaseBuilder b;
  b.club("Wanderers");
  const std::string path = b.save();
  // User and group differ, so exchanging the two would be caught below.
  ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
  b.db().databasePath = path;
  b.db().keepsBackup = true;
  ScriptedPrompter prompter;
  b.club("Rovers");
  ASSERT_TRUE(isDone(saveDatabase(b.db(), prompter)));
  for (const std::string& file : {path, path + ".bak"}) {
    SCOPED_TRACE(file);
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
  }
}

TEST(DatabaseFile, AFileLargerThanAnyDatabaseIsRefusedUnread) {
  DatabaseBuilder b;
  const std::string path = b.folder().file("huge.obd");
  // Sparse: the size is there without the bytes.
  std::ofstream(path, std::ios::binary).close();
  // One byte over the limit, the smallest size that must be refused.
  std::filesystem::resize_file(path, largestDatabaseFileSize() + 1);
  Database other(b.folder().path() / "other-work");
  FileOutcome refused = openDatabaseFile(other, path);
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.failure().text.find("larger than any Ovalbook database can be"),
            std::string::npos)
      << refused.failure().text;
}

TEST(DatabaseFile, SaveAsAsksForANameAndKeepsThePathOnlyWhenSaved) {
  DatabaseBuilder b;
  b.db().markModified();
  ScriptedPrompter prompter;
  // The first save meets a cancelled dialog and the second a chosen name. Both get a dialog at all
  // because the database has no path yet.
  prompter.paths = {std::nullopt, b.folder().file("chosen.obd")};
  FileOutcome cancelled = saveDatabase(b.db(), prompter);
  EXPECT_EQ(cancelled.failure(), plainMessage("No file name entered - Save aborted"));
  // Still modified after the cancel, so the second save has the same changes to write.
  EXPECT_TRUE(b.db().databaseModified);
  EXPECT_EQ(prompter.dialogs[0].title, "Save Database As");
  EXPECT_EQ(prompter.dialogs[0].filter, "Ovalbook Database (*.obd)|*.obd|All Files (*.*)|*.*");
  EXPECT_TRUE(prompter.dialogs[0].confirmOverwrite);
  ASSERT_TRUE(isDone(saveDatabase(b.db(), prompter)));
  EXPECT_EQ(b.db().databasePath, b.folder().file("chosen.obd"));
  EXPECT_FALSE(b.db().databaseModified);
}

TEST(DatabaseFile, NewAndOpenOfferToSaveChangesFirst) {
  DatabaseBuilder b;
  b.club("Wanderers");
  std::string path = b.save();
  b.db().databasePath = path;
  b.db().markModified();
  ScriptedPrompter prompter;
  prompter.answers = {Answer::Cancel};
  // Cancel must leave the database as it is; the club count would drop to 0 if New had gone on.
  EXPECT_TRUE(isCancelled(newDatabase(b.db(), false, prompter)));
  EXPECT_EQ(b.db().recordCount(TableKind::Clubs), 1);
  EXPECT_EQ(prompter.asked[0], (Message{"Save changes to existing database?",
                                        MessageIcon::Warning,
                                        MessageButtons::YesNoCancel,
                                        {}}));

  // The path is known, so Yes saves there without a dialog and no path needs to be queued.
  prompter.answers = {Answer::Yes};
  b.club("Rovers");
  ASSERT_TRUE(isDone(newDatabase(b.db(), true, prompter)));
  EXPECT_EQ(b.db().recordCount(TableKind::Clubs), 0);
  EXPECT_EQ(b.header().separateGoals(), 0) << "league values";
  EXPECT_TRUE(b.db().databasePath.empty());

  // The new database has no changes, so Open should go straight to its dialog without a question.
  prompter.answers = {};
  prompter.paths = {path};
  ASSERT_TRUE(isDone(openDatabase(b.db(), prompter)));
  EXPECT_EQ(b.db().recordCount(TableKind::Clubs), 2) << "the Yes above saved Rovers";
  EXPECT_EQ(prompter.dialogs.back().title, "Open Database");
  EXPECT_EQ(prompter.dialogs.back().filter, "Ovalbook Database (*.obd)|*.obd");
}

TEST(DatabaseFile, OpeningANamedFileOffersToSaveChangesFirst) {
  DatabaseBuilder other;
  other.club("Rovers");
  other.club("Saints");
  const std::string otherPath = other.save();
  // The club count tells which database is open afterwards: 1 for the kept one, 2 for the one
  // named. After No the old changes are dropped.
  const struct {
    Answer answer;
    bool cancelled;
    int clubsAfter;
  } cases[] = {{Answer::Cancel, true, 1}, {Answer::No, false, 2}};
  for (const auto& c : cases) {
    DatabaseBuilder b;
    b.club("Wanderers");
    b.db().markModified();
    ScriptedPrompter prompter;
    prompter.answers = {c.answer};
    const FileOutcome outcome = openNamedDatabase(b.db(), otherPath, prompter);
    // Checked separately from the next line because a failed open is neither cancelled nor done.
    EXPECT_EQ(isCancelled(outcome), c.cancelled);
    EXPECT_EQ(isDone(outcome), !c.cancelled);
    EXPECT_EQ(b.db().recordCount(TableKind::Clubs), c.clubsAfter);
    EXPECT_EQ(prompter.asked.size(), 1u);
    EXPECT_TRUE(prompter.dialogs.empty()) << "no Open dialog for a named file";
  }
}

TEST(DatabaseFile, ASaveThatFailsStopsNewFromDiscardingTheChanges) {
  DatabaseBuilder b;
  b.club("Wanderers");
  b.db().markModified();
  ScriptedPrompter prompter;
  prompter.answers = {Answer::Yes};
  // The database has no path, so the Yes leads to a Save As dialog, and cancelling that must stop
  // New as well.
  prompter.paths = {std::nullopt};  // Save As cancelled
  FileOutcome outcome = newDatabase(b.db(), false, prompter);
  EXPECT_FALSE(outcome.ok());
  EXPECT_EQ(b.db().recordCount(TableKind::Clubs), 1);
  EXPECT_TRUE(b.db().databaseModified);
}

// Two files to read back: one as this program writes it, and one laid out by hand with the
// sections out of order and junk between the records.
std::vector<std::pair<const char*, std::string>> filesToRead(const TempFolder& folder) {
  DatabaseBuilder b;
  b.club("Wanderers", "WAN");
  b.club("Rovers");
  b.grade("A Grade");
  b.ground("Oval");
  b.team("Wanderers A", 1);
  b.team("Rovers A", 2);
  b.player(testing::PlayerSpec{.reportName = "Smith", .lastName = "Smith", .firstName = "John"});
  b.player("Jones", 2);
  b.match({.home = {{1, 1, 2, 0, 0, 3}}, .away = {{2, 0, 1, 1, 0, 0}}});
  b.match({.home = {{2, 1, 0, 0, 0, 0}}, .emptyAwayCard = true, .awayPoints = 12});
  b.dictionaryEntry("Clu", "Wand", "Wanderers");
  const std::string built = folder.file("built.obd");
  // Copied beside the hand-laid file, so that the test can count the entries of a single folder.
  writeFile(built, readFile(b.save()));

  HeaderRecord h = HeaderRecord::newDatabaseValues(true, "2.3");
  h.setCount(TableKind::Clubs, 2);
  h.setStart(TableKind::Clubs, 5001);
  h.setCount(TableKind::Players, 1);
  h.setStart(TableKind::Players, 4001);
  // Club 2 starts at index 5300 and its 255 bytes end exactly at 5555, whereas a whole slot would
  // run to 5600. Club 1 is left as junk, which must be read back unchanged like any other record.
  Bytes odd(5555, 0xEE);  // the last club's slot reaches past the end of the file
  std::copy(h.bytes().begin(), h.bytes().end(), odd.begin());
  ClubRecord club;
  club.setName("Wanderers");
  PlayerRecord player;
  player.setReportName("Smith");
  std::copy(club.bytes().begin(), club.bytes().end(), odd.begin() + 5300);
  std::copy(player.bytes().begin(), player.bytes().end(), odd.begin() + 4000);
  const std::string handLaid = folder.file("hand-laid.obd");
  writeFile(handLaid, odd);
  return {{"as written", built}, {"hand-laid", handLaid}};
}

TEST(DatabaseFile, ReadOnlyOpenReadsWhatTheWorkingFilesHoldAndWritesNothing) {
  TempFolder folder;
  for (const auto& [name, path] : filesToRead(folder)) {
    SCOPED_TRACE(name);
    // Another copy editing the file keeps its lock; reading is not held up by it.
    auto lock = DatabaseLock::take(path);
    // Held until the end of this round, so both opens below happen while the file is locked.
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<DatabaseLock>>(lock));
    const Bytes lockBytes = readFile(DatabaseLock::lockPathFor(path));
    // The reference: the same file opened the usual way, with its working folder elsewhere so that
    // it adds nothing to the folder being counted.
    Reader normal;
    ASSERT_TRUE(isDone(openDatabaseFile(normal.db, path)));
    // Counted after the lock file has appeared, so only what the read-only open adds can change
    // the number.
    const auto before = std::distance(std::filesystem::directory_iterator(folder.path()), {});

    // Made without a working folder, unlike the databases of a Reader.
    Database readOnly;
    FileOutcome opened = openDatabaseFileReadOnly(readOnly, path);
    ASSERT_TRUE(isDone(opened)) << opened.failure().text;
    EXPECT_FALSE(opened->notice);
    EXPECT_EQ(readOnly.header, normal.db.header);
    EXPECT_EQ(readOnly.databasePath, path);
    EXPECT_FALSE(readOnly.databaseModified);
    for (const TableInfo& table : kTables) {
      SCOPED_TRACE(table.extension);
      const int count = readOnly.recordCount(table.kind);
      for (int n = 1; n <= count + 1; ++n)
        EXPECT_EQ(readOnly.source().readRecord(table.kind, n),
                  normal.db.source().readRecord(table.kind, n))
            << "record " << n;
      const SlotView mine = readOnly.source().viewSlots(table.kind, count);
      const SlotView theirs = normal.db.source().viewSlots(table.kind, count);
      // The loop below indexes both views by the size of the first, so they must be equally long.
      ASSERT_EQ(mine.size(), theirs.size());
      // Compares the record part of a slot only, since the junk between records belongs to none.
      for (std::size_t at = 0; at < mine.size(); at += table.slotLength)
        EXPECT_TRUE(
            std::equal(mine.data() + at, mine.data() + at + table.recordLength, theirs.data() + at))
            << "slot at " << at;
      EXPECT_EQ(readOnly.source().hasData(table.kind), normal.db.source().hasData(table.kind));
    }
    // A read-only database can still be saved to another file, and the result must match the one
    // saved through the usual open.
    ASSERT_TRUE(isDone(writeDatabaseFile(readOnly, normal.folder.file("mine.obd"))));
    ASSERT_TRUE(isDone(writeDatabaseFile(normal.db, normal.folder.file("theirs.obd"))));
    EXPECT_EQ(readFile(normal.folder.file("mine.obd")), readFile(normal.folder.file("theirs.obd")));

    // Without a working folder there is nowhere to put a change, so a write throws instead of
    // reaching the opened file.
    EXPECT_THROW(readOnly.writeRecord(1, ClubRecord()), StoreError);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), before)
        << "no working files and no lock of its own beside the database";
    EXPECT_EQ(readFile(DatabaseLock::lockPathFor(path)), lockBytes);
  }
}

TEST(DatabaseFile, ReadOnlyOpenRefusesWhatOpenRefusesWithTheSameMessage) {
  TempFolder folder;
  // Files that exist are made first and then opened both ways, so the two refusals are about the
  // same path.
  std::vector<std::pair<std::string, std::string>> files;  // name, path
  const Bytes good = goodFile();
  for (const Damage& d : damagedFiles()) {
    Bytes bad = good;
    d.apply(bad);
    files.emplace_back(d.name, folder.file(std::string(d.name) + ".obd"));
    writeFile(files.back().second, bad);
  }
  const std::string huge = folder.file("huge.obd");
  std::ofstream(huge, std::ios::binary).close();
  std::filesystem::resize_file(huge, largestDatabaseFileSize() + 1);
  ASSERT_EQ(::mkfifo(folder.file("pipe.obd").c_str(), 0600), 0);
  // These need no damage to be refused, and their path doubles as the name in the trace.
  for (const std::string& path : {huge, folder.file("pipe.obd"), std::string("/dev/zero"),
                                  folder.path().string(), folder.file("missing.obd")})
    files.emplace_back(path, path);

  for (const auto& [name, path] : files) {
    SCOPED_TRACE(name);
    Reader normal;
    const FileOutcome expected = openDatabaseFile(normal.db, path);
    Database readOnly;
    const HeaderRecord before = readOnly.header;
    const FileOutcome outcome = openDatabaseFileReadOnly(readOnly, path);
    // Both outcomes must be failures before failure() is read from them.
    ASSERT_FALSE(outcome.ok());
    ASSERT_FALSE(expected.ok());
    EXPECT_EQ(outcome.failure().text, expected.failure().text);
    EXPECT_EQ(outcome.failure().icon, expected.failure().icon);
    // A refused read-only open leaves the header and path of the empty database as they were.
    EXPECT_EQ(readOnly.header, before);
    EXPECT_TRUE(readOnly.databasePath.empty());
  }
  // A Reader's database has a working folder, which sets it apart from the read-only ones above.
  Reader editing;
  EXPECT_FALSE(openDatabaseFileReadOnly(editing.db, files.front().second).ok())
      << "a database with working files is never read in place";
}

}  // namespace
}  // namespace ovalbook
