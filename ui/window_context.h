#pragma once

namespace ovalbook {

class Database;
class Platform;
struct EditContext;

// What a window of the open database is handed when it opens, and hands on to the windows it
// opens in turn: the database, the desktop, the editing state the player, match and scorecard
// windows share, and the rugby code chosen in the main window.
//
// The rugby code is a copy taken when the window opens, not a view of the main window's choice.
// The choice can only be changed in the main window, which is hidden or behind a modal dialog
// while any of these windows is open, and a copy keeps a window and the windows it opens on the
// code they opened with, whatever happens to the main window. The main window therefore makes a
// fresh context for each window it opens (MainWindow::windowContext).
struct WindowContext {
  Database& db;
  Platform& platform;
  EditContext& editing;
  bool leagueMode;  // true: Rugby League, false: Rugby Union
};

}  // namespace ovalbook
