#pragma once

#include <QObject>

class QAbstractButton;
class QDialog;

namespace ovalbook {

// Enter and Ctrl+Enter for a dialog filled in from the keyboard. Ctrl+Enter presses the
// dialog's OK button wherever the focus is. Enter presses a button that has the focus; in a
// box or a list it moves on to the next control as Tab does, unless the dialog has a default
// button, which Enter then presses as it always has. Escape stays the dialog's own: it
// rejects the dialog, which asks first where changes would be lost.
class DialogKeys : public QObject {
  Q_OBJECT
 public:
  // Watches the dialog's keys from now on; the dialog owns it.
  DialogKeys(QDialog* dialog, QAbstractButton* ok);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool hasDefaultButton() const;

  QDialog* dialog_;
  QAbstractButton* ok_;
};

}  // namespace ovalbook
