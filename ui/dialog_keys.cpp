#include "ui/dialog_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>

namespace ovalbook {

DialogKeys::DialogKeys(QDialog* dialog, QAbstractButton* ok)
    : QObject(dialog), dialog_(dialog), ok_(ok) {
  // Keys a control leaves unused reach the dialog, and its filters, on their way up.
  dialog->installEventFilter(this);
}

bool DialogKeys::hasDefaultButton() const {
  const QList<QPushButton*> buttons = dialog_->findChildren<QPushButton*>();
  return std::any_of(buttons.begin(), buttons.end(),
                     [](const QPushButton* b) { return b->isDefault() && b->isVisible(); });
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != dialog_ || event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::ControlModifier) {
    if (ok_->isVisible() && ok_->isEnabled()) ok_->click();
    return true;
  }
  if (modifiers != Qt::NoModifier) return false;
  QWidget* focused = QApplication::focusWidget();
  if (!focused || focused->window() != dialog_) return false;
  if (auto* button = qobject_cast<QPushButton*>(focused)) {
    button->click();
    return true;
  }
  if (hasDefaultButton()) return false;
  // As Tab: the focus chain, the scroll into view and the leave checks are the same.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(focused, &tab);
  return true;
}

}  // namespace ovalbook
