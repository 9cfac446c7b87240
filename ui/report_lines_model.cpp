/*
 * Serves a growing vector of lines to a view. Lines appended to the vector stay out of sight until
 * linesAdded announces them, recording where the batch starts and its encoding. data looks that
 * encoding up for each row it decodes.
 */
#include "ui/report_lines_model.h"

#include <algorithm>

#include "ui/text_codec.h"

namespace ovalbook {

ReportLinesModel::ReportLinesModel(const std::vector<std::string>& lines, QObject* parent)
    : QAbstractListModel(parent), lines_(lines) {}

void ReportLinesModel::linesAdded(TextEncoding encoding) {
  const int total = static_cast<int>(lines_.size());
  if (total <= shown_) return;
  beginInsertRows(QModelIndex(), shown_, total - 1);
  encodings_.emplace_back(shown_, encoding);
  shown_ = total;
  endInsertRows();
}

int ReportLinesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shown_;
}

QVariant ReportLinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shown_ || role != Qt::DisplayRole) return {};
  const int row = index.row();
  return decodeText(lines_[static_cast<std::size_t>(row)], encodingOf(row));
}

TextEncoding ReportLinesModel::encodingOf(int row) const {
  // With batches starting at rows 0 and 40, row 39 finds the second entry and steps back to the
  // first.
  auto after = std::upper_bound(encodings_.begin(), encodings_.end(), row,
                                [](int r, const auto& e) { return r < e.first; });
  if (after == encodings_.begin()) return TextEncoding::Windows1252;
  return std::prev(after)->second;
}

}  // namespace ovalbook
