#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "matches/match_details.h"
#include "ui/window_context.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ovalbook {

class DateBox;
class PickListCombo;

// MatchForm ("Match Form"): one match, new or stored, with both sides. It is shown in place of
// the match list, which it names in closedEditing when it closes, and it hides itself while a
// side's scorecard is edited.
class MatchFormWindow : public QDialog {
  Q_OBJECT
 public:
  MatchFormWindow(QWidget* matchList, const WindowContext& context);

  void reject() override;

 Q_SIGNALS:
  // The window has closed; saved when it closed with OK after writing the match.
  void closedEditing(bool saved);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct SideControls {
    QGroupBox* frame = nullptr;
    PickListCombo* team = nullptr;
    QRadioButton* toss = nullptr;
    QLabel* captainCaption = nullptr;
    PickListCombo* captain = nullptr;
    QPushButton* details = nullptr;
    std::array<QLabel*, 2> points{};  // the points of the side's scorecard slots
    QLabel* pointsCaption = nullptr;
    QLineEdit* pointsBox = nullptr;
    QLineEdit* bonus = nullptr;
    QLabel* bonusSuggested = nullptr;
    QLabel* penaltyTriesCaption = nullptr;
    QLineEdit* penaltyTries = nullptr;
  };

  QWidget* buildMatchFields();
  QGroupBox* buildSide(Side side, const QString& caption);
  void connectSide(Side side);
  void setTabOrderOfControls();
  void refreshFromModel();
  void refreshSide(Side side);
  void showBonus(Side side);
  bool checkLeftBonusBox();
  void ok();
  void openScorecard(Side side);
  void scorecardClosed();

  TextEncoding encoding() const { return context_.db.header.textEncoding(); }

  WindowContext context_;  // handed on to the scorecard and the match report
  MatchDetails model_;
  bool saved_ = false;
  // A bonus box the focus has just left, checked once the focus has settled.
  std::optional<Side> leftBonusBox_;

  PickListCombo* ground_;
  PickListCombo* grade_;
  QLineEdit* round_;
  DateBox* date_;
  QLineEdit* referee_;
  QLineEdit* comment_;
  std::array<SideControls, 2> sides_;
  QButtonGroup* toss_;
  PickListCombo* walkover_;
  PickListCombo* result_;
  PickListCombo* manOfMatch_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
  QPushButton* helpButton_;
  QPushButton* reportButton_;
};

}  // namespace ovalbook
