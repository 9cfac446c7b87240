#include "ui/run_input_guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace ovalbook {

namespace {

bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

// The keys that press a focused button, and nothing else: the key that saves the database is
// taken by every window, whichever control has the focus.
bool pressesButton(QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return true;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() & ~Qt::KeypadModifier) return false;
  return key->key() == Qt::Key_Space || key->key() == Qt::Key_Select;
}

}  // namespace

RunInputGuard::RunInputGuard(QWidget* allowed) : allowed_(allowed) {
  // Installed last, it sees every event before the program's other filters do.
  QCoreApplication::instance()->installEventFilter(this);
}

RunInputGuard::~RunInputGuard() {
  QCoreApplication::instance()->removeEventFilter(this);
}

bool RunInputGuard::eventFilter(QObject* watched, QEvent* event) {
  if (!isUserInput(event->type())) return false;
  // A window hands a click on to its widget; the widget is where it is decided.
  if (!watched->isWidgetType() && event->type() != QEvent::Shortcut &&
      event->type() != QEvent::ShortcutOverride)
    return false;
  if (allowed_ && watched == allowed_.data() && pressesButton(event)) return false;
  return true;
}

}  // namespace ovalbook
