#pragma once

#include <QString>
#include <string>

#include "store/text_encoding.h"

class QEvent;
class QLabel;
class QPushButton;
class QWidget;

namespace ovalbook {

// The small pieces every window builds its controls from, so that a button or a label is made
// the same way in each.

// A button of a window that is not its default: Enter in a box goes on to the next box (see
// DialogKeys) rather than pressing the button that last had the focus.
QPushButton* pushButton(const QString& name, const QString& caption);

// A label of that objectName, naming buddy (its mnemonic then moves the focus there).
QLabel* label(const QString& text, const QString& name, QWidget* buddy = nullptr);

// Controls that take turns in one place keep their room while hidden, so that the frames
// around them do not jump.
void keepRoomWhenHidden(QWidget* widget);

// A focus event that moves the focus within the window, as opposed to another window (a
// message box, an open list) taking it: only then has the user left the box.
bool leavesWithinWindow(const QEvent* focusEvent);

// An entry that carries its record number after a gap of that many blanks, as a list shows it:
// the name only.
QString textBeforeGap(const std::string& entry, int gap, TextEncoding encoding);

}  // namespace ovalbook
