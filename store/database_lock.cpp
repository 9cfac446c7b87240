/*
 * Grants one process the editing of a database by creating a lock file beside it that names user,
 * host and process. DatabaseLock::take creates the file exclusively; when it already exists, the
 * holder is read back and adopted, reported or removed as stale. No descriptor stays open, so the
 * file's existence and text are the whole lock, and writeHolder and readHolder must agree on its
 * layout.
 */
#include "store/database_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ovalbook {

namespace {

std::string hostName() {
  // Zero filling and passing one byte less keep the name terminated even if it is cut off.
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
  return name;
}

std::string userName() {
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_name != nullptr)
    return pw->pw_name;
  if (const char* user = std::getenv("USER"); user != nullptr) return user;
  return std::to_string(::getuid());
}

LockHolder thisProcess() {
  return LockHolder{userName(), hostName(), ::getpid()};
}

std::optional<LockHolder> readHolder(const std::string& lockPath) {
  std::ifstream in(lockPath, std::ios::binary);
  if (!in) return std::nullopt;
  std::string who;
  long pid = 0;
  in >> who >> pid;
  LockHolder holder;
  // Splitting at the last @ lets a user name contain one: "a@b@club" gives user "a@b", host
  // "club".
  const std::size_t at = who.rfind('@');
  holder.user = at == std::string::npos ? who : who.substr(0, at);
  holder.host = at == std::string::npos ? "" : who.substr(at + 1);
  holder.pid = static_cast<pid_t>(pid);
  return holder;
}

bool isThisProcess(const LockHolder& h) {
  return h.host == hostName() && h.pid == ::getpid();
}

// A holder on another machine cannot be checked and counts as live.
bool isLive(const LockHolder& h) {
  if (h.host != hostName()) return true;
  // kill takes zero and negative numbers as process groups, so they must not reach it.
  if (h.pid <= 0) return false;
  // Signal 0 only tests existence. A refusal for lack of permission still proves a process is
  // there; ESRCH alone means it has ended.
  return ::kill(h.pid, 0) == 0 || errno != ESRCH;
}

bool writeHolder(int fd) {
  const LockHolder me = thisProcess();
  const std::string text = me.user + "@" + me.host + " " + std::to_string(me.pid) + "\n";
  return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

}  // namespace

std::string LockHolder::describe() const {
  return user + "@" + host + ", process " + std::to_string(pid);
}

DatabaseLock::~DatabaseLock() {
  // Only a lock that is still this process's is removed: another may have taken over a lock
  // it judged stale.
  const std::string lockPath = lockPathFor(databasePath_);
  std::optional<LockHolder> holder = readHolder(lockPath);
  if (holder && isThisProcess(*holder)) ::unlink(lockPath.c_str());
}

std::variant<std::unique_ptr<DatabaseLock>, LockHolder> DatabaseLock::take(
    const std::string& path) {
  const std::string lockPath = lockPathFor(path);
  // The second pass follows the removal of a stale file. If another process locks first, that pass
  // finds the new holder instead.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // O_EXCL joins the existence test and the creation in one step, so two processes cannot both
    // create the file.
    const int fd = ::open(lockPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      const bool written = writeHolder(fd);
      ::close(fd);
      if (!written) {
        ::unlink(lockPath.c_str());
        return std::unique_ptr<DatabaseLock>();
      }
      return std::unique_ptr<DatabaseLock>(new DatabaseLock(path));
    }
    if (errno != EEXIST) return std::unique_ptr<DatabaseLock>();  // cannot lock here
    std::optional<LockHolder> holder = readHolder(lockPath);
    // A path this process already holds yields another lock object on the same file.
    if (holder && isThisProcess(*holder))
      return std::unique_ptr<DatabaseLock>(new DatabaseLock(path));
    if (holder && isLive(*holder)) return *holder;
    ::unlink(lockPath.c_str());  // stale: its process has ended
  }
  return std::unique_ptr<DatabaseLock>();
}

// Only looks: a stale lock file counts as no holder but stays in place.
std::optional<LockHolder> DatabaseLock::otherHolder(const std::string& path) {
  std::optional<LockHolder> holder = readHolder(lockPathFor(path));
  if (!holder || isThisProcess(*holder) || !isLive(*holder)) return std::nullopt;
  return holder;
}

}  // namespace ovalbook
