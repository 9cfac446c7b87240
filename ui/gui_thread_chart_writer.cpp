#include "ui/gui_thread_chart_writer.h"

#include <QMetaObject>
#include <QObject>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

namespace ovalbook {

namespace {

// One picture asked of the window's thread. Shared, because the generation may give up on it
// and go before the window's thread comes to it.
struct Drawing {
  std::mutex mutex;
  std::condition_variable drawn;
  std::function<std::string()> draw;
  std::string bytes;
  bool done = false;
  bool abandoned = false;
};

constexpr std::chrono::milliseconds kLookAtCancel{50};

}  // namespace

GuiThreadChartWriter::GuiThreadChartWriter(ChartImageWriter& drawer, QObject* context,
                                           const RunControl& control)
    : drawer_(drawer), context_(context), control_(control) {}

std::string GuiThreadChartWriter::barChartJpeg(const BarChartData& chart, int width, int height) {
  return onWindowThread([&] { return drawer_.barChartJpeg(chart, width, height); });
}

std::string GuiThreadChartWriter::pieChartJpeg(const PieChartData& chart, int width, int height) {
  return onWindowThread([&] { return drawer_.pieChartJpeg(chart, width, height); });
}

std::string GuiThreadChartWriter::onWindowThread(std::function<std::string()> draw) {
  if (!context_) return {};
  auto drawing = std::make_shared<Drawing>();
  drawing->draw = std::move(draw);
  QMetaObject::invokeMethod(
      context_.data(),
      [drawing] {
        // Drawn under the lock: the generation cannot give up half way through a picture, and
        // once it has given up, what draw refers to is gone.
        std::lock_guard<std::mutex> lock(drawing->mutex);
        if (drawing->abandoned) return;
        drawing->bytes = drawing->draw();
        drawing->done = true;
        drawing->drawn.notify_one();
      },
      Qt::QueuedConnection);
  std::unique_lock<std::mutex> lock(drawing->mutex);
  while (!drawing->done) {
    drawing->drawn.wait_for(lock, kLookAtCancel);
    if (!drawing->done && control_.cancelRequested()) {
      drawing->abandoned = true;
      throw RunCancelled{};
    }
  }
  return std::move(drawing->bytes);
}

}  // namespace ovalbook
