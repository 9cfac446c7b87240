/*
 * Runs a modeless scorecard dialog as a view of a ScorecardEditor, which holds the lines, scores,
 * marks and total and decides what is accepted. The constructor builds widgets for all kLines
 * lines, connects them, fills them from the model and then sizes the scroll area to the screen.
 * Typing, choosing and keys caught by the event filter go into model_, after which
 * refreshFromModel rewrites the widgets, so what is shown is what the model took. OK saves through
 * the model and stays open on a refusal; Cancel, Escape and the close button pass through reject,
 * which may ask first.
 */
#include "ui/scorecard_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "matches/edit_context.h"
#include "ui/busy_cursor.h"
#include "ui/collated_text_order.h"
#include "ui/control_name.h"
#include "ui/dialog_keys.h"
#include "ui/match_windows.h"
#include "ui/number_validator.h"
#include "ui/platform.h"
#include "ui/reference_windows.h"
#include "ui/scorecard_names.h"
#include "ui/text_codec.h"
#include "ui/widget_helpers.h"

namespace ovalbook {

using namespace scorecard_names;

namespace {

// Room for the digits a box usually holds ("DG" takes any number but rarely needs more).
constexpr int kBoxCharacters[ScorecardEditor::kColumns] = {4, 3, 3, 3, 3};
constexpr int kPlayerCharacters = 24;
constexpr int kPenaltyColumn = static_cast<int>(ScoreColumn::PenaltyGoals);
constexpr int kRoleColumn = static_cast<int>(MarkColumn::Role);
// Where each kind of control stands in a line's grid row: the number, the player, his role,
// the five scores, then the cards.
constexpr int kPlayerGridColumn = 1;
constexpr int kRoleGridColumn = 2;
constexpr int kFirstScoreGridColumn = 3;
constexpr int kFirstCardGridColumn = kFirstScoreGridColumn + ScorecardEditor::kColumns;

// Role stands alone before the scores, so the cards count from mark column 1, hence the - 1. With
// five score columns the first card column is 3 + 5 = 8: Yellow (1) gives 8 and Red (2) gives 9.
int markGridColumn(int column) {
  return column == kRoleColumn ? kRoleGridColumn : kFirstCardGridColumn + column - 1;
}

}  // namespace

// model_ is initialised before the body runs, so it can already supply the caption and the number
// of lines in use while the widgets are being made.
ScorecardWindow::ScorecardWindow(QWidget* matchForm, const WindowContext& context,
                                 const std::string& teamEntry)
    : QDialog(matchForm),
      context_(context),
      model_(context.db, context.editing, teamEntry,
             windowTextOrder(context.db.header.textEncoding())) {
  setObjectName(kScorecard);
  // Qt shows "[*]" as the mark of unsaved changes while the window is flagged modified, which
  // refreshFromModel does from model_.changed().
  setWindowTitle(decodeText(model_.caption(), encoding()) + QStringLiteral("[*]"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // The dialog deletes itself once closed, so it has to be created with new, and a caller must not
  // hold on to its pointer after closedEditing.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  // Half the used lines, rounded up, so the left column gets the odd one: 22 lines give 11, 23
  // give 12, 30 give 15. Fewer than 22 still give 11.
  linesPerColumn_ = std::max(kLeastLinesPerColumn, (model_.linesUsed() + 1) / 2);
  auto* lines = new QWidget;
  lines->setObjectName("linesArea");
  auto* columns = new QHBoxLayout(lines);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->addWidget(buildLines(1, linesPerColumn_, headings_[0]), 0, Qt::AlignTop);
  columns->addSpacing(12);
  // The right column is built as far as kLines, whatever the number in use; refreshLine hides the
  // lines the model does not show. That way lines_ holds no null controls for the loops that run
  // over all of it.
  rightColumn_ = buildLines(linesPerColumn_ + 1, kLines, headings_[1]);
  columns->addWidget(rightColumn_, 0, Qt::AlignTop);
  columns->addStretch();
  scroll_ = new QScrollArea;
  scroll_->setObjectName(kLinesArea);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(true);
  scroll_->setWidget(lines);

  QWidget* footer = buildFooter();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll_);
  layout->addWidget(footer);
  // The window follows the size hint of its contents and cannot be resized by hand; its height
  // therefore comes from the fixed size fitLinesToScreen gives the scroll area.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  for (int line = 1; line <= kLines; ++line) connectLine(line);
  connect(newPlayer_, &QPushButton::clicked, this, &ScorecardWindow::newPlayer);
  connect(okButton_, &QPushButton::clicked, this, &ScorecardWindow::ok);
  connect(cancelButton_, &QPushButton::clicked, this, &ScorecardWindow::reject);
  // QDialog emits finished after accept and after reject alike, so one connection reports both a
  // saved and an abandoned card.
  connect(this, &QDialog::finished, this, [this] { Q_EMIT closedEditing(); });

  new DialogKeys(this, okButton_);

  setTabOrderOfControls();
  // Has to come before fitLinesToScreen: a layout leaves hidden widgets out of its size hint, so
  // the unused lines must be hidden before the height is measured.
  refreshFromModel();
  fitLinesToScreen(lines, footer);
  // The keyboard starts where the card does: line 1's player.
  lines_[0].player->setFocus(Qt::OtherFocusReason);
}

// Takes the full height if it fits, else the room left on the screen, but not less than six player
// lists. If the lines want 700 pixels and 600 are free, the area is 600 high and scrolls; if only
// 100 are free and six lists take 150, it is 150.
void ScorecardWindow::fitLinesToScreen(QWidget* lines, QWidget* footer) {
  const QSize wanted = lines->sizeHint();
  const QMargins margins = layout()->contentsMargins();
  // The caption and the window's frame, which the layout does not see.
  const int frame = 3 * fontMetrics().height();
  const int room = screen()->availableGeometry().height() - footer->sizeHint().height() -
                   margins.top() - margins.bottom() - layout()->spacing() - frame;
  // Never fewer than a few lines, however short the screen.
  const int least = 6 * lines_[0].player->sizeHint().height();
  const int height = std::min(wanted.height(), std::max(room, least));
  const bool scrolls = height < wanted.height();
  scroll_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // The horizontal bar is switched off, so the vertical one needs width of its own; otherwise it
  // would cover the last card column.
  const int bar = scrolls ? scroll_->verticalScrollBar()->sizeHint().width() : 0;
  scroll_->setFixedSize(wanted.width() + bar, height);
}

QWidget* ScorecardWindow::buildLines(int firstLine, int lastLine, Headings& headings) {
  auto* block = new QWidget;
  auto* grid = new QGridLayout(block);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  // Both blocks have the same heads; the side number tells their object names apart.
  const int side = firstLine == 1 ? 0 : 1;

  const QString titles[kColumns] = {tr("Tries"), tr("Con"), tr("Pen"), tr("Att"), tr("DG")};
  grid->addWidget(label(tr("Player"), controlName(kPlayerHead, side)), 0, kPlayerGridColumn);
  std::array<QLabel*, kColumns> heads{};
  for (int c = 0; c < kColumns; ++c) {
    heads[static_cast<std::size_t>(c)] =
        label(titles[c], controlName(kColumnHeads[static_cast<std::size_t>(c)], side));
    heads[static_cast<std::size_t>(c)]->setAlignment(Qt::AlignCenter);
    grid->addWidget(heads[static_cast<std::size_t>(c)], 0, kFirstScoreGridColumn + c);
  }
  const QString markTitles[kMarkColumns] = {tr("Role"), tr("Yellow"), tr("Red")};
  for (int c = 0; c < kMarkColumns; ++c) {
    QLabel* head = label(markTitles[c], controlName(kMarkHeads[static_cast<std::size_t>(c)], side));
    head->setAlignment(Qt::AlignCenter);
    grid->addWidget(head, 0, markGridColumn(c));
  }
  // Just these two heads are kept, because they change with the model: the conversion head in its
  // text, the penalty head in whether it is shown.
  headings.conversions = heads[static_cast<std::size_t>(ScoreColumn::Conversions)];
  headings.penalties = heads[static_cast<std::size_t>(ScoreColumn::PenaltyGoals)];

  for (int line = firstLine; line <= lastLine; ++line) {
    LineControls& l = lines_[static_cast<std::size_t>(line - 1)];
    const int row = line - firstLine + 1;
    l.number = label(QString::number(line), controlName(kLineNumber, line - 1));
    l.number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l.number->setMinimumWidth(l.number->fontMetrics().horizontalAdvance(QStringLiteral("00")));
    grid->addWidget(l.number, row, 0);
    l.player = new PickListCombo(controlName(kLinePlayer, line - 1), kPlayerCharacters, encoding());
    // The filter lets lineKey see a key before the list does, which is how Enter and typed letters
    // get their own meaning in a closed list.
    l.player->installEventFilter(this);
    grid->addWidget(l.player, row, kPlayerGridColumn);
    for (int c = 0; c < kMarkColumns; ++c)
      grid->addWidget(buildMarkBox(line, c), row, markGridColumn(c), Qt::AlignHCenter);
    for (int c = 0; c < kColumns; ++c) {
      auto* box = new QLineEdit;
      box->setObjectName(controlName(kLineBoxes[static_cast<std::size_t>(c)], line - 1));
      const std::size_t limit = ScorecardEditor::kBoxLength[static_cast<std::size_t>(c)];
      // A limit of 0 means the column has none, and the box keeps Qt's default length. Passing the
      // 0 on would make a box that takes no characters.
      if (limit > 0) box->setMaxLength(static_cast<int>(limit));
      limitToNumbers(box, ScorecardEditor::kBoxRange[static_cast<std::size_t>(c)]);
      box->setAlignment(Qt::AlignRight);
      box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(kBoxCharacters[c], '0')) +
                         14);
      box->installEventFilter(this);
      l.boxes[static_cast<std::size_t>(c)] = box;
      grid->addWidget(box, row, kFirstScoreGridColumn + c);
    }
  }
  return block;
}

// Makes one mark box and records it in lines_; buildLines places it in the grid.
QLineEdit* ScorecardWindow::buildMarkBox(int line, int column) {
  auto* box = new QLineEdit;
  box->setObjectName(controlName(kLineMarks[static_cast<std::size_t>(column)], line - 1));
  // Each key is judged whole by the model (markKey); a paste or a drop would bypass it.
  box->setReadOnly(true);
  box->setAcceptDrops(false);
  box->setContextMenuPolicy(Qt::NoContextMenu);
  box->setAlignment(Qt::AlignCenter);
  box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 14);
  box->setToolTip(column == kRoleColumn
                      ? tr("S started, R replacement, U replacement who did not come on; "
                           "blank: not recorded")
                      : tr("Cards shown to the player; blank: none"));
  // A read-only line edit does not insert typed characters, so keys get in through this filter, by
  // way of lineKey and markKey.
  box->installEventFilter(this);
  lines_[static_cast<std::size_t>(line - 1)].marks[static_cast<std::size_t>(column)] = box;
  return box;
}

QWidget* ScorecardWindow::buildFooter() {
  auto* footer = new QWidget;

  auto* listPlayers = new QGroupBox(tr("List Players"));
  listPlayers->setObjectName("fraListPlayers");
  const QString filterNames[] = {tr("Active"), tr("All"), tr("Global")};
  const char* filterObjects[] = {kShowActive, kShowAll, kShowGlobal};
  auto* filterLayout = new QVBoxLayout(listPlayers);
  // The position in filters_ is cast to PlayerFilter here and back again in refreshFromModel, so
  // the names, the object names and the enumeration must keep the same order.
  for (std::size_t k = 0; k < filters_.size(); ++k) {
    filters_[k] = new QRadioButton(filterNames[k]);
    filters_[k]->setObjectName(filterObjects[k]);
    filterLayout->addWidget(filters_[k]);
    const auto filter = static_cast<PlayerFilter>(k);
    // A change of filter toggles two buttons, the old one off and the new one on; the test passes
    // on just the second. The lines are not redrawn here: a player list is brought up to date by
    // openPlayerList when it is about to open.
    connect(filters_[k], &QRadioButton::toggled, this, [this, filter](bool on) {
      if (on) model_.chooseFilter(filter);
    });
  }

  QWidget* legend = buildLegend();

  newPlayer_ = pushButton(kNewPlayer, tr("New Player"));
  total_ = label(QStringLiteral("0"), kTotal);
  QFont bold = total_->font();
  bold.setBold(true);
  total_->setFont(bold);
  // Measured after the bold font is set, since bold digits can be wider. The reserved width keeps
  // the label from growing as the total gains digits.
  total_->setMinimumWidth(total_->fontMetrics().horizontalAdvance(QStringLiteral("00000.0")));
  auto* totalRow = new QHBoxLayout;
  totalRow->addWidget(label(tr("Total"), "lblTotal"));
  totalRow->addWidget(total_);
  totalRow->addStretch();
  auto* middle = new QVBoxLayout;
  middle->addWidget(newPlayer_, 0, Qt::AlignLeft);
  middle->addLayout(totalRow);
  middle->addStretch();

  okButton_ = pushButton(kOk, tr("OK"));
  cancelButton_ = pushButton(kCancel, tr("Cancel"));
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);
  buttons->addStretch();

  auto* layout = new QHBoxLayout(footer);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(listPlayers);
  layout->addWidget(legend);
  layout->addSpacing(12);
  layout->addLayout(middle);
  layout->addStretch();
  layout->addLayout(buttons);
  return footer;
}

// The conversion and penalty entries are kept as members because refreshFromModel rewords the one
// and hides the other, in step with the column heads.
QWidget* ScorecardWindow::buildLegend() {
  auto* legend = new QGroupBox(tr("Legend"));
  legend->setObjectName("fraLegend");
  legendConversions_ = label(tr("Con=Conversions"), "lblLegendCon");
  legendPenalties_ = label(tr("Pen=Penalty Goals"), "lblLegendPen");
  auto* legendLayout = new QGridLayout(legend);
  legendLayout->setHorizontalSpacing(12);
  legendLayout->addWidget(legendConversions_, 0, 0);
  legendLayout->addWidget(legendPenalties_, 1, 0);
  legendLayout->addWidget(label(tr("Att=Kick Attempts"), "lblLegendAtt"), 0, 1);
  legendLayout->addWidget(label(tr("DG=Drop Goals"), "lblLegendDG"), 1, 1);
  legendLayout->addWidget(label(tr("Role: S=Started, R=Replacement"), "lblLegendRole"), 0, 2);
  legendLayout->addWidget(label(tr("U=Replacement, did not come on"), "lblLegendUnused"), 1, 2);
  // The empty third row takes any spare height, so the entries stay together at the top.
  legendLayout->setRowStretch(2, 1);
  return legend;
}

void ScorecardWindow::connectLine(int line) {
  LineControls& l = lines_[static_cast<std::size_t>(line - 1)];
  // The model prepares the list at the moment it opens, and refreshLine puts the result into the
  // combo box before the user sees it.
  connect(l.player, &PickListCombo::aboutToOpen, this, [this, line] {
    model_.openPlayerList(line);
    refreshLine(line);
  });
  // activated is emitted for the user's choice and not when code changes the list, so the redraw
  // that follows cannot come back here.
  connect(l.player, &QComboBox::activated, this, [this, line](int index) {
    model_.choosePlayer(line, index);
    refreshFromModel();
  });
  for (int c = 0; c < kColumns; ++c) {
    // textEdited, unlike textChanged, stays silent when code sets the text. With textChanged, the
    // redraw started here could call this handler again.
    connect(l.boxes[static_cast<std::size_t>(c)], &QLineEdit::textEdited, this,
            [this, line, c](const QString& text) {
              model_.setBoxText(line, static_cast<ScoreColumn>(c), encodeText(text, encoding()));
              refreshFromModel();
            });
  }
}

// Replaces Qt's default order, which follows the creation of the widgets: buildLines makes all the
// marks of a line before its scores, whereas Tab should reach the cards after them.
void ScorecardWindow::setTabOrderOfControls() {
  // Line by line down the left column and then the right one, each line left to right.
  std::vector<QWidget*> order;
  for (const LineControls& l : lines_) {
    order.push_back(l.player);
    order.push_back(l.marks[kRoleColumn]);
    order.insert(order.end(), l.boxes.begin(), l.boxes.end());
    // Skips the first mark, Role, which was put in ahead of the scores.
    order.insert(order.end(), l.marks.begin() + 1, l.marks.end());
  }
  order.insert(order.end(), filters_.begin(), filters_.end());
  order.insert(order.end(), {newPlayer_, okButton_, cancelButton_});
  // Every call places one control directly after its predecessor, so the pairs must be linked from
  // front to back.
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Redraws the whole window from the model, since one entry can alter the total and the modified
// mark as well as its own line.
void ScorecardWindow::refreshFromModel() {
  for (int line = 1; line <= kLines; ++line) refreshLine(line);
  // With 11 players a side or fewer the right column has no lines to head.
  rightColumn_->setVisible(model_.line(linesPerColumn_ + 1).visible);
  for (const Headings& h : headings_) {
    h.conversions->setText(decodeText(model_.conversionHeading(), encoding()));
    h.penalties->setVisible(model_.penaltyShown());
  }
  legendConversions_->setText(decodeText(model_.conversionLegend(), encoding()));
  legendPenalties_->setVisible(model_.penaltyShown());
  // Checking one button unchecks its neighbours in the group box. If this changes the choice,
  // toggled hands the model the filter it already has.
  filters_[static_cast<std::size_t>(model_.filter())]->setChecked(true);
  total_->setText(decodeText(model_.totalText(), encoding()));
  setWindowModified(model_.changed());
}

// Shows one line as the model holds it. The hidden lines are written too, so they need no special
// handling when they come into view.
void ScorecardWindow::refreshLine(int line) {
  LineControls& l = lines_[static_cast<std::size_t>(line - 1)];
  const ScorecardEditor::Line& shown = model_.line(line);
  l.number->setVisible(shown.visible);
  l.player->setVisible(shown.visible);
  l.player->showList(shown.player);
  l.player->setToolTip(shown.showsNoPlayer()
                           ? tr("Scores stored without a player: choose the player who scored "
                                "them, or the blank entry to clear the line")
                           : QString());
  // The lock covers the score boxes but not the marks, so the role of a player who did not come on
  // can still be changed from the keyboard.
  const bool locked = model_.scoresLocked(line);
  for (int c = 0; c < kColumns; ++c) {
    QLineEdit* box = l.boxes[static_cast<std::size_t>(c)];
    // The penalty boxes vanish together with their head and legend entry, which refreshFromModel
    // hides by the same test.
    box->setVisible(shown.visible && (c != kPenaltyColumn || model_.penaltyShown()));
    box->setEnabled(!locked);
    showBoxText(box, shown.boxes[static_cast<std::size_t>(c)], encoding());
  }
  for (int c = 0; c < kMarkColumns; ++c) {
    QLineEdit* box = l.marks[static_cast<std::size_t>(c)];
    box->setVisible(shown.visible);
    showBoxText(box, shown.marks[static_cast<std::size_t>(c)], encoding());
  }
  // A replacement who never came on is on the card but did not play: his line is greyed.
  const bool absent = model_.didNotComeOn(line);
  l.number->setEnabled(!absent);
  // The font is touched only when it has to change: this runs for every line at each edit, and
  // setting a font can make Qt lay out the list again.
  if (l.player->font().italic() != absent) {
    QFont font = l.player->font();
    font.setItalic(absent);
    l.player->setFont(font);
  }
  // Replaces the tip set above, except on a line without a player, where the request to choose one
  // matters more.
  if (absent && !shown.showsNoPlayer())
    l.player->setToolTip(tr("A replacement who did not come on: no appearance, and no scores"));
}

// Finds the box by comparing pointers. Column 0 is a real column, so a caller must test the line,
// not the column, to learn whether anything was found.
std::pair<int, int> ScorecardWindow::boxAt(QObject* box) const {
  for (int line = 1; line <= kLines; ++line)
    for (int c = 0; c < kColumns; ++c)
      if (lines_[static_cast<std::size_t>(line - 1)].boxes[static_cast<std::size_t>(c)] == box)
        return {line, c};
  return {0, 0};
}

std::pair<int, int> ScorecardWindow::markAt(QObject* box) const {
  for (int line = 1; line <= kLines; ++line)
    for (int c = 0; c < kMarkColumns; ++c)
      if (lines_[static_cast<std::size_t>(line - 1)].marks[static_cast<std::size_t>(c)] == box)
        return {line, c};
  return {0, 0};
}

int ScorecardWindow::playerListAt(QObject* list) const {
  for (int line = 1; line <= kLines; ++line)
    if (lines_[static_cast<std::size_t>(line - 1)].player == list) return line;
  return 0;
}

// Scrolls first, since the target may lie outside the visible part. Selecting a box's text lets
// the next key replace the old value; a player list is no QLineEdit and skips that step.
void ScorecardWindow::focusControl(QWidget* control) {
  scroll_->ensureWidgetVisible(control);
  control->setFocus(Qt::TabFocusReason);
  if (auto* box = qobject_cast<QLineEdit*>(control)) box->selectAll();
}

// Returns true when the key has been dealt with and must not reach the control. A control belongs
// to one kind at most, so at most one of the three searches gives a line above 0.
bool ScorecardWindow::lineKey(QObject* watched, QKeyEvent* key) {
  const auto [boxLine, column] = boxAt(watched);
  const auto [markLine, markColumn] = markAt(watched);
  const int listLine = playerListAt(watched);
  const int line = boxLine > 0 ? boxLine : markLine > 0 ? markLine : listLine;
  if (line == 0) return false;
  // Keys of the numeric keypad carry this modifier; without removing it, the keypad's Enter would
  // fail the test below.
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
      modifiers == Qt::NoModifier) {
    focusControl(lines_[static_cast<std::size_t>(model_.lineBelow(line) - 1)].player);
    return true;
  }
  // Player lists are left out because a combo box has its own use for the arrows. In the boxes the
  // focus stays in the same column of the line above or below.
  if (listLine == 0 && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
    const int target = key->key() == Qt::Key_Down ? model_.lineBelow(line) : model_.lineAbove(line);
    const LineControls& to = lines_[static_cast<std::size_t>(target - 1)];
    QWidget* box = boxLine > 0 ? to.boxes[static_cast<std::size_t>(column)]
                               : to.marks[static_cast<std::size_t>(markColumn)];
    // A locked score box of a replacement who did not come on is passed over for the player.
    focusControl(box->isEnabled() ? box : static_cast<QWidget*>(to.player));
    return true;
  }
  if (markLine > 0) return markKey(markLine, markColumn, key);
  if (listLine > 0) {
    const QString search = typed_.add(watched, *key);
    // An empty search means the key is not part of a typed name, so it goes on to the combo box.
    if (search.isEmpty()) return false;
    model_.typeInPlayerList(listLine, encodeText(search, encoding()));
    refreshFromModel();
    return true;
  }
  return false;
}

// Offers the model one key as the complete new value: "R" typed over "S" arrives as "R", not "SR",
// and Backspace or Delete arrives as an empty text. A printable key the model refuses is still
// swallowed and leaves the box as it was.
bool ScorecardWindow::markKey(int line, int column, const QKeyEvent* key) {
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  // Tab, Escape, Ctrl+Enter and the like keep their meaning.
  if ((modifiers & ~Qt::ShiftModifier) != Qt::NoModifier) return false;
  const QString text = key->text();
  const bool clears = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
  // Tab and Escape give no printable character and Shift alone gives no text, so they are passed
  // on here.
  if (!clears && (text.size() != 1 || !text[0].isPrint())) return false;
  const std::string typed = clears ? std::string() : encodeText(text, encoding());
  if (model_.setMarkText(line, static_cast<MarkColumn>(column), typed)) refreshFromModel();
  // The box shows its whole value selected, so that the next key replaces it too.
  QLineEdit* box =
      lines_[static_cast<std::size_t>(line - 1)].marks[static_cast<std::size_t>(column)];
  if (box->hasFocus()) box->selectAll();
  return true;
}

bool ScorecardWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && lineKey(watched, static_cast<QKeyEvent*>(event)))
    return true;
  return QDialog::eventFilter(watched, event);
}

void ScorecardWindow::ok() {
  // The lambda ends the busy cursor's life before a message is shown; the user would otherwise
  // answer it under a waiting cursor.
  const Result<void> saved = [&] {
    BusyCursor busy;
    return model_.saveScorecard();
  }();
  if (!saved) {
    context_.platform.showMessage(saved.failure());
    // Redrawn before the focus moves, so that the refused box already has its current visibility
    // and lock when it is given the focus.
    refreshFromModel();
    focusRefusal();
    return;
  }
  accept();
}

// A line outside 1 to kLines means the refusal names no place, and the focus stays where it is. A
// line without a column points to its player list.
void ScorecardWindow::focusRefusal() {
  const ScorecardEditor::Focus& focus = model_.refusalFocus();
  if (focus.line < 1 || focus.line > kLines) return;
  const LineControls& l = lines_[static_cast<std::size_t>(focus.line - 1)];
  focusControl(focus.column
                   ? static_cast<QWidget*>(l.boxes[static_cast<std::size_t>(*focus.column)])
                   : l.player);
}

// QDialog sends Escape and the title bar's close button here as well as Cancel. Without a question
// the window closes at once; with one, it stays open unless answerClose turns the answer into a
// yes. OK does not pass this way, since it calls accept.
void ScorecardWindow::reject() {
  if (std::optional<Message> question = model_.requestClose())
    if (!ScorecardEditor::answerClose(context_.platform.showMessage(*question))) return;
  QDialog::reject();
}

void ScorecardWindow::newPlayer() {
  // The model is told before the player editor opens and again after it returns, and the lines are
  // redrawn last so that they show what the second call changed. The busy cursor starts after the
  // editor, which needs the normal one.
  model_.pressNewPlayer();
  showPlayerEditor(this, context_);
  BusyCursor busy;
  model_.playerEditorClosed();
  refreshFromModel();
}

}  // namespace ovalbook
