#include "ui/pick_list_item_model.h"

#include <string>
#include <vector>

#include "ui/folded_type_ahead.h"

namespace ovalbook {

QModelIndexList PickListItemModel::match(const QModelIndex& start, int role, const QVariant& value,
                                         int hits, Qt::MatchFlags flags) const {
  if (!isTypeAheadSearch(start, role, hits, flags))
    return QStandardItemModel::match(start, role, value, hits, flags);
  // Read afresh for each search: the lists are rebuilt as they open, and a search per key
  // costs far less than keeping a copy in step with every change.
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(rowCount()));
  for (int row = 0; row < rowCount(); ++row)
    names.push_back(index(row, 0).data(Qt::DisplayRole).toString().toStdString());
  const int found = typeAheadRow(names, value, start.row(), flags);
  if (found < 0) return {};
  return {index(found, 0)};
}

}  // namespace ovalbook
