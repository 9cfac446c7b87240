#include "ui/report_viewer_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListView>
#include <QMainWindow>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "ui/busy_cursor.h"
#include "ui/control_name.h"
#include "ui/desktop_services.h"
#include "ui/platform.h"
#include "ui/report_lines_model.h"
#include "ui/report_printout.h"
#include "ui/standard_keys.h"
#include "ui/text_codec.h"
#include "ui/window_placement.h"

namespace ovalbook {

namespace {

// The report's columns line up only in a fixed-pitch font.
QFont reportFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  // The fractional size needs the F variant; setPointSize takes whole points.
  font.setPointSizeF(8.25);
  font.setBold(true);
  return font;
}

QPushButton* button(const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption);
  b->setObjectName(name);
  QFont font = b->font();
  font.setBold(true);
  b->setFont(font);
  b->setAutoDefault(false);
  return b;
}

// The viewer outlives the window that filled it (the statistics or the match window), so it
// belongs to the program's main window when there is one, and closes with it.
QWidget* viewerOwner(QWidget* widget) {
  while (widget && widget->parentWidget()) widget = widget->parentWidget();
  // A null widget fails this cast too, so a caller without an owner still gets a main window if
  // the program has one. The last return gives the topmost ancestor, which may be null.
  if (qobject_cast<QMainWindow*>(widget)) return widget;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(w) && !w->parentWidget()) return w;
  return widget;
}

// Bytes in the encoding Qt uses for file names; pathText is the way back. Text for display goes
// through encodeText and decodeText instead, so the two pairs must not be mixed.
std::string pathBytes(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QString pathText(const std::string& path) {
  return QFile::decodeName(path.c_str());
}

}  // namespace

ReportViewerWindow::ReportViewerWindow(Platform& platform, const QString& previewFolder,
                                       QWidget* owner)
    : QWidget(viewerOwner(owner), Qt::Window),
      platform_(platform),
      prompter_(platform),
      model_(pathBytes(previewFolder)),
      systemDesktop_(systemDesktopServices()),
      desktop_(systemDesktop_.get()) {
  setObjectName("Form8");
  model_.decideHeaderFilesWith(platform_.headerFileConsent(), prompter_);
  setWindowTitle(tr("Ovalbook Report"));
  setAttribute(Qt::WA_DeleteOnClose);

  // Left to right as the user meets them; the index is the kind of save each one does.
  const std::pair<int, QString> saves[] = {{kTextSave, tr("Text Save")},
                                           {kHtmlSave, tr("HTML Save")},
                                           {kCsvSave, tr("CSV Save")},
                                           {kEmailIt, tr("Email It!")},
                                           {kPreviewPrint, tr("Preview + Print")}};
  auto* buttons = new QHBoxLayout;
  for (const auto& [kind, caption] : saves) {
    QPushButton* b = button(controlName("Command2", kind), caption);
    saveButtons_[static_cast<std::size_t>(kind)] = b;
    buttons->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, k = kind] { save(k); });
  }
  saveButtons_[kPreviewPrint]->setShortcut(
      standardKeys(QKeySequence::Print, Qt::CTRL | Qt::Key_P).front());
  QPushButton* copyButton = button("Command3", tr("Copy"));
  buttons->addWidget(copyButton);
  buttons->addStretch();
  QPushButton* close = button("Command1", tr("Close"));
  buttons->addWidget(close);
  connect(copyButton, &QPushButton::clicked, this, &ReportViewerWindow::copyAll);
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  list_ = new QListView;
  list_->setObjectName("ListView1");
  list_->setFont(reportFont());
  // Every line is as high as the next: the list lays out tens of thousands without asking for
  // each one.
  list_->setUniformItemSizes(true);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lines_ = new ReportLinesModel(model_.lines(), list_);
  list_->setModel(lines_);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The Copy button copies the whole report, as it always has; the copy key copies the lines
  // picked in the list, as it does in any list, or all of them when none is.
  auto* copyKey = new QShortcut(QKeySequence::Copy, list_, this, &ReportViewerWindow::copySelected);
  copyKey->setContext(Qt::WidgetShortcut);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 5, 3, 3);
  layout->addLayout(buttons);
  layout->addWidget(list_, 1);
  resize(900, 600);
  refreshFromModel();
}

// Defaulted here rather than in the header, where DesktopServices is only declared: the unique_ptr
// needs the whole type to delete it.
ReportViewerWindow::~ReportViewerWindow() = default;

ReportViewerWindow* ReportViewerWindow::openViewer() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* viewer = qobject_cast<ReportViewerWindow*>(w);
    // A closed viewer waits to be deleted; it no longer counts.
    if (viewer && viewer->isVisible()) return viewer;
  }
  return nullptr;
}

// With a viewer already open, platform, previewFolder and owner go unused and the window stays
// where the user put it. Only a new viewer is placed beside owner, after its lines are in.
ReportViewerWindow* ReportViewerWindow::present(Platform& platform, const QString& previewFolder,
                                                QWidget* owner, const ReportDocument& report,
                                                ReportSource source, ReportRerun rerun) {
  ReportViewerWindow* viewer = openViewer();
  if (viewer) {
    viewer->showReport(report, source, std::move(rerun));
    // Clears the minimized bit alone, so a maximised viewer comes back maximised. A minimized
    // window still counts as visible, which is why openViewer can return one.
    viewer->setWindowState(viewer->windowState() & ~Qt::WindowMinimized);
  } else {
    viewer = new ReportViewerWindow(platform, previewFolder, owner);
    viewer->showReport(report, source, std::move(rerun));
    viewer->showBeside(owner);
  }
  viewer->raise();
  viewer->activateWindow();
  return viewer;
}

// The wider of the two wins: a minimum hint of 500 gives 640, one of 700 gives 700.
int ReportViewerWindow::usableWidth() const {
  constexpr int kReportWidth = 640;
  return std::max(kReportWidth, minimumSizeHint().width());
}

void ReportViewerWindow::showBeside(QWidget* owner) {
  QWidget* window = owner ? owner->window() : nullptr;
  if (!window || !window->isVisible() || !window->screen()) {
    showMaximized();
    return;
  }
  // This window's frame is not known before it is shown; the owner's frame, drawn by the same
  // desktop, stands in for it.
  const QSize decoration = window->frameGeometry().size() - window->geometry().size();
  const QRect frame = besideWindow(window->screen()->availableGeometry(), window->frameGeometry(),
                                   usableWidth() + decoration.width());
  resize(frame.size() - decoration);
  move(frame.topLeft());
  show();
}

void ReportViewerWindow::showReport(const ReportDocument& report, ReportSource source,
                                    ReportRerun rerun) {
  encoding_ = report.textEncoding();
  model_.showReport(report, source, std::move(rerun));
  refreshFromModel();
}

void ReportViewerWindow::refreshFromModel() {
  // Lines are only ever added below.
  const int shown = lines_->rowCount();
  lines_->linesAdded(encoding_);
  if (lines_->rowCount() > shown)
    list_->scrollTo(lines_->index(shown), QAbstractItemView::PositionAtTop);
  saveButtons_[kCsvSave]->setEnabled(model_.csvEnabled());
}

void ReportViewerWindow::save(int kind) {
  if (kind == kPreviewPrint) {
    printPreview();
    return;
  }
  if (std::optional<Message> refused = model_.refuseSave(kind)) {
    platform_.showMessage(*refused);
    return;
  }
  std::string path = model_.previewPath();
  if (std::optional<FileDialogRequest> dialog = model_.saveDialog(kind)) {
    std::optional<QString> chosen = platform_.chooseSaveFile(*dialog);
    if (!chosen || chosen->isEmpty()) return;
    path = ReportViewer::withExtension(pathBytes(*chosen), kind);
  }
  const Result<SavedReport> saved = [&] {
    BusyCursor busy;
    return model_.save(kind, path,
                       encodeText(QDir::toNativeSeparators(pathText(path)), TextEncoding::Utf8));
  }();
  if (!saved) {
    platform_.showMessage(saved.failure());
    return;
  }
  if (saved->confirmation) platform_.showMessage(*saved->confirmation);
  if (kind == kEmailIt) mail();
}

void ReportViewerWindow::mail() {
  const QString preview = pathText(model_.previewPath());
  if (!desktop_->composeMail(QString::fromLatin1(ReportViewer::kMailSubject), preview))
    platform_.showMessage(ReportViewer::mailFailedMessage());
}

void ReportViewerWindow::printPreview() {
  const Result<std::string> page = [&] {
    BusyCursor busy;
    return model_.printPage();
  }();
  if (!page) {
    platform_.showMessage(page.failure());
    return;
  }
  if (!desktop_->hasPrinter()) platform_.showMessage(ReportViewer::noPrinterMessage());

  ReportPrintout printout(decodeText(page.value(), encoding_));
  // Laid out at the printer's own resolution, so the text is placed as sharply as it prints.
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(windowTitle());
  // A wide table prints larger across the page; the preview can still turn it upright.
  if (printout.widerThanPortrait(printer)) printer.setPageOrientation(QPageLayout::Landscape);
  QPrintPreviewDialog preview(&printer, this);
  preview.setObjectName("frmPrintPreview");
  preview.setWindowTitle(tr("Ovalbook Report Preview"));

  // Told once the preview closes, so the message is not lost behind it.
  std::optional<QString> refused;
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* target) {
    if (!printout.print(target)) refused = refusalOf(*target);
  });
  preview.exec();
  if (refused)
    platform_.showMessage(
        ReportViewer::printFailedMessage(encodeText(*refused, TextEncoding::Utf8)));
}

QString ReportViewerWindow::refusalOf(const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat)
    return tr("the file %1 could not be written.")
        .arg(QDir::toNativeSeparators(printer.outputFileName()));
  return tr("the printer %1 did not accept it.").arg(printer.printerName());
}

void ReportViewerWindow::copyAll() {
  copy({});
}

void ReportViewerWindow::copySelected() {
  std::vector<std::size_t> chosen;
  for (const QModelIndex& index : list_->selectionModel()->selectedIndexes())
    chosen.push_back(static_cast<std::size_t>(index.row()));
  copy(std::move(chosen));
}

void ReportViewerWindow::copy(std::vector<std::size_t> chosen) {
  const ViewerCopy copied = model_.copy(std::move(chosen));
  platform_.setClipboardFlavours({
      {QStringLiteral("text/plain"), decodeText(copied.text, encoding_)},
      {QStringLiteral("text/tab-separated-values"), decodeText(copied.tabSeparated, encoding_)},
      {QStringLiteral("text/html"), decodeText(copied.html, encoding_)},
  });
}

}  // namespace ovalbook
