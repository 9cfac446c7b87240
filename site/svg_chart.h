#pragma once

#include <string>

#include "stats/chart_data.h"

namespace ovalbook {

// A player's charts as inline SVG for a page of the site: drawn from the same data as the
// pictures of "Save as JPEG", scalable (a viewBox, no fixed size), with a title and description
// for screen readers, a legend, and colours that stay apart for colour-blind readers. Texts are
// UTF-8 whatever the chart's encoding, escaped for HTML; no script.
std::string barChartSvg(const BarChartData& chart);
std::string pieChartSvg(const PieChartData& chart);

}  // namespace ovalbook
