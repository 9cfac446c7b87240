/*
 * Lists the problems a model finds in the database and opens the editor that fits a double-clicked
 * line. Row numbers in the list are positions in the model's problems, so the list is refilled
 * after each check. The window takes turns with others: it hides the main window when opened and
 * itself while a match form is open, and brings the main window back in closeEvent. After a match
 * form closes or a player is saved, the check runs again.
 */
#include "ui/check_database_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/busy_cursor.h"
#include "ui/match_form_window.h"
#include "ui/player_editor_dialog.h"
#include "ui/text_codec.h"

namespace ovalbook {

namespace {

// Wide enough for a match's line with two long team names.
constexpr int kListWidthChars = 120;
// Least height of the list: a font 16 pixels high gives (16 + 2) * 20 = 360 pixels.
constexpr int kVisibleRows = 20;

}  // namespace

CheckDatabaseWindow::CheckDatabaseWindow(QWidget* mainWindow, const WindowContext& context)
    : QWidget(mainWindow),
      mainWindow_(mainWindow),
      context_(context),
      model_(context.db, context.editing, context.leagueMode) {
  setObjectName("frmCheckDatabase");
  setWindowTitle(tr("Check Database"));
  // Qt::Window gives this widget a frame of its own although it has a parent. CustomizeWindowHint
  // turns off the default title bar hints, so the wanted buttons are named one by one.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinMaxButtonsHint);
  // Closing deletes the object, so it must be created with new, as showCheckDatabase does, and not
  // used after it is closed.
  setAttribute(Qt::WA_DeleteOnClose);

  summary_ = new QLabel(this);
  summary_->setObjectName("lblSummary");
  list_ = new QListWidget(this);
  list_->setObjectName("lstProblems");
  // A line is read whole, never cut short: a long one scrolls.
  list_->setTextElideMode(Qt::ElideNone);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  const QFontMetrics metrics(list_->font());
  list_->setMinimumSize(metrics.averageCharWidth() * kListWidthChars,
                        (metrics.height() + 2) * kVisibleRows);
  connect(list_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { doubleClickRow(list_->row(item)); });

  auto* again = new QPushButton(tr("Check &Again"), this);
  again->setObjectName("cmdCheckAgain");
  connect(again, &QPushButton::clicked, this, &CheckDatabaseWindow::recheck);
  auto* close = new QPushButton(tr("Close"), this);
  close->setObjectName("cmdClose");
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(again);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  refreshFromModel();
}

// With no problems it returns early, leaving the list empty and no row selected.
void CheckDatabaseWindow::refreshFromModel() {
  list_->clear();
  const auto& problems = model_.problems();
  if (problems.empty()) {
    summary_->setText(tr(DatabaseCheckList::kNoProblems));
    return;
  }
  summary_->setText(problems.size() == 1
                        ? tr("1 problem found. Double-click one to open its match or player.")
                        : tr("%1 problems found. Double-click one to open its match or player.")
                              .arg(problems.size()));
  const TextEncoding encoding = context_.db.header.textEncoding();
  // Added in the model's order, so that row i is problem i; sorting the list would make a
  // double-click open the wrong record.
  for (const CheckProblem& problem : problems) list_->addItem(decodeText(problem.text, encoding));
  list_->setCurrentRow(0);
}

// The model's check runs under the busy cursor, and the refill puts the selection back on the
// first row.
void CheckDatabaseWindow::recheck() {
  {
    BusyCursor busy;
    model_.recheck();
  }
  refreshFromModel();
}

// The model decides from the row what to open. The row is not handed on: the editors get context_,
// whose editing part the model was also built with.
void CheckDatabaseWindow::doubleClickRow(int row) {
  switch (model_.doubleClickRow(row)) {
    case DatabaseCheckList::Opens::Match:
      openMatchForm();
      break;
    case DatabaseCheckList::Opens::Player:
      openPlayerEditor();
      break;
    case DatabaseCheckList::Opens::Nothing:
      break;
  }
}

void CheckDatabaseWindow::openMatchForm() {
  MatchFormWindow* form;
  {
    BusyCursor busy;
    form = new MatchFormWindow(this, context_);
  }
  // The check is repeated whatever the signal's argument says, and before the window is shown, so
  // the user comes back to a current list. Passing this as the context object drops the connection
  // if the window is deleted.
  connect(form, &MatchFormWindow::closedEditing, this, [this](bool) {
    recheck();
    show();
    raise();
    activateWindow();
  });
  form->show();
  form->raise();
  form->activateWindow();
  // Hidden after the form is up, so there is a window on screen throughout. Calling close()
  // instead would delete this object and bring back the main window.
  hide();
}

void CheckDatabaseWindow::openPlayerEditor() {
  PlayerEditorDialog editor(context_, this);
  editor.exec();
  // Leaving the editor without saving skips the check and keeps the selected row.
  if (editor.saved()) recheck();
}

void CheckDatabaseWindow::closeEvent(QCloseEvent* event) {
  // mainWindow_ is a QPointer, which turns null if the main window is destroyed first.
  if (mainWindow_) {
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->activateWindow();
  }
  QWidget::closeEvent(event);
}

void showCheckDatabase(QWidget* mainWindow, const WindowContext& context) {
  // The pointer isn't kept, since the window deletes itself on closing. The main window is hidden
  // last, once this one is shown.
  CheckDatabaseWindow* window;
  {
    BusyCursor busy;
    window = new CheckDatabaseWindow(mainWindow, context);
  }
  window->show();
  window->raise();
  window->activateWindow();
  if (mainWindow) mainWindow->hide();
}

}  // namespace ovalbook
