#pragma once

#include <QComboBox>
#include <QString>
#include <string>

#include "matches/match_details.h"
#include "store/text_encoding.h"

class QLineEdit;
class QWidget;

namespace ovalbook {

struct WindowContext;

// The match windows in place of the main window: the match list ("Select Match") opens as an
// ordinary window and the main window hides until the list is closed. From the list the match
// details and scorecard windows are shown and hidden in turn.
void showMatchList(QWidget* mainWindow, const WindowContext& context);

// What a list entry shows: its text before the record number it carries at its end, read by
// the database's encoding.
QString entryShownText(const std::string& entry, TextEncoding encoding);

// Copies a box's text from its model unless it already reads so, which would move the caret
// under the user's fingers.
void showBoxText(QLineEdit* box, const std::string& stored, TextEncoding encoding);

// A drop-down list of the match windows: shows a PickList (each item keeps its whole entry as
// its data) and announces that the user is opening it, so its model can rebuild the entries
// the user will be offered first. Typed letters find a name with accents aside
// (PickListItemModel).
class PickListCombo : public QComboBox {
  Q_OBJECT
 public:
  PickListCombo(const QString& name, int shownCharacters, TextEncoding encoding,
                QWidget* parent = nullptr);

  // Entries, choice and whether it can be used; visibility is the window's business.
  void showList(const PickList& list);
  void showPopup() override;

 Q_SIGNALS:
  void aboutToOpen();

 private:
  TextEncoding encoding_;
};

}  // namespace ovalbook
