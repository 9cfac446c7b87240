#pragma once

#include "matches/calendar_date.h"

namespace ovalbook {

class Database;
class Platform;
struct EditContext;

// What a window of the open database is handed when it opens, and hands on to the windows it
// opens in turn: the database, the platform (ui/platform.h), the editing state the player, match
// and scorecard windows share, and the rugby code chosen in the main window.
//
// The rugby code is copied when the window opens rather than read from the main window each
// time it is needed. It can only be changed in the main window, which is hidden or behind a
// modal dialog while any of these windows is open, so the copy never goes stale, and a window
// and the windows it opens share one code without a way back to the main window. The main
// window makes a fresh context for each window it opens (MainWindow::windowContext), so a
// changed code shows in the next window opened.
//
// Today's date is read through `today` as a window opens or starts a report: the local clock in
// the program, a fixed day in the tests.
struct WindowContext {
  Database& db;
  Platform& platform;
  EditContext& editing;
  bool leagueMode;  // true: Rugby League, false: Rugby Union
  CalendarDate (*today)() = clockToday;
};

}  // namespace ovalbook
