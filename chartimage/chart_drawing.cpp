/*
 * Turns the bar and pie chart data into Qt charts, and renders a chart to an image. Both drawing
 * functions start from the same plain chart, which sets the background and titles, then add their
 * own series; the bar chart also gets two axes shared by its bars and its average line. Texts from
 * the data are converted by the data's encoding before Qt sees them. A finished chart can then be
 * handed to the rendering step, which lays it out in a view that never appears on screen and
 * paints it into an image.
 */
#include "chartimage/chart_drawing.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>

#include "store/outside_text.h"

namespace ovalbook {

namespace {

// A text of the chart data as the toolkit shows it, read by the database's encoding (program
// texts such as the axis titles are plain ASCII either way).
QString chartText(std::string_view text, TextEncoding encoding) {
  return QString::fromStdString(utf8FromStored(text, encoding));
}

QColor colourOf(ChartColour c) {
  return QColor(c.red, c.green, c.blue);
}

QFont arial(int pixels, bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  // Sized in pixels, not points, so the text keeps its proportion to the picture whatever the
  // screen's resolution.
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// White, the two title lines in blue, no legend.
QChart* plainChart(const std::vector<std::string>& titles, TextEncoding encoding) {
  auto* chart = new QChart;
  chart->setBackgroundBrush(Qt::white);
  chart->setBackgroundRoundness(0);
  chart->legend()->hide();
  QStringList lines;
  // The title is set as HTML, so each line is escaped first: an "&" or "<" in it is shown, not
  // read as markup.
  for (const std::string& t : titles) lines << chartText(t, encoding).toHtmlEscaped();
  chart->setTitle(
      QStringLiteral("<div align=\"center\">%1</div>").arg(lines.join(QStringLiteral("<br>"))));
  chart->setTitleFont(arial(16, true));
  chart->setTitleBrush(Qt::blue);
  return chart;
}

// Category labels must differ from one another; a zero-width space after a repeated label
// keeps it apart without changing what is seen.
QString distinctLabel(QCategoryAxis& axis, QString label) {
  while (axis.categoriesLabels().contains(label)) label += QChar(0x200B);
  return label;
}

// One bar per row, each in its own colour: a stacked series with one set per colour, every set
// holding the bars of its colour and nothing under the others.
}  // namespace

QChart* drawBarChart(const BarChartData& data) {
  QChart* chart = plainChart(data.titles, data.encoding);
  auto* bars = new QStackedBarSeries;
  bars->setBarWidth(0.95);
  // Distinct colours in order of first appearance; each becomes one bar set.
  std::vector<ChartColour> colours;
  for (const ChartBar& bar : data.bars)
    if (std::find(colours.begin(), colours.end(), bar.colour) == colours.end())
      colours.push_back(bar.colour);
  for (const ChartColour& colour : colours) {
    auto* set = new QBarSet(QString());
    set->setColor(colourOf(colour));
    set->setBorderColor(colourOf(colour).darker(130));
    // Every set gets a value for every row, so index i means the same bar in all of them. Rows red
    // 5, blue 3, red 2 give red 5, 0, 2 and blue 0, 3, 0.
    for (const ChartBar& bar : data.bars) set->append(bar.colour == colour ? bar.points : 0.0);
    bars->append(set);
  }

  auto* average = new QLineSeries;
  QPen pen(colourOf(kRunningAverageColour));
  pen.setWidth(2);
  average->setPen(pen);
  for (std::size_t i = 0; i < data.runningAverage.size(); ++i)
    average->append(static_cast<qreal>(i), data.runningAverage[i]);

  chart->addSeries(bars);
  chart->addSeries(average);

  auto* years = new QCategoryAxis;
  years->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  // Bar i is centred on i, so half a unit is added at each end: three bars span -0.5 to 2.5. With
  // no bars the upper end is held at 0.5, which keeps the range from collapsing.
  years->setRange(-0.5, std::max<qreal>(static_cast<qreal>(data.bars.size()) - 0.5, 0.5));
  for (std::size_t i = 0; i < data.bars.size(); ++i)
    if (!data.bars[i].label.empty())
      years->append(distinctLabel(*years, chartText(data.bars[i].label, data.encoding)),
                    static_cast<qreal>(i));
  years->setGridLineVisible(false);
  years->setMinorGridLineVisible(false);
  years->setTitleText(chartText(data.bottomAxisTitle, data.encoding));
  years->setLabelsFont(arial(8, false));
  years->setLabelsBrush(Qt::black);

  // Starting from 1 and 0 keeps the zero line in range and gives a usable height when all points
  // are zero; points 12 and -3 give -3 to 12.
  qreal top = 1;
  qreal bottom = 0;
  for (const ChartBar& bar : data.bars) {
    top = std::max<qreal>(top, bar.points);
    bottom = std::min<qreal>(bottom, bar.points);
  }
  auto* points = new QValueAxis;
  points->setRange(bottom, top);
  // Rounds the range already set, so it must follow setRange.
  points->applyNiceNumbers();
  points->setLabelFormat(QStringLiteral("%g"));
  points->setTitleText(chartText(data.leftAxisTitle, data.encoding));

  chart->addAxis(years, Qt::AlignBottom);
  chart->addAxis(points, Qt::AlignLeft);
  // Series and axes must already belong to the chart before they are attached. Sharing both axes
  // lines the average's point i up with bar i.
  for (QAbstractSeries* s : chart->series()) {
    s->attachAxis(years);
    s->attachAxis(points);
  }
  return chart;
}

QChart* drawPieChart(const PieChartData& data) {
  QChart* chart = plainChart(data.titles, data.encoding);
  auto* pie = new QPieSeries;
  pie->setPieSize(0.62);
  for (std::size_t i = 0; i < data.slices.size(); ++i) {
    const PieSlice& s = data.slices[i];
    auto* slice =
        new QPieSlice(chartText(sliceMark(data, i), data.encoding), static_cast<qreal>(s.value));
    slice->setColor(colourOf(s.colour));
    slice->setBorderColor(Qt::black);
    slice->setLabelVisible(true);
    QFont narrow(QStringLiteral("Arial Narrow"));
    narrow.setStyleHint(QFont::SansSerif);
    narrow.setPixelSize(9);
    slice->setLabelFont(narrow);
    slice->setLabelColor(Qt::black);
    pie->append(slice);
  }
  chart->addSeries(pie);
  return chart;
}

QImage chartPicture(QChart* chart, int width, int height) {
  // The view takes ownership, so the chart is destroyed on return and the caller must not use it
  // again.
  QChartView view(chart);
  view.setRenderHint(QPainter::Antialiasing);
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.resize(width, height);
  view.show();
  // Lets the pending show and layout events run before painting, without handling user input in
  // the middle.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  QImage image(width, height, QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels, so it is filled before painting.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  view.render(&painter, QRectF(image.rect()), view.viewport()->rect());
  return image;
}

}  // namespace ovalbook
