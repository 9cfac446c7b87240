#include "store/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string_view>
#include <variant>

namespace ovalbook {

bool writeAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

namespace {

// The reason the last system call failed, as a writer's failure.
Message systemFailure() {
  return criticalMessage(std::strerror(errno));
}

// Whether a save is one file of a batch (replaceFileWholeInBatch).
enum class Batch { No, Yes };

// Where a save of target really goes: the ordinary file it is or names through links, or a
// name where nothing is yet. Anything else is the reason it cannot be replaced.
std::variant<std::filesystem::path, std::string> followedTarget(const std::string& target) {
  std::filesystem::path path(target);
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    std::filesystem::path resolved = std::filesystem::canonical(path, ec);
    if (ec) return std::string("it is a link to a file or folder that does not exist");
    path = resolved;
  }
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return path;
  if (ec) return ec.message();
  if (status.type() == std::filesystem::file_type::directory) return std::string("it is a folder");
  if (status.type() != std::filesystem::file_type::regular)
    return std::string("it is not an ordinary file");
  if (::access(path.c_str(), W_OK) != 0) return std::string(std::strerror(errno));
  return path;
}

// A batch's file is never looked through, as a link planted in a site's folder must not carry
// a page out of it.
std::variant<std::filesystem::path, std::string> entryTarget(const std::string& target) {
  struct stat st;
  if (::lstat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return std::filesystem::path(target);
    return std::string(std::strerror(errno));
  }
  if (S_ISLNK(st.st_mode)) return std::filesystem::path(target);
  if (S_ISDIR(st.st_mode)) return std::string("it is a folder");
  if (!S_ISREG(st.st_mode)) return std::string("it is not an ordinary file");
  if (::access(target.c_str(), W_OK) != 0) return std::string(std::strerror(errno));
  return std::filesystem::path(target);
}

std::variant<std::filesystem::path, std::string> replaceableTarget(const std::string& target,
                                                                   Batch batch) {
  return batch == Batch::Yes ? entryTarget(target) : followedTarget(target);
}

// What the new file takes from the file it replaces (or, for a new file, from the one it is
// made like): owner, group and mode; and whether the replaced file has other names.
struct Kept {
  std::optional<struct stat> from;  // nothing: a new file of the ordinary mode
  bool otherNames = false;
};

Kept keptFrom(const std::filesystem::path& path, const SaveDetails* details) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return {st, st.st_nlink > 1};
  if (details != nullptr && !details->newFileLike.empty() &&
      ::stat(details->newFileLike.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    return {st, false};
  return {};
}

// A user may not give a file away, nor to a group he is not in; an id with no meaning here
// (a user namespace) cannot be given either. The file then stays the saving user's.
bool notPermitted(int error) {
  return error == EPERM || error == EINVAL;
}

// mkstemp makes the file private and the saving user's: it gets what it keeps, or the ordinary
// new-file mode. The mode goes last, as giving a file away clears its set-id bits.
Result<void> giveKept(int fd, const Kept& kept) {
  if (!kept.from) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) return systemFailure();
    return {};
  }
  const struct stat& st = *kept.from;
  if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
    if (!notPermitted(errno)) return systemFailure();
    if (::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0 && !notPermitted(errno))
      return systemFailure();
  }
  if (::fchmod(fd, st.st_mode & 07777) != 0) return systemFailure();
  return {};
}

// A save's temporary file is ".NAME.saving-PID-XXXXXX" beside its target, so that a later save
// can tell the ones a killed save left from anything else in the folder.
std::string temporaryPrefix(const std::filesystem::path& target) {
  return "." + target.filename().string() + ".saving-";
}

// Removes the ordinary files in dir that killed saves left: restOf gives the "PID-XXXXXX" end
// of a name that is such a file's, or nothing for any other name. A save still running in
// another process keeps its own.
template <typename RestOf>
void removeLeftoversOfEndedSaves(const std::filesystem::path& dir, RestOf restOf) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::optional<std::string_view> rest = restOf(std::string_view(name));
    if (!rest) continue;
    std::optional<int> owner = processNamedIn(*rest);
    if (!owner || !processHasEnded(*owner)) continue;
    struct stat st;
    if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(it->path().c_str());
  }
}

// The temporary files of earlier saves to target whose process has ended (killed while it
// wrote, before it could clean up).
void removeAbandonedTemporaries(const std::filesystem::path& dir,
                                const std::filesystem::path& target) {
  const std::string prefix = temporaryPrefix(target);
  removeLeftoversOfEndedSaves(dir, [&](std::string_view name) -> std::optional<std::string_view> {
    if (!name.starts_with(prefix)) return std::nullopt;
    return name.substr(prefix.size());
  });
}

}  // namespace

std::optional<int> processNamedIn(std::string_view rest) {
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || rest.size() != dash + 7) return std::nullopt;
  int pid = 0;
  for (char c : rest.substr(0, dash)) {
    if (c < '0' || c > '9' || pid > 99999999) return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  for (char c : rest.substr(dash + 1))
    if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
  return pid;
}

bool processHasEnded(int pid) {
  if (pid <= 0 || pid == ::getpid()) return false;
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

bool writesStraight(const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) != 0) return false;
  return S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
}

namespace {

Result<void> replaceWhole(const std::string& target, const WriteContents& write, Batch batch,
                          SaveDetails* details) {
  std::variant<std::filesystem::path, std::string> resolved = replaceableTarget(target, batch);
  if (const std::string* refusal = std::get_if<std::string>(&resolved))
    return criticalMessage(*refusal);
  const std::filesystem::path path = std::get<std::filesystem::path>(resolved);
  std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
  if (batch == Batch::No) removeAbandonedTemporaries(dir, path);
  const Kept kept = keptFrom(path, details);
  std::string temp =
      (dir / (temporaryPrefix(path) + std::to_string(::getpid()) + "-XXXXXX")).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return systemFailure();

  Result<void> done = giveKept(fd, kept);
  if (done) {
    try {
      done = write(fd);
    } catch (...) {  // the caller hears of it; nothing half-written stays behind
      ::close(fd);
      ::unlink(temp.c_str());
      throw;
    }
  }
  if (done && batch == Batch::No && ::fsync(fd) != 0) done = systemFailure();
  if (::close(fd) != 0 && done) done = systemFailure();
  if (done && ::rename(temp.c_str(), path.c_str()) != 0) done = systemFailure();
  if (!done) {
    ::unlink(temp.c_str());
    return done;
  }
  if (details != nullptr) details->splitHardLink = kept.otherNames;
  if (batch == Batch::Yes) return {};
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {};
}

WriteContents writerOf(std::string_view bytes) {
  return [bytes](int fd) -> Result<void> {
    if (writeAll(fd, bytes)) return {};
    return systemFailure();
  };
}

}  // namespace

Result<void> replaceFileWhole(const std::string& target, std::string_view bytes,
                              SaveDetails* details) {
  return replaceWhole(target, writerOf(bytes), Batch::No, details);
}

Result<void> replaceFileWholeWith(const std::string& target, const WriteContents& write,
                                  SaveDetails* details) {
  return replaceWhole(target, write, Batch::No, details);
}

Result<void> replaceFileWholeInBatch(const std::string& target, std::string_view bytes) {
  return replaceWhole(target, writerOf(bytes), Batch::Yes, nullptr);
}

void removeAbandonedSaves(const std::string& folder, const std::vector<std::string>& names) {
  // ".NAME.saving-PID-XXXXXX" for one of the batch's names only: the folder is the user's, and a
  // file of that form under any other name is not known to be a leftover of this program's.
  const std::set<std::string_view> ours(names.begin(), names.end());
  removeLeftoversOfEndedSaves(
      folder, [&](std::string_view name) -> std::optional<std::string_view> {
        constexpr std::string_view marker = ".saving-";
        const std::size_t at = name.rfind(marker);
        if (!name.starts_with('.') || at == std::string_view::npos || at < 1) return std::nullopt;
        if (!ours.contains(name.substr(1, at - 1))) return std::nullopt;
        return name.substr(at + marker.size());
      });
}

Result<void> syncBatch(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return systemFailure();
  Result<void> done;
  if (::syncfs(fd) != 0) done = systemFailure();
  ::close(fd);
  return done;
}

Result<void> writeOutputBytes(const std::string& target, std::string_view bytes) {
  if (!writesStraight(target)) return replaceFileWhole(target, bytes);
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return systemFailure();
  Result<void> done;
  if (!writeAll(fd, bytes)) done = systemFailure();
  if (::close(fd) != 0 && done) done = systemFailure();
  return done;
}

}  // namespace ovalbook
