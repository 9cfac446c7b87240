/*
 * Feeds a table view from a borrowed import preview without copying its rows. show() swaps the
 * preview inside a model reset, so the view drops what it knew and asks again for counts and
 * cells. data() then builds each text or colour at the moment it is requested, and with no preview
 * set the table has headings but no rows.
 */
#include "ui/import_rows_model.h"

#include <QColor>
#include <QStringList>

namespace ovalbook {

namespace {

constexpr int kColumns = 4;

QString errorsText(const ImportPreview& preview, std::size_t index, const QString& between) {
  QStringList list;
  for (const std::string& error : preview.errorsOf(index)) list << QString::fromStdString(error);
  return list.join(between);
}

}  // namespace

void ImportRowsModel::show(const ImportPreview* preview) {
  beginResetModel();
  preview_ = preview;
  endResetModel();
}

int ImportRowsModel::rowCount(const QModelIndex& parent) const {
  // A table's cells have no children, so a valid parent gets 0.
  return parent.isValid() || !preview_ ? 0 : static_cast<int>(preview_->rows.size());
}

int ImportRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant ImportRowsModel::data(const QModelIndex& index, int role) const {
  if (!preview_ || !index.isValid() || index.row() >= rowCount()) return {};
  const std::size_t at = static_cast<std::size_t>(index.row());
  const ImportRow& row = preview_->rows[at];
  if (role == Qt::BackgroundRole && !row.ok()) return QColor(255, 228, 225);
  if (role == Qt::ToolTipRole && !row.ok()) return errorsText(*preview_, at, "\n");
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case 0:
      // The number carried by the preview row, not the position in the table.
      return row.row;
    case 1:
      return row.ok() ? QString::fromStdString(rowOutcomeText(row.outcome)) : tr("error");
    case 2:
      return QString::fromStdString(preview_->whatOf(at));
    // Column 3: the errors stay on one line here, while the tooltip gives each its own line.
    default:
      return errorsText(*preview_, at, "; ");
  }
}

QVariant ImportRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const kHeadings[kColumns] = {"Row", "Becomes", "Record", "Error"};
  return section >= 0 && section < kColumns ? tr(kHeadings[section]) : QVariant();
}

}  // namespace ovalbook
