#pragma once

#include <QDialog>
#include <array>

#include "matches/player_editor.h"
#include "store/text_encoding.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ovalbook {

class DateBox;
class Platform;
struct WindowContext;

// Form5, the player editor: names, date of birth, active state, rating, club, position,
// picture address and the historical totals of the player context.editing.currentPlayer names
// (0 for a new one). The PlayerEditor decides everything; the window shows it and forwards the
// user's typing, choices, focus changes and buttons.
class PlayerEditorDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PlayerEditorDialog(const WindowContext& context, QWidget* parent = nullptr);

  const PlayerEditor& editor() const { return editor_; }
  bool saved() const { return editor_.saved(); }

  // Escape and the close box behave as "Cancel".
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* makeBox(PlayerBox box);
  DateBox* makeDateOfBirthBox(const QString& name);
  QWidget* buildPersonal();
  QWidget* buildHistory();
  void refreshFromModel();
  void ok();
  // The checks and the suggestion made when the focus leaves a box run once the focus has
  // settled; "OK" runs a pending one first. Returns false when the user is sent back.
  bool runLeaveCheck();
  QLineEdit* box(PlayerBox b) const { return boxes_[static_cast<std::size_t>(b)]; }

  PlayerEditor editor_;
  Platform& platform_;
  TextEncoding encoding_;  // of the database's names
  std::array<QLineEdit*, kPlayerBoxCount> boxes_{};
  DateBox* dateOfBirth_ = nullptr;  // the DateOfBirth entry of boxes_
  std::array<QLabel*, kPlayerBoxCount> labels_{};
  QFormLayout* history_ = nullptr;
  QCheckBox* active_ = nullptr;
  QCheckBox* leaveOffWebSite_ = nullptr;
  QComboBox* clubs_ = nullptr;
  QComboBox* positions_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QLineEdit* pendingLeave_ = nullptr;
};

}  // namespace ovalbook
