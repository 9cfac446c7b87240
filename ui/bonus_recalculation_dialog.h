#pragma once

#include <QDialog>

#include "matches/bonus_recalculation_form.h"
#include "ui/window_context.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace ovalbook {

class DateBox;

// frmRecalculateBonus ("Recalculate Bonus Points"): the competition's rules applied to the
// bonus points of a grade's matches over a span of days. Preview lists what would change;
// Apply writes it as one undo step and closes; Cancel closes having written nothing.
class BonusRecalculationDialog : public QDialog {
  Q_OBJECT
 public:
  BonusRecalculationDialog(const WindowContext& context, QWidget* parent = nullptr);

 private:
  void refreshFromModel();
  void preview();
  void apply();

  Database& db_;
  Platform& platform_;
  BonusRecalculationForm model_;
  QComboBox* grade_;
  DateBox* from_;
  DateBox* to_;
  QTreeWidget* changes_;
  QLabel* summary_;
  QPushButton* apply_;
};

// Opens the window, modal over parent.
void showBonusRecalculation(QWidget* parent, const WindowContext& context);

}  // namespace ovalbook
