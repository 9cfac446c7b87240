#pragma once

#include <QElapsedTimer>
#include <QString>

class QKeyEvent;
class QObject;

namespace ovalbook {

// The letters of a type-ahead search in a closed list. Typed quickly one after another into
// the same control they add up ("o", "o ", "o b"); after the desktop's keyboard pause, or in
// another control, a new search begins.
class TypedSearch {
 public:
  // The search text with this key's text added; empty when the key types nothing a search
  // takes (a key with Ctrl or Alt, a control key, or a blank that would start a search).
  QString add(const QObject* control, const QKeyEvent& key);

 private:
  bool continues(const QObject* control) const;

  const QObject* control_ = nullptr;
  QString text_;
  QElapsedTimer since_;
};

}  // namespace ovalbook
