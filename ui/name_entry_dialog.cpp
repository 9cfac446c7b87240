/*
 * Edits a NameEntry through four text boxes. Typing goes to the entry at each edit, and
 * refreshFromModel copies its texts back and shows or hides the two address rows. Leaving the logo
 * address box queues a check of it, which ok() runs at once if it is still pending. OK and Cancel
 * both ask the entry first and close the dialog only when it is no longer open.
 */
#include "ui/name_entry_dialog.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "reference/name_entry.h"
#include "ui/dialog_keys.h"
#include "ui/field_limit.h"
#include "ui/platform.h"
#include "ui/text_codec.h"
#include "ui/widget_helpers.h"

namespace ovalbook {

namespace {

// The box has no parent yet; the dialog takes ownership when its layout adopts it. fieldBytes
// limits what can be stored, while shownCharacters only sets the width, measured in letters "n".
QLineEdit* textBox(const char* name, int fieldBytes, TextEncoding encoding, int shownCharacters) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  FieldLimit::limitField(box, fieldBytes, encoding);
  box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(shownCharacters, 'n')));
  return box;
}

QLabel* labelFor(QLineEdit* box, const QString& caption) {
  auto* label = new QLabel(caption);
  // The box must already have its name: "Text1" gives "lblText1".
  label->setObjectName(QStringLiteral("lbl") + box->objectName());
  label->setBuddy(box);
  return label;
}

void showText(QLineEdit* box, const std::string& text, TextEncoding encoding) {
  QString shown = decodeText(text, encoding);
  // setText clears the undo history and moves the caret to the end, so a box that already reads
  // right is left alone.
  if (box->text() != shown) box->setText(shown);
}

}  // namespace

NameEntryDialog::NameEntryDialog(NameEntry& entry, Platform& platform, TextEncoding encoding,
                                 QWidget* parent)
    : QDialog(parent), entry_(entry), platform_(platform), encoding_(encoding) {
  setObjectName("EnterName");
  setWindowTitle(decodeText(NameEntry::kCaption, encoding_));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setModal(true);

  name_ = textBox("Text1", NameEntry::kNameLength, encoding_, 30);
  abbreviation_ = textBox("Text2", NameEntry::kAbbreviationLength, encoding_, 8);
  clubUrl_ = textBox("Text4", NameEntry::kUrlLength, encoding_, 44);
  logoUrl_ = textBox("Text3", NameEntry::kUrlLength, encoding_, 44);

  auto* fields = new QFormLayout;
  fields_ = fields;
  fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  fields->addRow(labelFor(name_, tr("Name")), name_);
  // Put in a row of its own with a stretch, because the growth policy above would widen a box
  // added directly.
  auto* abbreviationRow = new QHBoxLayout;
  abbreviationRow->addWidget(abbreviation_);
  abbreviationRow->addStretch();
  fields->addRow(labelFor(abbreviation_, tr("Abbrev.")), abbreviationRow);
  abbreviation_->setMaximumWidth(abbreviation_->minimumWidth());
  fields->addRow(labelFor(clubUrl_, tr("Club URL")), clubUrl_);
  fields->addRow(labelFor(logoUrl_, tr("Logo URL")), logoUrl_);

  // Enter means "OK" only in the name and abbreviation boxes, so neither button is a default.
  auto* okButton = new QPushButton(tr("OK"));
  okButton->setObjectName("cmdOK");
  // Ctrl+Enter presses OK from any box; Enter moves on where no button is the default.
  new DialogKeys(this, okButton);
  // Buttons in a dialog are autoDefault unless told otherwise, and Enter in an address box would
  // then press OK.
  okButton->setAutoDefault(false);
  cancelButton_ = pushButton("cmdCancel", tr("Cancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  // Ties the dialog to its layout's size, so it shrinks or grows when the address rows are hidden
  // or shown.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setTabOrder(name_, abbreviation_);
  setTabOrder(abbreviation_, clubUrl_);
  setTabOrder(clubUrl_, logoUrl_);
  setTabOrder(logoUrl_, okButton);
  setTabOrder(okButton, cancelButton_);

  // textEdited reports only the user's edits. With textChanged, the setText calls of
  // refreshFromModel would be written back into the entry.
  connect(name_, &QLineEdit::textEdited, this,
          [this](const QString& text) { entry_.setName(encodeText(text, encoding_)); });
  connect(abbreviation_, &QLineEdit::textEdited, this,
          [this](const QString& text) { entry_.setAbbreviation(encodeText(text, encoding_)); });
  connect(clubUrl_, &QLineEdit::textEdited, this,
          [this](const QString& text) { entry_.setClubUrl(encodeText(text, encoding_)); });
  connect(logoUrl_, &QLineEdit::textEdited, this,
          [this](const QString& text) { entry_.setLogoUrl(encodeText(text, encoding_)); });
  connect(name_, &QLineEdit::returnPressed, this, &NameEntryDialog::ok);
  connect(abbreviation_, &QLineEdit::returnPressed, this, &NameEntryDialog::ok);
  connect(okButton, &QPushButton::clicked, this, &NameEntryDialog::ok);
  connect(cancelButton_, &QPushButton::clicked, this, &NameEntryDialog::cancel);
  logoUrl_->installEventFilter(this);

  refreshFromModel();
  name_->setFocus();
}

void NameEntryDialog::refreshFromModel() {
  showText(name_, entry_.name(), encoding_);
  showText(abbreviation_, entry_.abbreviation(), encoding_);
  showText(clubUrl_, entry_.clubUrl(), encoding_);
  showText(logoUrl_, entry_.logoUrl(), encoding_);
  fields_->setRowVisible(clubUrl_, entry_.urlsVisible());
  fields_->setRowVisible(logoUrl_, entry_.urlsVisible());
}

// By the time FocusOut arrives Qt already names the new focus widget, which is how a move to
// Cancel is recognised.
bool NameEntryDialog::eventFilter(QObject* watched, QEvent* event) {
  // Moving to "Cancel" is a way out, not a finished entry: the address is not judged then.
  if (watched == logoUrl_ && event->type() == QEvent::FocusOut && leavesWithinWindow(event) &&
      QApplication::focusWidget() != cancelButton_) {
    leaveCheckPending_ = true;
    // Runs once the focus change is over, as a message shown from inside it would interfere with
    // the focus. With this as context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] { runLeaveCheck(); });
  }
  return QDialog::eventFilter(watched, event);
}

// True means the caller may go on: nothing was pending or the entry had no warning. On a warning
// the user is put back in the logo box.
bool NameEntryDialog::runLeaveCheck() {
  if (!leaveCheckPending_) return true;
  // Cleared before the message opens, since its event loop can run the queued call, which would
  // then warn a second time.
  leaveCheckPending_ = false;
  std::optional<Message> warning = entry_.leaveLogoUrl();
  if (!warning) return true;
  platform_.showMessage(*warning);
  logoUrl_->setFocus();
  return false;
}

void NameEntryDialog::ok() {
  // A check still waiting in the queue is settled first; a warning stops OK before the entry hears
  // of it.
  if (!runLeaveCheck()) return;
  entry_.ok();
  // Shows any text the entry changed, which matters when it stays open.
  refreshFromModel();
  if (!entry_.isOpen()) accept();
}

void NameEntryDialog::cancel() {
  entry_.cancel();
  // Calls the base class by name: this class's own reject() leads back here and would recurse
  // without end.
  if (!entry_.isOpen()) QDialog::reject();
}

// Escape and the window's close button arrive here, so they too go through the entry like the
// Cancel button.
void NameEntryDialog::reject() {
  cancel();
}

}  // namespace ovalbook
