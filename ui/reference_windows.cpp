#include "ui/reference_windows.h"

#include "ui/player_editor_dialog.h"
#include "ui/player_list_dialog.h"
#include "ui/setup_dialog.h"

namespace ovalbook {

void showListEditor(QWidget* parent, Database& db, Platform& platform, ListKind kind) {
  SetupDialog dialog(db, platform, kind, parent);
  dialog.exec();
}

void showPlayerList(QWidget* parent, Database& db, Platform& platform, EditContext& ctx,
                    bool leagueMode) {
  PlayerListDialog dialog(db, platform, ctx, leagueMode, parent);
  dialog.exec();
}

bool showPlayerEditor(QWidget* parent, Database& db, Platform& platform, EditContext& ctx,
                      bool leagueMode) {
  PlayerEditorDialog dialog(db, platform, ctx, leagueMode, parent);
  dialog.exec();
  return dialog.saved();
}

}  // namespace ovalbook
