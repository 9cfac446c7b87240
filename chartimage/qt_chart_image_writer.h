#pragma once

#include "site/chart_image_writer.h"

namespace ovalbook {

// The site's charts drawn as the chart window draws them and saved as it saves them (JPEG at
// its quality). Needs the application object of a widget program.
class QtChartImageWriter : public ChartImageWriter {
 public:
  std::string barChartJpeg(const BarChartData& chart, int width, int height) override;
  std::string pieChartJpeg(const PieChartData& chart, int width, int height) override;
};

}  // namespace ovalbook
