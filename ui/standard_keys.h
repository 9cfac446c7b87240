#pragma once

#include <QKeySequence>
#include <QList>

namespace ovalbook {

// The desktop's keys for a standard command. Not every desktop names a key for each command
// (Save As, Quit and Print may have none); the fallback is the one most desktops use.
inline QList<QKeySequence> standardKeys(QKeySequence::StandardKey command,
                                        QKeyCombination fallback) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(command);
  if (keys.isEmpty()) keys << QKeySequence(fallback);
  return keys;
}

// Undo is Ctrl+Z everywhere; Redo is both Ctrl+Shift+Z and Ctrl+Y, whichever the user learnt,
// with whatever else the desktop names for it.
inline QList<QKeySequence> undoKeys() {
  return standardKeys(QKeySequence::Undo, Qt::CTRL | Qt::Key_Z);
}
inline QList<QKeySequence> redoKeys() {
  QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                           QKeySequence(Qt::CTRL | Qt::Key_Y)};
  for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo))
    if (!keys.contains(key)) keys << key;
  return keys;
}

}  // namespace ovalbook
