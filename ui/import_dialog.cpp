/*
 * Shows a CSV file's columns, a preview of its rows and the items missing from the database, and
 * imports the file once the model allows it. The file is chosen first, and showImportDialog opens
 * the window only if browse() could read one. Each choice goes to model_, after which
 * refreshFromModel fills the controls from it again. Filling them can fire the same signals as the
 * user does, so refreshing_ makes the handlers ignore those.
 */
#include "ui/import_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/busy_cursor.h"
#include "ui/import_rows_model.h"
#include "ui/platform.h"

namespace ovalbook {

namespace {

constexpr int kPathWidthChars = 60;
constexpr int kPreviewWidthChars = 110;
constexpr int kPreviewHeightRows = 16;

QString text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}
// Paths are kept in the file system's encoding, unlike the UTF-8 that text() reads;
// refreshFromModel turns them back with QFile::decodeName.
std::string pathOf(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QTableWidgetItem* cell(const QString& value) {
  auto* item = new QTableWidgetItem(value);
  // Without Qt::ItemIsEditable the cell can be selected but not typed over.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

ImportDialog::ImportDialog(const WindowContext& context, QWidget* parent)
    : QDialog(parent),
      platform_(context.platform),
      model_(context.db, context.leagueMode, context.today()) {
  setObjectName("frmImport");
  setWindowTitle(tr("Import"));

  auto* kindLabel = new QLabel(tr("&The file holds:"), this);
  kind_ = new QComboBox(this);
  kind_->setObjectName("cboKind");
  // The names must follow the order of ImportKind, as the handler below casts the index to it.
  // They are added before the signal is connected, so the first entry becoming current does not
  // reach the model.
  for (const std::string& name : CsvImportForm::kindNames()) kind_->addItem(text(name));
  kindLabel->setBuddy(kind_);
  connect(kind_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (refreshing_ || index < 0) return;
    model_.chooseKind(static_cast<ImportKind>(index));
    refreshFromModel();
  });

  auto* fileLabel = new QLabel(tr("&File:"), this);
  file_ = new QLineEdit(this);
  file_->setObjectName("txtFile");
  // The path changes through browse() and not by typing.
  file_->setReadOnly(true);
  file_->setMinimumWidth(file_->fontMetrics().averageCharWidth() * kPathWidthChars);
  fileLabel->setBuddy(file_);
  auto* browseButton = new QPushButton(tr("&Browse..."), this);
  browseButton->setObjectName("cmdBrowse");
  connect(browseButton, &QPushButton::clicked, this, [this] { browse(); });

  auto* columnsLabel = new QLabel(tr("&Columns and the fields they fill:"), this);
  columns_ = new QTableWidget(this);
  columns_->setObjectName("grdColumns");
  columns_->setColumnCount(2);
  columns_->setHorizontalHeaderLabels({tr("Column"), tr("Field")});
  columns_->horizontalHeader()->setStretchLastSection(true);
  columns_->verticalHeader()->hide();
  columnsLabel->setBuddy(columns_);

  auto* rowsLabel = new QLabel(tr("&Preview:"), this);
  rows_ = new QTableView(this);
  rows_->setObjectName("grdPreview");
  rowsModel_ = new ImportRowsModel(rows_);
  rows_->setModel(rowsModel_);
  rows_->horizontalHeader()->setStretchLastSection(true);
  rows_->verticalHeader()->hide();
  rows_->setSelectionBehavior(QAbstractItemView::SelectRows);
  rows_->setWordWrap(false);
  rows_->setMinimumWidth(rows_->fontMetrics().averageCharWidth() * kPreviewWidthChars);
  rows_->setMinimumHeight(rows_->verticalHeader()->defaultSectionSize() * kPreviewHeightRows);
  rowsLabel->setBuddy(rows_);

  auto* createLabel = new QLabel(tr("Not in the database:"), this);
  create_ = new QListWidget(this);
  create_->setObjectName("lstCreate");
  create_->setMaximumHeight(create_->fontMetrics().height() * 5);
  agree_ = new QCheckBox(tr("C&reate them"), this);
  agree_->setObjectName("chkCreate");
  connect(agree_, &QCheckBox::toggled, this, [this](bool on) {
    if (refreshing_) return;
    model_.setCreateMissing(on);
    refreshFromModel();
  });

  summary_ = new QLabel(this);
  summary_->setObjectName("lblSummary");
  summary_->setWordWrap(true);
  import_ = new QPushButton(tr("&Import"), this);
  import_->setObjectName("cmdImport");
  import_->setDefault(true);
  connect(import_, &QPushButton::clicked, this, &ImportDialog::importNow);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName("cmdCancel");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* top = new QHBoxLayout;
  top->addWidget(kindLabel);
  top->addWidget(kind_);
  top->addSpacing(12);
  top->addWidget(fileLabel);
  top->addWidget(file_, 1);
  top->addWidget(browseButton);
  auto* middle = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(columnsLabel);
  left->addWidget(columns_, 1);
  left->addWidget(createLabel);
  left->addWidget(create_);
  left->addWidget(agree_);
  auto* right = new QVBoxLayout;
  right->addWidget(rowsLabel);
  right->addWidget(rows_, 1);
  middle->addLayout(left, 1);
  middle->addLayout(right, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(summary_, 1);
  buttons->addWidget(import_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(middle, 1);
  layout->addLayout(buttons);
  refreshFromModel();
}

// False covers both a cancelled choice and a file that could not be read; in both cases the
// controls are left as they were.
bool ImportDialog::browse() {
  const std::optional<QString> chosen = platform_.chooseOpenFile(model_.browseRequest());
  if (!chosen) return false;
  {
    const BusyCursor busy;
    if (std::optional<Message> problem = model_.readFile(pathOf(*chosen))) {
      platform_.showMessage(*problem);
      return false;
    }
  }
  refreshFromModel();
  return true;
}

void ImportDialog::refreshFromModel() {
  // The handlers return while this is set, so setting an index or a tick below neither changes the
  // model nor starts another refresh.
  refreshing_ = true;
  kind_->setCurrentIndex(static_cast<int>(model_.kind()));
  file_->setText(QFile::decodeName(model_.path().c_str()));
  agree_->setChecked(model_.createMissing());
  fillColumns();
  fillPreview();
  summary_->setText(text(model_.summary()));
  import_->setEnabled(model_.canImport());
  refreshing_ = false;
}

void ImportDialog::fillColumns() {
  const std::vector<std::string>& headings = model_.headings();
  const std::vector<std::string> choices = model_.fieldChoices();
  // Rows beyond the new count go together with their combo boxes; the others keep theirs for reuse
  // below.
  columns_->setRowCount(static_cast<int>(headings.size()));
  for (int i = 0; i < static_cast<int>(headings.size()); ++i) {
    columns_->setItem(i, 0, cell(text(headings[static_cast<std::size_t>(i)])));
    auto* field = qobject_cast<QComboBox*>(columns_->cellWidget(i, 1));
    // A box is made once for a row and then refilled, so its signal is connected once and the box
    // the user has just used stays in place.
    if (!field) {
      field = new QComboBox(columns_);
      field->setObjectName(QString("cboField_%1").arg(i));
      connect(field, &QComboBox::currentIndexChanged, this, [this, i](int choice) {
        if (refreshing_ || choice < 0) return;
        model_.chooseField(i, choice);
        refreshFromModel();
      });
      columns_->setCellWidget(i, 1, field);
    }
    // Emptying and refilling can send index changes, -1 among them, which refreshing_ holds back
    // from the model.
    field->clear();
    for (const std::string& choice : choices) field->addItem(text(choice));
    field->setCurrentIndex(model_.chosenField(i));
  }
  columns_->resizeColumnToContents(0);
}

void ImportDialog::fillPreview() {
  const std::optional<ImportPreview>& preview = model_.preview();
  // Without a preview the table model gets a null pointer, the list is emptied and the tick is
  // disabled, as it also is when there is nothing to create. The remaining steps read the preview,
  // so they are skipped.
  rowsModel_->show(preview ? &*preview : nullptr);
  create_->clear();
  agree_->setEnabled(preview && !preview->toCreate.empty());
  if (!preview) return;
  // Sized to the first rows only: measuring a million would take longer than reading them.
  for (int c = 0; c < 3; ++c) rows_->resizeColumnToContents(c);
  for (const std::string& item : preview->toCreate) create_->addItem(text(item));
}

void ImportDialog::importNow() {
  // Declared outside the block, so that the busy cursor is gone before the message box opens.
  std::optional<Message> problem;
  {
    const BusyCursor busy;
    problem = model_.importNow();
  }
  if (problem) {
    platform_.showMessage(*problem);
    // A failed import leaves the dialog open, showing the model's state after the attempt; success
    // closes it as accepted.
    refreshFromModel();
    return;
  }
  accept();
}

void showImportDialog(QWidget* parent, const WindowContext& context) {
  ImportDialog dialog(context, parent);
  // The dialog object is built first because browse() uses its model, but the window stays hidden
  // until a file has been read.
  if (!dialog.browse()) return;
  dialog.exec();
}

}  // namespace ovalbook
