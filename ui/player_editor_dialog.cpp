/*
 * Puts up the modal, fixed-size form through which one player is edited; the values and rules sit
 * in editor_, and the widgets are a view of it. Typing, ticks and choices go into editor_ first,
 * and refreshFromModel then redraws the form from it. Text crosses that border through encodeText
 * and decodeText with the database's encoding. Leaving the last name or the picture address sets
 * pendingLeave_, which a queued runLeaveCheck, or ok() if it comes first, takes up. OK and Cancel
 * close the window only once editor_ reports that it is no longer open.
 */
#include "ui/player_editor_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "matches/calendar_date.h"
#include "ui/collated_text_order.h"
#include "ui/control_name.h"
#include "ui/date_box.h"
#include "ui/dialog_keys.h"
#include "ui/field_limit.h"
#include "ui/number_validator.h"
#include "ui/platform.h"
#include "ui/player_editor_names.h"
#include "ui/text_codec.h"
#include "ui/widget_helpers.h"
#include "ui/window_context.h"

namespace ovalbook {

using namespace player_editor_names;

namespace {

struct BoxLayout {
  PlayerBox box;
  const char* base;
  int index;            // element of a control array, or -1
  int shownCharacters;  // the width the box is drawn for
  // Chooses right alignment and the digit sample for the width. Whether typing is limited to
  // numbers is decided apart from this, by PlayerEditor::numberRange.
  bool number;
};

// A box without a row here is not created and its entries in boxes_ and labels_ stay null,
// although the layout, tab order and refresh code use them unchecked.
constexpr BoxLayout kBoxes[] = {
    {PlayerBox::FirstName, kFirstName, -1, 22, false},
    {PlayerBox::LastName, kLastName, -1, 22, false},
    {PlayerBox::ReportName, kReportName, -1, 18, false},
    {PlayerBox::DateOfBirth, kDateOfBirth, -1, 11, false},
    {PlayerBox::Rating, kRating, -1, 2, true},
    {PlayerBox::PictureUrl, kPictureUrl, -1, 30, false},
    {PlayerBox::Matches, kHistory, 1, 7, true},
    {PlayerBox::YearFirstMatch, kHistory, 2, 5, true},
    {PlayerBox::YearLastMatch, kHistory, 3, 5, true},
    {PlayerBox::Tries, kHistory, 4, 7, true},
    {PlayerBox::Conversions, kHistory, 5, 7, true},
    {PlayerBox::Penalties, kHistory, 6, 7, true},
    {PlayerBox::Attempts, kHistory, 7, 4, true},
    {PlayerBox::FieldGoals, kHistory, 8, 4, true},
};

// A box missing from the table gets the first row, the shape and name of FirstName, rather than an
// error.
const BoxLayout& layoutOf(PlayerBox box) {
  for (const BoxLayout& b : kBoxes)
    if (b.box == box) return b;
  return kBoxes[0];
}

// Refills the combo only when the count or a text differs, so an unchanged list keeps its items: 3
// items against 4 entries differ by count and the loop is skipped. The caller must block the
// combo's signals, since clear, addItem and setCurrentIndex can each report a changed index. A
// chosen of -1 leaves nothing selected.
void showEntries(QComboBox* combo, const std::vector<QString>& entries, int chosen) {
  bool same = combo->count() == static_cast<int>(entries.size());
  for (int i = 0; same && i < combo->count(); ++i)
    same = combo->itemText(i) == entries[static_cast<std::size_t>(i)];
  if (!same) {
    combo->clear();
    for (const QString& e : entries) combo->addItem(e);
  }
  combo->setCurrentIndex(chosen);
}

}  // namespace

PlayerEditorDialog::PlayerEditorDialog(const WindowContext& context, QWidget* parent)
    : QDialog(parent),
      editor_(context.db, context.editing, context.leagueMode, context.today(),
              windowTextOrder(context.db.header.textEncoding())),
      platform_(context.platform),
      encoding_(context.db.header.textEncoding()) {
  setObjectName(kPlayerEditor);
  setWindowTitle(decodeText(PlayerEditor::kCaption, encoding_));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setModal(true);

  // Boxes and labels have to exist before the two build functions run, because those only place
  // them. They start without a parent and are adopted by the layouts.
  for (const BoxLayout& b : kBoxes) makeBox(b.box);

  QWidget* personal = buildPersonal();
  QWidget* history = buildHistory();

  auto* okButton = pushButton(kOk, tr("OK"));
  cancelButton_ = pushButton(kCancel, tr("Cancel"));
  auto* helpButton = pushButton(kHelp, tr("Help"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton_);
  buttons->addWidget(helpButton);

  auto* columns = new QHBoxLayout;
  columns->addWidget(personal, 0, Qt::AlignTop);
  columns->addSpacing(8);
  columns->addWidget(history, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addSpacing(4);
  layout->addLayout(buttons);
  // Ties the window to its size hint, so it shrinks or grows by itself when refreshFromModel hides
  // or shows the penalties row.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The order follows the form as it is read, not kBoxes: the two years come after the field
  // goals, though the table has them straight after the matches.
  QWidget* order[] = {box(PlayerBox::FirstName),
                      box(PlayerBox::LastName),
                      box(PlayerBox::ReportName),
                      box(PlayerBox::DateOfBirth),
                      active_,
                      box(PlayerBox::Rating),
                      clubs_,
                      positions_,
                      box(PlayerBox::PictureUrl),
                      leaveOffWebSite_,
                      box(PlayerBox::Matches),
                      box(PlayerBox::Tries),
                      box(PlayerBox::Conversions),
                      box(PlayerBox::Penalties),
                      box(PlayerBox::Attempts),
                      box(PlayerBox::FieldGoals),
                      box(PlayerBox::YearFirstMatch),
                      box(PlayerBox::YearLastMatch),
                      okButton,
                      cancelButton_,
                      helpButton};
  // Links each control to the one before it, hence the start at 1. Qt needs both in the same
  // window, so this waits until the layouts have adopted them.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // clicked comes from the user and not from setChecked, so the refresh that follows cannot set it
  // off again.
  connect(active_, &QCheckBox::clicked, this, [this](bool ticked) {
    editor_.setActive(ticked);
    refreshFromModel();
  });
  connect(leaveOffWebSite_, &QCheckBox::clicked, this, [this](bool ticked) {
    editor_.setLeftOffWebSite(ticked);
    refreshFromModel();
  });
  // Unlike clicked, this signal also fires when the program changes the index; refreshFromModel
  // blocks it for that reason.
  connect(clubs_, &QComboBox::currentIndexChanged, this, [this](int index) {
    editor_.chooseClub(index);
    refreshFromModel();
  });
  connect(positions_, &QComboBox::currentIndexChanged, this, [this](int index) {
    editor_.choosePosition(index);
    refreshFromModel();
  });
  connect(okButton, &QPushButton::clicked, this, &PlayerEditorDialog::ok);
  connect(cancelButton_, &QPushButton::clicked, this, &PlayerEditorDialog::reject);
  helpButton->setShortcut(QKeySequence::HelpContents);
  connect(helpButton, &QPushButton::clicked, this,
          [this] { platform_.showHelp(PlayerEditor::kHelpTopic); });
  // The date box was made before the button existed, so it is told of it here.
  dateOfBirth_->setCancelButton(cancelButton_);
  // Enter moves on from box to box and Ctrl+Enter presses OK; Escape is Cancel.
  new DialogKeys(this, okButton);
  for (PlayerBox b : {PlayerBox::LastName, PlayerBox::PictureUrl}) box(b)->installEventFilter(this);

  refreshFromModel();
  box(PlayerBox::FirstName)->setFocus();
}

// Makes the box and its label and files both under the PlayerBox value, which therefore has to
// stay below kPlayerBoxCount. The label is empty until refreshFromModel writes its text.
QLineEdit* PlayerEditorDialog::makeBox(PlayerBox b) {
  const BoxLayout& shape = layoutOf(b);
  // LastName has index -1 and is plainly "Text5"; Matches has index 1 and gets its name from
  // "Text2" and 1.
  const QString name =
      shape.index < 0 ? QString::fromLatin1(shape.base) : controlName(shape.base, shape.index);
  QLineEdit* edit = nullptr;
  if (b == PlayerBox::DateOfBirth) {
    edit = makeDateOfBirthBox(name);
  } else {
    edit = new QLineEdit;
    edit->setObjectName(name);
    // Having a range is what makes a number box: it gets a plain length limit and a validator. The
    // others are limited with regard to the database's encoding.
    if (std::optional<NumberRange> range = PlayerEditor::numberRange(b)) {
      edit->setMaxLength(PlayerEditor::maxLength(b));
      limitToNumbers(edit, *range);
    } else {
      FieldLimit::limitField(edit, PlayerEditor::maxLength(b), encoding_);
    }
    // Rating, drawn for 2 digits, is as wide as "00" plus 12 pixels for frame and margins; a name
    // box is measured in letters n.
    QString sample(shape.shownCharacters, shape.number ? QLatin1Char('0') : QLatin1Char('n'));
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(sample) + 12);
    if (shape.number) edit->setAlignment(Qt::AlignRight);
    // textEdited reports typing but not setText, so the refresh can write to the box without
    // coming back here.
    connect(edit, &QLineEdit::textEdited, this, [this, b](const QString& text) {
      editor_.setText(b, encodeText(text, encoding_));
      refreshFromModel();
    });
  }
  auto* label = new QLabel;
  label->setObjectName(QStringLiteral("lbl") + edit->objectName());
  label->setBuddy(edit);
  boxes_[static_cast<std::size_t>(b)] = edit;
  labels_[static_cast<std::size_t>(b)] = label;
  return edit;
}

// The date box reads and judges what is typed itself; the editor gets the date once it is taken.
DateBox* PlayerEditorDialog::makeDateOfBirthBox(const QString& name) {
  dateOfBirth_ = new DateBox(name, platform_, editor_.dateOfBirthEntry());
  connect(dateOfBirth_, &DateBox::edited, this, [this] {
    editor_.setText(PlayerBox::DateOfBirth, dateOfBirth_->entry().stored());
    refreshFromModel();
  });
  // While typing goes on the editor learns only that it does; the date itself arrives through the
  // edited signal above.
  connect(dateOfBirth_, &QLineEdit::textEdited, this, [this] {
    editor_.typeInDateOfBirth();
    refreshFromModel();
  });
  return dateOfBirth_;
}

QWidget* PlayerEditorDialog::buildPersonal() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  form->setContentsMargins(0, 0, 0, 0);
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  auto row = [&](PlayerBox b) { form->addRow(labels_[static_cast<std::size_t>(b)], box(b)); };
  row(PlayerBox::FirstName);
  row(PlayerBox::LastName);
  row(PlayerBox::ReportName);

  auto* dateColumn = new QVBoxLayout;
  dateColumn->setSpacing(0);
  dateColumn->addWidget(box(PlayerBox::DateOfBirth));
  auto* hint = new QLabel(tr("dd/mm/yyyy"));
  hint->setObjectName("lblDateHint");
  hint->setEnabled(false);
  dateColumn->addWidget(hint);
  // The row takes the column instead of the box, which keeps the grey format hint right under the
  // date.
  form->addRow(labels_[static_cast<std::size_t>(PlayerBox::DateOfBirth)], dateColumn);

  active_ = new QCheckBox(tr("Active"));
  active_->setObjectName(kActive);
  form->addRow(QString(), active_);
  row(PlayerBox::Rating);

  clubs_ = new QComboBox;
  clubs_->setObjectName(kClub);
  // The width comes from the 24 characters set below, not from the club names, so a long name
  // cannot widen the window.
  clubs_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  clubs_->setMinimumContentsLength(24);
  auto* clubLabel = new QLabel(tr("Club"));
  clubLabel->setObjectName("lblCombo1");
  clubLabel->setBuddy(clubs_);
  form->addRow(clubLabel, clubs_);

  positions_ = new QComboBox;
  positions_->setObjectName(kPosition);
  positions_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* positionLabel = new QLabel(tr("Position"));
  positionLabel->setObjectName("lblCombo2");
  positionLabel->setBuddy(positions_);
  form->addRow(positionLabel, positions_);
  row(PlayerBox::PictureUrl);
  leaveOffWebSite_ = new QCheckBox(tr("Leave off the web site"));
  leaveOffWebSite_->setObjectName(kLeaveOffWebSite);
  leaveOffWebSite_->setToolTip(
      tr("The web site writes no page for the player and names him \"Player\" elsewhere"));
  form->addRow(QString(), leaveOffWebSite_);
  return page;
}

QWidget* PlayerEditorDialog::buildHistory() {
  auto* frame = new QGroupBox(tr("Historical Data"));
  frame->setObjectName(kHistoryFrame);
  // Kept as a member because refreshFromModel hides a whole row through it, label included.
  history_ = new QFormLayout(frame);
  history_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  history_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (PlayerBox b : {PlayerBox::Matches, PlayerBox::Tries, PlayerBox::Conversions,
                      PlayerBox::Penalties, PlayerBox::Attempts, PlayerBox::FieldGoals,
                      PlayerBox::YearFirstMatch, PlayerBox::YearLastMatch})
    history_->addRow(labels_[static_cast<std::size_t>(b)], box(b));
  return frame;
}

// Brings every control into line with editor_. It runs after each change, as one entry may alter
// labels, texts or lists elsewhere, and it needs all the controls to have been made.
void PlayerEditorDialog::refreshFromModel() {
  // Without the blockers on the combos, refilling them would be taken for a choice by the user,
  // change the editor and start another refresh from within this one.
  QSignalBlocker b1(clubs_), b2(positions_), b3(active_), b4(leaveOffWebSite_);
  for (const BoxLayout& shape : kBoxes) {
    labels_[static_cast<std::size_t>(shape.box)]->setText(
        decodeText(editor_.label(shape.box), encoding_));
    if (shape.box == PlayerBox::DateOfBirth) continue;
    QLineEdit* edit = box(shape.box);
    QString text = decodeText(editor_.text(shape.box), encoding_);
    // setText moves the cursor to the end, so it is called only on a difference. Someone typing in
    // the middle of a name keeps his place as long as the editor holds the same text.
    if (edit->text() != text) edit->setText(text);
  }
  dateOfBirth_->showStored(editor_.text(PlayerBox::DateOfBirth));
  history_->setRowVisible(box(PlayerBox::Penalties), editor_.visible(PlayerBox::Penalties));
  active_->setChecked(editor_.active());
  leaveOffWebSite_->setChecked(editor_.leftOffWebSite());

  std::vector<QString> clubs;
  // One item is made per entry, in the same order, so the combo's index can serve as the editor's
  // index in both directions. Only the part of a club entry before the gap is shown.
  for (const std::string& e : editor_.clubEntries())
    clubs.push_back(textBeforeGap(e, PlayerEditor::kClubEntryGap, encoding_));
  showEntries(clubs_, clubs, editor_.chosenClub());
  std::vector<QString> positions;
  for (const std::string& e : editor_.positionEntries())
    positions.push_back(decodeText(e, encoding_));
  showEntries(positions_, positions, editor_.chosenPosition());
}

// Qt has already moved the focus when FocusOut arrives, so focusWidget() names the control being
// entered. The event is only observed and still goes on to the base class.
bool PlayerEditorDialog::eventFilter(QObject* watched, QEvent* event) {
  // Moving to "Cancel" is a way out, not a finished entry: nothing is judged then.
  if (event->type() == QEvent::FocusOut && leavesWithinWindow(event) &&
      QApplication::focusWidget() != cancelButton_) {
    for (PlayerBox b : {PlayerBox::LastName, PlayerBox::PictureUrl}) {
      if (watched != box(b)) continue;
      pendingLeave_ = box(b);
      // A zero timer waits until the focus change is finished, since the check may open a message
      // box and move the focus itself. With this as context, the call is dropped if the dialog is
      // gone.
      QTimer::singleShot(0, this, [this] { runLeaveCheck(); });
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool PlayerEditorDialog::runLeaveCheck() {
  QLineEdit* left = pendingLeave_;
  // Cleared before anything else, so a leave is judged once: if OK has already run the check, the
  // timer finds null, matches neither box and returns true.
  pendingLeave_ = nullptr;
  if (left == box(PlayerBox::LastName)) {
    editor_.leaveLastName();
    refreshFromModel();
    return true;
  }
  if (left == box(PlayerBox::PictureUrl)) {
    std::optional<Message> message = editor_.leavePictureUrl();
    if (!message) return true;
    platform_.showMessage(*message);
    // Goes through left because pendingLeave_ is already empty. Leaving the address again queues a
    // new check.
    left->setFocus();
    return false;
  }
  return true;
}

void PlayerEditorDialog::ok() {
  // The order matters: a failed leave check stops here before the date is committed, and nothing
  // is saved unless both succeed.
  if (!runLeaveCheck() || !dateOfBirth_->commit()) return;
  // A failure is shown but does not end the function; the form is redrawn either way, and isOpen()
  // alone decides whether the window closes.
  if (Result<void> saved = editor_.savePlayer(); !saved) platform_.showMessage(saved.failure());
  refreshFromModel();
  if (!editor_.isOpen()) accept();
}

// With something to ask, the editor hands out a question and gets the answer back; without one,
// cancel() settles it alone. If the editor is still open afterwards, the window stays.
void PlayerEditorDialog::reject() {
  if (std::optional<Message> question = editor_.cancel())
    editor_.answerCancel(platform_.showMessage(*question));
  // The base version is named explicitly, as a plain reject() would call this function again.
  if (!editor_.isOpen()) QDialog::reject();
}

}  // namespace ovalbook
