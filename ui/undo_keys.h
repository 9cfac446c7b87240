#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "store/message.h"
#include "store/result.h"

class QWidget;

namespace ovalbook {

class Database;
class Platform;

// Undoes (back) or redoes the database's next step, for the Edit menu and the windows' keys
// alike: nothing when there is no step to take, otherwise what was done ("Undone: Delete Match
// 12/03/2027 Riverside v Eastwood") or why it failed.
std::optional<Result<QString>> takeUndoStep(Database& db, bool back);

// Undo and Redo in a window that changes the database besides the main window (the player
// list, the match list, a list editor): Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y, take the steps of
// the main window's Edit menu. A text box with the focus keeps the keys for its own text.
class UndoKeys : public QObject {
 public:
  // refresh: the window shows the database anew after a step was undone or redone; it is told
  // what was done ("Undone: Delete Match 12/03/2027 Riverside v Eastwood"). refusal: why the
  // window cannot take a step now, or nothing when it can.
  UndoKeys(QWidget* window, Database& db, Platform& platform,
           std::function<void(const QString& done)> refresh,
           std::function<std::optional<Message>()> refusal = {});

  void undo();
  void redo();

 private:
  void take(bool back);

  Database& db_;
  Platform& platform_;
  std::function<void(const QString&)> refresh_;
  std::function<std::optional<Message>()> refusal_;
};

}  // namespace ovalbook
