/*
 * Hands the tree its texts by decoding the stored bytes each time they are asked for, and leaves
 * the other roles, such as the check box, to the base item.
 */
#include "ui/player_tree_item.h"

#include <QBrush>

#include "store/formatting.h"
#include "ui/text_codec.h"

namespace ovalbook {

PlayerTreeItem::PlayerTreeItem(const PlayerTreeNode& node, TextEncoding encoding)
    : key_(node.key),
      name_(trimRight(node.text)),
      detail_(node.alike ? node.detail : std::string()),
      alike_(node.alike),
      encoding_(encoding) {}

QVariant PlayerTreeItem::data(int column, int role) const {
  const bool text = role == Qt::DisplayRole || role == Qt::EditRole;
  if (column == 0 && text) return decodeText(name_, encoding_);
  if (column == 0 && role == kKeyRole) return QString::fromStdString(key_);
  if (column == 1 && alike_) {
    if (text) return decodeText(detail_, encoding_);
    if (role == Qt::ForegroundRole) return QBrush(Qt::darkGray);
  }
  // Column 1 of a name that is not shared ends here too.
  return QTreeWidgetItem::data(column, role);
}

}  // namespace ovalbook
