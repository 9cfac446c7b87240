#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "reference/name_entry.h"
#include "reference/team_entry.h"
#include "store/database.h"
#include "store/message.h"
#include "store/pick_list.h"
#include "store/result.h"
#include "store/text_order.h"
#include "store/undo_step.h"

namespace ovalbook {

// The table the list editor works on, numbered as the main window's buttons are.
enum class ListKind { Clubs = 0, Grades = 1, Grounds = 2, Teams = 3 };

// The list editor window without its widgets. Each entry of the list is one line of fixed
// columns carrying a record's fields and ending with its record number; the record number (and a
// team's club) is also kept beside the entry, so nothing is read back from the shown text.
// Additions and renames live in the list until "Close" writes every entry back; deletions, with the
// clean-up of the matches that referred to the deleted record, are written at once.
//
// "Add New" and "Edit Name" open a dialog owned by the editor: the view shows nameEntry() or
// teamEntry() and calls dialogClosed() when it closes. Questions are answered by a follow-up
// call: pressDelete() then confirmDelete(), closeBox() then answerCloseBox().
class ListEditor {
 public:
  static constexpr const char* kCaption = "Editor";
  static constexpr int kHelpTopic = 400;
  enum class Dialog { None, EnterName, Enterteam };

  // Opening the editor: the header line and one entry per record not freed, sorted in order
  // (as are the team dialog's clubs).
  ListEditor(Database& db, ListKind kind, const TextOrder& order = storedTextOrder());

  ListKind kind() const { return kind_; }
  const std::string& headerLine() const { return headerLine_; }
  // List1, sorted by text in the editor's order.
  const std::vector<std::string>& entries() const { return list_.entries; }
  int selected() const { return list_.chosen; }  // -1: none
  bool select(int index);
  bool changesPending() const { return changesPending_; }
  bool isOpen() const { return open_; }

  // "Add New" and "Edit Name" (or a double click): the dialog to show, None when no entry is
  // selected for editing.
  Dialog addNew();
  Dialog editName();
  Dialog openDialog() const { return dialog_; }
  // The open dialog; valid only while openDialog() names it.
  NameEntry& nameEntry() { return *nameEntry_; }
  TeamEntry& teamEntry() { return *teamEntry_; }
  // The dialog has closed: its result goes into the list. The message, if any, is shown.
  Result<void> dialogClosed();

  // "Delete": the question to ask, or nothing when no entry is selected.
  std::optional<Message> pressDelete();
  // The answer to that question. Yes deletes, unless a refusal is returned.
  Result<void> confirmDelete(Answer answer);

  // "Close": writes every entry, tidies the name dictionary and closes. A message says a write
  // failed: the window stays open with its entries, and the table keeps its count.
  Result<void> close();
  // The window's close box: the question to ask, or nothing when the window closed at once.
  std::optional<Message> closeBox();
  // OK closes without writing the additions and renames; additions that were never written
  // are taken off the table's count again.
  void answerCloseBox(Answer answer);

  // Undo and Redo from this window: refused while the list holds additions or renames that
  // only "Close" writes, as filling the list again from the table would lose them (or give
  // their record numbers out twice).
  std::optional<Message> undoRefusal() const;
  // The table changed under the window (an undo or redo): the list is filled from it again.
  // Only when undoRefusal() has none.
  void reload();

 private:
  void fillList();
  int insertEntry(std::string entry, int record, int club);
  void eraseEntry(int index);
  std::string teamEntryText(const std::string& name, int club, int spaces, int n) const;
  std::string teamEntryText(const std::string& name, const std::string& clubName, int club,
                            int spaces, int n) const;
  Result<void> finishAddNew();
  Result<void> finishEditName();
  std::optional<Message> refuseClubDeletion(int club) const;
  void freeRecord(int n);
  void clearMatchReferences(int n);
  void writeEntry(const std::string& entry, int n, int club);
  TableKind table() const;
  std::string entryName(const std::string& entry) const;
  void beginAdding();
  std::string closeStepName() const;

  Database& db_;
  ListKind kind_;
  const TextOrder& order_;
  std::string headerLine_;
  PickList list_;           // the entries, the record each stands for and the selected one
  std::vector<int> clubs_;  // a team entry's club, one per entry (0 for the other lists)
  bool changesPending_ = false;
  bool open_ = true;

  Dialog dialog_ = Dialog::None;
  bool editing_ = false;  // the open dialog serves "Edit Name", not "Add New"
  int editedEntry_ = -1;
  std::optional<NameEntry> nameEntry_;
  std::optional<TeamEntry> teamEntry_;

  bool deleteAsked_ = false;
  bool closeAsked_ = false;
  // Record numbers given out by "Add New" while the window is open, and those renamed.
  std::set<int> additions_;
  std::set<int> renamed_;
  // The undo step of the additions, open from the first of them until "Close" writes them (or
  // the close box drops them).
  std::optional<UndoStep> adding_;
  bool deletedWhileAdding_ = false;
};

}  // namespace ovalbook
