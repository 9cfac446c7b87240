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

}  // namespace ovalbook
