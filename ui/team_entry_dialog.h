#pragma once

#include <QDialog>

#include "store/text_encoding.h"

class QComboBox;
class QLineEdit;

namespace ovalbook {

class Platform;
class TeamEntry;

// Enterteam: a team's name and the club it plays for, over the TeamEntry it is handed. "OK"
// without a club shows the refusal and keeps the dialog open.
class TeamEntryDialog : public QDialog {
  Q_OBJECT
 public:
  TeamEntryDialog(TeamEntry& entry, Platform& platform, TextEncoding encoding,
                  QWidget* parent = nullptr);

  // Escape and the close box leave the dialog as "Cancel" does.
  void reject() override;

 private:
  void refreshFromModel();
  void ok();

  TeamEntry& entry_;
  Platform& platform_;
  TextEncoding encoding_;  // the database's, for the name and the clubs
  QLineEdit* name_;
  QComboBox* clubs_;
};

}  // namespace ovalbook
