#include "cli/termination_watch.h"

#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace ovalbook::cli {

namespace {

// The one watch of the process: signals belong to the process, not to a command.
TerminationWatch* theWatch = nullptr;

sigset_t endingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, s);
  return set;
}

bool stillThere(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Renamed in one step to a free name of the same form beside it, a folder takes no new file
// from a command still writing into it: every path the command holds leads nowhere now. The new
// name is made as the folder's was, so a later command still knows it for an abandoned working
// folder should the removal below fail.
std::string movedAside(const std::filesystem::path& folder) {
  const std::string name = folder.string();
  constexpr std::size_t kChosen = 6;  // the characters mkdtemp chose
  if (name.size() <= kChosen) return name;
  std::string aside = name.substr(0, name.size() - kChosen) + "XXXXXX";
  if (::mkdtemp(aside.data()) == nullptr) return name;
  if (std::rename(name.c_str(), aside.c_str()) == 0) return aside;  // over the empty one made
  ::rmdir(aside.c_str());
  return name;
}

void removeWorkingFolder(const std::filesystem::path& folder) {
  const std::string doomed = movedAside(folder);
  // A file the command was creating as the folder moved may still land in it, at most one or
  // two; a pass or two more removes them.
  for (int pass = 0; pass < 100 && stillThere(doomed); ++pass) {
    std::error_code ec;
    std::filesystem::remove_all(doomed, ec);
    if (ec) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

void TerminationWatch::start() {
  if (theWatch != nullptr) return;
  const sigset_t set = endingSignals();
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
  theWatch = new TerminationWatch;  // never freed: the watcher may use it until the very end
  std::thread([] { theWatch->watch(); }).detach();
}

TerminationWatch* TerminationWatch::current() {
  return theWatch;
}

bool TerminationWatch::ending() {
  return theWatch != nullptr && theWatch->ending_.load();
}

void TerminationWatch::stopHereIfEnding() {
  if (!ending()) return;
  // The signals are blocked in this thread: it sleeps until the watch ends the process.
  for (;;) ::pause();
}

void TerminationWatch::watch() {
  const sigset_t set = endingSignals();
  int signalNumber = 0;
  while (::sigwait(&set, &signalNumber) != 0) {
  }
  // Said first: whatever fails from here on fails because the process is ending.
  ending_.store(true);
  // Held to the end, so that no other thread starts a file or a folder after the cleanup.
  mutex_.lock();
  for (const std::filesystem::path& folder : folders_) removeWorkingFolder(folder);
  // End as the signal would have ended the program, so a caller sees how it ended.
  std::signal(signalNumber, SIG_DFL);
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signalNumber);
  std::_Exit(128 + signalNumber);  // not reached: the signal ends the process
}

}  // namespace ovalbook::cli
