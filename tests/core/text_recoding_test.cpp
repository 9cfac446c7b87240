/*
 * Converts small databases between Windows-1252 and UTF-8 and holds the preview of a conversion
 * against what applying it does. The preview lists the texts whose bytes would change, with their
 * sizes and the characters that cannot be kept, and says whether the conversion is allowed with or
 * without consent to shorten. Applying it either converts header and records together as one
 * undoable step, or is refused and leaves them as they were. Accented text is written as byte
 * escapes, since the two encodings differ just there.
 */
#include "store/text_recoding.h"

#include <gtest/gtest.h>

#include <string>

#include "store/formatting.h"
#include "store/undo_history.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::PlayerSpec;

constexpr TextEncoding kUtf8 = TextEncoding::Utf8;
constexpr TextEncoding kCodePage = TextEncoding::Windows1252;

// A Windows-1252 database whose names grow in UTF-8: "Müller" by a byte, and a last name that
// fills its 25 bytes, which no longer fits once its "ü" takes two.
struct CodePageClub {
  DatabaseBuilder b{false, kCodePage};
  std::string fullName = "M\xFC" + std::string(23, 'l');
  // Members are initialised in the order they stand, so the builder and fullName must come before
  // the records that use them. The same order numbers the players 1, 2 and 3, which the expected
  // preview rows rely on.
  int club = b.club("K\xF6ln", "K\xD6L");
  int muller = b.player(PlayerSpec{
      .reportName = "Z M\xFCller", .lastName = "M\xFCller", .firstName = "Zo\xEB", .club = club});
  int plain = b.player(PlayerSpec{.reportName = "J Brown", .lastName = "Brown", .club = club});
  int full = b.player(PlayerSpec{.reportName = "X Full", .lastName = fullName, .club = club});
  CodePageClub() {
    b.header().setDatabaseTitle("Caf\xE9 Rugby");
    // Cleared last, after the setup has written its records, so that a test can tell whether a
    // conversion marked the database modified.
    b.db().databaseModified = false;
  }
};

TEST(TextRecoding, PreviewToUtf8ListsTheTextsThatGrowAndThoseThatNoLongerFit) {
  CodePageClub f;
  const RecodingPreview preview = previewRecoding(f.b.db(), kUtf8);
  struct Row {
    std::string table;
    int record;
    std::string field, before, after;
    int bytesBefore, bytesNeeded;
    bool fits;
  };
  const std::string fullUtf8 = "M\xC3\xBC" + std::string(23, 'l');
  // Before and after are both given in UTF-8, while bytesBefore counts the stored Windows-1252
  // bytes: "Köln" is 4 bytes there and needs 5. Player 2 has no row, because plain ASCII is the
  // same in both encodings.
  const Row expected[] = {
      {"Settings", 0, "Title", "Caf\xC3\xA9 Rugby", "Caf\xC3\xA9 Rugby", 10, 11, true},
      {"Clubs", 1, "Name", "K\xC3\xB6ln", "K\xC3\xB6ln", 4, 5, true},
      {"Clubs", 1, "Abbreviation", "K\xC3\x96L", "K\xC3\x96L", 3, 4, true},
      {"Players", 1, "Report Name", "Z M\xC3\xBCller", "Z M\xC3\xBCller", 8, 9, true},
      {"Players", 1, "Last Name", "M\xC3\xBCller", "M\xC3\xBCller", 6, 7, true},
      {"Players", 1, "First Name", "Zo\xC3\xAB", "Zo\xC3\xAB", 3, 4, true},
      {"Players", 3, "Last Name", fullUtf8, fullUtf8.substr(0, 25), 25, 26, false},
  };
  ASSERT_EQ(preview.texts.size(), std::size(expected));
  for (std::size_t i = 0; i < preview.texts.size(); ++i) {
    const RecodedText& t = preview.texts[i];
    const Row& e = expected[i];
    SCOPED_TRACE(e.table + " " + e.field);
    EXPECT_EQ(recodedTableName(t), e.table);
    EXPECT_EQ(t.record, e.record);
    EXPECT_EQ(t.field, e.field);
    EXPECT_EQ(t.before, e.before);
    EXPECT_EQ(t.after, e.after);
    EXPECT_EQ(t.bytesBefore, e.bytesBefore);
    EXPECT_EQ(t.bytesNeeded, e.bytesNeeded);
    EXPECT_EQ(t.fits(), e.fits);
  }
  EXPECT_EQ(preview.tooLongCount(), 1);
  EXPECT_FALSE(preview.allowed(false));
  EXPECT_TRUE(preview.allowed(true));
}

TEST(TextRecoding, ToUtf8WithANameThatNoLongerFitsNeedsConsentToShortenIt) {
  CodePageClub f;
  Database& db = f.b.db();
  const PlayerRecord before = db.readRecord<PlayerRecord>(f.full);
  const PlayerRecord plainBefore = db.readRecord<PlayerRecord>(f.plain);

  // A refusal must not leave the database half converted: encoding, record bytes and modified flag
  // are each checked to be untouched.
  const Result<void> refused = applyRecoding(db, kUtf8, false);
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.failure().text.find("1 text no longer fits"), std::string::npos);
  EXPECT_EQ(db.header.textEncoding(), kCodePage);
  EXPECT_EQ(db.readRecord<PlayerRecord>(f.full).bytes(), before.bytes()) << "nothing converted";
  EXPECT_FALSE(db.databaseModified);

  ASSERT_TRUE(applyRecoding(db, kUtf8, true).ok());
  EXPECT_EQ(db.header.textEncoding(), kUtf8);
  EXPECT_TRUE(db.databaseModified);
  EXPECT_EQ(trimRight(db.header.databaseTitle()), "Caf\xC3\xA9 Rugby");
  EXPECT_EQ(trimRight(db.readRecord<PlayerRecord>(f.muller).lastName()), "M\xC3\xBCller");
  // 26 bytes cut to the field's 25 at a character boundary: the last "l" goes.
  EXPECT_EQ(db.readRecord<PlayerRecord>(f.full).lastName(), "M\xC3\xBC" + std::string(22, 'l'));
  EXPECT_EQ(db.readRecord<PlayerRecord>(f.plain).bytes(), plainBefore.bytes())
      << "a record of plain ASCII keeps every byte";
  EXPECT_TRUE(previewRecoding(db, kUtf8).alreadyThere());

  // One step: undone, the database is Windows-1252 again, byte for byte.
  UndoHistory& history = *db.undoHistory();
  EXPECT_EQ(history.undoName(), "Convert to UTF-8");
  // The encoding has to go back together with the bytes; records restored under the other encoding
  // would be read as different characters.
  ASSERT_TRUE(history.undo().ok());
  EXPECT_EQ(db.header.textEncoding(), kCodePage);
  EXPECT_EQ(db.readRecord<PlayerRecord>(f.full).bytes(), before.bytes());
}

TEST(TextRecoding, BackToWindows1252RestoresEveryByteOfTextThatFits) {
  DatabaseBuilder b(false, kCodePage);
  const int club = b.club("K\xF6ln");
  b.player(PlayerSpec{.reportName = "Z M\xFCller", .lastName = "M\xFCller", .club = club});
  // In UTF-8 the "é" takes two bytes and 0x80, the euro sign of Windows-1252, takes three, so this
  // text grows from 8 bytes to 11 and must shrink back exactly.
  b.header().setHtmlComment("Caf\xE9 \x80 5");
  const std::vector<PlayerRecord> players = b.db().readAll<PlayerRecord>();
  const HeaderRecord header = b.header();
  // Neither call has consent to shorten, so both succeed only if every text fits. The header
  // compared below holds the encoding too, so that must return as well.
  ASSERT_TRUE(applyRecoding(b.db(), kUtf8, false).ok());
  ASSERT_TRUE(applyRecoding(b.db(), kCodePage, false).ok());
  EXPECT_EQ(b.header().bytes(), header.bytes());
  EXPECT_EQ(b.db().readAll<PlayerRecord>()[0].bytes(), players[0].bytes());
}

TEST(TextRecoding, ToWindows1252IsRefusedWhileAnyCharacterIsOutsideTheCodePage) {
  DatabaseBuilder b(false, kUtf8);
  const int club = b.club("K\xC5\x8Dwhai");  // "ō"
  const int zoe = b.player(PlayerSpec{.reportName = "Z M\xC3\xBCller",
                                      .lastName = "M\xC3\xBCller",
                                      .firstName = "Zo\xC3\xAB",
                                      .club = club});
  const int tane = b.player(PlayerSpec{.reportName = "T Ng\xC4\x81ta",
                                       .lastName = "Ng\xC4\x81ta",
                                       .firstName = "T\xC4\x81ne",
                                       .club = club});
  const RecodingPreview preview = previewRecoding(b.db(), kCodePage);
  struct Row {
    std::string table;
    int record;
    std::string field;
    std::u32string characters;
  };
  // Rows with no characters are listed because their bytes change, "ü" going from two to one,
  // though Windows-1252 can hold them. The others name the character it lacks, "ō" or "ā".
  const Row expected[] = {
      {"Clubs", club, "Name", U"\u014D"},          {"Players", zoe, "Report Name", U""},
      {"Players", zoe, "Last Name", U""},          {"Players", zoe, "First Name", U""},
      {"Players", tane, "Report Name", U"\u0101"}, {"Players", tane, "Last Name", U"\u0101"},
      {"Players", tane, "First Name", U"\u0101"},
  };
  ASSERT_EQ(preview.texts.size(), std::size(expected));
  for (std::size_t i = 0; i < preview.texts.size(); ++i) {
    SCOPED_TRACE(expected[i].table + " " + expected[i].field);
    EXPECT_EQ(recodedTableName(preview.texts[i]), expected[i].table);
    EXPECT_EQ(preview.texts[i].record, expected[i].record);
    EXPECT_EQ(preview.texts[i].field, expected[i].field);
    EXPECT_EQ(
        std::u32string(preview.texts[i].unstorable.begin(), preview.texts[i].unstorable.end()),
        expected[i].characters);
  }
  EXPECT_FALSE(preview.allowed(true)) << "shortening does not help a letter that cannot be kept";

  // Consent is given here, and the conversion is still refused. The four texts counted are the
  // club's name and the three names of player 2; the three of player 1 could be stored.
  const Result<void> refused = applyRecoding(b.db(), kCodePage, true);
  ASSERT_FALSE(refused.ok());
  const std::string& text = refused.failure().text;
  EXPECT_NE(text.find("4 texts have characters Windows-1252 cannot hold"), std::string::npos);
  EXPECT_NE(text.find("Players 2, Last Name: \"Ng\xC4\x81ta\" (\xC4\x81)"), std::string::npos)
      << text;
  EXPECT_EQ(b.db().header.textEncoding(), kUtf8);
  // This name would convert without loss, yet it stays UTF-8: one unstorable text holds back the
  // whole database.
  EXPECT_EQ(trimRight(b.db().readRecord<PlayerRecord>(zoe).lastName()), "M\xC3\xBCller");
}

}  // namespace
}  // namespace ovalbook
