/*
 * Shows the match list model in a tree and turns clicks, typing and keys into calls on it.
 * Handlers that change the rows, their order or the filter call the model first and then rebuild
 * the whole tree with refreshFromModel, so tree positions and model rows stay the same numbers.
 * Selection made by the user flows the other way, from tree to model, and refreshing_ keeps a
 * rebuild from echoing back. Opening a match hides this window until the form emits closedEditing;
 * the rows are read again only if something was saved.
 */
#include "ui/match_list_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "store/database_file.h"
#include "ui/busy_cursor.h"
#include "ui/collated_text_order.h"
#include "ui/database_saved_text.h"
#include "ui/match_form_window.h"
#include "ui/match_list_item.h"
#include "ui/platform.h"
#include "ui/platform_prompter.h"
#include "ui/text_codec.h"
#include "ui/undo_keys.h"
#include "ui/widget_helpers.h"

namespace ovalbook {

namespace {

// Room for the columns "Match", "Date", "ID", "Round" and "Ground": a sample of the widest text
// each usually holds. Two team names of up to 30 characters rarely fill more than 50.
const char* const kColumnSamples[MatchRow::kColumns] = {
    "Riverside Reserves Vs Harbour City Reserves nn", "00-Mmm-0000", "00000", "Round",
    "Harbour City Stadium nnnn"};
constexpr int kColumnPadding = 18;
constexpr int kVisibleRows = 16;

QFont windowFont(const QFont& base) {
  QFont font = base;
  font.setPointSizeF(8.25);
  font.setBold(true);
  return font;
}

}  // namespace

MatchListWindow::MatchListWindow(QWidget* mainWindow, const WindowContext& context)
    : QWidget(mainWindow),
      mainWindow_(mainWindow),
      context_(context),
      model_(context.db, context.editing, windowTextOrder(context.db.header.textEncoding())) {
  setObjectName("MatchSelect");
  setWindowTitle(tr("Select Match"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinMaxButtonsHint);
  // Closing destroys the window, so showMatchList can drop its pointer. Hiding it while a match
  // form is open does not.
  setAttribute(Qt::WA_DeleteOnClose);
  // Set before the column widths and row height below are measured, since both come from font().
  setFont(windowFont(font()));

  list_ = new QTreeWidget(this);
  list_->setObjectName("ListView1");
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setHeaderLabels({tr("Match"), tr("Date"), tr("ID"), tr("Round"), tr("Ground")});
  // Needed for sectionClicked to be emitted, because the tree's own sorting is never turned on.
  list_->header()->setSectionsClickable(true);
  list_->header()->setSectionsMovable(false);
  list_->header()->setStretchLastSection(true);
  const QFontMetrics metrics(font());
  int listWidth = 0;
  for (int c = 0; c < MatchRow::kColumns; ++c) {
    const int width = metrics.horizontalAdvance(QLatin1String(kColumnSamples[c])) + kColumnPadding;
    list_->setColumnWidth(c, width);
    listWidth += width;
  }
  const int rowHeight = metrics.height() + 4;
  // One row more than kVisibleRows leaves room for the header: with rows 20 pixels high the
  // minimum is 17 * 20 = 340, plus the frame and 4.
  list_->setMinimumSize(listWidth + list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4,
                        rowHeight * (kVisibleRows + 1) + 2 * list_->frameWidth() + 4);

  filter_ = new QLineEdit(this);
  filter_->setObjectName("filterBox");
  filter_->setPlaceholderText(tr("Filter: part of a team, a date, a round or a ground"));
  filter_->setClearButtonEnabled(true);
  // Any change of the text filters afresh, the clear button's included. The model takes the filter
  // in the database's encoding, the form in which the rows are stored.
  connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.setFilter(encodeText(text, context_.db.header.textEncoding()));
    refreshFromModel();
  });

  QPushButton* viewButton = pushButton("Command2", tr("View"));
  QPushButton* newButton = pushButton("Command3", tr("NEW"));
  QPushButton* deleteButton = pushButton("Command4", tr("Delete"));
  QPushButton* deleteAllButton = pushButton("Command5", tr("Del All"));
  QPushButton* saveButton = pushButton("Command6", tr("Save DB"));
  QPushButton* closeButton = pushButton("Command1", tr("Close"));

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {viewButton, newButton, deleteButton, deleteAllButton})
    buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(saveButton);
  buttons->addWidget(closeButton);
  // The main window, whose status line says where a save went, is hidden behind this one.
  savedNote_ = new QLabel(this);
  savedNote_->setObjectName("savedNote");
  savedNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(filter_);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  layout->addWidget(savedNote_);

  connect(list_, &QTreeWidget::itemSelectionChanged, this, &MatchListWindow::selectionChanged);
  // The item is turned into its position at once; as the tree holds one item per model row in the
  // same order, that position is the model's row.
  connect(list_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { doubleClickRow(list_->indexOfTopLevelItem(item)); });
  // The model does the sorting, not the tree: items sorted by the widget itself would no longer
  // stand at their model's row numbers.
  connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    model_.clickColumnHeader(column);
    refreshFromModel();
  });
  connect(viewButton, &QPushButton::clicked, this, &MatchListWindow::view);
  connect(newButton, &QPushButton::clicked, this, &MatchListWindow::newMatch);
  connect(deleteButton, &QPushButton::clicked, this, &MatchListWindow::deleteSelected);
  connect(deleteAllButton, &QPushButton::clicked, this, &MatchListWindow::deleteAll);
  connect(saveButton, &QPushButton::clicked, this, &MatchListWindow::saveDatabase);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  // "Save DB" is the window's cancel button: Escape runs it.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, saveButton, &QPushButton::click);
  // The main window and its Edit menu are hidden behind this one: its keys undo here.
  new UndoKeys(this, context_.db, context_.platform, [this](const QString& done) {
    // An undo may have changed the stored matches, so the rows are read again before the tree is
    // rebuilt.
    BusyCursor busy;
    model_.reloadRows();
    refreshFromModel();
    savedNote_->setText(done);
  });

  // Each call puts its second widget right after its first, so the calls must follow the chain
  // from the filter to Close.
  setTabOrder(filter_, list_);
  setTabOrder(list_, viewButton);
  setTabOrder(viewButton, newButton);
  setTabOrder(newButton, deleteButton);
  setTabOrder(deleteButton, deleteAllButton);
  setTabOrder(deleteAllButton, saveButton);
  setTabOrder(saveButton, closeButton);

  BusyCursor busy;
  // Comes last, as it needs list_ and its header set up.
  refreshFromModel();
}

void MatchListWindow::showEvent(QShowEvent* event) {
  // Centred on the main window the first time it is shown.
  if (!placed_ && mainWindow_ && !event->spontaneous()) {
    // The size must be settled before rect() is used to centre the window. With the main window
    // centred at (600, 400) and this one 500 by 300, rect().center() is (249, 149) and the window
    // moves to (351, 251).
    adjustSize();
    QRect owner = mainWindow_->frameGeometry();
    move(owner.center() - rect().center());
    // Later shows, such as the return from a match form, leave the window where the user put it.
    placed_ = true;
  }
  QWidget::showEvent(event);
}

void MatchListWindow::closeEvent(QCloseEvent* event) {
  // Null when there was no main window or when it has been destroyed in the meantime.
  if (mainWindow_) {
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->activateWindow();
  }
  event->accept();
}

void MatchListWindow::refreshFromModel() {
  // Selecting rows below emits itemSelectionChanged. Without the flag, restoring rows 2, 5 and 7
  // would tell the model after the first step that only row 2 is selected, while the loop is still
  // walking the model's selection.
  refreshing_ = true;
  list_->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(model_.rows().size()));
  for (const MatchRow& row : model_.rows())
    items << new MatchListItem(row, context_.db.header.textEncoding());
  // The tree owns the items from here and the next clear() deletes them, so no item pointer may be
  // kept across a refresh.
  list_->addTopLevelItems(items);

  QItemSelectionModel* selection = list_->selectionModel();
  for (int row : model_.selection())
    selection->select(list_->model()->index(row, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
  // NoUpdate moves the current row, where keyboard movement starts, without touching the selection
  // just restored.
  if (!model_.selection().empty())
    selection->setCurrentIndex(list_->model()->index(model_.selection().front(), 0),
                               QItemSelectionModel::NoUpdate);

  QHeaderView* header = list_->header();
  // A negative sort column means no column is marked, so the arrow is hidden and no section is
  // set.
  header->setSortIndicatorShown(model_.sortColumn() >= 0);
  if (model_.sortColumn() >= 0)
    header->setSortIndicator(model_.sortColumn(),
                             model_.sortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
  refreshing_ = false;
}

void MatchListWindow::selectionChanged() {
  if (refreshing_) return;
  std::vector<int> rows;
  for (const QModelIndex& index : list_->selectionModel()->selectedRows())
    rows.push_back(index.row());
  // The current row is passed apart from the selected ones, with -1 for none: rows 2 and 5
  // selected with the focus on 5 give {2, 5} and 5.
  const QModelIndex current = list_->currentIndex();
  model_.selectRows(std::move(rows), current.isValid() ? current.row() : -1);
}

void MatchListWindow::view() {
  // The model decides whether there is a match to open; if it says no, nothing happens.
  if (model_.view()) openMatchForm();
}

void MatchListWindow::doubleClickRow(int row) {
  const bool opens = model_.doubleClickRow(row);
  // This deletes the double-clicked item, which is why the method is given a row number. It runs
  // before the form opens, so the list is up to date when it is hidden.
  refreshFromModel();
  if (opens) openMatchForm();
}

void MatchListWindow::newMatch() {
  model_.newMatch();
  openMatchForm();
}

void MatchListWindow::deleteSelected() {
  // Deleting takes two steps: the model returns a question, or nothing if there is none to put,
  // and acts only when answerDelete brings it the user's answer. The list is rebuilt in either
  // case, also after a failure.
  if (std::optional<Message> question = model_.pressDelete()) {
    if (Result<void> deleted = model_.answerDelete(context_.platform.showMessage(*question));
        !deleted)
      context_.platform.showMessage(deleted.failure());
  }
  refreshFromModel();
}

void MatchListWindow::deleteAll() {
  if (std::optional<Message> question = model_.pressDeleteAll()) {
    const Answer answer = context_.platform.showMessage(*question);
    // Created only after the answer, so the busy cursor covers the deletion and not the time the
    // question is open.
    BusyCursor busy;
    model_.answerDeleteAll(answer);
  }
  refreshFromModel();
}

void MatchListWindow::saveDatabase() {
  BusyCursor busy;
  PlatformPrompter prompter(context_.platform);
  // The qualified name is needed: inside the class, saveDatabase alone would find this method,
  // which takes no arguments.
  const FileOutcome outcome = ovalbook::saveDatabase(context_.db, prompter);
  if (isDone(outcome)) {
    savedNote_->setText(databaseSavedText(context_.db.databasePath));
    if (outcome->notice) prompter.ask(*outcome->notice);
  }
  // A failure with an empty text is passed over in silence.
  if (!outcome.ok() && !outcome.failure().text.empty()) prompter.ask(outcome.failure());
}

void MatchListWindow::openMatchForm() {
  MatchFormWindow* form;
  {
    BusyCursor busy;
    // The form is not told which match to show: it gets only the context, whose editing part was
    // also given to model_. The model must therefore have made its choice before this is called.
    form = new MatchFormWindow(this, context_);
  }
  connect(form, &MatchFormWindow::closedEditing, this, &MatchListWindow::matchFormClosed);
  form->show();
  form->raise();
  form->activateWindow();
  hide();
}

void MatchListWindow::matchFormClosed(bool saved) {
  // Without a save the rows, filter and selection are left as they were, which spares a reread of
  // the database.
  if (saved) {
    BusyCursor busy;
    model_.reloadRows();
    refreshFromModel();
  }
  show();
  raise();
  activateWindow();
}

}  // namespace ovalbook
