/*
 * Wires a form model to the widgets of a modal window. A change of grade or of either day goes
 * into the model first, and refreshFromModel then copies the model's grade, change lines, summary
 * and leave to apply back into the widgets. The two days flow one way, from the date boxes to the
 * model, so a refresh does not disturb what is typed there. preview and apply each run one model
 * operation and report its outcome; a successful apply closes the window, a failed one leaves it
 * open.
 */
#include "ui/bonus_recalculation_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "store/database.h"
#include "ui/busy_cursor.h"
#include "ui/collated_text_order.h"
#include "ui/competition_names.h"
#include "ui/date_box.h"
#include "ui/dialog_keys.h"
#include "ui/platform.h"
#include "ui/text_codec.h"
#include "ui/widget_helpers.h"

namespace ovalbook {

namespace {

namespace names = competition_names;

// Sets the least height of the list, not a limit on its lines: with a font 16 pixels high it gives
// (16 + 4) * 10 = 200 pixels, header included.
constexpr int kListRows = 10;

}  // namespace

// The database and the platform are held by reference, so both must outlive the dialog.
BonusRecalculationDialog::BonusRecalculationDialog(const WindowContext& context, QWidget* parent)
    : QDialog(parent),
      db_(context.db),
      platform_(context.platform),
      model_(context.db, context.leagueMode, windowTextOrder(context.db.header.textEncoding())) {
  setObjectName(names::kRecalculationWindow);
  setWindowTitle(tr("Recalculate Bonus Points"));
  const TextEncoding encoding = db_.header.textEncoding();

  grade_ = new QComboBox;
  grade_->setObjectName(names::kRecalculationGrade);
  grade_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  grade_->setMinimumContentsLength(20);
  // Filled before the signal below is connected: the first entry added to an empty combo box
  // becomes current, which would otherwise count as a choice by the user.
  for (const std::string& entry : model_.grades().entries)
    grade_->addItem(decodeText(entry, encoding));
  connect(grade_, &QComboBox::currentIndexChanged, this, [this](int i) {
    model_.chooseGrade(i);
    refreshFromModel();
  });
  // Read once, so that both date boxes get the same day even if midnight passes while the window
  // is built.
  const CalendarDate today = context.today();
  from_ = new DateBox(names::kRecalculationFrom, platform_,
                      DateEntry("", today, BonusRecalculationForm::dayRules()));
  to_ = new DateBox(names::kRecalculationTo, platform_,
                    DateEntry("", today, BonusRecalculationForm::dayRules()));
  connect(from_, &DateBox::edited, this, [this] {
    model_.chooseFrom(from_->entry().date());
    refreshFromModel();
  });
  connect(to_, &DateBox::edited, this, [this] {
    model_.chooseTo(to_->entry().date());
    refreshFromModel();
  });
  auto* previewButton = pushButton(names::kPreview, tr("&Preview"));
  connect(previewButton, &QPushButton::clicked, this, &BonusRecalculationDialog::preview);

  auto* gradeRow = new QHBoxLayout;
  gradeRow->addWidget(label(tr("&Grade"), "lblRecalculationGrade", grade_));
  gradeRow->addWidget(grade_);
  gradeRow->addStretch();
  auto* days = new QHBoxLayout;
  days->addWidget(label(tr("&From"), "lblRecalculationFrom", from_));
  days->addWidget(from_);
  days->addSpacing(8);
  days->addWidget(label(tr("&To"), "lblRecalculationTo", to_));
  days->addWidget(to_);
  days->addSpacing(8);
  days->addWidget(previewButton);
  days->addStretch();
  auto* hint = new QLabel(tr("A blank day leaves that end open."));
  hint->setObjectName("lblRecalculationHint");

  changes_ = new QTreeWidget;
  changes_->setObjectName(names::kPreviewList);
  changes_->setRootIsDecorated(false);
  // refreshFromModel fills the cells in this order and aligns columns 0, 4 and 5 by number, so a
  // column moved here must be moved there too.
  changes_->setHeaderLabels({tr("Match"), tr("Date"), tr("Home"), tr("Away"),
                             tr("Bonus points now"), tr("By the rules")});
  changes_->setTextElideMode(Qt::ElideNone);
  changes_->setAccessibleName(tr("Bonus points that change"));
  {
    const QFontMetrics metrics(changes_->font());
    changes_->setMinimumSize(metrics.averageCharWidth() * 100, (metrics.height() + 4) * kListRows);
  }
  summary_ = new QLabel;
  summary_->setObjectName(names::kPreviewSummary);

  apply_ = pushButton(names::kApply, tr("&Apply"));
  connect(apply_, &QPushButton::clicked, this, &BonusRecalculationDialog::apply);
  auto* cancel = pushButton(names::kCancelRecalculation, tr("Cancel"));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  from_->setCancelButton(cancel);
  to_->setCancelButton(cancel);
  new DialogKeys(this, apply_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(apply_);
  buttons->addWidget(cancel);

  // Setting the layout on the dialog makes it the parent of the widgets created above without one,
  // so they are deleted with it.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(gradeRow);
  layout->addLayout(days);
  layout->addWidget(hint);
  layout->addWidget(label(tr("&Changes"), "lblBonusChangesList", changes_));
  layout->addWidget(changes_, 1);
  layout->addWidget(summary_);
  layout->addLayout(buttons);
  // Comes last because it writes to the list, the summary and the Apply button, which must all
  // exist by now.
  refreshFromModel();
}

// Rebuilds the list from nothing on each call, so it can follow any change of the model. Names and
// dates are decoded by the database's encoding, while the bonus texts and the summary are read as
// UTF-8.
void BonusRecalculationDialog::refreshFromModel() {
  const TextEncoding encoding = db_.header.textEncoding();
  {
    // Without the blocker, a changed index would emit currentIndexChanged, which would choose the
    // grade again and call this method from within itself.
    QSignalBlocker block(grade_);
    grade_->setCurrentIndex(model_.grades().chosen);
  }
  changes_->clear();
  for (const BonusChangeLine& line : model_.lines()) {
    auto* item = new QTreeWidgetItem(
        {QString::number(line.match), decodeText(line.date, encoding),
         decodeText(line.homeTeam, encoding), decodeText(line.awayTeam, encoding),
         QString::fromStdString(line.before), QString::fromStdString(line.after)});
    item->setTextAlignment(0, Qt::AlignRight);
    for (int column : {4, 5}) item->setTextAlignment(column, Qt::AlignCenter);
    changes_->addTopLevelItem(item);
  }
  // Widths are measured once the rows are in, so each column fits its longest text.
  for (int column = 0; column < changes_->columnCount(); ++column)
    changes_->resizeColumnToContents(column);
  summary_->setText(QString::fromStdString(model_.summary()));
  apply_->setEnabled(model_.canApply());
}

// A From day that does not commit ends the method before To is tried, and the list stays as it
// was.
void BonusRecalculationDialog::preview() {
  // A day still being typed is read first, as the window's OK would.
  if (!from_->commit() || !to_->commit()) return;
  // The lambda ends the life of the busy cursor before any message is shown.
  std::optional<Message> problem = [&] {
    BusyCursor busy;
    return model_.preview();
  }();
  // The refresh below follows a problem as well, so the list and the Apply button match what the
  // model holds after the failed attempt.
  if (problem) platform_.showMessage(*problem);
  refreshFromModel();
}

void BonusRecalculationDialog::apply() {
  Result<std::string> done = [&] {
    BusyCursor busy;
    return model_.apply();
  }();
  // Staying open lets the user change the choice and try again; the refresh shows the model's
  // state after the failure.
  if (!done) {
    platform_.showMessage(done.failure());
    refreshFromModel();
    return;
  }
  platform_.showMessage(plainMessage(done.value()));
  accept();
}

// exec returns once the dialog is closed, so it can live on the stack. The caller is not told
// whether anything was applied.
void showBonusRecalculation(QWidget* parent, const WindowContext& context) {
  BonusRecalculationDialog dialog(context, parent);
  dialog.exec();
}

}  // namespace ovalbook
