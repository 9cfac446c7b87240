// The list editor writes a team back from its entry: the team's reserved bytes (its points
// deductions, or what another program keeps there) must come through an edit unchanged.
#include <gtest/gtest.h>

#include <string>

#include "reference/list_editor.h"
#include "reference/team_entry.h"
#include "store/formatting.h"
#include "store/records.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using Dialog = ListEditor::Dialog;

constexpr int kReservedFrom = TeamRecord::kDeductionsOffset;
constexpr int kReservedTo = 132;

std::string reservedBytes(const TeamRecord& team) {
  std::string bytes;
  for (int i = kReservedFrom; i < kReservedTo; ++i) bytes += static_cast<char>(team.byteAt(i));
  return bytes;
}

// Wanderers A with a deduction in its first slot and another program's bytes in its second.
struct TeamWithDeduction {
  DatabaseBuilder b;
  int wanderers = b.club("Wanderers");
  int rovers = b.club("Rovers");
  int grade = b.grade("First Grade");
  int team = b.team("Wanderers A", wanderers);
  TeamRecord before;

  TeamWithDeduction() {
    TeamRecord r = b.db().readRecord<TeamRecord>(team);
    r.setDeduction(0, PointsDeduction{grade, 400, "fielded an ineligible player"});
    for (int i = 0; i < TeamRecord::kDeductionLength; ++i)
      r.setByteAt(TeamRecord::kDeductionsOffset + TeamRecord::kDeductionLength + i,
                  static_cast<std::uint8_t>(0x80 + i));
    b.db().writeRecord(team, r);
    before = r;
  }
};

TEST(ListEditorReservedBytes, AnEditedTeamKeepsItsDeductionsByteForByte) {
  struct Case {
    const char* what;
    const char* name;  // nullptr: the entry is not edited, only written back by Close
    bool moveToRovers;
  };
  const Case cases[] = {
      {"renamed", "Wanderers Firsts", false},
      {"moved to another club", "Wanderers A", true},
      {"renamed and moved", "Rovers B", true},
      {"untouched, written back by Close", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TeamWithDeduction f;
    ListEditor editor(f.b.db(), ListKind::Teams);
    if (c.name) {
      ASSERT_TRUE(editor.select(0));
      ASSERT_EQ(editor.editName(), Dialog::Enterteam);
      TeamEntry& dialog = editor.teamEntry();
      dialog.setNameText(c.name);
      // The dialog's clubs are sorted: Rovers, then Wanderers.
      ASSERT_TRUE(dialog.chooseClub(c.moveToRovers ? 0 : 1));
      ASSERT_TRUE(dialog.ok());
      ASSERT_TRUE(editor.dialogClosed());
    } else {
      // An addition makes Close write every entry, this one included.
      ASSERT_EQ(editor.addNew(), Dialog::Enterteam);
      editor.teamEntry().setNameText("Wanderers Colts");
      ASSERT_TRUE(editor.teamEntry().chooseClub(1));
      ASSERT_TRUE(editor.teamEntry().ok());
      ASSERT_TRUE(editor.dialogClosed());
    }
    ASSERT_TRUE(editor.close());

    const TeamRecord after = f.b.db().readRecord<TeamRecord>(f.team);
    EXPECT_EQ(trimRight(after.name()), c.name ? c.name : "Wanderers A");
    EXPECT_EQ(after.club(), c.moveToRovers ? f.rovers : f.wanderers);
    EXPECT_EQ(reservedBytes(after), reservedBytes(f.before));
    EXPECT_EQ(after.deduction(0), (PointsDeduction{f.grade, 400, "fielded an ineligible player"}));
  }
}

TEST(ListEditorReservedBytes, AnAddedTeamStartsWithNoDeductions) {
  TeamWithDeduction f;
  // Bytes left in the slot past the table's end (a team added and undone) are no deduction of
  // the team that takes the slot next.
  TeamRecord stale = f.before;
  stale.setName("Gone");
  f.b.db().writeRecord(f.team + 1, stale);

  ListEditor editor(f.b.db(), ListKind::Teams);
  ASSERT_EQ(editor.addNew(), Dialog::Enterteam);
  editor.teamEntry().setNameText("Rovers A");
  ASSERT_TRUE(editor.teamEntry().chooseClub(0));
  ASSERT_TRUE(editor.teamEntry().ok());
  ASSERT_TRUE(editor.dialogClosed());
  ASSERT_TRUE(editor.close());

  const TeamRecord added = f.b.db().readRecord<TeamRecord>(f.team + 1);
  EXPECT_EQ(trimRight(added.name()), "Rovers A");
  EXPECT_EQ(reservedBytes(added), std::string(kReservedTo - kReservedFrom, '\0'));
  EXPECT_EQ(reservedBytes(f.b.db().readRecord<TeamRecord>(f.team)), reservedBytes(f.before));
}

}  // namespace
}  // namespace ovalbook
