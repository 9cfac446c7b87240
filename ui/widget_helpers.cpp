/*
 * Small independent helpers that set up buttons, labels and hidden controls, sort focus events by
 * their reason and cut list entries down to the name.
 */
#include "ui/widget_helpers.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QSizePolicy>

#include "ui/text_codec.h"

namespace ovalbook {

QPushButton* pushButton(const QString& name, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

QLabel* label(const QString& text, const QString& name, QWidget* buddy) {
  auto* shown = new QLabel(text);
  shown->setObjectName(name);
  if (buddy) shown->setBuddy(buddy);
  return shown;
}

void keepRoomWhenHidden(QWidget* widget) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

bool leavesWithinWindow(const QEvent* focusEvent) {
  auto reason = static_cast<const QFocusEvent*>(focusEvent)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Cuts at the first run of gap blanks: with gap 3, "Ann Lee   12" gives "Ann Lee". Without such a
// run the whole entry is kept. The gap must be at least 1, as 0 matches at the start and leaves
// nothing.
QString textBeforeGap(const std::string& entry, int gap, TextEncoding encoding) {
  return decodeText(entry.substr(0, entry.find(std::string(static_cast<std::size_t>(gap), ' '))),
                    encoding);
}

}  // namespace ovalbook
