/*
 * Lets the user choose the form and the target of an export, then runs it. The radio buttons, the
 * path box and the file chooser write into model_, and refreshFromModel() copies the kind, the
 * path and whether exporting is possible back to the widgets. Checking a radio button from code
 * emits toggled again and re-enters that redraw, so it sets only the buttons and text that differ
 * from the model, which lets the nested calls come to rest.
 */
#include "ui/export_dialog.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/busy_cursor.h"
#include "ui/platform.h"

namespace ovalbook {

namespace {

// Wide enough for a path a few folders deep.
constexpr int kPathWidthChars = 60;

// The model keeps paths as bytes in the file system's encoding and the widgets as QString. Paths
// cross over through this function and pathOf(), so that both directions use the same encoding.
QString pathText(const std::string& path) {
  return QFile::decodeName(path.c_str());
}
std::string pathOf(const QString& text) {
  return QFile::encodeName(text).toStdString();
}

}  // namespace

ExportDialog::ExportDialog(const WindowContext& context, QWidget* parent)
    : QDialog(parent), platform_(context.platform), model_(context.db, context.leagueMode) {
  setObjectName("frmExport");
  setWindowTitle(tr("Export"));

  auto* kind = new QGroupBox(tr("Export as"), this);
  sqlite_ = new QRadioButton(tr("One &SQLite file"), kind);
  sqlite_->setObjectName("optSqlite");
  csv_ = new QRadioButton(tr("A folder of &CSV files, one per table"), kind);
  csv_->setObjectName("optCsv");
  auto* kindLayout = new QVBoxLayout(kind);
  kindLayout->addWidget(sqlite_);
  kindLayout->addWidget(csv_);
  connect(sqlite_, &QRadioButton::toggled, this, [this](bool on) {
    // Switching the choice emits toggled from both buttons; the one going off is ignored, so the
    // model is told once.
    if (!on) return;
    model_.chooseKind(ExportKind::Sqlite);
    refreshFromModel();
  });
  connect(csv_, &QRadioButton::toggled, this, [this](bool on) {
    if (!on) return;
    model_.chooseKind(ExportKind::Csv);
    refreshFromModel();
  });

  auto* label = new QLabel(tr("&To:"), this);
  path_ = new QLineEdit(this);
  path_->setObjectName("txtPath");
  path_->setMinimumWidth(path_->fontMetrics().averageCharWidth() * kPathWidthChars);
  label->setBuddy(path_);
  // textEdited is emitted for the user's typing but not for setText(), so the redraw does not feed
  // its own text back into the model.
  connect(path_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.typePath(pathOf(text));
    refreshFromModel();
  });
  auto* browse = new QPushButton(tr("&Browse..."), this);
  browse->setObjectName("cmdBrowse");
  connect(browse, &QPushButton::clicked, this, &ExportDialog::browse);

  export_ = new QPushButton(tr("&Export"), this);
  export_->setObjectName("cmdExport");
  export_->setDefault(true);
  connect(export_, &QPushButton::clicked, this, &ExportDialog::exportNow);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName("cmdCancel");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* where = new QHBoxLayout;
  where->addWidget(label);
  where->addWidget(path_, 1);
  where->addWidget(browse);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(export_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(kind);
  layout->addLayout(where);
  layout->addLayout(buttons);
  refreshFromModel();
}

void ExportDialog::refreshFromModel() {
  const bool csv = model_.kind() == ExportKind::Csv;
  if (csv_->isChecked() != csv) csv_->setChecked(csv);
  // Neither button is checked before the first redraw. For the Sqlite kind the test above then
  // finds nothing to do, and this one, comparing false with false, checks sqlite_.
  if (sqlite_->isChecked() == csv) sqlite_->setChecked(!csv);
  const QString path = pathText(model_.path());
  // Without this test, typing in the middle of a path would throw the cursor to the end at each
  // key.
  if (path_->text() != path) path_->setText(path);
  export_->setEnabled(model_.canExport());
}

void ExportDialog::browse() {
  // A chooser closed without a choice gives no value, and the path stays as it was.
  if (std::optional<QString> chosen = platform_.chooseSaveFile(model_.browseRequest())) {
    model_.typePath(pathOf(*chosen));
    refreshFromModel();
  }
}

void ExportDialog::exportNow() {
  Message message;
  {
    // The busy state covers the export alone and ends with this block, before the message is
    // shown.
    BusyCursor busy;
    message = model_.exportNow();
  }
  platform_.showMessage(message);
  // The message appears whatever the outcome, but only a finished export closes the dialog;
  // otherwise it stays open with the choices made, for another try.
  if (model_.exported()) accept();
}

void showExportDialog(QWidget* parent, const WindowContext& context) {
  ExportDialog dialog(context, parent);
  dialog.exec();
}

}  // namespace ovalbook
