/*
 * Serves a pick list to a combo box as a flat table of names and record numbers. setEntries copies
 * both into parallel vectors, which data reads by row, decoding a name when it is asked for. match
 * answers type-ahead from a separate UTF-8 copy, built on first use and dropped at the next fill.
 */
#include "ui/combo_entries_model.h"

#include "stats/statistics_form.h"
#include "ui/folded_type_ahead.h"
#include "ui/text_codec.h"

namespace ovalbook {

void ComboEntriesModel::setEntries(const PickList& combo, TextEncoding encoding) {
  beginResetModel();
  encoding_ = encoding;
  names_.clear();
  names_.reserve(combo.entries.size());
  // Must be emptied here: match judges the copy by its size alone, so a new list of equal length
  // would otherwise be searched by the old names.
  utf8Names_.clear();
  numbers_.assign(combo.entries.size(), 0);
  for (std::size_t i = 0; i < combo.entries.size(); ++i) {
    names_.push_back(combo.shownName(i));
    numbers_[i] = combo.recordAt(i);
  }
  endResetModel();
}

// Does no range check; callers pass a row below names_.size().
QString ComboEntriesModel::shownName(int row) const {
  return decodeText(names_[static_cast<std::size_t>(row)], encoding_);
}

int ComboEntriesModel::rowCount(const QModelIndex& parent) const {
  // Entries have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

int ComboEntriesModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

QVariant ComboEntriesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= names_.size()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  const int number = numbers_[row];
  // Answered before the column is looked at, so either cell of a row gives its record number.
  if (role == Qt::UserRole) return number;
  if (index.column() == 0) {
    if (role == Qt::DisplayRole || role == Qt::EditRole) return shownName(index.row());
    return {};
  }
  // Record number 42 shows as "42"; 0 falls through to the end and leaves the cell blank.
  if (role == Qt::DisplayRole && number != 0) return QString::number(number);
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role == Qt::ForegroundRole) return QColor(Qt::gray);
  return {};
}

QModelIndexList ComboEntriesModel::match(const QModelIndex& start, int role, const QVariant& value,
                                         int hits, Qt::MatchFlags flags) const {
  if (!isTypeAheadSearch(start, role, hits, flags))
    return QAbstractTableModel::match(start, role, value, hits, flags);
  // After a fill of 500 names the sizes are 0 and 500, so the copy is built; at the next letter
  // they are equal and it is reused.
  if (utf8Names_.size() != names_.size()) {
    utf8Names_.clear();
    utf8Names_.reserve(names_.size());
    // The type-ahead folds UTF-8 alike, whatever the database's encoding.
    for (int row = 0; row < static_cast<int>(names_.size()); ++row)
      utf8Names_.push_back(shownName(row).toStdString());
  }
  // Gives back at most one row, as an index in the name column.
  const int found = typeAheadRow(utf8Names_, value, start.row(), flags);
  if (found < 0) return {};
  return {index(found, 0)};
}

}  // namespace ovalbook
