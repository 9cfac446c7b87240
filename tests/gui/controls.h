#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>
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

// The window's menu entry of that name; a missing one ends the test, as child() does.
inline QAction* action(QWidget* window, const QString& name) {
  auto* entry = window->findChild<QAction*>(name);
  if (!entry) qFatal("no action %s", qPrintable(name));
  return entry;
}

// The window of that name that is showing, or nothing.
inline QWidget* shownWindow(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

// The title the desktop shows, with the mark of unsaved changes resolved.
inline QString shownTitle(QWidget* window) {
  return window->windowHandle() ? window->windowHandle()->title() : QString("(not shown)");
}

// A click on the window's button of that name, as the user clicks it.
inline void press(QWidget* window, const QString& button) {
  QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
}

// A click in the middle of any button (a push button, a tick box, an option), as press().
inline void click(QWidget* window, const QString& button) {
  QTest::mouseClick(child<QAbstractButton>(window, button), Qt::LeftButton);
}

// Over whatever the box shows, as a user clicks into it, selects it all and types.
inline void typeInto(QLineEdit* box, const QString& text) {
  box->setFocus(Qt::MouseFocusReason);
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

inline void typeInto(QWidget* window, const QString& name, const QString& text) {
  typeInto(child<QLineEdit>(window, name), text);
}

}  // namespace ovalbook::testing
