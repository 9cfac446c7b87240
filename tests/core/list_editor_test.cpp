/*
 * Checks the list editor and its two dialogs end to end against a database built afresh in memory
 * for the tests. An editor opens on one kind of record and shows sorted text lines; a dialog
 * started by addNew or editName is filled in, ended with ok or cancel, and its outcome enters the
 * list only through dialogClosed. Additions raise the record count straight away but, like
 * renames, reach the records only through close, while a confirmed deletion is written at once.
 * Several tests therefore look at the database both before and after closing, and the last group
 * checks what the close box discards.
 */
#include "reference/list_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reference/name_entry.h"
#include "reference/team_entry.h"
#include "store/formatting.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::PlayerSpec;
using Dialog = ListEditor::Dialog;

// The expected lines are spelled out column by column, so runs of blanks are built by count
// instead of being typed into the literals.
std::string sp(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}
// Pads to a fixed column width; resize also cuts a longer text, so a test name must fit its column
// or the expected line silently loses its end.
std::string field(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

// Finds a line by the record number at its end, since sorting makes its position unpredictable.
// numberText puts a blank before the digits, so looking for 1 does not match a line ending in 11.
// Gives -1 when the record is not listed, which the deletion tests use to see that a line has
// gone.
int indexOf(const ListEditor& editor, int recordNumber) {
  const auto& entries = editor.entries();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].ends_with(numberText(recordNumber))) return static_cast<int>(i);
  return -1;
}

// Runs a whole addition: open the dialog, fill it, accept it, hand it back to the editor. The
// editor is left open, so nothing is written to the record yet. ASSERT_EQ needs a function
// returning void, and its failure leaves only this helper, not the calling test.
void addName(ListEditor& editor, const std::string& name, const std::string& abbreviation = "") {
  ASSERT_EQ(editor.addNew(), Dialog::EnterName);
  editor.nameEntry().setName(name);
  editor.nameEntry().setAbbreviation(abbreviation);
  editor.nameEntry().ok();
  EXPECT_TRUE(editor.dialogClosed().ok());
}

// Goes through select, pressDelete and confirmDelete in that order, as deletion acts on the
// selected line and needs the answer Yes. Returns the refusal message, or nullopt when the record
// was deleted.
std::optional<Message> deleteRecord(ListEditor& editor, int recordNumber) {
  EXPECT_TRUE(editor.select(indexOf(editor, recordNumber)));
  EXPECT_TRUE(editor.pressDelete().has_value());
  return editor.confirmDelete(Answer::Yes).failureIfAny();
}

// A club whose addresses were never entered: every byte but the name and abbreviation is zero.
int rawClub(DatabaseBuilder& b, const std::string& name, const std::string& abbreviation) {
  ClubRecord r;
  r.setName(name);
  r.setAbbreviation(abbreviation);
  // Records are numbered from 1, so the next one is the count plus one; the count must be raised
  // as well, or the new club would lie past the end of its table.
  int n = b.db().recordCount(TableKind::Clubs) + 1;
  b.db().setRecordCount(TableKind::Clubs, n);
  b.db().writeRecord(n, r);
  return n;
}

// Sorting ignores case: rovers falls between Eagles and Wanderers, where a byte-wise sort would
// put it last. The club named # is freed and left out, and the number at the end of each line is
// the record's own, not its place in the list.
TEST(ListEditorOpen, ListsLiveRecordsSortedUnderTheirHeader) {
  DatabaseBuilder b;
  b.club("Wanderers", "WAN");
  b.club("#");
  b.club("rovers");
  rawClub(b, "Eagles", "EAG");
  b.grade("B Grade", "B");
  b.grade("a grade");
  b.ground("Oval");
  b.team("Wanderers A", 1);
  b.team("Rovers A", 3);

  // Two address columns of 100 each. Clubs made with b.club show these 200 blanks, but the
  // zero-filled club shows two blanks in their place, so its line is 198 characters shorter.
  const std::string blankUrls = sp(200);
  struct Case {
    ListKind kind;
    std::string header;
    std::vector<std::string> entries;
  };
  // A name line holds 40 columns of name, a blank and 7 columns of abbreviation, 48 together.
  // Clubs add four blanks and the addresses; then come 30 blanks and the record number with its
  // leading blank. A team line instead has two 30-column names, with the club's number between the
  // second name and the 30 blanks.
  const Case cases[] = {
      {ListKind::Clubs,
       "Club Name                                Abbrev",
       {field("Eagles", 40) + " EAG    " + "    " + "  " + sp(30) + " 4",
        field("rovers", 40) + " " + sp(7) + "    " + blankUrls + sp(30) + " 3",
        field("Wanderers", 40) + " WAN    " + "    " + blankUrls + sp(30) + " 1"}},
      {ListKind::Grades,
       "Grade Name                               Abbrev",
       {field("a grade", 40) + " " + sp(7) + sp(30) + " 2",
        field("B Grade", 40) + " B      " + sp(30) + " 1"}},
      {ListKind::Grounds,
       "Ground Name                              Abbrev",
       {field("Oval", 40) + " " + sp(7) + sp(30) + " 1"}},
      {ListKind::Teams,
       "Team Name                      Club",
       {field("Rovers A", 30) + " " + field("rovers", 30) + " 3" + sp(30) + " 2",
        field("Wanderers A", 30) + " " + field("Wanderers", 30) + " 1" + sp(30) + " 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    ListEditor editor(b.db(), c.kind);
    EXPECT_EQ(editor.headerLine(), c.header);
    EXPECT_EQ(editor.entries(), c.entries);
    EXPECT_FALSE(editor.changesPending());
    EXPECT_EQ(editor.selected(), -1);
  }
  // The offset is zero-based: 30 columns of team name, a blank and 30 of club name make 61.
  EXPECT_EQ(ListEditor(b.db(), ListKind::Teams).entries()[0].substr(61, 4), " 3  ")
      << "the club number of a team starts at column 62";
}

TEST(NameEntryTest, OpensFromTheEntryColumns) {
  // In a full club line the club address begins at offset 40 + 8 + 4 = 52 and the logo address 100
  // further on, at 152.
  const std::string clubEntry = field("Wanderers", 40) + " WAN    " + "    " +
                                field("www.wanderers.org", 100) + field("logo.gif", 100) + sp(30) +
                                " 1";
  // This line is only 40 + 8 + 6 + 30 + 2 = 86 characters long, so its record number lies inside
  // the 100 columns where a full line has the club address. The dialog must still open with an
  // empty address and not with the 4.
  const std::string blankUrlEntry = field("Eagles", 40) + " EAG    " + "      " + sp(30) + " 4";
  struct Case {
    std::string entry;
    bool withUrls;
    std::string name, abbreviation, clubUrl, logoUrl;
  };
  // An entry too short to reach the abbreviation column gives its own first seven characters as
  // the abbreviation: "Short name" opens with "Short n". The same club entry is opened with and
  // without addresses to show that withUrls alone decides whether they are read.
  const Case cases[] = {
      {"", true, "", "", "", ""},
      {"Short name", false, "Short name", "Short n", "", ""},
      {field("A Grade", 40) + " A      " + sp(30) + " 1", false, "A Grade", "A", "", ""},
      {clubEntry, true, "Wanderers", "WAN", "www.wanderers.org", "logo.gif"},
      {clubEntry, false, "Wanderers", "WAN", "", ""},
      {blankUrlEntry, true, "Eagles", "EAG", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    NameEntry dialog(c.entry, c.withUrls);
    EXPECT_EQ(dialog.name(), c.name);
    EXPECT_EQ(dialog.abbreviation(), c.abbreviation);
    EXPECT_EQ(dialog.clubUrl(), c.clubUrl);
    EXPECT_EQ(dialog.logoUrl(), c.logoUrl);
    EXPECT_EQ(dialog.urlsVisible(), c.withUrls);
  }
}

// The result is only the text part of a line; the 30 blanks and the record number are added by the
// editor. Leading blanks of a name or address are dropped.
TEST(NameEntryTest, OkBuildsTheEntryAndCancelGivesNothing) {
  NameEntry grade("", false);
  grade.setName("  A Grade");
  grade.setAbbreviation("0");
  grade.ok();
  EXPECT_FALSE(grade.isOpen());
  EXPECT_EQ(grade.result(), field("A Grade", 40) + " " + " -     ") << "a zero shows as a dash";

  NameEntry club("", true);
  club.setName("Wanderers");
  club.setClubUrl(" www.w.org");
  club.setLogoUrl("w.jpg");
  club.ok();
  EXPECT_EQ(club.result(), field("Wanderers", 40) + " " + sp(7) + "    " + field("www.w.org", 100) +
                               field("w.jpg", 100));

  // 40 + 1 + 7 = 48 blanks. A blank result is thus different from the empty string that a
  // cancelled dialog gives.
  NameEntry empty("", false);
  empty.ok();
  EXPECT_EQ(empty.result(), sp(48)) << "an empty name still gives an entry";

  NameEntry cancelled(field("A Grade", 40) + " A      " + sp(30) + " 1", false);
  cancelled.setName("Changed");
  cancelled.cancel();
  EXPECT_FALSE(cancelled.isOpen());
  EXPECT_EQ(cancelled.result(), "");
}

TEST(NameEntryTest, LogoUrlMustEndInGifOrJpg) {
  const Message refusal = warningMessage("The Logo URL must end with a .gif or .jpg");
  struct Case {
    std::string url;
    bool accepted;
  };
  // Case and trailing blanks do not matter, and a text of fewer than three characters passes: "ab"
  // is accepted, "abc" refused. The ending has to be at the very end, so "jpgx" is refused.
  const Case cases[] = {
      {"logo.png", false},   {"logo.JPG", true}, {"ab", true},  {"", true},
      {"logo.gif   ", true}, {"jpgx", false},    {"   ", true}, {"abc", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    NameEntry dialog("", true);
    dialog.setLogoUrl(c.url);
    EXPECT_EQ(dialog.leaveLogoUrl(), c.accepted ? std::nullopt : std::optional<Message>(refusal));
  }
}

// Follows one addition through its stages: pending as soon as the dialog opens, counted and listed
// after dialogClosed, written by close. The count of 2 gives the new club its number before the
// record has any content.
TEST(ListEditorAdd, NewEntriesAreCountedAtOnceAndWrittenByClose) {
  DatabaseBuilder b;
  b.club("Wanderers", "WAN");
  b.dictionaryEntry("Clu", "Wand", "Wanderers");
  ListEditor editor(b.db(), ListKind::Clubs);
  ASSERT_EQ(editor.addNew(), Dialog::EnterName);
  EXPECT_TRUE(editor.changesPending());
  NameEntry& dialog = editor.nameEntry();
  EXPECT_TRUE(dialog.urlsVisible());
  dialog.setName("Eagles");
  dialog.setAbbreviation("EAG");
  dialog.setClubUrl("www.eagles.org");
  dialog.setLogoUrl("eagle.gif");
  dialog.ok();
  EXPECT_TRUE(editor.dialogClosed().ok());

  EXPECT_EQ(b.db().recordCount(TableKind::Clubs), 2);
  ASSERT_EQ(editor.entries().size(), 2u);
  EXPECT_EQ(editor.entries()[0], field("Eagles", 40) + " EAG    " + "    " +
                                     field("www.eagles.org", 100) + field("eagle.gif", 100) +
                                     sp(30) + " 2");
  EXPECT_EQ(editor.selected(), 0) << "the new entry is selected";
  // The count already says 2 while record 2 is still zero and the database is not marked as
  // modified; both change with close.
  EXPECT_EQ(b.db().readRecord<ClubRecord>(2).bytes()[0], 0) << "not written before Close";
  EXPECT_FALSE(b.db().databaseModified);

  static_cast<void>(editor.close());
  EXPECT_FALSE(editor.isOpen());
  EXPECT_FALSE(editor.changesPending());
  EXPECT_TRUE(b.db().databaseModified);
  ClubRecord written = b.db().readRecord<ClubRecord>(2);
  ClubRecord expected;
  expected.setName("Eagles");
  expected.setAbbreviation("EAG");
  expected.setClubUrl("www.eagles.org");
  expected.setLogoUrl("eagle.gif");
  EXPECT_EQ(written, expected) << "reserved bytes are zero";
  // Wanderers kept its name, so writing the list back must leave its dictionary entry alone.
  EXPECT_EQ(b.db().readRecord<DictionaryRecord>(1).kindCode(), "Clu");
}

// Runs for each kind because teams use a different dialog, and cancelling that one for a new team
// yields a message where the name dialog yields none.
TEST(ListEditorAdd, CancelledDialogAddsNothing) {
  for (ListKind kind : {ListKind::Clubs, ListKind::Grades, ListKind::Grounds, ListKind::Teams}) {
    SCOPED_TRACE(static_cast<int>(kind));
    DatabaseBuilder b;
    b.club("Wanderers");
    b.grade("A Grade");
    b.ground("Oval");
    b.team("Wanderers A", 1);
    ListEditor editor(b.db(), kind);
    Dialog dialog = editor.addNew();
    std::optional<Message> message;
    if (dialog == Dialog::Enterteam) {
      editor.teamEntry().cancel();
      message = editor.dialogClosed().failureIfAny();
      EXPECT_EQ(message, criticalMessage("No club entered - Aborting!"));
    } else {
      editor.nameEntry().cancel();
      EXPECT_TRUE(editor.dialogClosed().ok());
    }
    EXPECT_EQ(editor.entries().size(), 1u);
    // One record was made in each of the four tables, so a sum of 4 shows that no count was
    // raised, whichever kind is being edited.
    EXPECT_EQ(b.db().header.count(TableKind::Clubs) + b.db().header.count(TableKind::Grades) +
                  b.db().header.count(TableKind::Grounds) + b.db().header.count(TableKind::Teams),
              4);
    // Opening the dialog is enough to mark changes as pending; cancelling it does not take the
    // mark back.
    EXPECT_TRUE(editor.changesPending());
  }
}

// Starts each test with a freed club between two live ones, so club numbers and list positions
// differ: Rovers is number 3 at position 0 and Wanderers number 1 at position 1. The calls of
// chooseClub take the position.
class ListEditorTeams : public ::testing::Test {
 protected:
  void SetUp() override {
    b.club("Wanderers");  // 1
    b.club("#");          // 2
    b.club("Rovers");     // 3
    b.team("Wanderers A", 1);
  }
  // The gap before the team's number depends on how the line came about: 30 blanks when it was
  // listed on opening or added, 10 after an edit.
  std::string teamLine(const std::string& name, const std::string& club, int clubNumber, int gap,
                       int n) {
    return field(name, 30) + " " + field(club, 30) + numberText(clubNumber) + sp(gap) +
           numberText(n);
  }
  DatabaseBuilder b;
};

// The dialog is handed a club number and has to turn it into a list position. It looks only at
// numbers up to the list's length plus one: with two live clubs, 3 is still accepted.
TEST_F(ListEditorTeams, TeamDialogListsLiveClubsAndChoosesTheHandedOverOne) {
  TeamEntry dialog(b.db(), "Wanderers A", 1);
  EXPECT_EQ(dialog.clubEntries(),
            (std::vector<std::string>{"Rovers" + sp(60) + " 3", "Wanderers" + sp(60) + " 1"}));
  EXPECT_EQ(dialog.nameText(), "Wanderers A");
  EXPECT_EQ(dialog.chosenClub(), 1);
  EXPECT_EQ(TeamEntry(b.db(), "", 3).chosenClub(), 0) << "3 is within the list's length plus one";

  // Eagles joins the list, which now has three lines, so the highest number accepted is 4 and club
  // 5 opens with nothing chosen.
  b.club("#");
  b.club("Eagles");  // 5: beyond the three listed clubs plus one
  TeamEntry beyond(b.db(), "X", 5);
  EXPECT_EQ(beyond.chosenClub(), -1);
  // A refused ok leaves the dialog open with club 0, so the user can still choose a club or
  // cancel.
  EXPECT_EQ(beyond.ok(), Result<void>(criticalMessage("You must select a club for this team")));
  EXPECT_TRUE(beyond.isOpen());
  EXPECT_EQ(beyond.club(), 0);
}

// An added team starts with no club chosen, and ok succeeds only once there is one. The new line
// sorts ahead of Wanderers A, hence position 0.
TEST_F(ListEditorTeams, AddNewTeamThenClose) {
  ListEditor editor(b.db(), ListKind::Teams);
  ASSERT_EQ(editor.addNew(), Dialog::Enterteam);
  TeamEntry& dialog = editor.teamEntry();
  EXPECT_EQ(dialog.nameText(), "");
  EXPECT_EQ(dialog.chosenClub(), -1);
  dialog.setNameText("Rovers Colts");
  ASSERT_TRUE(dialog.chooseClub(0));
  EXPECT_TRUE(dialog.ok());
  EXPECT_TRUE(editor.dialogClosed().ok());
  EXPECT_EQ(b.db().recordCount(TableKind::Teams), 2);
  EXPECT_EQ(editor.entries()[0], teamLine("Rovers Colts", "Rovers", 3, 30, 2));

  static_cast<void>(editor.close());
  TeamRecord team = b.db().readRecord<TeamRecord>(2);
  EXPECT_EQ(trimRight(team.name()), "Rovers Colts");
  EXPECT_EQ(team.club(), 3);
}

// Unlike the name dialog, where an empty name still gives an entry, a team without a name is
// dropped, and dialogClosed reports no failure.
TEST_F(ListEditorTeams, AddNewTeamWithoutANameAddsNothing) {
  ListEditor editor(b.db(), ListKind::Teams);
  editor.addNew();
  editor.teamEntry().chooseClub(0);
  static_cast<void>(editor.teamEntry().ok());
  EXPECT_TRUE(editor.dialogClosed().ok());
  EXPECT_EQ(editor.entries().size(), 1u);
  EXPECT_EQ(b.db().recordCount(TableKind::Teams), 1);
}

// Even a cancelled edit rebuilds the line: its values are the old ones, but the gap shrinks from
// 30 blanks to 10.
TEST_F(ListEditorTeams, EditNameRebuildsTheEntryWithTenSpaces) {
  struct Case {
    const char* what;
    bool cancel;
    std::string expected;
  };
  const Case cases[] = {
      {"moved to Rovers", false, teamLine("Wanderers Colts", "Rovers", 3, 10, 1)},
      {"cancelled: the handed-over values come back", true,
       teamLine("Wanderers A", "Wanderers", 1, 10, 1)},
  };
  // The cases share the fixture's database. That works because no editor here is closed with
  // close, so the first case's new name never reaches record 1 and the second editor lists
  // Wanderers A again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListEditor editor(b.db(), ListKind::Teams);
    ASSERT_TRUE(editor.select(0));
    ASSERT_EQ(editor.editName(), Dialog::Enterteam);
    if (c.cancel) {
      editor.teamEntry().setNameText("ignored");
      editor.teamEntry().cancel();
    } else {
      editor.teamEntry().setNameText("Wanderers Colts");
      editor.teamEntry().chooseClub(0);
      ASSERT_TRUE(editor.teamEntry().ok());
    }
    EXPECT_TRUE(editor.dialogClosed().ok());
    EXPECT_EQ(editor.entries(), std::vector<std::string>{c.expected});
    EXPECT_EQ(b.db().recordCount(TableKind::Teams), 1);
  }
}

// Here ok has been refused for want of a club before the dialog is cancelled. The editor then
// warns and leaves the line exactly as it was, with its gap of 30 blanks, instead of rebuilding
// it.
TEST_F(ListEditorTeams, EditNameWithoutAClubKeepsTheEntry) {
  ListEditor editor(b.db(), ListKind::Teams);
  std::vector<std::string> before = editor.entries();
  editor.select(0);
  editor.editName();
  // Position -1 clears the choice the dialog opened with.
  editor.teamEntry().chooseClub(-1);
  EXPECT_FALSE(editor.teamEntry().ok());
  editor.teamEntry().cancel();
  EXPECT_EQ(editor.dialogClosed(), warningMessage("A club needs to be entered for this team"));
  EXPECT_EQ(editor.entries(), before);
}

// Records are numbered up to 32767: an entry's number (and a team's club) is not read back from
// the end of its text, where team 12345 would become team 2345 and club 10001 club 100.
TEST_F(ListEditorTeams, RecordsNumberedAboveTenThousandAreEditedInPlace) {
  // Raising the count alone makes the numbers up to 10000 exist without writing each record, so
  // the next club is 10001. The team count is raised to 12344 in the same way to get team 12345.
  b.db().setRecordCount(TableKind::Clubs, 10000);
  const int farClub = b.club("Zebras");
  b.db().setRecordCount(TableKind::Teams, 12344);
  const int farTeam = b.team("Zebras A", farClub);
  ASSERT_EQ(farTeam, 12345);

  ListEditor editor(b.db(), ListKind::Teams);
  ASSERT_TRUE(editor.select(indexOf(editor, farTeam)));
  ASSERT_EQ(editor.editName(), Dialog::Enterteam);
  TeamEntry& dialog = editor.teamEntry();
  ASSERT_GE(dialog.chosenClub(), 0);
  // The position is looked up again in the dialog's own list, which shows that the chosen line is
  // the far club and not one whose number shares its last digits.
  EXPECT_TRUE(
      dialog.clubEntries()[static_cast<std::size_t>(dialog.chosenClub())].starts_with("Zebras "));
  dialog.setNameText("Zebras Colts");
  ASSERT_TRUE(dialog.ok());
  EXPECT_EQ(dialog.club(), farClub);
  EXPECT_TRUE(editor.dialogClosed().ok());
  ASSERT_TRUE(editor.close().ok());

  const TeamRecord team = b.db().readRecord<TeamRecord>(farTeam);
  EXPECT_EQ(trimRight(team.name()), "Zebras Colts");
  EXPECT_EQ(team.club(), farClub);
  // Close writes back every entry; team 2345 (never written) stays an empty team of no club.
  EXPECT_EQ(trimRight(b.db().readRecord<TeamRecord>(2345).name()), "");
  // A write aimed at the shortened number would have put Zebras Colts and a club into this record.
  EXPECT_EQ(b.db().readRecord<TeamRecord>(2345).club(), 0);
  EXPECT_EQ(b.db().recordCount(TableKind::Teams), farTeam);
}

// Grade 10001 has the last four digits 0001, so a number cut short would free grade 1. A Grade is
// there to be hit if that happens.
TEST(ListEditorDelete, ARecordNumberedAboveTenThousandIsTheOneDeleted) {
  DatabaseBuilder b;
  b.grade("A Grade");
  b.db().setRecordCount(TableKind::Grades, 10000);
  const int far = b.grade("Z Grade");
  ListEditor editor(b.db(), ListKind::Grades);
  EXPECT_EQ(deleteRecord(editor, far), std::nullopt);
  EXPECT_EQ(trimRight(b.db().readRecord<GradeRecord>(1).name()), "A Grade");
  EXPECT_TRUE(isFreedName(b.db().readRecord<GradeRecord>(far).name()));
}

// A rename keeps the record number and the count; only close puts the new name in the record. It
// also blanks the kind code of the club's dictionary entry, whose name no longer matches.
TEST(ListEditorEdit, RenamedClubIsWrittenByCloseAndItsDictionaryEntryRetired) {
  DatabaseBuilder b;
  b.club("Wanderers", "WAN");
  b.club("Rovers");
  b.dictionaryEntry("Clu", "Wand", "Wanderers");
  // An entry of another kind, which must survive although no team has its name: closing the club
  // list retires club entries only.
  b.dictionaryEntry("Tea", "WA", "No Such Team");
  ListEditor editor(b.db(), ListKind::Clubs);
  // No dialog opens without a selection, yet the attempt alone marks changes as pending.
  EXPECT_EQ(editor.editName(), Dialog::None) << "nothing selected";
  EXPECT_TRUE(editor.changesPending());
  editor.select(indexOf(editor, 1));
  ASSERT_EQ(editor.editName(), Dialog::EnterName);
  EXPECT_EQ(editor.nameEntry().name(), "Wanderers");
  EXPECT_EQ(editor.nameEntry().abbreviation(), "WAN");
  editor.nameEntry().setName("Wanderers RLFC");
  editor.nameEntry().ok();
  static_cast<void>(editor.dialogClosed());
  EXPECT_EQ(entryRecordNumber(editor.entries()[editor.selected()]), 1);
  EXPECT_EQ(trimRight(b.db().readRecord<ClubRecord>(1).name()), "Wanderers");

  static_cast<void>(editor.close());
  EXPECT_EQ(trimRight(b.db().readRecord<ClubRecord>(1).name()), "Wanderers RLFC");
  EXPECT_EQ(b.db().recordCount(TableKind::Clubs), 2);
  EXPECT_EQ(b.db().readRecord<DictionaryRecord>(1).kindCode(), "   ");
  EXPECT_EQ(b.db().readRecord<DictionaryRecord>(2).kindCode(), "Tea");
}

// pressDelete only returns the question, with No as its default answer; the record is touched by
// confirmDelete, and only after a Yes.
TEST(ListEditorDelete, AsksFirstAndNoChangesNothing) {
  DatabaseBuilder b;
  b.club("Wanderers");
  ListEditor editor(b.db(), ListKind::Clubs);
  EXPECT_EQ(editor.pressDelete(), std::nullopt) << "nothing selected";
  editor.select(0);
  EXPECT_EQ(editor.pressDelete(), (Message{"Are you sure you want to delete this item?",
                                           MessageIcon::Warning,
                                           MessageButtons::YesNo,
                                           {},
                                           {},
                                           Answer::No}));
  EXPECT_TRUE(editor.confirmDelete(Answer::No).ok());
  EXPECT_EQ(editor.entries().size(), 1u);
  EXPECT_EQ(b.db().recordCount(TableKind::Clubs), 1);
  EXPECT_FALSE(b.db().databaseModified);
}

TEST(ListEditorDelete, ClubsStillInUseAreRefused) {
  const Message teams = criticalMessage(
      "There are teams that play for this club. You need to first change the club for these "
      "teams before the club can be deleted.");
  const Message players = criticalMessage(
      "There are players that play for this club. You need to first change the club for these "
      "players before the club can be deleted.");
  struct Case {
    const char* what;
    int club;
    std::optional<Message> refusal;
    int countAfter;
  };
  // Four clubs exist at first. Deleting club 3 keeps the count at 4 because club 4 still lies
  // above it; deleting club 4 lowers it to 3. The player named # is a freed record, so its
  // reference to club 3 does not block the deletion.
  const Case cases[] = {
      {"a team plays for it", 1, teams, 4},
      {"a live player plays for it", 2, players, 4},
      {"only a freed player used it", 3, std::nullopt, 4},
      {"unused, the last club", 4, std::nullopt, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DatabaseBuilder b;
    for (const char* name : {"Wanderers", "Rovers", "Eagles", "Sharks"}) b.club(name);
    b.team("Wanderers A", 1);
    b.player("Smith", 2);
    b.player("#", 3);
    ListEditor editor(b.db(), ListKind::Clubs);
    EXPECT_EQ(deleteRecord(editor, c.club), c.refusal);
    EXPECT_EQ(b.db().recordCount(TableKind::Clubs), c.countAfter);
    // No close is called here: a deletion that is not refused marks the database as modified by
    // itself.
    EXPECT_EQ(b.db().databaseModified, !c.refusal);
    EXPECT_EQ(indexOf(editor, c.club) >= 0, c.refusal.has_value());
    // A freed record is zero apart from the name #. The comparison covers the whole record, so the
    // old abbreviation and addresses must be gone too, even for club 4, which is then past the
    // count.
    ClubRecord freed;
    freed.setName("#");
    EXPECT_EQ(b.db().readRecord<ClubRecord>(c.club) == freed, !c.refusal);
  }
}

// A new record takes the count plus one. Deleting grade 3 of 3 lowers the count to 2, so the next
// grade is 3 again; deleting grade 2 leaves the count at 3, and the next is 4 while 2 stays freed.
TEST(ListEditorDelete, FreedNumbersAreReusedOnlyAtTheTop) {
  struct Case {
    int deleted;
    int countAfterDelete;
    int nextNumber;
  };
  const Case cases[] = {{3, 2, 3}, {2, 3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleted);
    DatabaseBuilder b;
    for (const char* name : {"A Grade", "B Grade", "C Grade"}) b.grade(name);
    ListEditor editor(b.db(), ListKind::Grades);
    EXPECT_EQ(deleteRecord(editor, c.deleted), std::nullopt);
    EXPECT_EQ(b.db().recordCount(TableKind::Grades), c.countAfterDelete);
    addName(editor, "D Grade");
    EXPECT_EQ(entryRecordNumber(editor.entries()[editor.selected()]), c.nextNumber);
    static_cast<void>(editor.close());
    EXPECT_EQ(trimRight(b.db().readRecord<GradeRecord>(c.nextNumber).name()), "D Grade");
    // Where the number was reused, the record now holds D Grade, so the mark is looked for only in
    // the other case.
    if (c.deleted != c.nextNumber) {
      EXPECT_EQ(trimRight(b.db().readRecord<GradeRecord>(c.deleted).name()), "#");
    }
    // Three grades less one plus one: the freed record in the middle is counted in the table but
    // not listed.
    EXPECT_EQ(ListEditor(b.db(), ListKind::Grades).entries().size(), 3u);
  }
}

// Matches refer to records by number, and a freed number may be given out again, so deleting a
// record sets the references to it to 0. The other numbers must not move: grade 2 stays 2 after
// grade 1 is deleted.
TEST(ListEditorDelete, ClearsTheMatchesThatReferredToTheRecord) {
  DatabaseBuilder b;
  b.club("Wanderers");
  b.team("Wanderers A", 1);  // 1
  b.team("Wanderers B", 1);  // 2
  b.team("Wanderers C", 1);  // 3
  b.grade("A Grade");        // 1
  b.grade("B Grade");        // 2
  b.ground("Oval");          // 1
  b.ground("Park");          // 2
  // Team 1 plays once at home and once away, so that both columns are checked; the last match
  // involves neither team 1 nor grade 1 and keeps those values.
  b.match({.homeTeam = 1, .awayTeam = 2, .grade = 1, .ground = 1});
  b.match({.homeTeam = 3, .awayTeam = 1, .grade = 1, .ground = 2});
  b.match({.homeTeam = 2, .awayTeam = 3, .grade = 1, .ground = 1});
  b.match({.homeTeam = 2, .awayTeam = 2, .grade = 2, .ground = 2});

  // Reads one field of every match through a pointer to its getter, so a whole column can be
  // compared before and after a deletion.
  auto column = [&](int (MatchRecord::*getter)() const) {
    std::vector<int> values;
    for (const MatchRecord& m : b.db().readAll<MatchRecord>()) values.push_back((m.*getter)());
    return values;
  };
  {
    ListEditor grades(b.db(), ListKind::Grades);
    deleteRecord(grades, 1);
  }
  EXPECT_EQ(column(&MatchRecord::grade), (std::vector<int>{0, 0, 0, 2}));
  {
    ListEditor grounds(b.db(), ListKind::Grounds);
    deleteRecord(grounds, 2);
  }
  EXPECT_EQ(column(&MatchRecord::ground), (std::vector<int>{1, 0, 1, 0}));
  {
    ListEditor teams(b.db(), ListKind::Teams);
    deleteRecord(teams, 1);
  }
  EXPECT_EQ(column(&MatchRecord::homeTeam), (std::vector<int>{0, 3, 2, 2}));
  EXPECT_EQ(column(&MatchRecord::awayTeam), (std::vector<int>{2, 0, 3, 2}));
  // Only the reference is cleared: the match itself remains, with its date.
  EXPECT_EQ(trimRight(b.db().readRecord<MatchRecord>(1).datePlayed()), "01/04/2006");
}

TEST(ListEditorCloseBox, ClosesAtOnceWithoutPendingChanges) {
  DatabaseBuilder b;
  b.ground("Oval");
  ListEditor editor(b.db(), ListKind::Grounds);
  EXPECT_EQ(editor.closeBox(), std::nullopt);
  EXPECT_FALSE(editor.isOpen());
  EXPECT_FALSE(b.db().databaseModified);
}

// With changes pending the close box only asks; the window stays open until answerCloseBox gets
// Ok. After Cancel the addition is still counted, 2 grounds, and can still be written by close.
TEST(ListEditorCloseBox, CancelKeepsTheWindowOpen) {
  DatabaseBuilder b;
  b.ground("Oval");
  ListEditor editor(b.db(), ListKind::Grounds);
  addName(editor, "Park");
  EXPECT_EQ(editor.closeBox(), (Message{"Changes will be lost",
                                        MessageIcon::Warning,
                                        MessageButtons::OkCancel,
                                        {},
                                        {},
                                        Answer::Cancel}));
  editor.answerCloseBox(Answer::Cancel);
  EXPECT_TRUE(editor.isOpen());
  EXPECT_EQ(b.db().recordCount(TableKind::Grounds), 2);
}

// The close box drops additions: the counts they raised come down again, while deletions,
// already written, keep their effect.
TEST(ListEditorCloseBox, UnwrittenAdditionsLeaveTheCount) {
  // One user action before the close box is pressed; record is a record number, not a list
  // position, and is 0 for additions, which get their number from the count.
  struct Step {
    enum { Add, Delete, Rename } action;
    int record;  // for Delete and Rename
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int countAfter;
    std::vector<std::string> namesAfter;  // records 1 to countAfter
  };
  // The three additions become 4, 5 and 6. Deleting 5 leaves the count at 6, as 6 lies above it,
  // and dropping the additions must bring it back to 3, not to 4. In the case after that, deleting
  // 3 lowers the count to 2 and the addition takes 3 again; dropping it gives 2, not the 3 the
  // test began with.
  const Case cases[] = {
      {"two additions", {{Step::Add, 0}, {Step::Add, 0}}, 3, {"One", "Two", "Three"}},
      {"an addition and a deletion below it",
       {{Step::Add, 0}, {Step::Delete, 2}},
       3,
       {"One", "#", "Three"}},
      {"a deletion in the middle of three additions",
       {{Step::Add, 0}, {Step::Add, 0}, {Step::Add, 0}, {Step::Delete, 5}},
       3,
       {"One", "Two", "Three"}},
      {"the last record deleted, then its number added again",
       {{Step::Delete, 3}, {Step::Add, 0}},
       2,
       {"One", "Two"}},
      {"an addition renamed", {{Step::Add, 0}, {Step::Rename, 4}}, 3, {"One", "Two", "Three"}},
      {"a rename only", {{Step::Rename, 1}}, 3, {"One", "Two", "Three"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DatabaseBuilder b;
    for (const char* name : {"One", "Two", "Three"}) b.grade(name);
    ListEditor editor(b.db(), ListKind::Grades);
    for (const Step& step : c.steps) {
      if (step.action == Step::Add) {
        addName(editor, "New");
      } else if (step.action == Step::Delete) {
        EXPECT_EQ(deleteRecord(editor, step.record), std::nullopt);
      } else {
        // The line is looked up anew for each step, because additions and renames change the
        // sorted order.
        editor.select(indexOf(editor, step.record));
        editor.editName();
        editor.nameEntry().setName("Renamed");
        editor.nameEntry().ok();
        static_cast<void>(editor.dialogClosed());
      }
    }
    // Each case leaves something pending, so the close box has to ask; with nothing pending it
    // would close at once and drop nothing.
    ASSERT_TRUE(editor.closeBox().has_value());
    editor.answerCloseBox(Answer::Ok);
    EXPECT_FALSE(editor.isOpen());
    EXPECT_EQ(b.db().recordCount(TableKind::Grades), c.countAfter);
    // Read from the database and not from the editor: a dropped rename shows the old name, while a
    // deletion shows as #.
    std::vector<std::string> names;
    for (const GradeRecord& g : b.db().readAll<GradeRecord>()) names.push_back(trimRight(g.name()));
    EXPECT_EQ(names, c.namesAfter);
  }
}

}  // namespace
}  // namespace ovalbook
