#include "ui/typed_search.h"

#include <QApplication>
#include <QKeyEvent>

namespace ovalbook {

bool TypedSearch::continues(const QObject* control) const {
  return control == control_ && since_.isValid() &&
         since_.elapsed() <= QApplication::keyboardInputInterval();
}

QString TypedSearch::add(const QObject* control, const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  const QString typed = key.text();
  if (typed.isEmpty() || !typed.at(0).isPrint()) return {};
  const bool more = continues(control);
  // A blank on its own is the list's key to open; within a search it belongs to the name.
  if (!more && typed.at(0).isSpace()) return {};
  text_ = more ? text_ + typed : typed;
  control_ = control;
  since_.start();
  return text_;
}

}  // namespace ovalbook
