/*
 * Lets the user pick another database, read what merging it would do and then carry the merge out.
 * The MergeForm model does the work: browse hands it the file, refreshFromModel copies its path,
 * summary and preview lines into the widgets, and mergeNow runs the merge. showMergeDialog calls
 * browse before exec, so the dialog appears only once a file has been chosen.
 */
#include "ui/merge_dialog.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/busy_cursor.h"
#include "ui/platform.h"

namespace ovalbook {

namespace {

// Wide enough for a conflict's line naming a long name and its letters.
constexpr int kPreviewWidthChars = 150;
constexpr int kVisibleRows = 24;

}  // namespace

MergeDialog::MergeDialog(const WindowContext& context, QWidget* parent)
    : QDialog(parent), platform_(context.platform), model_(context.db) {
  setObjectName("frmMerge");
  setWindowTitle(tr("Merge Database"));

  auto* label = new QLabel(tr("Merge from:"), this);
  file_ = new QLabel(this);
  file_->setObjectName("lblFile");
  file_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* browse = new QPushButton(tr("&Browse..."), this);
  browse->setObjectName("cmdBrowse");
  connect(browse, &QPushButton::clicked, this, &MergeDialog::browse);

  summary_ = new QLabel(this);
  summary_->setObjectName("lblSummary");
  summary_->setWordWrap(true);
  preview_ = new QListWidget(this);
  preview_->setObjectName("lstPreview");
  // A line is read whole, never cut short: a long one scrolls.
  preview_->setTextElideMode(Qt::ElideNone);
  const QFontMetrics metrics(preview_->font());
  preview_->setMinimumSize(metrics.averageCharWidth() * kPreviewWidthChars,
                           (metrics.height() + 2) * kVisibleRows);

  merge_ = new QPushButton(tr("&Merge"), this);
  merge_->setObjectName("cmdMerge");
  connect(merge_, &QPushButton::clicked, this, &MergeDialog::mergeNow);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName("cmdCancel");
  // Enter cancels until refreshFromModel finds that a merge is possible and makes Merge the
  // default.
  cancel->setDefault(true);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* from = new QHBoxLayout;
  from->addWidget(label);
  from->addWidget(file_, 1);
  from->addWidget(browse);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(merge_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(from);
  layout->addWidget(summary_);
  layout->addWidget(preview_, 1);
  layout->addLayout(buttons);
  refreshFromModel();
}

bool MergeDialog::browse() {
  const std::optional<QString> chosen = platform_.chooseOpenFile(MergeForm::fileRequest());
  // No answer and an empty path both count as cancelling, and the model keeps the file it had.
  if (!chosen || chosen->isEmpty()) return false;
  // Declared outside the block so that the busy cursor is gone before any message is shown.
  std::optional<Message> problem;
  {
    BusyCursor busy;
    // The model takes the path as bytes in the file system's encoding; refreshFromModel turns it
    // back with decodeName.
    problem = model_.chooseFile(QFile::encodeName(*chosen).toStdString());
  }
  refreshFromModel();
  if (problem) platform_.showMessage(*problem);
  // True even after a problem, since a file was chosen: showMergeDialog then opens the dialog,
  // where another can be picked.
  return true;
}

void MergeDialog::refreshFromModel() {
  file_->setText(QFile::decodeName(model_.path().c_str()));
  summary_->setText(QString::fromStdString(model_.summary()));
  preview_->clear();
  for (const std::string& line : model_.previewLines())
    preview_->addItem(QString::fromStdString(line));
  merge_->setEnabled(model_.canMerge());
  if (model_.canMerge()) merge_->setDefault(true);
}

void MergeDialog::mergeNow() {
  std::optional<Message> problem;
  {
    BusyCursor busy;
    problem = model_.merge();
  }
  if (problem) {
    platform_.showMessage(*problem);
    // The dialog stays open after a problem and shows whatever state the model is now in.
    refreshFromModel();
    return;
  }
  // Closes only on the model's word that the merge took place; otherwise the preview stays up.
  if (model_.merged()) accept();
}

void showMergeDialog(QWidget* parent, const WindowContext& context) {
  MergeDialog dialog(context, parent);
  if (!dialog.browse()) return;
  dialog.exec();
}

}  // namespace ovalbook
