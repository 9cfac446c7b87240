/*
 * Runs the duplicates window as a chain of steps: choosing a pair or swapping its players plans
 * the merge at once, and merge() applies only that plan. A successful merge searches the database
 * again, since the old pairs may name the player just freed.
 */
#include "exchange/duplicate_players_form.h"

namespace ovalbook {

DuplicatePlayersForm::DuplicatePlayersForm(Database& db)
    : db_(db), pairs_(findDuplicatePlayers(db)) {
  if (!pairs_.empty()) choosePair(0);
}

std::string DuplicatePlayersForm::summary() const {
  if (pairs_.empty()) return "No likely duplicate players found.";
  return std::to_string(pairs_.size()) +
         (pairs_.size() == 1 ? " pair of players looks" : " pairs of players look") +
         " like one player. Choose one to see what merging them would change.";
}

void DuplicatePlayersForm::choosePair(int index) {
  if (index < 0 || index >= static_cast<int>(pairs_.size())) return;
  chosen_ = index;
  keep_ = pairs_[static_cast<std::size_t>(index)].first;
  drop_ = pairs_[static_cast<std::size_t>(index)].second;
  preview();
}

void DuplicatePlayersForm::swapKept() {
  if (chosen_ < 0) return;
  std::swap(keep_, drop_);
  preview();
}

void DuplicatePlayersForm::preview() {
  // Dropped before planning, so a refusal leaves merge_ empty and merge() cannot write the plan of
  // an earlier choice.
  merge_.reset();
  Result<PlayerMerge> planned = planPlayerMerge(db_, keep_, drop_);
  if (!planned) {
    lines_ = {planned.failure().text};
    return;
  }
  // Copied before the next line moves the plan, lines included, into merge_.
  lines_ = planned->lines;
  merge_ = std::move(planned).value();
}

std::optional<Message> DuplicatePlayersForm::merge() {
  if (!merge_) return std::nullopt;
  Result<void> applied = applyPlayerMerge(db_, *merge_);
  if (!applied) return applied.failure();
  pairs_ = findDuplicatePlayers(db_);
  chosen_ = -1;
  keep_ = drop_ = 0;
  merge_.reset();
  lines_.clear();
  if (!pairs_.empty()) choosePair(0);
  return std::nullopt;
}

}  // namespace ovalbook
