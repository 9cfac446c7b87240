#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>

namespace ovalbook::cli {

// SIGTERM, SIGINT and SIGHUP (kill, Ctrl+C, a closed terminal, `timeout`) end a command without
// leaving its private working folder or a half-written file behind. The signals are blocked in
// every thread and taken by a watching thread, which waits until no file is being written,
// removes the working folders and ends the process by the same signal. A signal the program was
// started with ignored (nohup) stays ignored.
//
// A command may be writing into its working folder when the signal comes (a database being
// opened, a demonstration being built, which takes seconds), and the signal should not wait for
// that. So the watch first moves the folder aside in one step, which stops those writes (their
// paths no longer lead anywhere), and then removes it. From the signal on, the command says
// nothing of what fails because of that and never ends by itself: the process ends by the
// signal, once the folder is gone.
class TerminationWatch {
 public:
  // Starts the watch of this process; first thing in main(), before any other thread. It lives
  // as long as the process, since a signal may come at any time up to the end.
  static void start();
  // The watch of this process, or nullptr when none was started (as in tests of single parts).
  static TerminationWatch* current();

  // Whether a signal has come and the process is being ended by it.
  static bool ending();
  // Where the command would end by itself: after a signal it waits there for the watch to end
  // the process, so the process never exits half-way through the cleanup; at once otherwise.
  // Never called while holding off.
  static void stopHereIfEnding();

  // While held, a signal waits: a file being replaced is either finished or cleaned up first.
  [[nodiscard]] std::unique_lock<std::mutex> holdOff() { return std::unique_lock(mutex_); }
  // Working folders to remove on a signal, each made by mkdtemp (its name ends in the six
  // characters mkdtemp chose); added and dropped while holding off.
  void addFolder(const std::filesystem::path& folder) { folders_.insert(folder); }
  void dropFolder(const std::filesystem::path& folder) { folders_.erase(folder); }

 private:
  TerminationWatch() = default;
  [[noreturn]] void watch();

  std::mutex mutex_;
  std::set<std::filesystem::path> folders_;
  std::atomic<bool> ending_{false};
};

}  // namespace ovalbook::cli
