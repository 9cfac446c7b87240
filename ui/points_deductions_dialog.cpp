/*
 * Shows the deductions as a list above boxes for team, grade, points and reason, with buttons that
 * run the model's commands. What the user picks or types goes straight into model_, a command
 * works on what the model then holds, and refreshFromModel() copies the model back into the
 * widgets. That copying fires the same signals as the user's own choices, so refreshing_ is set
 * around it and the list and combo box handlers do nothing meanwhile.
 */
#include "ui/points_deductions_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "store/database.h"
#include "store/records.h"
#include "ui/busy_cursor.h"
#include "ui/collated_text_order.h"
#include "ui/competition_names.h"
#include "ui/dialog_keys.h"
#include "ui/field_limit.h"
#include "ui/number_validator.h"
#include "ui/platform.h"
#include "ui/text_codec.h"
#include "ui/widget_helpers.h"

namespace ovalbook {

namespace {

namespace names = competition_names;

constexpr int kListRows = 8;
constexpr int kReasonChars = 44;

// The box starts empty and widens to its longest entry as entries are added, but stays at least 20
// characters wide, so a database with short names or none still gets a usable box.
QComboBox* namesBox(const char* name) {
  auto* box = new QComboBox;
  box->setObjectName(name);
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  box->setMinimumContentsLength(20);
  return box;
}

}  // namespace

PointsDeductionsDialog::PointsDeductionsDialog(const WindowContext& context, QWidget* parent)
    : QDialog(parent),
      db_(context.db),
      platform_(context.platform),
      model_(context.db, windowTextOrder(context.db.header.textEncoding())) {
  setObjectName(names::kDeductionsWindow);
  setWindowTitle(tr("Points Deductions"));

  lines_ = new QTreeWidget;
  lines_->setObjectName(names::kDeductions);
  lines_->setRootIsDecorated(false);
  lines_->setHeaderLabels({tr("Team"), tr("Grade"), tr("Points"), tr("Reason")});
  lines_->setTextElideMode(Qt::ElideNone);
  lines_->setAccessibleName(tr("Deductions"));
  {
    const QFontMetrics metrics(lines_->font());
    // With a font 16 pixels high this asks for (16 + 4) * 8 = 160 pixels, the header row included.
    lines_->setMinimumSize(metrics.averageCharWidth() * 110, (metrics.height() + 4) * kListRows);
  }
  // A click on the line already chosen brings its values back into the boxes too.
  auto chooseLine = [this](QTreeWidgetItem* item) {
    if (refreshing_ || !item) return;
    model_.chooseLine(lines_->indexOfTopLevelItem(item));
    refreshFromModel();
  };
  // This signal also reports moves made with the arrow keys, and passes a null item when no line
  // is current.
  connect(lines_, &QTreeWidget::currentItemChanged, this, chooseLine);
  connect(lines_, &QTreeWidget::itemClicked, this, chooseLine);

  team_ = namesBox(names::kDeductionTeam);
  connect(team_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (refreshing_) return;
    model_.chooseTeam(i);
    refreshFromModel();
  });
  grade_ = namesBox(names::kDeductionGrade);
  // The box already shows the new grade, so only the model is told and no refresh follows, unlike
  // for a team.
  connect(grade_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!refreshing_) model_.chooseGrade(i);
  });
  points_ = new QLineEdit;
  points_->setObjectName(names::kDeductionPoints);
  points_->setMaxLength(PointsDeductionsForm::kPointsLength);
  limitToNumbers(points_, PointsDeductionsForm::kPointsRange);
  points_->setAlignment(Qt::AlignRight);
  points_->setFixedWidth(points_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
  // textEdited comes from the user's typing and not from setText(), so a refresh does not write
  // back into the model and no refreshing_ test is needed here or for the reason.
  connect(points_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.points = encodeText(text, encoding()); });
  reason_ = new QLineEdit;
  reason_->setObjectName(names::kDeductionReason);
  reason_->setMinimumWidth(reason_->fontMetrics().horizontalAdvance(QString(kReasonChars, 'n')));
  FieldLimit::limitField(reason_, TeamRecord::kReasonLength, encoding());
  connect(reason_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.reason = encodeText(text, encoding()); });
  full_ = new QLabel;
  full_->setObjectName(names::kDeductionsFull);
  full_->setWordWrap(true);
  keepRoomWhenHidden(full_);

  auto* fields = new QFormLayout;
  fields->addRow(label(tr("&Team"), "lblDeductionTeam", team_), team_);
  fields->addRow(label(tr("&Grade"), "lblDeductionGrade", grade_), grade_);
  fields->addRow(label(tr("&Points deducted"), "lblDeductionPoints", points_), points_);
  fields->addRow(label(tr("Rea&son"), "lblDeductionReason", reason_), reason_);
  fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);

  // Add stays enabled throughout and can be a local; Edit and Remove are members because each
  // refresh switches them.
  auto* add = pushButton(names::kAddDeduction, tr("&Add"));
  edit_ = pushButton(names::kEditDeduction, tr("&Edit"));
  remove_ = pushButton(names::kRemoveDeduction, tr("&Remove"));
  auto* close = pushButton(names::kCloseDeductions, tr("Close"));
  connect(add, &QPushButton::clicked, this, [this] { run(&PointsDeductionsForm::add); });
  connect(edit_, &QPushButton::clicked, this, [this] { run(&PointsDeductionsForm::edit); });
  connect(remove_, &QPushButton::clicked, this, [this] { run(&PointsDeductionsForm::remove); });
  // Closing runs no command: values typed but not added or edited in go away with the model.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // Enter in a box goes on to the next; Ctrl+Enter adds what the boxes hold.
  new DialogKeys(this, add);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(edit_);
  buttons->addWidget(remove_);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label(tr("&Deductions"), "lblDeductions", lines_));
  layout->addWidget(lines_, 1);
  layout->addLayout(fields);
  layout->addWidget(full_);
  layout->addLayout(buttons);

  // Filled before any choice is made: the first entry is not taken for one.
  refreshing_ = true;
  for (std::size_t i = 0; i < model_.teams().entries.size(); ++i)
    team_->addItem(decodeText(model_.teams().entries[i], encoding()));
  for (std::size_t i = 0; i < model_.grades().entries.size(); ++i)
    grade_->addItem(decodeText(model_.grades().entries[i], encoding()));
  refreshing_ = false;
  // Filling left both combo boxes on their first entry; this moves them to the model's own choice.
  refreshFromModel();
}

TextEncoding PointsDeductionsDialog::encoding() const {
  return db_.header.textEncoding();
}

// Rebuilds the whole list and sets each box from the model. No return may come between the two
// settings of refreshing_, or the window would ignore the user's choices from then on.
void PointsDeductionsDialog::refreshFromModel() {
  refreshing_ = true;
  lines_->clear();
  // Rows go in by the model's order, and chooseLine and chosenLine() use a row's position as the
  // line's number. Sorting the widget itself would make a click choose another deduction.
  for (const DeductionLine& line : model_.lines()) {
    auto* item = new QTreeWidgetItem(
        {decodeText(line.teamName, encoding()), decodeText(line.gradeName, encoding()),
         QString::fromStdString(line.points), decodeText(line.reason, encoding())});
    item->setTextAlignment(2, Qt::AlignRight);
    lines_->addTopLevelItem(item);
  }
  // The reason, as last column, is left out because the tree's header stretches it over the
  // remaining width: of four columns, 0 to 2 are fitted.
  for (int column = 0; column < lines_->columnCount() - 1; ++column)
    lines_->resizeColumnToContents(column);
  // A negative chosenLine() means no line is chosen. clear() dropped the current item, so the
  // choice has to be set again after the rows are in.
  lines_->setCurrentItem(model_.chosenLine() < 0 ? nullptr
                                                 : lines_->topLevelItem(model_.chosenLine()));
  team_->setCurrentIndex(model_.teams().chosen);
  grade_->setCurrentIndex(model_.grades().chosen);
  points_->setText(decodeText(model_.points, encoding()));
  reason_->setText(decodeText(model_.reason, encoding()));
  const std::string note = model_.fullNote();
  full_->setText(decodeText(note, encoding()));
  full_->setVisible(!note.empty());
  edit_->setEnabled(model_.canChange());
  remove_->setEnabled(model_.canChange());
  refreshing_ = false;
}

// Runs one of the model's commands on the values the handlers have put there. The window is
// refreshed after a failure as well, so it shows what the model holds either way.
void PointsDeductionsDialog::run(Result<void> (PointsDeductionsForm::*command)()) {
  Result<void> done = [&] {
    // The guard ends with the lambda, before a failure's message box waits for the user.
    BusyCursor busy;
    return (model_.*command)();
  }();
  if (!done) platform_.showMessage(done.failure());
  refreshFromModel();
}

void showPointsDeductions(QWidget* parent, const WindowContext& context) {
  // The model is built anew at each opening, so no choice or half-typed value is carried over from
  // the last one.
  PointsDeductionsDialog dialog(context, parent);
  dialog.exec();
}

}  // namespace ovalbook
