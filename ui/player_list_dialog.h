#pragma once

#include <QDialog>
#include <string>
#include <unordered_map>
#include <vector>

#include "matches/player_list.h"
#include "store/database.h"
#include "ui/window_context.h"

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace ovalbook {

// frmPlayerList: every player under his club in a tree whose check boxes show and change the
// active state, with Edit, Delete, NEW and Close. The PlayerList decides; the window shows its
// tree and forwards clicks, ticks, the Delete key and double clicks.
class PlayerListDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PlayerListDialog(const WindowContext& context, QWidget* parent = nullptr);

  // The close box (and Escape) closes as "Close" does: every change is already written.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refreshFromModel();
  void rebuildTree(const std::vector<PlayerTreeNode>& nodes);
  void edit();
  void newPlayer();
  void deletePlayer_();
  void runPlayerEditor();
  void close_();
  QTreeWidgetItem* itemFor(const std::string& key) const;
  TextEncoding encoding() const { return context_.db.header.textEncoding(); }

  WindowContext context_;  // handed on to the player editor
  PlayerList list_;
  QLineEdit* filter_;
  QTreeWidget* tree_;
  std::string shownShape_;  // keys and texts the tree was last built from
  std::unordered_map<std::string, QTreeWidgetItem*> items_;  // every item by its node's key
};

}  // namespace ovalbook
