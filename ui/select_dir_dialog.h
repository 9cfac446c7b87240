#pragma once

#include <QDialog>

#include "ui/select_dir_model.h"

class QComboBox;
class QLabel;
class QTreeWidget;

namespace ovalbook {

class Platform;

// frmSelectDir: chooses the folder HTML pages are meant for.
class SelectDirDialog : public QDialog {
  Q_OBJECT
 public:
  SelectDirDialog(const QString& folderText, Platform& platform, QWidget* parent = nullptr);
  // Shows "Invalid Path" first when the folder given cannot be shown, then the dialog.
  int run();
  // The folder chosen with OK, or the folder given when cancelled.
  QString folder() const;

 private:
  void refreshFromModel();

  SelectDirModel model_;
  Platform& platform_;
  QComboBox* drives_;
  QTreeWidget* folders_;
  QLabel* path_;
};

}  // namespace ovalbook
