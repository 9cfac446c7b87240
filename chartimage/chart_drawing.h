#pragma once

#include <QImage>

#include "stats/chart_data.h"

class QChart;

namespace ovalbook {

// The two charts as the chart window draws them: white, the two title lines in blue, no legend.
// The caller owns the chart returned.
QChart* drawBarChart(const BarChartData& data);
QChart* drawPieChart(const PieChartData& data);

// The chart drawn afresh at the picture's own size, so its text is not squeezed from a window's.
// Takes the chart. Needs the application object of a widget program.
QImage chartPicture(QChart* chart, int width, int height);

}  // namespace ovalbook
