#pragma once

#include <vector>

#include "matches/database_check.h"
#include "matches/edit_context.h"
#include "store/database.h"

namespace ovalbook {

// The "Check Database" window without its widgets: the problems found, one line each, and what
// a double-click on one opens. The match and player windows take their record from the editing
// state, which a double-click fills.
class DatabaseCheckList {
 public:
  enum class Opens { Nothing, Match, Player };

  DatabaseCheckList(const Database& db, EditContext& context, bool leagueWhenNotRecorded);

  const std::vector<CheckProblem>& problems() const { return problems_; }
  // The line the list shows when there is nothing to list.
  static constexpr const char* kNoProblems = "No problems found.";

  // Checks the database again, after a window opened from here may have changed it.
  void recheck();
  // A team's problem opens nothing: the team is put right in the list editor.
  Opens doubleClickRow(int row);

 private:
  const Database& db_;
  EditContext& context_;
  bool league_;
  std::vector<CheckProblem> problems_;
};

}  // namespace ovalbook
