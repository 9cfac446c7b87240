#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>

#include "app/main_window_model.h"
#include "matches/edit_context.h"
#include "store/recent_databases.h"
#include "ui/platform_prompter.h"
#include "ui/window_context.h"

class QAction;
class QMenu;
class QPushButton;
class QRadioButton;

namespace ovalbook {

class Database;
class Platform;
class UserPreferences;

// Form2, the main window: the hub from which every editor and report window is opened, with
// the database commands in its File menu. Closing it ends the program; no other window closing
// does, even the last one shown.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow(Database& db, Platform& platform, QWidget* parent = nullptr);

  MainWindowModel& model() { return model_; }

  // Start-up after the window is shown: the tip of the day (unless switched off), then the
  // database named on the command line, or a new one.
  void startUp(const std::optional<QString>& databasePath);
  // Start-up with the database recovered from a run that did not close: shown as it is, with
  // its title and its commands.
  void startUpRecovered();
  // A second copy of the program asked this one to come to the front.
  void bringToFront();
  // A second copy was started on a database: it opens here, after the save question, once no
  // other window of this one is in use.
  void openFromAnotherStart(const QString& path);
  // Opens the database at path after the save question, as the recent list and a dropped file
  // do; true when it was opened.
  bool openDatabaseAt(const QString& path);

  // Caption and enabled commands after the database changed behind the window's back.
  void refreshFromModel();

  // One hook per window opened from here; those that need records check for them first.
  void openSettings();
  void openHtmlSettings();
  void openListEditor(int listKind);
  void openPlayerList();
  void openMatchList();
  void openStatistics();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void buildMenus();
  // The Edit menu: Undo and Redo of the steps taken in any window, named for what they take.
  void buildEditMenu();
  void refreshEditMenu();
  void takeUndoStep(bool back);
  QWidget* buildControls();
  bool refuse(const std::optional<Message>& precondition);
  // What the next window opened from here works with, the open database's rugby code.
  WindowContext windowContext();
  void showTip();
  // "Save Database", from the menu or Ctrl+S in any window; true when the database was saved.
  bool saveOpenDatabase();
  // The status line names the file the database was just saved to.
  void showSaved();
  // The open database goes on top of the recent list, when it has a file.
  void rememberOpenDatabase();
  void rebuildRecentMenu();
  void openRecent(std::size_t index);
  void openPendingDatabase();

  Database& db_;
  Platform& platform_;
  PlatformPrompter prompter_;
  MainWindowModel model_;
  EditContext editContext_;
  std::function<double()> tipRandom_;
  QPointer<QDialog> tip_;
  RecentDatabases recent_;
  QMenu* recentMenu_ = nullptr;
  // A database handed over by a second start while another window was in use.
  QString pendingPath_;

  std::array<QRadioButton*, 2> codes_{};
  std::array<QPushButton*, 4> lists_{};
  QPushButton* config_;
  QPushButton* players_;
  QPushButton* matches_;
  QPushButton* statistics_;
  QAction* save_;
  QAction* saveAs_;
  QAction* configMenu_;
  QAction* htmlConfigMenu_;
  QAction* checkDatabaseMenu_;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
};

}  // namespace ovalbook
