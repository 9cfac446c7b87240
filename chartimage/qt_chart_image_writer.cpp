/*
 * Turns chart data into JPEG bytes held in memory: the chart is drawn, chartPicture takes it over
 * and renders it, and the picture is encoded.
 */
#include "chartimage/qt_chart_image_writer.h"

#include <QBuffer>
#include <QByteArray>

#include "chartimage/chart_drawing.h"

namespace ovalbook {

namespace {

// Returns an empty string when the buffer cannot be opened or the encoding fails.
std::string jpegBytes(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "JPG", kChartPictureQuality))
    return {};
  return bytes.toStdString();
}

}  // namespace

std::string QtChartImageWriter::barChartJpeg(const BarChartData& chart, int width, int height) {
  return jpegBytes(chartPicture(drawBarChart(chart), width, height));
}

std::string QtChartImageWriter::pieChartJpeg(const PieChartData& chart, int width, int height) {
  return jpegBytes(chartPicture(drawPieChart(chart), width, height));
}

}  // namespace ovalbook
