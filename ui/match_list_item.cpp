/*
 * Answers the tree's data requests straight from the stored row, decoding a column's bytes anew at
 * each request and caching nothing.
 */
#include "ui/match_list_item.h"

#include "ui/text_codec.h"

namespace ovalbook {

MatchListItem::MatchListItem(const MatchRow& row, TextEncoding encoding)
    : row_(row), encoding_(encoding) {}

QVariant MatchListItem::data(int column, int role) const {
  // Checked before the array is indexed; other columns get the base item's answer.
  if (column < 0 || column >= MatchRow::kColumns) return QTreeWidgetItem::data(column, role);
  if (role == Qt::DisplayRole || role == Qt::EditRole)
    return decodeText(row_.columns[static_cast<std::size_t>(column)], encoding_);
  if (column == 0 && role == Qt::UserRole) return row_.matchNumber;
  return QTreeWidgetItem::data(column, role);
}

}  // namespace ovalbook
