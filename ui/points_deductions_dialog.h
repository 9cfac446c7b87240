#pragma once

#include <QDialog>

#include "reference/points_deductions_form.h"
#include "ui/window_context.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace ovalbook {

// frmPointsDeductions ("Points Deductions"): the competition points taken from teams, grade by
// grade, with their reasons; Add, Edit and Remove each change the database at once, as one
// undo step.
class PointsDeductionsDialog : public QDialog {
  Q_OBJECT
 public:
  PointsDeductionsDialog(const WindowContext& context, QWidget* parent = nullptr);

 private:
  void refreshFromModel();
  void run(Result<void> (PointsDeductionsForm::*command)());
  TextEncoding encoding() const;

  Database& db_;
  Platform& platform_;
  PointsDeductionsForm model_;
  bool refreshing_ = false;
  QTreeWidget* lines_;
  QComboBox* team_;
  QComboBox* grade_;
  QLineEdit* points_;
  QLineEdit* reason_;
  QLabel* full_;
  QPushButton* edit_;
  QPushButton* remove_;
};

// Opens the window, modal over parent.
void showPointsDeductions(QWidget* parent, const WindowContext& context);

}  // namespace ovalbook
