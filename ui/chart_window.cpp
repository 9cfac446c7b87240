/*
 * Shows one chart, of bars or of a pie, and saves or prints it. Both constructors first call
 * build, which makes a view for each kind, then fill the one they need and hide the other. The
 * data stays in data_, from which the saved picture is drawn afresh at a fixed size. Printing
 * instead renders the view on screen, so it follows the window's current proportions.
 */
#include "ui/chart_window.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "chartimage/chart_drawing.h"
#include "ui/busy_cursor.h"
#include "ui/platform.h"
#include "ui/standard_keys.h"
#include "ui/text_codec.h"
#include "ui/widget_helpers.h"

namespace ovalbook {

namespace {

// The variant has two alternatives, so when it holds no bars std::get finds the pie. A third kind
// of chart would need its own branch here.
QChart* chartOf(const std::variant<BarChartData, PieChartData>& data) {
  if (const auto* bars = std::get_if<BarChartData>(&data)) return drawBarChart(*bars);
  return drawPieChart(std::get<PieChartData>(data));
}

QChartView* chartView(const QString& name) {
  auto* view = new QChartView;
  view->setObjectName(name);
  view->setRenderHint(QPainter::Antialiasing);
  view->setBackgroundBrush(Qt::white);
  return view;
}

}  // namespace

// The chart is drawn from data_ and not from the parameter, which has been moved from by then.
ChartWindow::ChartWindow(BarChartData bars, Platform& platform, QWidget* parent)
    : QDialog(parent), data_(std::move(bars)), platform_(platform) {
  build();
  setWindowTitle(tr("Run Chart"));
  barView_->setChart(chartOf(data_));
  pieView_->hide();
}

ChartWindow::ChartWindow(PieChartData pie, Platform& platform, QWidget* parent)
    : QDialog(parent), data_(std::move(pie)), platform_(platform) {
  build();
  setWindowTitle(tr("Dismissal Chart"));
  pieView_->setChart(chartOf(data_));
  barView_->hide();
}

// Must run before a constructor touches barView_ or pieView_. Both views share the layout with
// equal stretch; the hidden one takes no room, so the other fills the window.
void ChartWindow::build() {
  setObjectName("Form10");
  barView_ = chartView("TChart1");
  pieView_ = chartView("TChart2");

  auto* save = pushButton("Command3", tr("Save as .JPG"));
  auto* print = pushButton("Command2", tr("Print"));
  print->setShortcut(standardKeys(QKeySequence::Print, Qt::CTRL | Qt::Key_P).front());
  auto* close = new QPushButton(tr("Close"));
  close->setObjectName("Command1");
  close->setDefault(true);
  connect(save, &QPushButton::clicked, this, &ChartWindow::saveAsJpg);
  connect(print, &QPushButton::clicked, this, &ChartWindow::print);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save);
  buttons->addWidget(print);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(barView_, 1);
  layout->addWidget(pieView_, 1);
  layout->addLayout(buttons);
  resize(720, 500);
}

// Draws a new chart instead of borrowing the view's, because a QChartView owns the chart set on
// it. The size of the window has no effect on the result.
QImage ChartWindow::picture() const {
  return chartPicture(chartOf(data_), kChartPictureWidth, kChartPictureHeight);
}

// A cancelled dialog or an empty name ends the method without a message.
void ChartWindow::saveAsJpg() {
  std::optional<QString> chosen = platform_.chooseSaveFile(chartSaveDialog());
  if (!chosen || chosen->isEmpty()) return;
  const QString path =
      QFile::decodeName(chartPictureName(QFile::encodeName(*chosen).toStdString()).c_str());
  // Set inside the block and read after it, so the busy cursor is gone before either message
  // appears.
  bool saved = false;
  {
    BusyCursor busy;
    // Written whole under another name and then put in place, never left half written.
    QSaveFile file(path);
    // The steps run in order and stop at the first failure. If the file can't be opened no chart
    // is drawn, and if the image can't be written commit is skipped, so a file already at that
    // path keeps its content.
    saved = file.open(QIODevice::WriteOnly) && picture().save(&file, "JPG", kChartPictureQuality) &&
            file.commit();
  }
  if (saved) {
    platform_.showMessage(chartSavedMessage());
  } else {
    platform_.showMessage(Message{
        encodeText(tr("The graph could not be saved to %1.").arg(QDir::toNativeSeparators(path)),
                   TextEncoding::Utf8),
        MessageIcon::Critical, MessageButtons::Ok, "Save Graph"});
  }
}

// The preview emits paintRequested whenever it needs the pages again, so paintOn may run several
// times for one call and has to paint the whole page each time.
void ChartWindow::print() {
  QPrintPreviewDialog preview(this);
  preview.setObjectName("TeePreviewer1");
  preview.setWindowTitle(tr("Ovalbook Chart Preview"));
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, &ChartWindow::paintOn);
  preview.exec();
}

void ChartWindow::paintOn(QPrinter* printer) {
  // isVisibleTo asks whether the view would show along with this window, so the answer depends on
  // the hide() in the constructor and not on whether the window itself is on screen.
  QChartView* view = barView_->isVisibleTo(this) ? barView_ : pieView_;
  QPainter painter(printer);
  const QRect page = painter.viewport();
  QSize size = view->viewport()->size();
  // Makes the view as large as fits the page with its shape kept: 700 by 400 on a page of 2100 by
  // 3000 grows three times, to 2100 by 1200, and is placed at the top left.
  size.scale(page.size(), Qt::KeepAspectRatio);
  view->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), view->viewport()->rect());
}

}  // namespace ovalbook
