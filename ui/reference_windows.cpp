#include "ui/reference_windows.h"

#include "ui/player_editor_dialog.h"
#include "ui/player_list_dialog.h"
#include "ui/setup_dialog.h"

namespace ovalbook {

void showListEditor(QWidget* parent, const WindowContext& context, ListKind kind) {
  SetupDialog dialog(context, kind, parent);
  dialog.exec();
}

void showPlayerList(QWidget* parent, const WindowContext& context) {
  PlayerListDialog dialog(context, parent);
  dialog.exec();
}

bool showPlayerEditor(QWidget* parent, const WindowContext& context) {
  PlayerEditorDialog dialog(context, parent);
  dialog.exec();
  return dialog.saved();
}

}  // namespace ovalbook
