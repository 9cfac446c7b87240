/*
 * Edits one match by keeping a set of Qt controls in step with a MatchDetails model. User input
 * goes to the model as a list index or as encoded text, and usually refreshFromModel() then
 * redraws the controls from the model's answers, so the rules on what is shown, enabled or
 * suggested stay in the model. A bonus box is checked only after the focus has left it, with
 * leftBonusBox_ holding the pending side; OK and Details settle that check before going on.
 * Details hides the window behind a scorecard until scorecardClosed(). Closing through accept() or
 * reject() ends in closedEditing, with saved_ as its result.
 */
#include "ui/match_form_window.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "matches/calendar_date.h"
#include "matches/edit_context.h"
#include "store/records.h"
#include "ui/busy_cursor.h"
#include "ui/collated_text_order.h"
#include "ui/control_name.h"
#include "ui/date_box.h"
#include "ui/dialog_keys.h"
#include "ui/field_limit.h"
#include "ui/match_form_names.h"
#include "ui/match_windows.h"
#include "ui/number_validator.h"
#include "ui/platform.h"
#include "ui/scorecard_window.h"
#include "ui/statistics_windows.h"
#include "ui/text_codec.h"
#include "ui/widget_helpers.h"

namespace ovalbook {

using namespace match_form_names;

namespace {

constexpr int kPointsBoxCharacters = 6;

std::size_t at(Side side) {
  return static_cast<std::size_t>(side);
}

int indexOf(Side side) {
  return static_cast<int>(side);
}

// A maxLength of 0 sets no limit here and leaves that to the caller. The minimum width is that of
// shownCharacters zeros in the box's font plus 14 pixels, so it grows with the font.
QLineEdit* textBox(const QString& name, int maxLength, int shownCharacters) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  if (maxLength > 0) box->setMaxLength(maxLength);
  box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(shownCharacters, '0')) + 14);
  return box;
}

}  // namespace

// The control pointers have no initial values, so the order matters: build the controls, connect
// them, set the tab order, and only then fill them from the model. encoding() reads context_,
// which is declared before model_ and the controls and so is ready for all of them.
MatchFormWindow::MatchFormWindow(QWidget* matchList, const WindowContext& context)
    : QDialog(matchList),
      context_(context),
      model_(context.db, context.editing, context.today(),
             windowTextOrder(context.db.header.textEncoding())) {
  setObjectName(kMatchForm);
  setWindowTitle(tr("Match Form") + QStringLiteral("[*]"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // The window deletes itself once closed, so no one may keep a plain pointer to it past
  // closedEditing.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  // Created before the sides, because buildSide() adds each side's radio button to this group.
  toss_ = new QButtonGroup(this);
  // The model decides which one is chosen, also that neither is while a new match opens.
  toss_->setExclusive(false);
  QWidget* fields = buildMatchFields();
  auto* sidesLayout = new QHBoxLayout;
  sidesLayout->addWidget(buildSide(Side::Home, tr("Home Team")));
  sidesLayout->addWidget(buildSide(Side::Away, tr("Away Team")));

  walkover_ = new PickListCombo(kWalkover, 34, encoding());
  walkover_->setToolTip(
      tr("A side that did not turn up concedes the match: the other takes the win and the "
         "competition's fixed score, and nobody's figures count"));
  result_ = new PickListCombo(kResult, 34, encoding());
  manOfMatch_ = new PickListCombo(kManOfMatch, 34, encoding());
  auto* endFields = new QGridLayout;
  endFields->addWidget(label(tr("Walkover"), "lblWalkover", walkover_), 0, 0);
  endFields->addWidget(walkover_, 0, 1);
  endFields->addWidget(label(tr("Match Result"), "lblResult", result_), 1, 0);
  endFields->addWidget(result_, 1, 1);
  endFields->addWidget(label(tr("Man/Match"), "lblManOfMatch", manOfMatch_), 2, 0);
  endFields->addWidget(manOfMatch_, 2, 1);
  endFields->setColumnStretch(2, 1);

  okButton_ = pushButton(kOk, tr("OK"));
  // Ctrl+Enter presses OK from any box; Enter moves on where no button is the default.
  new DialogKeys(this, okButton_);
  cancelButton_ = pushButton(kCancel, tr("Cancel"));
  // The date box was built in buildMatchFields(), before there was a Cancel button to give it.
  date_->setCancelButton(cancelButton_);
  helpButton_ = pushButton(kHelp, tr("Help"));
  reportButton_ = pushButton(kReport, tr("Report"));
  connect(reportButton_, &QPushButton::clicked, this, [this] {
    // The report is made from the model, so a date still being typed is committed first; if the
    // box refuses it, no report opens.
    if (date_->commit()) showMatchReport(this, context_, model_);
  });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(reportButton_);
  buttons->addStretch();
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);
  buttons->addWidget(helpButton_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fields);
  layout->addLayout(sidesLayout);
  layout->addLayout(endFields);
  layout->addLayout(buttons);
  // Holds the window at its layout's size hint: the user can't resize it, but a change in that
  // hint would. buildSide() therefore passes the controls that come and go to
  // keepRoomWhenHidden().
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Qt sends activated for the user's choices only, not when code changes the current entry, so
  // refreshFromModel() can refill the lists without calling these handlers again. textEdited on
  // the line edits below works the same way.
  connect(ground_, &QComboBox::activated, this, [this](int i) {
    model_.chooseGround(i);
    refreshFromModel();
  });
  connect(grade_, &QComboBox::activated, this, [this](int i) {
    model_.chooseGrade(i);
    refreshFromModel();
  });
  connect(round_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.setRoundText(encodeText(text, encoding()));
    refreshFromModel();
  });
  connect(referee_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.setRefereeText(encodeText(text, encoding())); });
  connect(comment_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.setCommentText(encodeText(text, encoding())); });
  connect(date_, &DateBox::edited, this, [this] {
    // An entry that holds no date at this moment leaves the model's date as it was.
    if (const std::optional<CalendarDate>& d = date_->entry().date()) model_.setDate(*d);
  });
  // The id is the side index given in buildSide(), 0 for home and 1 for away. As the group isn't
  // exclusive, a click only toggles the clicked button; the refresh then sets both buttons to
  // match the model's toss winner.
  connect(toss_, &QButtonGroup::idClicked, this, [this](int id) {
    model_.chooseToss(id == 0 ? Side::Home : Side::Away);
    refreshFromModel();
  });
  connectSide(Side::Home);
  connectSide(Side::Away);
  connect(walkover_, &QComboBox::activated, this, [this](int i) {
    // The index is cast straight to Walkover, so the list must keep the order of the enum. An
    // index outside None to ToAway is not passed on, and the refresh puts the list back to the
    // model's choice.
    if (i >= static_cast<int>(Walkover::None) && i <= static_cast<int>(Walkover::ToAway))
      model_.chooseWalkover(static_cast<Walkover>(i));
    refreshFromModel();
  });
  connect(result_, &QComboBox::activated, this, [this](int i) {
    model_.chooseResult(i);
    refreshFromModel();
  });
  connect(manOfMatch_, &QComboBox::activated, this, [this](int i) {
    model_.chooseManOfMatch(i);
    refreshFromModel();
  });
  connect(okButton_, &QPushButton::clicked, this, &MatchFormWindow::ok);
  connect(cancelButton_, &QPushButton::clicked, this, &MatchFormWindow::reject);
  helpButton_->setShortcut(QKeySequence::HelpContents);
  connect(helpButton_, &QPushButton::clicked, this,
          [this] { context_.platform.showHelp(MatchDetails::kHelpTopic); });
  // finished comes from accept() and reject() but not from hide(), so hiding the window while a
  // scorecard is open doesn't report the match as closed.
  connect(this, &QDialog::finished, this, [this] { Q_EMIT closedEditing(saved_); });

  // Comes after the layouts have given the controls their parents, since Qt links two widgets in
  // the tab order only when they are in the same window.
  setTabOrderOfControls();
  refreshFromModel();
}

QWidget* MatchFormWindow::buildMatchFields() {
  auto* fields = new QWidget;
  ground_ = new PickListCombo(kGround, 28, encoding());
  grade_ = new PickListCombo(kGrade, 28, encoding());
  round_ = textBox(kRound, 0, 6);
  date_ = new DateBox(kDate, context_.platform,
                      DateEntry(model_.dateText(), context_.today(), matchDateRules()));
  referee_ = textBox(kReferee, 0, 30);
  comment_ = textBox(kComment, 0, 50);
  // These three boxes were made with a maxLength of 0 because their limits are set here, where the
  // database's text encoding is known along with the length.
  FieldLimit::limitField(round_, static_cast<int>(MatchDetails::kRoundLength), encoding());
  FieldLimit::limitField(referee_, static_cast<int>(MatchDetails::kRefereeLength), encoding());
  FieldLimit::limitField(comment_, static_cast<int>(MatchDetails::kCommentLength), encoding());

  auto* grid = new QGridLayout(fields);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(label(tr("Played at"), "lblGround", ground_), 0, 0);
  grid->addWidget(ground_, 0, 1);
  grid->addWidget(label(tr("Date Played"), "lblDate", date_), 0, 2);
  grid->addWidget(date_, 0, 3, Qt::AlignLeft);
  grid->addWidget(label(tr("Grade"), "lblGrade", grade_), 1, 0);
  grid->addWidget(grade_, 1, 1);
  grid->addWidget(label(tr("Round"), "lblRound", round_), 1, 2);
  grid->addWidget(round_, 1, 3, Qt::AlignLeft);
  grid->addWidget(label(tr("Referee"), "lblReferee", referee_), 2, 0);
  grid->addWidget(referee_, 2, 1);
  grid->addWidget(label(tr("Comment"), "lblComment", comment_), 3, 0);
  grid->addWidget(comment_, 3, 1, 1, 4);
  grid->setColumnStretch(4, 1);
  return fields;
}

// Creates one side's controls, stores them in sides_ and returns the frame for the caller to lay
// out. It connects only the bonus box's event filter; the signals follow in connectSide().
QGroupBox* MatchFormWindow::buildSide(Side side, const QString& title) {
  SideControls& c = sides_[at(side)];
  const int i = indexOf(side);
  c.frame = new QGroupBox(title);
  c.frame->setObjectName(side == Side::Home ? "fraHomeTeam" : "fraAwayTeam");
  c.team = new PickListCombo(kTeam[at(side)], 30, encoding());
  c.toss = new QRadioButton(tr("Won Toss"));
  c.toss->setObjectName(kToss[at(side)]);
  // An exclusive radio button refuses to be unchecked while it is the checked one. With this and
  // the group's own setting off, refreshSide() can clear either button, or both when there is no
  // toss winner.
  c.toss->setAutoExclusive(false);
  toss_->addButton(c.toss, i);
  c.captain = new PickListCombo(kCaptain[at(side)], 26, encoding());
  c.captainCaption = label(tr("Captain"), controlName("lblCaptain", i), c.captain);
  // A side has two scorecard slots, numbered 2 * i + k: home has 0 and 1, away has 2 and 3. The
  // one button takes the name of the first slot, so away uses entry 2, "Command3_2", while its two
  // points labels below use entries 2 and 3.
  c.details = pushButton(kDetails[static_cast<std::size_t>(2 * i)], tr("Details"));
  QFont bold = c.details->font();
  bold.setBold(true);
  for (int k = 0; k < 2; ++k) {
    c.points[static_cast<std::size_t>(k)] =
        label(QString(), kCardPoints[static_cast<std::size_t>(2 * i + k)]);
    c.points[static_cast<std::size_t>(k)]->setMinimumWidth(
        c.details->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
  }
  c.points[0]->setFont(bold);
  c.pointsBox = textBox(kPoints[at(side)], 0, kPointsBoxCharacters);
  c.pointsBox->setAlignment(Qt::AlignRight);
  limitToNumbers(c.pointsBox, MatchDetails::kPointsRange);
  c.pointsCaption = label(tr("Points Scored"), controlName("lblPointsScored", i), c.pointsBox);
  c.penaltyTries = textBox(kPenaltyTries[at(side)], 2, 3);
  c.penaltyTries->setAlignment(Qt::AlignRight);
  limitToNumbers(c.penaltyTries, MatchDetails::kPenaltyTriesRange);
  c.penaltyTries->setToolTip(
      tr("Tries awarded to the side rather than to a player: counted in "
         "its points and tries, in no player's figures"));
  c.penaltyTriesCaption =
      label(tr("Penalty Tries"), controlName("lblPenaltyTries", i), c.penaltyTries);
  c.bonusSuggested = label(tr("suggested"), kBonusSuggested[at(side)]);
  // Greyed as a note is: it reads on a light and on a dark desktop alike.
  c.bonusSuggested->setEnabled(false);
  c.bonus =
      textBox(kBonus[at(side)], static_cast<int>(MatchDetails::kBonusLength), kPointsBoxCharacters);
  c.bonus->setAlignment(Qt::AlignRight);
  limitToNumbers(c.bonus, MatchDetails::kBonusRange);
  // eventFilter() needs this to see the focus leave the box; a QLineEdit has no signal that
  // carries the focus reason.
  c.bonus->installEventFilter(this);
  for (QWidget* w :
       {static_cast<QWidget*>(c.captainCaption), static_cast<QWidget*>(c.captain),
        static_cast<QWidget*>(c.details), static_cast<QWidget*>(c.pointsCaption),
        static_cast<QWidget*>(c.pointsBox), static_cast<QWidget*>(c.penaltyTriesCaption),
        static_cast<QWidget*>(c.penaltyTries), static_cast<QWidget*>(c.bonusSuggested)})
    keepRoomWhenHidden(w);

  auto* grid = new QGridLayout(c.frame);
  grid->addWidget(c.team, 0, 0, 1, 3);
  grid->addWidget(c.toss, 1, 0, 1, 3);
  grid->addWidget(c.captainCaption, 2, 0);
  grid->addWidget(c.captain, 2, 1, 1, 2);
  grid->addWidget(c.details, 3, 0);
  grid->addWidget(c.points[0], 3, 1);
  grid->addWidget(c.points[1], 4, 1);
  grid->addWidget(c.penaltyTriesCaption, 5, 0);
  grid->addWidget(c.penaltyTries, 5, 1, Qt::AlignLeft);
  grid->addWidget(c.pointsCaption, 6, 0);
  grid->addWidget(c.pointsBox, 6, 1, Qt::AlignLeft);
  grid->addWidget(label(tr("Bonus Comp. Points"), controlName("lblBonus", i), c.bonus), 7, 0);
  auto* bonusRow = new QHBoxLayout;
  bonusRow->addWidget(c.bonus);
  bonusRow->addWidget(c.bonusSuggested);
  bonusRow->addStretch();
  grid->addLayout(bonusRow, 7, 1, 1, 2);
  grid->setColumnStretch(2, 1);
  return c.frame;
}

// The handlers capture the side by value, because they run long after this call has returned. Each
// gives its input to the model together with the side and redraws the whole window, as a change on
// one side can alter what the rest shows.
void MatchFormWindow::connectSide(Side side) {
  SideControls& c = sides_[at(side)];
  connect(c.team, &QComboBox::activated, this, [this, side](int i) {
    model_.chooseTeam(side, i);
    refreshFromModel();
  });
  connect(c.captain, &QComboBox::activated, this, [this, side](int i) {
    model_.chooseCaptain(side, i);
    refreshFromModel();
  });
  connect(c.details, &QPushButton::clicked, this, [this, side] { openScorecard(side); });
  connect(c.pointsBox, &QLineEdit::textEdited, this, [this, side](const QString& text) {
    model_.setPointsText(side, encodeText(text, encoding()));
    refreshFromModel();
  });
  connect(c.bonus, &QLineEdit::textEdited, this, [this, side](const QString& text) {
    model_.setBonusText(side, encodeText(text, encoding()));
    refreshFromModel();
  });
  connect(c.penaltyTries, &QLineEdit::textEdited, this, [this, side](const QString& text) {
    model_.setPenaltyTriesText(side, encodeText(text, encoding()));
    refreshFromModel();
  });
}

// Follows the layout from top to bottom, all of home before away, with Report last although it
// stands at the left of the button row. Qt passes over hidden and disabled controls, so those of
// both entry styles can be listed.
void MatchFormWindow::setTabOrderOfControls() {
  std::vector<QWidget*> order{ground_, date_, grade_, round_, referee_, comment_};
  for (const SideControls& c : sides_)
    order.insert(order.end(),
                 {c.team, c.toss, c.captain, c.details, c.penaltyTries, c.pointsBox, c.bonus});
  order.insert(order.end(), {walkover_, result_, manOfMatch_, okButton_, cancelButton_, helpButton_,
                             reportButton_});
  // Links neighbours from the front, each call continuing the chain of the one before: 6 match
  // fields, 7 controls for each side and 7 at the end make 27 controls and 26 links.
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Redraws everything rather than only the control that changed, so handlers needn't know what
// depends on what. It changes nothing in the model itself and can be called at any time after the
// constructor has built the controls.
void MatchFormWindow::refreshFromModel() {
  ground_->showList(model_.grounds());
  grade_->showList(model_.grades());
  showBoxText(round_, model_.roundText(), encoding());
  showBoxText(referee_, model_.refereeText(), encoding());
  showBoxText(comment_, model_.commentText(), encoding());
  date_->showStored(model_.dateText());
  for (Side side : {Side::Home, Side::Away}) refreshSide(side);
  walkover_->showList(model_.walkoverChoices());
  result_->showList(model_.results());
  result_->setEnabled(model_.resultChoosable());
  // The walkover is tested first, so its note wins even if the model also reports a suggested
  // result. A result the user chose gets an empty text, which removes an earlier tooltip.
  result_->setToolTip(!model_.scoresCount() ? tr("Decided by the walkover")
                      : model_.resultSuggested()
                          ? tr("Suggested by the points of the two sides; choose another result "
                               "to change it")
                          : QString());
  manOfMatch_->showList(model_.manOfMatch());
  setWindowModified(model_.changed());
}

void MatchFormWindow::refreshSide(Side side) {
  SideControls& c = sides_[at(side)];
  c.team->showList(model_.teams(side));
  // With no toss winner the comparison fails for both sides and both buttons end up unchecked.
  c.toss->setChecked(model_.tossWinner() == side);
  c.captain->showList(model_.captains(side));
  // One answer from the model governs the captain list, its caption and the Details button, so
  // they appear and vanish together. The points box and the penalty tries each have an answer of
  // their own.
  const bool byPlayer = model_.captainShown(side);
  c.captainCaption->setVisible(byPlayer);
  c.captain->setVisible(byPlayer);
  c.details->setVisible(byPlayer);
  const bool byPoints = model_.pointsBoxShown(side);
  c.pointsCaption->setVisible(byPoints);
  c.pointsBox->setVisible(byPoints);
  // Uses the slot numbering of buildSide(): for the away side, index 1, the labels ask for slots 2
  // and 3.
  for (int k = 0; k < 2; ++k)
    c.points[static_cast<std::size_t>(k)]->setText(
        decodeText(model_.pointsLabel(2 * indexOf(side) + k), encoding()));
  // When a walkover decides the match, the points and penalty tries can't be edited, though
  // whether they are visible is settled separately.
  c.pointsBox->setEnabled(model_.scoresCount());
  showBoxText(c.pointsBox, model_.pointsText(side), encoding());
  const bool penaltyTries = model_.penaltyTriesShown(side);
  c.penaltyTriesCaption->setVisible(penaltyTries);
  c.penaltyTries->setVisible(penaltyTries);
  c.penaltyTries->setEnabled(model_.scoresCount());
  showBoxText(c.penaltyTries, model_.penaltyTriesText(side), encoding());
  showBonus(side);
}

void MatchFormWindow::showBonus(Side side) {
  SideControls& c = sides_[at(side)];
  showBoxText(c.bonus, model_.bonusText(side), encoding());
  // A suggestion is told apart from a figure the user typed: italic, with a note beside it.
  const bool suggested = model_.bonusSuggested(side);
  c.bonusSuggested->setVisible(suggested);
  // This runs on every refresh, even for each key typed in another box, so the font is set only
  // when the italic state really changes.
  if (c.bonus->font().italic() != suggested) {
    QFont font = c.bonus->font();
    font.setItalic(suggested);
    c.bonus->setFont(font);
  }
  c.bonus->setToolTip(suggested ? tr("Suggested by the competition's bonus rules; type another "
                                     "value to change it")
                                : QString());
}

// Only notes that a bonus box was left and never swallows the event: the base class gets it in
// every case, so the box still handles its own loss of focus.
bool MatchFormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Another window coming to the front (a message box) is not the user leaving the box.
    const bool leaves = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    for (Side side : {Side::Home, Side::Away}) {
      if (watched != sides_[at(side)].bonus || !leaves) continue;
      // Remembered rather than checked here, because a refusal shows a message and moves the
      // focus, which must not happen in the middle of a focus change. The timer is bound to this
      // window and doesn't fire once it is destroyed.
      leftBonusBox_ = side;
      // Checked once the focus has arrived, unless a button the focus went to checks first.
      QTimer::singleShot(0, this, [this] { checkLeftBonusBox(); });
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Returns false only when the model refuses the box just left; the caller must then stop. With no
// box pending it returns true, which is what the timer finds when OK or Details has already made
// the check.
bool MatchFormWindow::checkLeftBonusBox() {
  if (!leftBonusBox_ || !isVisible()) return true;
  const Side side = *leftBonusBox_;
  // Cleared before the message is shown, so that a timer firing while the message is open finds
  // nothing pending and can't show the same refusal twice.
  leftBonusBox_.reset();
  const std::optional<Message> refusal = model_.leaveBonusBox(side);
  if (!refusal) return true;
  context_.platform.showMessage(*refusal);
  QLineEdit* box = sides_[at(side)].bonus;
  // Puts the user back in the refused box with its text selected, so typing replaces it. Leaving
  // the box again starts a new check.
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
  return false;
}

void MatchFormWindow::ok() {
  // The date goes first, and a refused date ends the attempt before the bonus check. Either
  // failure leaves the window open and the match unsaved.
  if (!date_->commit() || !checkLeftBonusBox()) return;
  // The lambda limits the busy cursor to the save itself, so it is gone before a failure message
  // asks for a click.
  const Result<void> saved = [&] {
    BusyCursor busy;
    return model_.saveMatch();
  }();
  if (!saved) {
    context_.platform.showMessage(saved.failure());
    // The window stays open and shows the model as it stands after the failed save, ready for
    // another try.
    refreshFromModel();
    return;
  }
  // Must be set before accept(), which emits finished and so sends closedEditing with this value.
  saved_ = true;
  accept();
}

// Cancel comes here, and so do Escape and the title bar's close button, which QDialog routes
// through reject(). All of them therefore get the same question.
void MatchFormWindow::reject() {
  // Someone giving up the match shouldn't be held back by a bonus figure, so a pending check is
  // dropped before its timer fires.
  leftBonusBox_.reset();
  // The model returns a question only when one has to be asked; without it the window closes at
  // once. An answer for which answerClose() gives false leaves the window open.
  if (std::optional<Message> question = model_.requestClose())
    if (!MatchDetails::answerClose(context_.platform.showMessage(*question))) return;
  QDialog::reject();
}

void MatchFormWindow::openScorecard(Side side) {
  if (!checkLeftBonusBox()) return;
  // The model must accept the request before a scorecard is built, and scorecardSlot is read only
  // after that. On failure this window simply stays in front.
  if (Result<void> opened = model_.pressDetails(side); !opened) {
    context_.platform.showMessage(opened.failure());
    return;
  }
  ScorecardWindow* card;
  {
    // The inner block ends the busy cursor once the scorecard is built, before it is shown.
    BusyCursor busy;
    card = new ScorecardWindow(this, context_,
                               model_.teamEntryForSlot(context_.editing.scorecardSlot));
  }
  connect(card, &ScorecardWindow::closedEditing, this, &MatchFormWindow::scorecardClosed);
  card->show();
  card->raise();
  card->activateWindow();
  // Only hidden, not closed: the scorecard has this window as its parent, and closing would delete
  // both. The model and its unsaved input live on until scorecardClosed().
  hide();
}

// The model takes in the scorecard's effects first, then the controls are redrawn, and only then
// does the window reappear, so no outdated points are seen.
void MatchFormWindow::scorecardClosed() {
  model_.redraw();
  refreshFromModel();
  show();
  raise();
  activateWindow();
}

}  // namespace ovalbook
