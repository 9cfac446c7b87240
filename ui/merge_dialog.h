#pragma once

#include <QDialog>

#include "exchange/merge_form.h"
#include "ui/window_context.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace ovalbook {

// frmMerge ("Merge Database"): another database file merged into the open one, after a preview
// of everything the merge adds, finds and cannot settle.
class MergeDialog : public QDialog {
  Q_OBJECT
 public:
  MergeDialog(const WindowContext& context, QWidget* parent = nullptr);

  // "Browse...": asks for the file and previews its merge; false when the user cancelled.
  bool browse();

 private:
  void refreshFromModel();
  void mergeNow();

  Platform& platform_;
  MergeForm model_;
  QLabel* file_;
  QLabel* summary_;
  QListWidget* preview_;
  QPushButton* merge_;
};

// Asks for the file to merge, then shows the preview, modal over parent; nothing when the user
// cancels the file dialog.
void showMergeDialog(QWidget* parent, const WindowContext& context);

}  // namespace ovalbook
