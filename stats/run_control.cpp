/*
 * Publishes a run's progress and turns a cancel request into an exception on the run's own thread.
 */
#include "stats/run_control.h"

namespace ovalbook {

void RunControl::reach(int percent) {
  // exchange returns the previous percent, so a repeated figure does not call the watcher again.
  // The cancel is looked at afterwards, so the watcher hears a new percent even when the run stops
  // there.
  if (progress_.exchange(percent, std::memory_order_relaxed) != percent && watcher_)
    watcher_(percent);
  checkpoint();
}

void RunControl::checkpoint() const {
  if (cancelRequested()) throw RunCancelled{};
}

// The sink holds this object's address, so it must not be called after the RunControl is gone.
ProgressSink RunControl::sink() {
  return [this](int percent) { reach(percent); };
}

}  // namespace ovalbook
