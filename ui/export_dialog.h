#pragma once

#include <QDialog>

#include "exchange/export_form.h"
#include "ui/window_context.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ovalbook {

// frmExport ("Export"): the open database, with the changes not yet saved, into one SQLite file
// or a folder of CSV files.
class ExportDialog : public QDialog {
  Q_OBJECT
 public:
  ExportDialog(const WindowContext& context, QWidget* parent = nullptr);

 private:
  void refreshFromModel();
  void browse();
  void exportNow();

  Platform& platform_;
  ExportForm model_;
  QRadioButton* sqlite_;
  QRadioButton* csv_;
  QLineEdit* path_;
  QPushButton* export_;
};

// Opens the dialog, modal over parent.
void showExportDialog(QWidget* parent, const WindowContext& context);

}  // namespace ovalbook
