#pragma once

#include <QDialog>
#include <QPointer>

#include "store/text_encoding.h"

class QFormLayout;
class QLineEdit;
class QPushButton;

namespace ovalbook {

class NameEntry;
class Platform;

// EnterName: the name and abbreviation of a club, grade or ground, and for clubs the two web
// addresses. Everything it shows and decides belongs to the NameEntry it is handed; the list
// editor reads the result from there once the dialog has closed.
class NameEntryDialog : public QDialog {
  Q_OBJECT
 public:
  NameEntryDialog(NameEntry& entry, Platform& platform, TextEncoding encoding,
                  QWidget* parent = nullptr);

  // Escape and the close box leave the dialog as "Cancel" does.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refreshFromModel();
  void ok();
  void cancel();
  // The check on leaving "Logo URL" runs once the focus has settled; "OK" runs a pending one
  // first. Returns false when the check sent the focus back.
  bool runLeaveCheck();

  NameEntry& entry_;
  Platform& platform_;
  TextEncoding encoding_;  // the database's: what the boxes show and how much they hold
  QFormLayout* fields_;
  QLineEdit* name_;
  QLineEdit* abbreviation_;
  QLineEdit* clubUrl_;
  QLineEdit* logoUrl_;
  QPushButton* cancelButton_;
  bool leaveCheckPending_ = false;
};

}  // namespace ovalbook
