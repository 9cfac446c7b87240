#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "matches/scorecard_editor.h"
#include "store/database.h"
#include "ui/typed_search.h"
#include "ui/window_context.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace ovalbook {

class PickListCombo;

// Form1: the scorecard of one side of the match being edited, a line of a player and his scores
// for each of the "Players per team" (up to 30), in two columns that scroll when the screen is
// too short for them. It is shown in place of the match window, which it names in
// closedEditing when it closes in any way. It is filled in from the keyboard: letters typed
// into a closed player list find the player, Tab goes on to the role beside him (a key: S, R or
// U), the scores and the cards (a digit), Enter moves on to the next line's player list,
// Ctrl+Enter presses OK and Escape cancels.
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
  static constexpr int kMarkColumns = ScorecardEditor::kMarkColumns;
  // Up to 22 lines stand 11 to a column; more share the two columns evenly.
  static constexpr int kLeastLinesPerColumn = 11;

  struct LineControls {
    QLabel* number = nullptr;
    PickListCombo* player = nullptr;
    std::array<QLineEdit*, kColumns> boxes{};      // Tries, Con, Pen, Att, DG
    std::array<QLineEdit*, kMarkColumns> marks{};  // Role, Yellow, Red
  };
  struct Headings {
    QLabel* conversions = nullptr;
    QLabel* penalties = nullptr;
  };

  QWidget* buildLines(int firstLine, int lastLine, Headings& headings);
  // The lines scroll only when the screen is too short to show them all with the footer.
  void fitLinesToScreen(QWidget* lines, QWidget* footer);
  QLineEdit* buildMarkBox(int line, int column);
  QWidget* buildFooter();
  QWidget* buildLegend();
  void connectLine(int line);
  void setTabOrderOfControls();
  void refreshFromModel();
  void refreshLine(int line);
  // The box's line (1 to kLines) and column, or line 0 when it is not a number box.
  std::pair<int, int> boxAt(QObject* box) const;
  // The same for a Role, Yellow or Red box.
  std::pair<int, int> markAt(QObject* box) const;
  // The line whose player list this is, or 0.
  int playerListAt(QObject* list) const;
  // Keys of a line's controls: arrows in the boxes, Enter, and letters in a closed list.
  bool lineKey(QObject* watched, QKeyEvent* key);
  // A key typed into a Role, Yellow or Red box: what it holds is replaced by the key, when the
  // key is one the box takes, and the key goes no further.
  bool markKey(int line, int column, const QKeyEvent* key);
  void focusControl(QWidget* control);
  void ok();
  // After OK was refused: the focus goes to the line or box the message names.
  void focusRefusal();
  void newPlayer();

  TextEncoding encoding() const { return context_.db.header.textEncoding(); }

  WindowContext context_;  // handed on to the player editor of "New Player"
  ScorecardEditor model_;

  std::array<LineControls, kLines> lines_;
  std::array<Headings, 2> headings_;
  int linesPerColumn_ = kLeastLinesPerColumn;
  QScrollArea* scroll_ = nullptr;
  QWidget* rightColumn_ = nullptr;
  TypedSearch typed_;
  QLabel* legendConversions_ = nullptr;
  QLabel* legendPenalties_ = nullptr;
  std::array<QRadioButton*, 3> filters_{};  // Active, All, Global
  QPushButton* newPlayer_ = nullptr;
  QLabel* total_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace ovalbook
