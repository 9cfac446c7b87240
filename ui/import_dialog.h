#pragma once

#include <QDialog>

#include "exchange/csv_import_form.h"
#include "ui/window_context.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QTableWidget;

namespace ovalbook {

class ImportRowsModel;

// frmImport ("Import"): a CSV file's players, matches or scorecards into the open database,
// after a preview of every row; nothing is written before "Import", and the import is one
// step that Undo takes back.
class ImportDialog : public QDialog {
  Q_OBJECT
 public:
  ImportDialog(const WindowContext& context, QWidget* parent = nullptr);

  // "Browse...": the file dialog; false when it was cancelled.
  bool browse();

 private:
  void refreshFromModel();
  void fillColumns();
  void fillPreview();
  void importNow();

  Platform& platform_;
  CsvImportForm model_;
  QComboBox* kind_;
  QLineEdit* file_;
  QTableWidget* columns_;
  QTableView* rows_;
  ImportRowsModel* rowsModel_;
  QListWidget* create_;
  QCheckBox* agree_;
  QLabel* summary_;
  QPushButton* import_;
  bool refreshing_ = false;
};

// Opens the dialog, modal over parent, once a file was chosen.
void showImportDialog(QWidget* parent, const WindowContext& context);

}  // namespace ovalbook
