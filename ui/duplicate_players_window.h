#pragma once

#include <QDialog>

#include "exchange/duplicate_players_form.h"
#include "ui/window_context.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace ovalbook {

// frmDuplicatePlayers ("Find Duplicate Players"): the pairs of players that look like one
// person, what merging the chosen pair would change, and the merge.
class DuplicatePlayersWindow : public QDialog {
  Q_OBJECT
 public:
  DuplicatePlayersWindow(const WindowContext& context, QWidget* parent = nullptr);

 private:
  void refreshFromModel();
  void mergeNow();

  Platform& platform_;
  DuplicatePlayersForm model_;
  bool refreshing_ = false;
  QLabel* summary_;
  QTreeWidget* pairs_;
  QLabel* kept_;
  QListWidget* preview_;
  QPushButton* swap_;
  QPushButton* merge_;
};

// Opens the window, modal over parent.
void showDuplicatePlayers(QWidget* parent, const WindowContext& context);

}  // namespace ovalbook
