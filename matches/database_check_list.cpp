/*
 * Keeps the problems of the last check and turns a double-clicked row into the record to open,
 * passing its number through the shared editing state.
 */
#include "matches/database_check_list.h"

namespace ovalbook {

DatabaseCheckList::DatabaseCheckList(const Database& db, EditContext& context,
                                     bool leagueWhenNotRecorded)
    : db_(db), context_(context), league_(leagueWhenNotRecorded) {
  recheck();
}

void DatabaseCheckList::recheck() {
  problems_ = checkDatabase(db_, league_);
}

DatabaseCheckList::Opens DatabaseCheckList::doubleClickRow(int row) {
  // Without this test a row of -1 would become a huge index in the cast below; an empty list
  // refuses row 0 too.
  if (row < 0 || row >= static_cast<int>(problems_.size())) return Opens::Nothing;
  const CheckProblem& problem = problems_[static_cast<std::size_t>(row)];
  switch (problem.record) {
    case CheckRecordKind::Match:
      context_.currentMatch = problem.recordNumber;
      return Opens::Match;
    case CheckRecordKind::Player:
      context_.currentPlayer = problem.recordNumber;
      return Opens::Player;
    case CheckRecordKind::Team:
      break;
  }
  return Opens::Nothing;
}

}  // namespace ovalbook
