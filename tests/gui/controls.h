#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace ovalbook::testing {

// The control a window holds under its window name; a missing one ends the test at once, naming
// it, since nothing after that step could mean anything.
template <typename T = QWidget>
T* child(QWidget* window, const QString& name) {
  T* control = window->findChild<T*>(name);
  if (!control) qFatal("no control %s in %s", qPrintable(name), qPrintable(window->objectName()));
  return control;
}

}  // namespace ovalbook::testing
