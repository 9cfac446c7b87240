#pragma once

#include <QAbstractTableModel>

#include "exchange/csv_import.h"

namespace ovalbook {

// The import preview's rows as a table model: the view asks only for the rows it shows, so a
// file of a million rows is previewed at once. Columns: row, what it becomes, the record, the
// errors.
class ImportRowsModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The rows of a new preview (none: no preview); the preview outlives the model's use of it.
  void show(const ImportPreview* preview);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  const ImportPreview* preview_ = nullptr;
};

}  // namespace ovalbook
