#pragma once

#include <QDialog>
#include <array>

#include "store/settings_form.h"
#include "store/text_encoding.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ovalbook {

class Database;
class Platform;

// frmConfig ("Setup"): the settings kept with the database, on the tabs "General" and
// "Points", the latter with the competition's rules (bonus points, walkovers, the ladder's
// tie-breakers). Opening it may already reset an "Allow Players for" club that no longer exists.
class SettingsDialog : public QDialog {
  Q_OBJECT
 public:
  SettingsDialog(Database& db, Platform& platform, QWidget* parent = nullptr);

 private:
  QWidget* buildGeneralPage();
  QWidget* buildPointsPage();
  QGroupBox* buildRulesFrame();
  QWidget* buildLadderOrder();
  void refreshRules();
  void refreshFromModel();
  void ok();
  void openHtmlSettings();
  void convertText();
  TextEncoding encoding() const;

  Database& db_;
  Platform& platform_;
  SettingsForm form_;

  QTabWidget* tabs_;
  QLineEdit* title_;
  QRadioButton* yyyy_;
  QRadioButton* yyyyYy_;
  QRadioButton* separate_;
  QRadioButton* combine_;
  QComboBox* clubs_;
  QComboBox* playersPerTeam_;
  QComboBox* bowlersPerTeam_;
  QCheckBox* showTips_;
  QCheckBox* keepBackup_;
  QLabel* textEncoding_;
  QPushButton* convertText_;
  std::array<QLabel*, SettingsForm::kScoreTypes> pointLabels_{};
  std::array<QLineEdit*, SettingsForm::kScoreTypes> points_{};
  std::array<QLineEdit*, SettingsForm::kResultTypes> competition_{};
  QComboBox* tryBonus_;
  QLineEdit* tryBonusTries_;
  QCheckBox* losingBonus_;
  QLineEdit* losingBonusMargin_;
  QCheckBox* walkoverLosesBonus_;
  QLineEdit* walkoverWinner_;
  QLineEdit* walkoverLoser_;
  QListWidget* ladderOrder_;
  QComboBox* criteriaLeft_;
  QPushButton* addCriterion_;
  QPushButton* removeCriterion_;
  QPushButton* criterionUp_;
  QPushButton* criterionDown_;
};

}  // namespace ovalbook
