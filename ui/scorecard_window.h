#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "matches/scorecard_editor.h"
#include "ui/window_context.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ovalbook {

class PickListCombo;

// Form1: the scorecard of one side of the match being edited, 22 lines of a player and his
// scores in two columns. It is shown in place of the match window, which it names in
// closedEditing when it closes in any way.
class ScorecardWindow : public QDialog {
  Q_OBJECT
 public:
  // teamEntry: the match window's entry of the side's team, whose name becomes the caption.
  ScorecardWindow(QWidget* matchForm, const WindowContext& context, const std::string& teamEntry);

  void reject() override;

 Q_SIGNALS:
  void closedEditing();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static constexpr int kLines = ScorecardEditor::kLines;
  static constexpr int kColumns = ScorecardEditor::kColumns;
  static constexpr int kLinesPerColumn = kLines / 2;

  struct LineControls {
    QLabel* number = nullptr;
    PickListCombo* player = nullptr;
    std::array<QLineEdit*, kColumns> boxes{};  // Tries, Con, Pen, Att, DG
  };
  struct Headings {
    QLabel* conversions = nullptr;
    QLabel* penalties = nullptr;
  };

  QWidget* buildLines(int firstLine, Headings& headings);
  QWidget* buildFooter();
  void connectLine(int line);
  void setTabOrderOfControls();
  void refreshFromModel();
  void refreshLine(int line);
  // The box's line (1 to 22) and column, or line 0 when it is not a number box.
  std::pair<int, int> boxAt(QObject* box) const;
  void ok();
  // After OK was refused: the focus goes to the line or box the message names.
  void focusRefusal();
  void newPlayer();

  WindowContext context_;  // handed on to the player editor of "New Player"
  ScorecardEditor model_;

  std::array<LineControls, kLines> lines_;
  std::array<Headings, 2> headings_;
  QWidget* rightColumn_ = nullptr;
  QLabel* legendConversions_ = nullptr;
  QLabel* legendPenalties_ = nullptr;
  std::array<QRadioButton*, 3> filters_{};  // Active, All, Global
  QPushButton* newPlayer_ = nullptr;
  QLabel* total_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace ovalbook
