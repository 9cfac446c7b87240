/*
 * Lists the pairs held by a DuplicatePlayersForm, previews the merge of the chosen one and carries
 * it out. Choosing a row, swapping and merging each hand the action to model_ and then call
 * refreshFromModel(), which redraws the widgets from it. refreshing_ is set during that redraw, so
 * that selection changes made by the code are not taken for the user's. A row's index is also its
 * pair's index in the model, so the tree has to keep the order of model_.pairs() and must not be
 * sorted on its own.
 */
#include "ui/duplicate_players_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/busy_cursor.h"
#include "ui/platform.h"

namespace ovalbook {

namespace {

// Wide enough for two players' names, dates of birth and clubs on one line.
constexpr int kListWidthChars = 150;
constexpr int kPairRows = 10;
constexpr int kPreviewRows = 10;

QListWidget* linesList(QWidget* parent, const char* name, int rows) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setTextElideMode(Qt::ElideNone);
  const QFontMetrics metrics(list->font());
  // Each row is allowed two pixels beyond the font's height: at a height of 16, ten rows ask for
  // 180 pixels.
  list->setMinimumSize(metrics.averageCharWidth() * kListWidthChars, (metrics.height() + 2) * rows);
  return list;
}

}  // namespace

DuplicatePlayersWindow::DuplicatePlayersWindow(const WindowContext& context, QWidget* parent)
    : QDialog(parent), platform_(context.platform), model_(context.db) {
  setObjectName("frmDuplicatePlayers");
  setWindowTitle(tr("Find Duplicate Players"));

  summary_ = new QLabel(this);
  summary_->setObjectName("lblSummary");
  pairs_ = new QTreeWidget(this);
  pairs_->setObjectName("lstPairs");
  pairs_->setRootIsDecorated(false);
  pairs_->setHeaderLabels({tr("Player"), tr("Looks like"), tr("Why")});
  pairs_->setTextElideMode(Qt::ElideNone);
  {
    const QFontMetrics metrics(pairs_->font());
    pairs_->setMinimumSize(metrics.averageCharWidth() * kListWidthChars,
                           (metrics.height() + 2) * kPairRows);
  }
  connect(pairs_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // clear() and setCurrentItem() in the redraw raise this signal as well, and the item is null
    // when no row is current; neither case may reach choosePair().
    if (refreshing_ || !item) return;
    model_.choosePair(pairs_->indexOfTopLevelItem(item));
    refreshFromModel();
  });
  kept_ = new QLabel(this);
  kept_->setObjectName("lblKept");
  preview_ = linesList(this, "lstPreview", kPreviewRows);

  swap_ = new QPushButton(tr("Keep the &Other"), this);
  swap_->setObjectName("cmdSwap");
  connect(swap_, &QPushButton::clicked, this, [this] {
    model_.swapKept();
    refreshFromModel();
  });
  merge_ = new QPushButton(tr("&Merge"), this);
  merge_->setObjectName("cmdMerge");
  connect(merge_, &QPushButton::clicked, this, &DuplicatePlayersWindow::mergeNow);
  auto* close = new QPushButton(tr("Close"), this);
  close->setObjectName("cmdClose");
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(swap_);
  buttons->addStretch();
  buttons->addWidget(merge_);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(pairs_, 1);
  layout->addWidget(kept_);
  layout->addWidget(preview_, 1);
  layout->addLayout(buttons);
  // Has to come last: the redraw uses the widget pointers, which hold nothing valid until the
  // lines above have set them.
  refreshFromModel();
}

void DuplicatePlayersWindow::refreshFromModel() {
  refreshing_ = true;
  summary_->setText(QString::fromStdString(model_.summary()));
  const std::vector<DuplicatePair>& pairs = model_.pairs();
  // With an unchanged count the existing rows stay, along with the scroll position and the item
  // whose signal may have led here.
  if (pairs_->topLevelItemCount() != static_cast<int>(pairs.size())) {
    pairs_->clear();
    for (const DuplicatePair& pair : pairs)
      pairs_->addTopLevelItem(new QTreeWidgetItem({QString::fromStdString(pair.firstText),
                                                   QString::fromStdString(pair.secondText),
                                                   QString::fromStdString(pair.why)}));
    for (int column = 0; column < pairs_->columnCount(); ++column)
      pairs_->resizeColumnToContents(column);
  }
  // A negative chosen() means that no pair is chosen: no row is current, the line about who is
  // kept is blank and the swap button is off.
  pairs_->setCurrentItem(model_.chosen() < 0 ? nullptr : pairs_->topLevelItem(model_.chosen()));
  // With keep() 12 and drop() 40 this reads "Keeps player 12 and merges player 40 into him:".
  kept_->setText(model_.chosen() < 0 ? QString()
                                     : tr("Keeps player %1 and merges player %2 into him:")
                                           .arg(model_.keep())
                                           .arg(model_.drop()));
  preview_->clear();
  for (const std::string& line : model_.previewLines())
    preview_->addItem(QString::fromStdString(line));
  swap_->setEnabled(model_.chosen() >= 0);
  merge_->setEnabled(model_.canMerge());
  refreshing_ = false;
}

void DuplicatePlayersWindow::mergeNow() {
  std::optional<Message> problem;
  {
    // The inner block ends the busy state before a message box can wait for the user.
    BusyCursor busy;
    problem = model_.merge();
  }
  if (problem) platform_.showMessage(*problem);
  // Runs after a failed merge too, so the window shows what the model holds now in either case.
  refreshFromModel();
}

void showDuplicatePlayers(QWidget* parent, const WindowContext& context) {
  // The window lives on the stack: exec() returns when it is closed, and its model goes with it.
  DuplicatePlayersWindow window(context, parent);
  window.exec();
}

}  // namespace ovalbook
