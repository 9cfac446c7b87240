#include "cli/termination_watch.h"

#include <pthread.h>
#include <signal.h>

#include <csignal>
#include <cstdlib>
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

void TerminationWatch::watch() {
  const sigset_t set = endingSignals();
  int signalNumber = 0;
  while (::sigwait(&set, &signalNumber) != 0) {
  }
  // Held to the end, so that no other thread starts a file or a folder after the cleanup.
  mutex_.lock();
  for (const std::filesystem::path& folder : folders_) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // End as the signal would have ended the program, so a caller sees how it ended.
  std::signal(signalNumber, SIG_DFL);
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signalNumber);
  std::_Exit(128 + signalNumber);  // not reached: the signal ends the process
}

}  // namespace ovalbook::cli
