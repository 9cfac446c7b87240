#include "ui/combo_entries_model.h"

#include "stats/statistics_form.h"
#include "ui/folded_type_ahead.h"
#include "ui/text_codec.h"

namespace ovalbook {

void ComboEntriesModel::setEntries(const PickList& combo, TextEncoding encoding) {
  beginResetModel();
  names_.clear();
  names_.reserve(static_cast<qsizetype>(combo.entries.size()));
  utf8Names_.clear();
  utf8Names_.reserve(combo.entries.size());
  numbers_.assign(combo.entries.size(), 0);
  for (std::size_t i = 0; i < combo.entries.size(); ++i) {
    names_.append(decodeText(combo.shownName(i), encoding));
    utf8Names_.push_back(names_.back().toStdString());  // the type-ahead folds UTF-8 alike
    numbers_[i] = combo.recordAt(i);
  }
  endResetModel();
}

int ComboEntriesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

int ComboEntriesModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

QVariant ComboEntriesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= names_.size()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  const int number = numbers_[row];
  if (role == Qt::UserRole) return number;
  if (index.column() == 0) {
    if (role == Qt::DisplayRole || role == Qt::EditRole) return names_[index.row()];
    return {};
  }
  if (role == Qt::DisplayRole && number != 0) return QString::number(number);
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role == Qt::ForegroundRole) return QColor(Qt::gray);
  return {};
}

QModelIndexList ComboEntriesModel::match(const QModelIndex& start, int role, const QVariant& value,
                                         int hits, Qt::MatchFlags flags) const {
  if (!isTypeAheadSearch(start, role, hits, flags))
    return QAbstractTableModel::match(start, role, value, hits, flags);
  const int found = typeAheadRow(utf8Names_, value, start.row(), flags);
  if (found < 0) return {};
  return {index(found, 0)};
}

}  // namespace ovalbook
