#include "ui/undo_keys.h"

#include <QShortcut>
#include <QWidget>

#include "store/database.h"
#include "ui/platform.h"
#include "ui/standard_keys.h"
#include "ui/text_codec.h"

namespace ovalbook {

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
  UndoHistory* history = db_.undoHistory();
  if (!history) return;
  // Said first: the window's own reason is why nothing can be taken back now.
  if (refusal_) {
    if (std::optional<Message> refused = refusal_()) {
      platform_.showMessage(*refused);
      return;
    }
  }
  if (!(back ? history->canUndo() : history->canRedo())) return;
  const std::string name = back ? history->undoName() : history->redoName();
  const Result<void> taken = back ? history->undo() : history->redo();
  refresh_(taken ? (back ? tr("Undone: %1") : tr("Redone: %1")).arg(decodeText(name)) : QString());
  if (!taken) platform_.showMessage(taken.failure());
}

}  // namespace ovalbook
