#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <string>
#include <vector>

#include "store/pick_list.h"
#include "store/text_encoding.h"

namespace ovalbook {

// The entries of one of the statistics window's drop-down lists for its combo box: the name in
// the first column (what the closed box shows), the record number apart in the second, where
// the open list lines the numbers up at its right edge. Filled in one reset, so a list of
// tens of thousands of players costs one signal, not one per entry. The names are kept as
// stored and read by the database's encoding only as the box draws them, so a list that is
// refilled as the report type changes decodes none it does not show. Letters typed into the
// closed box find a name with letter case and accents aside ("o" finds "Ó Briain").
class ComboEntriesModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The entries' names are read by the database's encoding.
  void setEntries(const PickList& combo, TextEncoding encoding = TextEncoding::Windows1252);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // The views' type-ahead asks for the names a typed text starts; every other search is the
  // model's usual one.
  QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                        Qt::MatchFlags flags) const override;

 private:
  QString shownName(int row) const;

  std::vector<std::string> names_;  // as stored
  TextEncoding encoding_ = TextEncoding::Windows1252;
  // The names for the type-ahead, in UTF-8: made at the first letter typed after a fill.
  mutable std::vector<std::string> utf8Names_;
  std::vector<int> numbers_;
};

}  // namespace ovalbook
