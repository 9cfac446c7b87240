/*
 * Opens the match list in place of the main window and holds the text and drop-down helpers the
 * match windows share. A combo keeps each entry's stored bytes beside the decoded name, and
 * showList compares those bytes with the new list, so that it refills the combo only when an entry
 * has changed.
 */
#include "ui/match_windows.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "store/field_text.h"
#include "store/formatting.h"
#include "ui/match_list_window.h"
#include "ui/pick_list_item_model.h"
#include "ui/text_codec.h"

namespace ovalbook {

namespace {

// A list entry is the name fitted to 50 characters (or followed by blanks) and then the record
// number; the name is all the user needs to see.
constexpr int kEntryNameLength = 50;

// Compares whole stored entries rather than shown names, as two entries can share a name and
// differ only in their record number.
bool sameEntries(const QComboBox& combo, const PickList& list) {
  if (combo.count() != static_cast<int>(list.entries.size())) return false;
  for (int i = 0; i < combo.count(); ++i)
    if (combo.itemData(i).toByteArray().toStdString() != list.entries[static_cast<std::size_t>(i)])
      return false;
  return true;
}

}  // namespace

void showMatchList(QWidget* mainWindow, const WindowContext& context) {
  auto* list = new MatchListWindow(mainWindow, context);
  list->show();
  list->raise();
  list->activateWindow();
  if (mainWindow) mainWindow->hide();
}

QString entryShownText(const std::string& entry, TextEncoding encoding) {
  // Cutting comes first, while the text is still in stored form: "Smith" padded to 50 characters
  // and followed by 12 loses the number, then the blanks, and shows "Smith".
  return decodeText(trimRight(cutToField(entry, kEntryNameLength, encoding)), encoding);
}

void showBoxText(QLineEdit* box, const std::string& stored, TextEncoding encoding) {
  const QString text = decodeText(stored, encoding);
  if (box->text() != text) box->setText(text);
}

PickListCombo::PickListCombo(const QString& name, int shownCharacters, TextEncoding encoding,
                             QWidget* parent)
    : QComboBox(parent), encoding_(encoding) {
  setObjectName(name);
  setModel(new PickListItemModel(this));
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(shownCharacters);
  setMaxVisibleItems(16);
}

void PickListCombo::showList(const PickList& list) {
  // Refilling and choosing here would otherwise emit currentIndexChanged, as if the user had
  // picked an entry.
  const QSignalBlocker quiet(this);
  if (!sameEntries(*this, list)) {
    clear();
    for (const std::string& entry : list.entries)
      addItem(entryShownText(entry, encoding_), QByteArray::fromStdString(entry));
  }
  setCurrentIndex(list.hasChoice() ? list.chosen : -1);
  setEnabled(list.enabled);
}

void PickListCombo::showPopup() {
  // Emitted before the width is measured, so that entries refilled by a directly connected
  // listener are counted in it.
  Q_EMIT aboutToOpen();
  // Names longer than the closed box are shown whole in the open list.
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  view()->setMinimumWidth(std::max(width(), view()->sizeHintForColumn(0) + scrollBar + 8));
  QComboBox::showPopup();
}

}  // namespace ovalbook
