/*
 * Shows windows one at a time just long enough to save a picture of each as a PNG, then hides
 * them. renderReferenceWindows builds them over one shared WindowContext and hands each to take,
 * directly or through takeEntryDialog for the name dialogs. A picture that fails does not stop the
 * run: the later ones are still attempted and the result is false.
 */
#include "ui/reference_windows_screenshots.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "matches/edit_context.h"
#include "reference/list_editor.h"
#include "store/database.h"
#include "ui/collated_text_order.h"
#include "ui/name_entry_dialog.h"
#include "ui/player_editor_dialog.h"
#include "ui/player_list_dialog.h"
#include "ui/setup_dialog.h"
#include "ui/team_entry_dialog.h"
#include "ui/user_preferences.h"
#include "ui/window_context.h"
#include "ui/window_picture.h"

namespace ovalbook {

namespace {

bool take(QWidget* window, const QDir& folder, const QString& name) {
  window->show();
  // Showing only queues work; several passes let the layout and paint events, and those they post
  // in turn, be handled before the picture is taken.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  bool written = withTitleBar(window).save(folder.filePath(name + QStringLiteral(".png")));
  window->hide();
  return written;
}

// The entry dialogs as "Edit Name" opens them for the list's first entry.
bool takeEntryDialog(const WindowContext& context, ListKind kind, const QDir& folder) {
  ListEditor editor(context.db, kind, windowTextOrder(context.db.header.textEncoding()));
  // With no entry to edit there is no dialog to draw; that counts as success and leaves no
  // picture.
  if (editor.entries().empty()) return true;
  editor.select(0);
  ListEditor::Dialog dialog = editor.editName();
  if (dialog == ListEditor::Dialog::EnterName) {
    NameEntryDialog window(editor.nameEntry(), context.platform, context.db.header.textEncoding());
    return take(&window, folder, QStringLiteral("EnterName"));
  }
  TeamEntryDialog window(editor.teamEntry(), context.platform, context.db.header.textEncoding());
  return take(&window, folder, QStringLiteral("Enterteam"));
}

}  // namespace

bool renderReferenceWindows(Database& db, Platform& platform, const QString& outDir) {
  QDir folder(outDir);
  bool ok = folder.mkpath(QStringLiteral("."));
  EditContext editing;
  const WindowContext context{db, platform, editing, UserPreferences(platform).leagueMode()};
  {
    SetupDialog clubs(context, ListKind::Clubs);
    // take stands before && so that it runs even when ok is already false; the other way round,
    // one failure would skip the later pictures.
    ok = take(&clubs, folder, QStringLiteral("Setup-Clubs")) && ok;
  }
  {
    SetupDialog teams(context, ListKind::Teams);
    ok = take(&teams, folder, QStringLiteral("Setup-Teams")) && ok;
  }
  ok = takeEntryDialog(context, ListKind::Clubs, folder) && ok;
  ok = takeEntryDialog(context, ListKind::Teams, folder) && ok;
  {
    PlayerListDialog players(context);
    ok = take(&players, folder, QStringLiteral("frmPlayerList")) && ok;
    // Found, not scrolled for: part of a surname narrows the tree.
    if (auto* filter = players.findChild<QLineEdit*>(QStringLiteral("filterBox"))) {
      filter->setText(QStringLiteral("bro"));
      ok = take(&players, folder, QStringLiteral("frmPlayerList-Filter")) && ok;
      // Letter case and accents aside: "ngata" finds "Ngāta".
      filter->setText(QStringLiteral("ngata"));
      ok = take(&players, folder, QStringLiteral("frmPlayerList-Folded")) && ok;
    }
  }
  {
    // Set before the editor is built, which opens on this player: record 1 when there are any,
    // otherwise 0 for a new one.
    editing.currentPlayer = db.recordCount(TableKind::Players) > 0 ? 1 : 0;
    PlayerEditorDialog editor(context);
    ok = take(&editor, folder, QStringLiteral("Form5")) && ok;
    // A UTF-8 database's name box as its field fills: it says how many bytes are left.
    auto* lastName = editor.findChild<QLineEdit*>(QStringLiteral("Text5"));
    if (lastName && db.header.textEncoding() == TextEncoding::Utf8) {
      // Four of the 18 characters take two bytes each in UTF-8, so the name needs 22 bytes.
      lastName->setText(QString::fromUtf8("Whāiti-Ngāta Ōtāhu"));
      ok = take(&editor, folder, QStringLiteral("Form5-BytesLeft")) && ok;
    }
  }
  return ok;
}

}  // namespace ovalbook
