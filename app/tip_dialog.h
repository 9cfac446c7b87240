#pragma once

#include <QDialog>

#include "app/tip_of_day.h"

class QCheckBox;
class QLabel;

namespace ovalbook {

class Platform;

// frmTip ("Tip of the Day"): a tip from the tips file in the program folder.
class TipDialog : public QDialog {
  Q_OBJECT
 public:
  TipDialog(Platform& platform, std::function<double()> random, QWidget* parent = nullptr);
  const TipOfDay& tips() const { return tips_; }

 private:
  void refreshFromModel();

  Platform& platform_;
  TipOfDay tips_;
  QLabel* text_;
  QCheckBox* showTips_;
};

// A uniform random number in [0, 1) from a generator seeded from the clock.
std::function<double()> clockSeededRandom();

}  // namespace ovalbook
