#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace ovalbook {

// Who has a database file open for editing, as its lock file says.
struct LockHolder {
  std::string user;
  std::string host;
  pid_t pid = 0;
  // "pat@clubhouse, process 4711"
  std::string describe() const;
};

// A database file open for editing is locked by a file beside it, NAME.lock, holding
// "user@host pid". Another copy of the program, on this machine or another sharing the folder,
// may still read the database, but learns who holds it and does not save over it. A lock whose
// process has ended on this machine (killed, or the machine restarted) is taken over.
class DatabaseLock {
 public:
  ~DatabaseLock();
  DatabaseLock(const DatabaseLock&) = delete;
  DatabaseLock& operator=(const DatabaseLock&) = delete;

  // The lock on path for this process, or who holds it. Where no lock file can be made (a
  // read-only folder), the database is not locked and nothing is held.
  static std::variant<std::unique_ptr<DatabaseLock>, LockHolder> take(const std::string& path);
  // Whoever else holds path: a live process other than this one.
  static std::optional<LockHolder> otherHolder(const std::string& path);

  static std::string lockPathFor(const std::string& path) { return path + ".lock"; }
  const std::string& databasePath() const { return databasePath_; }

 private:
  explicit DatabaseLock(std::string databasePath) : databasePath_(std::move(databasePath)) {}
  std::string databasePath_;
};

}  // namespace ovalbook
