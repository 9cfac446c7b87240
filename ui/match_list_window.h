#pragma once

#include <QPointer>
#include <QWidget>

#include "matches/match_list.h"
#include "ui/window_context.h"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QTreeWidget;

namespace ovalbook {

// MatchSelect ("Select Match"): every match in use, from which one is opened, a new one started,
// matches deleted and the database saved. It stands in for the main window, which is hidden
// while it is open and shown again when it closes.
class MatchListWindow : public QWidget {
  Q_OBJECT
 public:
  MatchListWindow(QWidget* mainWindow, const WindowContext& context);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void refreshFromModel();
  void selectionChanged();
  void view();
  void doubleClickRow(int row);
  void newMatch();
  void deleteSelected();
  void deleteAll();
  void saveDatabase();
  void openMatchForm();
  void matchFormClosed(bool saved);

  QPointer<QWidget> mainWindow_;
  WindowContext context_;  // handed on to the match window
  MatchList model_;
  bool refreshing_ = false;
  bool placed_ = false;

  QLineEdit* filter_;
  QLabel* savedNote_;
  QTreeWidget* list_;
};

}  // namespace ovalbook
