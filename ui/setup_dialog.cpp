/*
 * Shows a ListEditor's entries in a modal window of fixed size and turns button presses into calls
 * on that editor. The editor answers with a follow-up dialog, a question or a result; the window
 * shows it, hands any answer back and then redraws its widgets from the editor in
 * refreshFromModel. Selection flows the other way, from the list into the editor, by row number.
 * The window ends only once the editor says it is no longer open.
 */
#include "ui/setup_dialog.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/collated_text_order.h"
#include "ui/name_entry_dialog.h"
#include "ui/platform.h"
#include "ui/team_entry_dialog.h"
#include "ui/text_codec.h"
#include "ui/undo_keys.h"
#include "ui/widget_helpers.h"
#include "ui/window_context.h"

namespace ovalbook {

namespace {

// In a fixed-pitch font each character is as wide as 'M', so 58 characters fit across; longer
// entries are reached by scrolling sideways.
constexpr int kShownColumns = 58;
constexpr int kShownRows = 16;

QFont fixedPitchFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

// Keeps the order, so row i of the list is entry i of the editor and row numbers pass between them
// unchanged.
QStringList shownEntries(const std::vector<std::string>& entries, TextEncoding encoding) {
  QStringList shown;
  shown.reserve(static_cast<qsizetype>(entries.size()));
  for (const std::string& e : entries) shown.append(decodeText(e, encoding));
  return shown;
}

}  // namespace

// Members are built in the order of their declaration, editor_ before encoding_, which is why the
// editor's text order reads the encoding from the header and not from encoding_.
SetupDialog::SetupDialog(const WindowContext& context, ListKind kind, QWidget* parent)
    : QDialog(parent),
      editor_(context.db, kind, windowTextOrder(context.db.header.textEncoding())),
      platform_(context.platform),
      encoding_(context.db.header.textEncoding()) {
  setObjectName("Setup");
  setWindowTitle(decodeText(ListEditor::kCaption, encoding_));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setModal(true);

  QFont fixed = fixedPitchFont();
  QFontMetrics metrics(fixed);

  list_ = new QListWidget;
  list_->setObjectName("List1");
  list_->setFont(fixed);
  list_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Both bars stay on, so the fixed size worked out below holds for a short list as well as a long
  // one.
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list_->setUniformItemSizes(true);
  int listWidth = metrics.horizontalAdvance(QString(kShownColumns, 'M')) +
                  list_->verticalScrollBar()->sizeHint().width() + 2 * list_->frameWidth() + 8;
  list_->setFixedSize(listWidth, metrics.lineSpacing() * kShownRows +
                                     list_->horizontalScrollBar()->sizeHint().height() +
                                     2 * list_->frameWidth() + 4);

  // The header line is a one-line list of its own, so its columns sit exactly over the list's
  // and follow it when the list is scrolled sideways.
  header_ = new QListWidget;
  header_->setObjectName("headerLine");
  header_->setFont(fixed);
  header_->setFrameShape(QFrame::NoFrame);
  header_->setFocusPolicy(Qt::NoFocus);
  header_->setSelectionMode(QAbstractItemView::NoSelection);
  header_->setTextElideMode(Qt::ElideNone);
  // Both lists scroll by pixel, so a value copied from one scroll bar to the other means the same
  // offset.
  header_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  header_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  header_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  header_->setFixedSize(listWidth - list_->verticalScrollBar()->sizeHint().width(),
                        metrics.lineSpacing() + 4);
  header_->setContentsMargins(list_->frameWidth(), 0, 0, 0);
  QPalette palette = header_->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  header_->setPalette(palette);
  // The one item that refreshFromModel writes to as item 0; it has to exist before the first
  // refresh.
  header_->addItem(QString());
  connect(list_->horizontalScrollBar(), &QScrollBar::valueChanged, header_->horizontalScrollBar(),
          &QScrollBar::setValue);

  auto* addButton = pushButton("Command1", tr("Add New"));
  auto* editButton = pushButton("Command2", tr("Edit Name"));
  auto* deleteButton = pushButton("Command6", tr("Delete"));
  auto* helpButton = pushButton("Command5", tr("Help"));
  auto* closeButton = pushButton("Command4", tr("Close"));
  auto* buttons = new QVBoxLayout;
  // Lowers the first button by the header's height, level with the top of the list.
  buttons->addSpacing(header_->height());
  buttons->addWidget(addButton);
  buttons->addWidget(editButton);
  buttons->addWidget(deleteButton);
  buttons->addStretch();
  buttons->addWidget(helpButton);
  buttons->addWidget(closeButton);

  auto* listColumn = new QVBoxLayout;
  listColumn->setSpacing(0);
  listColumn->addWidget(header_);
  listColumn->addWidget(list_);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(listColumn);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Tab order can be set only between widgets of one window, so this follows the layouts that give
  // them their parent.
  setTabOrder(list_, addButton);
  setTabOrder(addButton, editButton);
  setTabOrder(editButton, deleteButton);
  setTabOrder(deleteButton, helpButton);
  setTabOrder(helpButton, closeButton);

  // The editor follows what is selected, not the item that merely has the focus frame.
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
    QList<QListWidgetItem*> chosen = list_->selectedItems();
    // With nothing selected the editor is given -1, a value below the rows that count from 0.
    editor_.select(chosen.isEmpty() ? -1 : list_->row(chosen.front()));
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    editor_.select(list_->row(item));
    editName();
  });
  connect(addButton, &QPushButton::clicked, this, &SetupDialog::addNew);
  connect(editButton, &QPushButton::clicked, this, &SetupDialog::editName);
  connect(deleteButton, &QPushButton::clicked, this, &SetupDialog::deleteEntry);
  helpButton->setShortcut(QKeySequence::HelpContents);
  connect(helpButton, &QPushButton::clicked, this,
          [this] { platform_.showHelp(ListEditor::kHelpTopic); });
  connect(closeButton, &QPushButton::clicked, this, &SetupDialog::close_);
  // The main window's Edit menu cannot be reached past this modal window: its keys work here,
  // while the list holds nothing that only "Close" would write.
  new UndoKeys(
      this, context.db, platform_,
      [this](const QString&) {
        // The editor reloads first; the other way round the list would be filled from the entries
        // it held before.
        editor_.reload();
        refreshFromModel();
      },
      [this] { return editor_.undoRefusal(); });

  refreshFromModel();
  list_->setFocus();
}

void SetupDialog::refreshFromModel() {
  // Without the blocker, clear() would report an empty selection, the editor would be told -1, and
  // the row to be restored below would be lost.
  QSignalBlocker blocker(list_);
  QStringList entries = shownEntries(editor_.entries(), encoding_);
  bool same = list_->count() == entries.size();
  // The list is rebuilt only when a text differs, which keeps its scroll position otherwise. The
  // count is compared first, so entries[i] stays in range.
  for (int i = 0; same && i < list_->count(); ++i) same = list_->item(i)->text() == entries[i];
  if (!same) {
    list_->clear();
    list_->addItems(entries);
  }
  // Padded to the longest entry, so the header can follow the list to its far right.
  qsizetype width = 0;
  for (const QString& e : entries) width = std::max(width, e.size());
  QString header = decodeText(editor_.headerLine(), encoding_);
  // A header of 40 characters over a longest entry of 70 gets 30 spaces; one that is already
  // longer is left whole, as with an empty list.
  header_->item(0)->setText(header.leftJustified(width, QLatin1Char(' ')));

  if (editor_.selected() >= 0) {
    list_->setCurrentRow(editor_.selected());
    list_->scrollToItem(list_->item(editor_.selected()));
  } else {
    list_->clearSelection();
  }
  // Copied by hand as well, because a new header text can move the header's range while the list's
  // own bar does not change and so sends no signal.
  header_->horizontalScrollBar()->setValue(list_->horizontalScrollBar()->value());
}

// The entry dialogs work on objects taken from the editor, so the result of exec() is not needed:
// dialogClosed() lets the editor finish. It is called even when no dialog was opened.
void SetupDialog::runEntryDialog(ListEditor::Dialog dialog) {
  if (dialog == ListEditor::Dialog::EnterName) {
    NameEntryDialog entry(editor_.nameEntry(), platform_, encoding_, this);
    entry.exec();
  } else if (dialog == ListEditor::Dialog::Enterteam) {
    TeamEntryDialog entry(editor_.teamEntry(), platform_, encoding_, this);
    entry.exec();
  }
  if (Result<void> closed = editor_.dialogClosed(); !closed)
    platform_.showMessage(closed.failure());
  refreshFromModel();
}

void SetupDialog::addNew() {
  runEntryDialog(editor_.addNew());
}

void SetupDialog::editName() {
  runEntryDialog(editor_.editName());
}

void SetupDialog::deleteEntry() {
  // No question means nothing to confirm. The answer goes to the editor as it is, which decides
  // what it means.
  if (std::optional<Message> question = editor_.pressDelete()) {
    Answer answer = platform_.showMessage(*question);
    if (Result<void> deleted = editor_.confirmDelete(answer); !deleted)
      platform_.showMessage(deleted.failure());
  }
  refreshFromModel();
}

// Ends the dialog as accepted, but only if the editor did close; a failure that leaves it open
// keeps the window up.
void SetupDialog::close_() {
  if (Result<void> closed = editor_.close(); !closed) platform_.showMessage(closed.failure());
  if (!editor_.isOpen()) accept();
}

void SetupDialog::reject() {
  if (std::optional<Message> question = editor_.closeBox())
    editor_.answerCloseBox(platform_.showMessage(*question));
  // The base class is called by name, since a plain reject() would enter this method again.
  if (!editor_.isOpen()) QDialog::reject();
}

}  // namespace ovalbook
