/*
 * Puts a TeamEntry on screen: typing and club choices go straight into the entry, and
 * refreshFromModel copies the entry's state back into the widgets. The entry decides when the
 * dialog may close, as ok and reject first tell it and then ask whether it is still open. It is
 * held by reference and must outlive the dialog.
 */
#include "ui/team_entry_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "reference/team_entry.h"
#include "ui/dialog_keys.h"
#include "ui/field_limit.h"
#include "ui/platform.h"
#include "ui/text_codec.h"
#include "ui/widget_helpers.h"

namespace ovalbook {

TeamEntryDialog::TeamEntryDialog(TeamEntry& entry, Platform& platform, TextEncoding encoding,
                                 QWidget* parent)
    : QDialog(parent), entry_(entry), platform_(platform), encoding_(encoding) {
  setObjectName("Enterteam");
  setWindowTitle(decodeText(TeamEntry::kCaption, encoding_));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setModal(true);

  name_ = new QLineEdit;
  name_->setObjectName("Text1");
  FieldLimit::limitField(name_, TeamEntry::kFieldLength, encoding_, TeamEntry::kNameLength);
  name_->setMinimumWidth(
      name_->fontMetrics().horizontalAdvance(QString(TeamEntry::kNameLength, 'n')));
  clubs_ = new QComboBox;
  clubs_->setObjectName("Combo1");
  clubs_->setMinimumContentsLength(28);
  clubs_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

  auto* nameLabel = new QLabel(tr("Enter Name"));
  nameLabel->setObjectName("lblText1");
  nameLabel->setBuddy(name_);
  auto* clubLabel = new QLabel(tr("Choose Club"));
  clubLabel->setObjectName("lblCombo1");
  clubLabel->setBuddy(clubs_);
  auto* fields = new QFormLayout;
  fields->addRow(nameLabel, name_);
  fields->addRow(clubLabel, clubs_);

  // Enter in either field is "OK".
  auto* okButton = new QPushButton(tr("OK"));
  okButton->setObjectName("cmdOK");
  // Ctrl+Enter presses OK from any box; Enter moves on where no button is the default.
  new DialogKeys(this, okButton);
  okButton->setDefault(true);
  auto* cancelButton = pushButton("cmdCancel", tr("Cancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  // The dialog keeps to its layout's size hint and can't be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setTabOrder(name_, clubs_);
  setTabOrder(clubs_, okButton);
  setTabOrder(okButton, cancelButton);

  // textEdited fires for the user's typing but not for setText, so a refresh never writes the name
  // back into the entry.
  connect(name_, &QLineEdit::textEdited, this,
          [this](const QString& text) { entry_.setNameText(encodeText(text, encoding_)); });
  connect(clubs_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The row number is the index into clubEntries(), because rows are added in that order and
    // never sorted.
    entry_.chooseClub(index);
    refreshFromModel();
  });
  connect(okButton, &QPushButton::clicked, this, &TeamEntryDialog::ok);
  connect(cancelButton, &QPushButton::clicked, this, &TeamEntryDialog::reject);

  refreshFromModel();
  name_->setFocus();
}

void TeamEntryDialog::refreshFromModel() {
  // currentIndexChanged also fires for changes made in code. Adding the first row to an empty
  // combo selects it, which unblocked would choose club 0 in the entry and start another refresh.
  QSignalBlocker blocker(clubs_);
  QString name = decodeText(entry_.nameText(), encoding_);
  // setText moves the cursor to the end and drops the undo history, so an unchanged name is left
  // alone.
  if (name_->text() != name) name_->setText(name);
  const std::vector<std::string>& entries = entry_.clubEntries();
  if (clubs_->count() != static_cast<int>(entries.size())) {
    clubs_->clear();
    for (const std::string& e : entries)
      clubs_->addItem(textBeforeGap(e, TeamEntry::kClubEntryGap, encoding_));
  }
  // Set after any refill, since clearing the list loses the selection; -1 shows no club.
  clubs_->setCurrentIndex(entry_.chosenClub());
}

void TeamEntryDialog::ok() {
  const Result<void> done = entry_.ok();
  if (!done) platform_.showMessage(done.failure());
  refreshFromModel();
  // Closing depends on the entry's state and not on the result, so a refusal that leaves the entry
  // open keeps the dialog up with the user's input.
  if (!entry_.isOpen()) accept();
}

void TeamEntryDialog::reject() {
  entry_.cancel();
  // The base class version is named explicitly, as a plain reject() would call this method again.
  if (!entry_.isOpen()) QDialog::reject();
}

}  // namespace ovalbook
