#pragma once

#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QtGlobal>

namespace ovalbook::testing {

// The control a window holds under its window name; a missing one ends the test at once, naming
// it, since nothing after that step could mean anything.
template <typename T = QWidget>
T* child(QWidget* window, const QString& name) {
  if (!window) qFatal("no window to find %s in", qPrintable(name));
  T* control = window->findChild<T*>(name);
  if (!control) qFatal("no control %s in %s", qPrintable(name), qPrintable(window->objectName()));
  return control;
}

// The window of that name that is showing, or nothing.
inline QWidget* shownWindow(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

// A click on the window's button of that name, as the user clicks it.
inline void press(QWidget* window, const QString& button) {
  QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
}

}  // namespace ovalbook::testing
