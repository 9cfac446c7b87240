#include "store/field_text.h"

#include <gtest/gtest.h>

#include <string>

#include "matches/match_details.h"
#include "matches/player_editor.h"
#include "reference/list_editor.h"
#include "reference/name_entry.h"
#include "reference/team_entry.h"
#include "store/formatting.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;

constexpr TextEncoding kUtf8 = TextEncoding::Utf8;
constexpr TextEncoding kCodePage = TextEncoding::Windows1252;

// "ā" is two bytes in UTF-8, "ნ" three, "山" three; each is one byte in Windows-1252 (where it
// can be stored at all).
TEST(FieldText, StoredLengthAndFitCountBytesOfTheDatabasesEncoding) {
  struct Case {
    std::string utf8;
    TextEncoding encoding;
    std::size_t length;
  };
  const Case cases[] = {
      {"Ngata", kUtf8, 5},
      {"Ng\xC4\x81ta", kUtf8, 6},
      {"M\xC3\xBCller", kCodePage, 6},  // "Müller": one byte a letter in the code page
      {"\xE1\x83\x9C", kUtf8, 3},
      {"\xE5\xB1\xB1\xE7\x94\xB0", kUtf8, 6},
      {"Zo\xEB", kCodePage, 3},  // a byte that is not UTF-8 is kept as one
      {"", kUtf8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(storedLength(c.utf8, c.encoding), c.length);
    EXPECT_TRUE(fitsField(c.utf8, static_cast<int>(c.length), c.encoding));
    EXPECT_FALSE(fitsField(c.utf8 + "x", static_cast<int>(c.length), c.encoding));
    EXPECT_EQ(roomLeftInField(c.utf8, 10, c.encoding), 10 - static_cast<int>(c.length));
  }
}

TEST(FieldText, CutNeverSplitsACharacterInUtf8AndCutsBytesInTheCodePage) {
  struct Case {
    std::string stored;
    int width;
    TextEncoding encoding;
    std::string cut;
  };
  const Case cases[] = {
      {"Ng\xC4\x81ta", 4, kUtf8, "Ng\xC4\x81"},    // ends on a whole "ā"
      {"Ng\xC4\x81ta", 3, kUtf8, "Ng"},            // "ā" would straddle the end: left out
      {"Ng\xC4\x81ta", 6, kUtf8, "Ng\xC4\x81ta"},  // fits exactly
      {"\xE5\xB1\xB1\xE7\x94\xB0", 5, kUtf8, "\xE5\xB1\xB1"},
      {"ab\xFF"
       "cd",
       3, kUtf8, "ab\xFF"},  // a stray byte counts as one character
      {"M\xFCller", 2, kCodePage, "M\xFC"},
      {"Ng\xC4\x81ta", 3, kCodePage, "Ng\xC4"},  // the code page's own byte cut, as ever
      {"abc", 0, kUtf8, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored + " in " + std::to_string(c.width));
    EXPECT_EQ(cutToField(c.stored, c.width, c.encoding), c.cut);
  }
  // Typed text: in the code page each character is one byte whatever its UTF-8 length.
  EXPECT_EQ(cutTypedToField("M\xC3\xBCller", 2, kCodePage), "M\xC3\xBC");
  EXPECT_EQ(cutTypedToField("M\xC3\xBCller", 2, kUtf8), "M");
}

// The players' names fill their fields in bytes: a name that fills one exactly is stored whole,
// one byte more is refused with nothing written or cut.
TEST(FieldText, PlayerEditorStoresANameThatFillsItsFieldAndRefusesOneByteMore) {
  // "Ngāta" 6 bytes, then ASCII up to the field's 25.
  const std::string exact = "Ng\xC4\x81ta" + std::string(19, 'x');
  struct Case {
    std::string lastName;
    TextEncoding encoding;
    bool saved;
  };
  const Case cases[] = {
      {exact, kUtf8, true},
      {exact + "x", kUtf8, false},
      {"\xE1\x83\xAE\xE1\x83\x90" + std::string(19, 'y'), kUtf8, true},  // 25 bytes
      {"\xE1\x83\xAE\xE1\x83\x90" + std::string(20, 'y'), kUtf8, false},
      {"M\xFC" + std::string(23, 'z'), kCodePage, true},  // the code page: 25 characters
      {"M\xFC" + std::string(24, 'z'), kCodePage, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastName);
    DatabaseBuilder b(false, c.encoding);
    b.club("K\xC5\x8Dwhai");
    EditContext context;
    PlayerEditor editor(b.db(), context, false, CalendarDate{1, 1, 2026});
    editor.setText(PlayerBox::ReportName, "T Ng\xC4\x81ta");
    editor.setText(PlayerBox::LastName, c.lastName);
    ASSERT_TRUE(editor.chooseClub(0));
    const Result<void> saved = editor.savePlayer();
    EXPECT_EQ(saved.ok(), c.saved);
    if (c.saved) {
      EXPECT_EQ(trimRight(b.db().readRecord<PlayerRecord>(1).lastName()), c.lastName);
    } else {
      EXPECT_EQ(b.db().recordCount(TableKind::Players), 0) << "nothing is written";
      EXPECT_NE(saved.failure().text.find("The Last Name is too long"), std::string::npos)
          << saved.failure().text;
      EXPECT_TRUE(editor.isOpen());
      EXPECT_EQ(editor.text(PlayerBox::LastName), c.lastName) << "nothing is cut";
    }
  }
}

// Two report names are the same name when they differ only in letter case, in UTF-8 as in the
// code page; letters that differ otherwise ("Ċ" and "Ě", whose bytes differ in one place) are
// distinct names.
TEST(FieldText, ReportNamesAreTheSameWhateverTheirLetterCase) {
  struct Case {
    std::string stored, typed;
    bool refused;
  };
  const Case cases[] = {
      {"T Ng\xC4\x81ta", "t NG\xC4\x80TA", true},    // "ā" and "Ā"
      {"Z M\xC3\xBCller", "z m\xC3\x9CLLER", true},  // "ü" and "Ü"
      {"\xC4\x8A Smith", "\xC4\x9A Smith", false},   // "Ċ" and "Ě"
      {"T Ng\xC4\x81ta", "T Ngata", false},          // an accent makes another name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    DatabaseBuilder b(false, kUtf8);
    b.club("Riverside");
    b.player(testing::PlayerSpec{.reportName = c.stored, .lastName = "X"});
    EditContext context;
    PlayerEditor editor(b.db(), context, false, CalendarDate{1, 1, 2026});
    editor.setText(PlayerBox::ReportName, c.typed);
    editor.setText(PlayerBox::LastName, "Y");
    ASSERT_TRUE(editor.chooseClub(0));
    const Result<void> saved = editor.savePlayer();
    EXPECT_EQ(!saved.ok(), c.refused);
  }
}

TEST(FieldText, ReportNameSuggestionStopsBeforeACharacterThatWouldNotFit) {
  DatabaseBuilder b(false, kUtf8);
  b.club("Riverside");
  EditContext context;
  PlayerEditor editor(b.db(), context, false, CalendarDate{1, 1, 2026});
  editor.setText(PlayerBox::FirstName, "\xE1\x83\x9C");  // "ნ"
  // "ნ " is 4 bytes; six Georgian letters are 18 more: the suggestion's 18 bytes end after
  // four whole letters (4 + 12 = 16), never in the middle of the fifth.
  editor.setText(PlayerBox::LastName,
                 "\xE1\x83\xAE\xE1\x83\x90\xE1\x83\x91\xE1\x83\x90"
                 "\xE1\x83\x96\xE1\x83\x98");
  editor.leaveLastName();
  EXPECT_EQ(editor.text(PlayerBox::ReportName),
            "\xE1\x83\x9C \xE1\x83\xAE\xE1\x83\x90\xE1\x83\x91\xE1\x83\x90");
}

TEST(FieldText, MatchTextsTooLongForTheirFieldsAreRefused) {
  DatabaseBuilder b(false, kUtf8);
  const int club = b.club("K\xC5\x8Dwhai");
  const int home = b.team("K\xC5\x8Dwhai A", club);
  const int away = b.team("Rovers A", b.club("Rovers"));
  struct Case {
    std::string round, referee;
    bool saved;
  };
  const std::string referee30 = "R\xC4\x81wiri P\xC5\x8Dtae" + std::string(16, 'e');  // 30 bytes
  const Case cases[] = {
      {"R\xC4\x81"
       "12",
       referee30, true},  // "Rā12" fills the round's 5 bytes
      {"R\xC4\x81"
       "123",
       referee30, false},
      {"R1", referee30 + "e", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.round + " / " + c.referee);
    EditContext context;
    MatchDetails m(b.db(), context, CalendarDate{1, 1, 2026});
    ASSERT_TRUE(m.chooseTeam(Side::Home, m.teams(Side::Home).indexOfRecord(home)));
    ASSERT_TRUE(m.chooseTeam(Side::Away, m.teams(Side::Away).indexOfRecord(away)));
    m.setRoundText(c.round);
    m.setRefereeText(c.referee);
    const std::int32_t before = b.db().recordCount(TableKind::Matches);
    const Result<void> saved = m.saveMatch();
    EXPECT_EQ(saved.ok(), c.saved);
    if (c.saved) {
      const MatchRecord r = b.db().readRecord<MatchRecord>(context.currentMatch);
      EXPECT_EQ(r.matchRound(), c.round);
      EXPECT_EQ(trimRight(r.referee()), c.referee);
    } else {
      EXPECT_EQ(b.db().recordCount(TableKind::Matches), before);
      EXPECT_NE(saved.failure().text.find("is too long"), std::string::npos);
    }
  }
}

TEST(FieldText, ReferenceDialogsKeepWholeCharacters) {
  DatabaseBuilder b(false, kUtf8);
  b.club("K\xC5\x8Dwhai");
  TeamEntry team(b.db(), "", 0);
  ASSERT_TRUE(team.chooseClub(0));
  team.setNameText(std::string(29, 'a') + "\xC4\x81");  // 31 bytes
  EXPECT_FALSE(team.ok().ok());
  EXPECT_TRUE(team.isOpen());
  team.setNameText(std::string(28, 'a') + "\xC4\x81");  // 30: the field exactly
  EXPECT_TRUE(team.ok().ok());

  // An abbreviation of seven bytes whose last letter would straddle the end is cut before it.
  NameEntry club("", true, kUtf8);
  club.setName("K\xC5\x8Dwhai");
  club.setAbbreviation("KOWHA\xC4\x81");  // 7 bytes: fits
  EXPECT_FALSE(club.overflow());
  club.setAbbreviation("KOWHAI\xC4\x81");  // 8 bytes
  ASSERT_TRUE(club.overflow());
  EXPECT_NE(club.overflow()->text.find("The Abbreviation is too long"), std::string::npos);
  club.ok();
  EXPECT_EQ(entryColumn(club.result(), 0, 41, kUtf8), "K\xC5\x8Dwhai" + std::string(35, ' '));
  EXPECT_EQ(entryColumn(club.result(), 41, 7, kUtf8), "KOWHAI ");
}

TEST(FieldText, ColumnsCountWhatAFixedPitchFontShows) {
  struct Case {
    std::string stored;
    TextEncoding encoding;
    std::size_t columns;
  };
  const Case cases[] = {
      {"K\xC5\x8Dwhai", kUtf8, 6},
      {"\xE5\xB1\xB1\xE7\x94\xB0 A", kUtf8, 6},  // "山田 A": each ideograph takes two
      {"K\xF6ln", kCodePage, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(shownColumns(c.stored, c.encoding), c.columns);
    const std::string padded = fitText(c.stored, 10);
    EXPECT_EQ(shownColumns(alignedInColumns(padded, c.encoding), c.encoding), 10u);
    EXPECT_EQ(entryColumn(alignedInColumns(padded, c.encoding) + "|x", 10, 1, c.encoding), "|");
  }
  EXPECT_EQ(alignedInColumns("K\xF6ln ", kCodePage), "K\xF6ln ") << "the code page is unchanged";
}

// The list editor lines its entries up in columns as they are shown, and a name read back from
// its entry is the name as stored, whole.
TEST(FieldText, ListEditorEntriesLineUpAndGiveTheirNamesBackWhole) {
  DatabaseBuilder b(false, kUtf8);
  b.club("K\xC5\x8Dwhai", "K\xC5\x8CW");
  b.club("\xE5\xB1\xB1\xE7\x94\xB0 Club", "YAM");
  const ClubRecord kowhai = b.db().readRecord<ClubRecord>(1);
  const ClubRecord yamada = b.db().readRecord<ClubRecord>(2);
  ListEditor editor(b.db(), ListKind::Clubs);
  ASSERT_EQ(editor.entries().size(), 2u);
  for (const std::string& entry : editor.entries()) {
    SCOPED_TRACE(entry);
    // The abbreviation starts at column 41, as the heading shows it.
    const std::string abbreviation = entryColumn(entry, 41, 7, kUtf8);
    EXPECT_TRUE(abbreviation == "K\xC5\x8CW    " || abbreviation == "YAM    ") << abbreviation;
  }
  // Renamed through its dialog and closed, each record keeps the bytes it had but the new name.
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(editor.select(k));
    ASSERT_EQ(editor.editName(), ListEditor::Dialog::EnterName);
    const std::string name = editor.nameEntry().name();
    EXPECT_TRUE(name == "K\xC5\x8Dwhai" || name == "\xE5\xB1\xB1\xE7\x94\xB0 Club") << name;
    editor.nameEntry().ok();
    ASSERT_TRUE(editor.dialogClosed().ok());
  }
  ASSERT_TRUE(editor.close().ok());
  EXPECT_EQ(b.db().readRecord<ClubRecord>(1).name(), kowhai.name());
  EXPECT_EQ(b.db().readRecord<ClubRecord>(1).abbreviation(), kowhai.abbreviation());
  EXPECT_EQ(b.db().readRecord<ClubRecord>(2).name(), yamada.name());
}

}  // namespace
}  // namespace ovalbook
