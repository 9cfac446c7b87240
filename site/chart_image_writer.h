#pragma once

#include <string>

#include "stats/chart_data.h"

namespace ovalbook {

// Draws a player's charts as JPEG pictures for a published site. Drawing needs a graphics
// library the core does without, so the front ends hand one in.
class ChartImageWriter {
 public:
  virtual ~ChartImageWriter() = default;
  // The picture's bytes, or "" when it could not be drawn.
  virtual std::string barChartJpeg(const BarChartData& chart, int width, int height) = 0;
  virtual std::string pieChartJpeg(const PieChartData& chart, int width, int height) = 0;
};

}  // namespace ovalbook
