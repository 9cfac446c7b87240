#pragma once

#include <QStandardItemModel>

namespace ovalbook {

// The items of a match window's drop-down list (PickListCombo): the combo box's usual model,
// except that letters typed into the list find a name with letter case and accents aside ("o"
// finds "Ó Briain"), as the statistics window's lists do.
class PickListItemModel : public QStandardItemModel {
 public:
  using QStandardItemModel::QStandardItemModel;

  QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                        Qt::MatchFlags flags) const override;
};

}  // namespace ovalbook
