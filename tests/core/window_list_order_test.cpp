// Every window's list of names is sorted in the order the window gives its model, while the core's
// own order stays the stored bytes'.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "matches/edit_context.h"
#include "matches/match_details.h"
#include "matches/player_editor.h"
#include "reference/list_editor.h"
#include "reference/team_entry.h"
#include "store/settings_form.h"
#include "store/text_fold.h"
#include "store/text_order.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using testing::PlayerSpec;

// A stand-in for the user's language: accents and letter case aside.
struct FoldedOrder : TextOrder {
  // Compares the folded forms, so "Ó Briain" counts as "o briain" and "Ōtāhuhu" as "otahuhu"; the
  // space sorts before the "t". Names that fold alike rank as equal, neither before the other, as
  // a sort needs.
  bool before(std::string_view a, std::string_view b) const override {
    return foldText(a, TextEncoding::Utf8) < foldText(b, TextEncoding::Utf8);
  }
};

// Given in neither expected order, so a list left in the order of its records fails both
// comparisons.
const std::vector<std::string> kNames{"Zane", "\u014ct\u0101huhu", "Adams", "\u00d3 Briain"};
const std::vector<std::string> kFolded{"Adams", "\u00d3 Briain", "\u014ct\u0101huhu", "Zane"};
// In UTF-8 "Ó" starts with byte C3 and "Ō" with C5, both above "Z" at 5A, so the accented names
// follow Zane.
const std::vector<std::string> kBytes{"Adams", "Zane", "\u00d3 Briain", "\u014ct\u0101huhu"};

// A UTF-8 database with the names as clubs, teams (each of its own club), grounds, grades and
// players of the club "Adams".
struct Lists {
  DatabaseBuilder b{false, TextEncoding::Utf8};
  EditContext context;
  int adamsClub = 0;
  int adamsTeam = 0;

  Lists() {
    for (const std::string& name : kNames) {
      const int club = b.club(name);
      const int team = b.team(name, club);
      if (name == "Adams") adamsClub = club, adamsTeam = team;
      b.ground(name);
      b.grade(name);
    }
    // A second loop, because the players need adamsClub: "Adams" is third in kNames, so in the
    // first loop the players before it would get club 0.
    for (const std::string& name : kNames) b.player(PlayerSpec{name, name, "Jo", adamsClub});
  }
};

// The name each entry starts with, other entries as they are.
std::vector<std::string> namesOf(const std::vector<std::string>& entries) {
  std::vector<std::string> names;
  for (const std::string& entry : entries) {
    std::string shown = entry;
    // No name in kNames is the start of another, so at most one matches. An entry that matches
    // none is kept, so an unexpected one shows up in the comparison instead of vanishing.
    for (const std::string& name : kNames)
      if (entry.starts_with(name)) shown = name;
    names.push_back(shown);
  }
  return names;
}

using ListOf = std::function<std::vector<std::string>(Lists&, const TextOrder&)>;

std::vector<std::string> matchList(Lists& l, const TextOrder& order,
                                   const PickList& (*pick)(const MatchDetails&)) {
  MatchDetails details(l.b.db(), l.context, CalendarDate{2027, 3, 5}, order);
  // The home team is chosen before the list is picked: its club is the one that holds all the
  // players, whom the captains list is expected to offer.
  details.chooseTeam(Side::Home, details.teams(Side::Home).indexOfRecord(l.adamsTeam));
  return namesOf(pick(details).entries);
}

std::vector<std::string> editorList(Lists& l, const TextOrder& order, ListKind kind) {
  ListEditor editor(l.b.db(), kind, order);
  return namesOf(editor.entries());
}

TEST(WindowListOrder, EveryWindowListsNamesInTheOrderItIsGiven) {
  struct Case {
    const char* list;
    ListOf entries;
  };
  const std::vector<Case> cases{
      {"match teams",
       [](Lists& l, const TextOrder& o) {
         // The lambda captures nothing, so it converts to the function pointer matchList takes.
         // The written return type is needed: without it the lambda would return a PickList by
         // value and not convert.
         return matchList(
             l, o, [](const MatchDetails& d) -> const PickList& { return d.teams(Side::Away); });
       }},
      {"match grounds",
       [](Lists& l, const TextOrder& o) {
         return matchList(l, o,
                          [](const MatchDetails& d) -> const PickList& { return d.grounds(); });
       }},
      {"match grades",
       [](Lists& l, const TextOrder& o) {
         return matchList(l, o,
                          [](const MatchDetails& d) -> const PickList& { return d.grades(); });
       }},
      {"captains",
       [](Lists& l, const TextOrder& o) {
         return matchList(
             l, o, [](const MatchDetails& d) -> const PickList& { return d.captains(Side::Home); });
       }},
      {"man of the match",
       [](Lists& l, const TextOrder& o) {
         return matchList(l, o,
                          [](const MatchDetails& d) -> const PickList& { return d.manOfMatch(); });
       }},
      {"setup clubs",
       [](Lists& l, const TextOrder& o) { return editorList(l, o, ListKind::Clubs); }},
      {"setup teams",
       [](Lists& l, const TextOrder& o) { return editorList(l, o, ListKind::Teams); }},
      {"setup grounds",
       [](Lists& l, const TextOrder& o) { return editorList(l, o, ListKind::Grounds); }},
      {"setup grades",
       [](Lists& l, const TextOrder& o) { return editorList(l, o, ListKind::Grades); }},
      {"team dialog clubs",
       [](Lists& l, const TextOrder& o) {
         return namesOf(TeamEntry(l.b.db(), "", 0, o).clubEntries());
       }},
      {"player editor clubs",
       [](Lists& l, const TextOrder& o) {
         return namesOf(
             PlayerEditor(l.b.db(), l.context, false, CalendarDate{2027, 3, 5}, o).clubEntries());
       }},
      {"settings clubs",
       [](Lists& l, const TextOrder& o) {
         std::vector<std::string> names =
             namesOf(loadSettingsForm(l.b.db(), false, o).clubs().entries);
         // The all-clubs entry is expected first under either order, so it is checked and taken
         // off before the sorted names are compared.
         EXPECT_EQ(names.front(), SettingsForm::kAllClubs);
         names.erase(names.begin());
         return names;
       }},
  };
  const FoldedOrder folded;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    // Built anew for each list, then read in both orders; since kFolded and kBytes differ, a
    // window that ignores its order fails one of them.
    Lists lists;
    EXPECT_EQ(c.entries(lists, folded), kFolded);
    EXPECT_EQ(c.entries(lists, storedTextOrder()), kBytes);
  }
}

TEST(WindowListOrder, AddedEntriesGoWhereTheOrderPutsThem) {
  const FoldedOrder folded;
  PickList list;
  for (const char* name : {"Adams", "\u014ct\u0101huhu", "Zane"}) list.add(name, 0);
  // Zane is chosen at index 2. The new name goes in at 1 and pushes Zane to 3, so the choice must
  // move along for chosenText to stay the same.
  list.chosen = 2;
  EXPECT_EQ(list.insertSorted("\u00d3 Briain", 7, folded), 1);
  EXPECT_EQ(list.entries, kFolded);
  EXPECT_EQ(list.chosenText(), "Zane");
  EXPECT_EQ(list.recordAt(1), 7);

  PickList stored;
  for (const char* name : {"Adams", "Zane", "\u014ct\u0101huhu"}) stored.add(name, 0);
  // With no order given, the stored bytes decide: C3 comes after Zane's 5A and before C5, hence
  // index 2.
  EXPECT_EQ(stored.insertSorted("\u00d3 Briain", 7), 2);
  EXPECT_EQ(stored.entries, kBytes);
}

}  // namespace
}  // namespace ovalbook
