#pragma once

#include <QPointer>
#include <functional>
#include <string>

#include "site/chart_image_writer.h"
#include "stats/run_control.h"

class QObject;

namespace ovalbook {

// Draws the web site's chart pictures on the window's thread for a generation running on a
// thread of its own: the charts are drawn through widgets, which live on that thread only. The
// generation waits for each picture; once its cancel has been asked for it stops waiting (the
// window may itself be waiting for the generation to end) and gives up its run.
class GuiThreadChartWriter : public ChartImageWriter {
 public:
  // drawer draws the pictures; it and context (an object of the window's thread, whose events
  // run the drawing) must outlive the generation.
  GuiThreadChartWriter(ChartImageWriter& drawer, QObject* context, const RunControl& control);

  std::string barChartJpeg(const BarChartData& chart, int width, int height) override;
  std::string pieChartJpeg(const PieChartData& chart, int width, int height) override;

 private:
  std::string onWindowThread(std::function<std::string()> draw);

  ChartImageWriter& drawer_;
  QPointer<QObject> context_;
  const RunControl& control_;
};

}  // namespace ovalbook
