#pragma once

#include <QTreeWidgetItem>
#include <string>

#include "matches/player_list.h"
#include "store/text_encoding.h"

namespace ovalbook {

// One club or player of the player list's tree. Its texts are kept as stored and read by the
// database's encoding only when the tree draws or searches them: a club of tens of thousands of
// players is made without decoding a name the user never scrolls to. The box of a player is
// the tree item's own.
class PlayerTreeItem : public QTreeWidgetItem {
 public:
  // The node's key under this role, as the tree's items have always kept it.
  static constexpr int kKeyRole = Qt::UserRole;

  PlayerTreeItem(const PlayerTreeNode& node, TextEncoding encoding);

  const std::string& key() const { return key_; }
  QVariant data(int column, int role) const override;

 private:
  std::string key_;
  std::string name_;    // trailing blanks left out: they would only push the text into an ellipsis
  std::string detail_;  // what tells alike names apart; empty when the name is not shared
  bool alike_;
  TextEncoding encoding_;
};

}  // namespace ovalbook
