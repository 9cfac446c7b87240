#pragma once

#include <QPointer>
#include <QWidget>

#include "matches/database_check_list.h"
#include "ui/window_context.h"

class QCloseEvent;
class QLabel;
class QListWidget;

namespace ovalbook {

// frmCheckDatabase ("Check Database"): every inconsistency of the open database, one line each;
// a double-click opens the match or the player a line names. It stands in for the main window,
// which is hidden while it is open and shown again when it closes.
class CheckDatabaseWindow : public QWidget {
  Q_OBJECT
 public:
  CheckDatabaseWindow(QWidget* mainWindow, const WindowContext& context);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void refreshFromModel();
  void doubleClickRow(int row);
  void openMatchForm();
  void openPlayerEditor();
  void recheck();

  QPointer<QWidget> mainWindow_;
  WindowContext context_;  // handed on to the match and player windows
  DatabaseCheckList model_;

  QLabel* summary_;
  QListWidget* list_;
};

// Opens the window over the main window, which it hides.
void showCheckDatabase(QWidget* mainWindow, const WindowContext& context);

}  // namespace ovalbook
