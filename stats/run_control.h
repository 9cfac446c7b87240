#pragma once

#include <atomic>
#include <functional>
#include <utility>

namespace ovalbook {

// Progress from 0 to 100 during a run; 0 again at its end.
using ProgressSink = std::function<void(int)>;

// Thrown at a progress point of a run whose cancel was asked for. Only the run's entry points
// catch it; what a run writes before that point lives in memory it owns, so unwinding loses
// nothing of the database.
struct RunCancelled {};

// How a run that may be cancelled ended: it went through, or a cancel stopped it and it left
// nothing behind.
enum class RunEnd { Completed, Cancelled };

// What a window and the thread running a report share: the progress of the run, written by the
// run at its progress points and read by the window to move its bar, and the window's request
// to stop. The run looks at the request at each progress point; it never waits for the window.
class RunControl {
 public:
  // watcher hears each new percent as the run reaches it, on the run's thread; a window hands
  // it on to its own thread.
  explicit RunControl(ProgressSink watcher = {}) : watcher_(std::move(watcher)) {}
  RunControl(const RunControl&) = delete;
  RunControl& operator=(const RunControl&) = delete;

  // From any thread; the run stops at its next progress point.
  void requestCancel() { cancel_.store(true, std::memory_order_relaxed); }
  bool cancelRequested() const { return cancel_.load(std::memory_order_relaxed); }
  // The last percent the run reached, 0 to 100.
  int progress() const { return progress_.load(std::memory_order_relaxed); }

  // A progress point of the run: records the percent (the watcher hears it when it is new),
  // then throws RunCancelled when a cancel has been asked for.
  void reach(int percent);
  // The same point without a figure, for work that counts its progress elsewhere.
  void checkpoint() const;
  // reach() as a ProgressSink, for the work that reports through one.
  ProgressSink sink();

 private:
  ProgressSink watcher_;
  std::atomic<bool> cancel_{false};
  std::atomic<int> progress_{0};
};

}  // namespace ovalbook
