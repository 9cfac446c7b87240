#pragma once

#include <QPointer>
#include <QWidget>

#include "matches/match_list.h"

class QCloseEvent;
class QPushButton;
class QShowEvent;
class QTreeWidget;

namespace ovalbook {

class Database;
class Platform;
struct EditContext;

// MatchSelect ("Select Match"): every match in use, from which one is opened, a new one started,
// matches deleted and the database saved. It stands in for the main window, which is hidden
// while it is open and shown again when it closes.
class MatchListWindow : public QWidget {
  Q_OBJECT
 public:
  MatchListWindow(QWidget* mainWindow, Database& db, Platform& platform, EditContext& ctx,
                  bool leagueMode);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QPushButton* button(const char* name, const QString& caption);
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
  Database& db_;
  Platform& platform_;
  EditContext& ctx_;
  bool leagueMode_;
  MatchList model_;
  bool refreshing_ = false;
  bool placed_ = false;

  QTreeWidget* list_;
};

}  // namespace ovalbook
