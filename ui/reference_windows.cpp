#include "ui/reference_windows.h"

#include <optional>

#include "ui/busy_cursor.h"
#include "ui/player_editor_dialog.h"
#include "ui/player_list_dialog.h"
#include "ui/setup_dialog.h"

namespace ovalbook {

// The lists of a large database take a moment to fill: the busy pointer shows until the window
// is ready for the user.
void showListEditor(QWidget* parent, const WindowContext& context, ListKind kind) {
  std::optional<SetupDialog> dialog;
  {
    BusyCursor busy;
    dialog.emplace(context, kind, parent);
  }
  dialog->exec();
}

void showPlayerList(QWidget* parent, const WindowContext& context) {
  std::optional<PlayerListDialog> dialog;
  {
    BusyCursor busy;
    dialog.emplace(context, parent);
  }
  dialog->exec();
}

bool showPlayerEditor(QWidget* parent, const WindowContext& context) {
  PlayerEditorDialog dialog(context, parent);
  dialog.exec();
  return dialog.saved();
}

}  // namespace ovalbook
