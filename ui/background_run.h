#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "stats/run_control.h"

class QThread;

namespace ovalbook {

// Runs one piece of the core's work (a report, a chart's data, the web site) on a thread of its
// own, so that the window which started it keeps drawing and answering while it goes, and hands
// the end back to that window's thread. The work only reads the database; the window sees to it
// that nothing changes it meanwhile.
class BackgroundRun : public QObject {
  Q_OBJECT
 public:
  using Work = std::function<void(RunControl&)>;

  explicit BackgroundRun(QObject* parent = nullptr);
  // Asks work still going to stop, and waits for it: it stops at its next progress point.
  ~BackgroundRun() override;

  bool running() const { return thread_ != nullptr; }
  // work runs on the new thread; ended, on this object's thread once work has returned. One run
  // at a time: a start while one runs is refused (false).
  bool start(Work work, std::function<void()> ended);
  // The run stops at its next progress point, then ends as usual.
  void cancel();
  // What the work threw that it should have given as a value (bad_alloc, say), for ended to
  // tell; nothing when the work returned or was cancelled.
  const std::optional<std::string>& unexpectedFailure() const { return failure_; }

 Q_SIGNALS:
  // The percent the run has reached, each time it reaches a new one, on this object's thread.
  void progressed(int percent);

 private:
  void finish();

  std::unique_ptr<RunControl> control_;
  QThread* thread_ = nullptr;
  std::function<void()> ended_;
  std::optional<std::string> failure_;
};

}  // namespace ovalbook
