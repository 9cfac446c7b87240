#pragma once

#include <filesystem>
#include <mutex>
#include <set>

namespace ovalbook::cli {

// SIGTERM, SIGINT and SIGHUP (kill, Ctrl+C, a closed terminal, `timeout`) end a command without
// leaving its private working folder or a half-written file behind. The signals are blocked in
// every thread and taken by a watching thread, which waits until no file is being written,
// removes the working folders and ends the process by the same signal. A signal the program was
// started with ignored (nohup) stays ignored.
class TerminationWatch {
 public:
  // Starts the watch of this process; first thing in main(), before any other thread. It lives
  // as long as the process, since a signal may come at any time up to the end.
  static void start();
  // The watch of this process, or nullptr when none was started (as in tests of single parts).
  static TerminationWatch* current();

  // While held, a signal waits: a file being replaced is either finished or cleaned up first.
  [[nodiscard]] std::unique_lock<std::mutex> holdOff() { return std::unique_lock(mutex_); }
  // Working folders to remove on a signal; added and dropped while holding off.
  void addFolder(const std::filesystem::path& folder) { folders_.insert(folder); }
  void dropFolder(const std::filesystem::path& folder) { folders_.erase(folder); }

 private:
  TerminationWatch() = default;
  [[noreturn]] void watch();

  std::mutex mutex_;
  std::set<std::filesystem::path> folders_;
};

}  // namespace ovalbook::cli
