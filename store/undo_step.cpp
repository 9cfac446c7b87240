/*
 * Keeps a step open in a database's undo history from construction to destruction. The history is
 * reached through a weak handle looked up afresh in each call, so a step without a history, or one
 * that outlives it, does nothing.
 */
#include "store/undo_step.h"

#include "store/database.h"
#include "store/undo_history.h"

namespace ovalbook {

namespace {

std::weak_ptr<UndoHistory* const> handleOf(Database& db) {
  const UndoHistory* history = db.undoHistory();
  return history ? history->handle() : std::weak_ptr<UndoHistory* const>();
}

}  // namespace

UndoStep::UndoStep(Database& db, std::string name) : history_(handleOf(db)) {
  if (UndoHistory* h = history()) {
    // Read before beginStep, after which a step is open in any case.
    outermost_ = !h->stepOpen();
    h->beginStep(std::move(name));
  }
}

UndoStep::UndoStep(Database& db, AmendLast) : history_(handleOf(db)) {
  if (UndoHistory* h = history()) h->beginAmendingLast();
}

UndoStep::~UndoStep() {
  if (UndoHistory* h = history()) h->endStep();
}

UndoHistory* UndoStep::history() const {
  const std::shared_ptr<UndoHistory* const> h = history_.lock();
  return h ? *h : nullptr;
}

void UndoStep::rename(std::string name) {
  if (UndoHistory* h = history(); h && outermost_) h->renameStep(std::move(name));
}

}  // namespace ovalbook
