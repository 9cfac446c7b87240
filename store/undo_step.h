#pragma once

#include <memory>
#include <string>

namespace ovalbook {

class Database;
class UndoHistory;

// One step of the undo history, open for as long as this lives: every record written and every
// header change made meanwhile is undone together under its name ("Delete Match 12/03/2027
// Riverside v Eastwood"). A step opened inside another joins it. On a database open only for
// reading there is no history, and the step records nothing.
class UndoStep {
 public:
  UndoStep(Database& db, std::string name);
  // Joins the last step taken instead (see UndoHistory::beginAmendingLast).
  struct AmendLast {};
  UndoStep(Database& db, AmendLast);
  ~UndoStep();
  UndoStep(const UndoStep&) = delete;
  UndoStep& operator=(const UndoStep&) = delete;

  // Names the step anew once its name is known; a step that joined another leaves that one's
  // name as it is.
  void rename(std::string name);

 private:
  UndoHistory* history() const;

  std::weak_ptr<UndoHistory* const> history_;
  bool outermost_ = false;
};

}  // namespace ovalbook
