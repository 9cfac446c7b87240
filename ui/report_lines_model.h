#pragma once

#include <QAbstractListModel>
#include <string>
#include <utility>
#include <vector>

#include "store/text_encoding.h"

namespace ovalbook {

// The report viewer's lines as a list model: the list asks for the lines it shows, each decoded
// when it is drawn, so a report of tens of thousands of lines opens at once. Each report's lines
// are read in the encoding of the database it was made from.
class ReportLinesModel : public QAbstractListModel {
 public:
  // lines: the viewer's lines, which only ever grow at the end; it outlives the model.
  explicit ReportLinesModel(const std::vector<std::string>& lines, QObject* parent = nullptr);

  // The lines past those already shown came in, the first of them in `encoding` and so on to
  // the end.
  void linesAdded(TextEncoding encoding);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // The encoding of line `row`'s report.
  TextEncoding encodingOf(int row) const;

 private:
  const std::vector<std::string>& lines_;
  int shown_ = 0;
  // The first line of each report shown and the encoding of its texts, in line order.
  std::vector<std::pair<int, TextEncoding>> encodings_;
};

}  // namespace ovalbook
