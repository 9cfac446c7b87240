/*
 * Takes one step through the database's undo history, either way, and reports it as text. Key
 * shortcuts call undo() or redo(), which meet in take(): it asks the window for a refusal, runs
 * takeUndoStep(), has the window refresh and then shows a failure, if there was one.
 */
#include "ui/undo_keys.h"

#include <QShortcut>
#include <QWidget>

#include "store/database.h"
#include "ui/platform.h"
#include "ui/standard_keys.h"
#include "ui/text_codec.h"

namespace ovalbook {

std::optional<Result<QString>> takeUndoStep(Database& db, bool back) {
  UndoHistory* history = db.undoHistory();
  if (!history || !(back ? history->canUndo() : history->canRedo())) return std::nullopt;
  // Read before the step is taken, because undo() or redo() moves the history on and the name
  // asked for afterwards would belong to another step.
  const QString name =
      decodeText(back ? history->undoName() : history->redoName(), db.header.textEncoding());
  const Result<void> taken = back ? history->undo() : history->redo();
  if (!taken) return Result<QString>(taken.failure());
  return Result<QString>(
      (back ? UndoKeys::tr("Undone: %1") : UndoKeys::tr("Redone: %1")).arg(name));
}

UndoKeys::UndoKeys(QWidget* window, Database& db, Platform& platform,
                   std::function<void(const QString&)> refresh,
                   std::function<std::optional<Message>()> refusal)
    : QObject(window),
      db_(db),
      platform_(platform),
      refresh_(std::move(refresh)),
      refusal_(std::move(refusal)) {
  for (const QKeySequence& key : undoKeys())
    connect(new QShortcut(key, window), &QShortcut::activated, this, &UndoKeys::undo);
  for (const QKeySequence& key : redoKeys())
    connect(new QShortcut(key, window), &QShortcut::activated, this, &UndoKeys::redo);
}

void UndoKeys::undo() {
  take(true);
}

void UndoKeys::redo() {
  take(false);
}

void UndoKeys::take(bool back) {
  if (!db_.undoHistory()) return;
  // Said first: the window's own reason is why nothing can be taken back now.
  if (refusal_) {
    if (std::optional<Message> refused = refusal_()) {
      platform_.showMessage(*refused);
      return;
    }
  }
  const std::optional<Result<QString>> taken = takeUndoStep(db_, back);
  if (!taken) return;
  // The refresh also runs after a failed step, with an empty text, and comes before the message so
  // that the window is already up to date behind it.
  refresh_(*taken ? taken->value() : QString());
  if (!*taken) platform_.showMessage(taken->failure());
}

}  // namespace ovalbook
