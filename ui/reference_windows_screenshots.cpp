#include "ui/reference_windows_screenshots.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "matches/edit_context.h"
#include "reference/list_editor.h"
#include "store/database.h"
#include "ui/name_entry_dialog.h"
#include "ui/player_editor_dialog.h"
#include "ui/player_list_dialog.h"
#include "ui/setup_dialog.h"
#include "ui/team_entry_dialog.h"
#include "ui/user_preferences.h"

#include "ui/window_picture.h"

namespace ovalbook {

namespace {


bool take(QWidget* window, const QDir& folder, const QString& name) {
  window->show();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  bool written = withTitleBar(window).save(folder.filePath(name + QStringLiteral(".png")));
  window->hide();
  return written;
}

// The entry dialogs as "Edit Name" opens them for the list's first entry.
bool takeEntryDialog(Database& db, Platform& platform, ListKind kind, const QDir& folder) {
  ListEditor editor(db, kind);
  if (editor.entries().empty()) return true;
  editor.select(0);
  ListEditor::Dialog dialog = editor.editName();
  if (dialog == ListEditor::Dialog::EnterName) {
    NameEntryDialog window(editor.nameEntry(), platform);
    return take(&window, folder, QStringLiteral("EnterName"));
  }
  TeamEntryDialog window(editor.teamEntry(), platform);
  return take(&window, folder, QStringLiteral("Enterteam"));
}

}  // namespace

bool renderReferenceWindows(Database& db, Platform& platform, const QString& outDir) {
  QDir folder(outDir);
  bool ok = folder.mkpath(QStringLiteral("."));
  bool leagueMode = UserPreferences(platform).leagueMode();
  {
    SetupDialog clubs(db, platform, ListKind::Clubs);
    ok = take(&clubs, folder, QStringLiteral("Setup-Clubs")) && ok;
  }
  {
    SetupDialog teams(db, platform, ListKind::Teams);
    ok = take(&teams, folder, QStringLiteral("Setup-Teams")) && ok;
  }
  ok = takeEntryDialog(db, platform, ListKind::Clubs, folder) && ok;
  ok = takeEntryDialog(db, platform, ListKind::Teams, folder) && ok;
  EditContext context;
  {
    PlayerListDialog players(db, platform, context, leagueMode);
    ok = take(&players, folder, QStringLiteral("frmPlayerList")) && ok;
  }
  {
    context.currentPlayer = db.recordCount(TableKind::Players) > 0 ? 1 : 0;
    PlayerEditorDialog editor(db, platform, context, leagueMode);
    ok = take(&editor, folder, QStringLiteral("Form5")) && ok;
  }
  return ok;
}

}  // namespace ovalbook
