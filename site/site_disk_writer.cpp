#include "site/site_disk_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "site/site_manifest.h"
#include "store/safe_file.h"

namespace ovalbook {

namespace {

Message systemFailure() {
  return criticalMessage(std::strerror(errno));
}

Message failure(std::string text) {
  return criticalMessage(std::move(text));
}

int openFolder(const std::string& folder) {
  if (folder.empty()) return -1;
  return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The whole of a small file, "" when it cannot be read.
std::string readWhole(int folderFd, const std::string& name) {
  const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  std::string bytes;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    char chunk[65536];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        bytes.clear();
        break;
      }
      bytes.append(chunk, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return bytes;
}

bool readAll(int fd, char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::read(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A user may not give a file away, nor to a group he is not in; the file then stays his.
bool notPermitted(int error) {
  return error == EPERM || error == EINVAL;
}

// A file that replaces another takes its owner, group and mode (the mode last, as giving a
// file away clears its set-id bits).
Result<void> keepOwnerAndMode(int fd, const struct stat& old) {
  if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0 && !notPermitted(errno))
    return systemFailure();
  if (::fchmod(fd, old.st_mode & 07777) != 0) return systemFailure();
  return {};
}

}  // namespace

SiteDiskWriter::SiteDiskWriter(std::string folder, std::string_view prefix, std::string staging,
                               SiteWriteHold hold)
    : folder_(std::move(folder)),
      manifest_(siteManifestName(prefix)),
      staging_(std::move(staging)),
      hold_(std::move(hold)) {
  folderFd_ = openFolder(folder_);
  stagingFd_ = openFolder(staging_);
  readFolder();
}

SiteDiskWriter::~SiteDiskWriter() {
  if (folderFd_ >= 0) ::close(folderFd_);
  if (stagingFd_ >= 0) ::close(stagingFd_);
}

// One reading of the folder tells which names are new (no stat of each), whether killed saves
// left anything, and what the last generation wrote.
void SiteDiskWriter::readFolder() {
  if (folderFd_ < 0) return;
  const int fd = ::dup(folderFd_);
  if (fd < 0) return;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (name.starts_with('.') && name.find(".saving-") != std::string_view::npos)
      leftoversSeen_ = true;
    present_.emplace(name);
  }
  ::closedir(dir);
  if (present_.contains(manifest_)) lastList_ = siteManifestNames(readWhole(folderFd_, manifest_));
}

Result<void> SiteDiskWriter::write(const std::string& path, std::string_view bytes) {
  if (!path.starts_with(folder_) || path.size() == folder_.size() ||
      path.find('/', folder_.size()) != std::string::npos)
    return failure("it is not a file of the site's folder");
  const std::string name = path.substr(folder_.size());
  if (folderFd_ < 0 || (!staging_.empty() && stagingFd_ < 0)) return systemFailure();
  if (staging_.empty()) return place(name, bytes);
  if (present_.contains(name) && compare(name, bytes) == Found::Same) {
    ++unchanged_;
    return {};
  }
  return stage(name, bytes);
}

// A file written into the folder itself.
Result<void> SiteDiskWriter::place(const std::string& name, std::string_view bytes) {
  if (!present_.contains(name) && unnamedFiles_) {
    const Result<Made> made = makeUnnamed(name, bytes);
    if (!made) return made.failure();
    if (made.value() == Made::Linked) {
      ++written_;
      return {};
    }
    if (made.value() == Made::CannotLink) return replace(name, bytes);
  }
  if (compare(name, bytes) == Found::Same) {
    ++unchanged_;
    return {};
  }
  return replace(name, bytes);
}

// The file made without a name and linked in whole, or why it was not: the name is taken (a
// file came there since the folder was read), or this file system cannot do it.
Result<SiteDiskWriter::Made> SiteDiskWriter::makeUnnamed(const std::string& name,
                                                         std::string_view bytes) {
  const int fd = ::openat(folderFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) {
    unnamedFiles_ = false;
    return Made::CannotLink;
  }
  if (!writeAll(fd, bytes)) {
    const Message reason = systemFailure();
    ::close(fd);
    return reason;
  }
  char self[64];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  const int linked = ::linkat(AT_FDCWD, self, folderFd_, name.c_str(), AT_SYMLINK_FOLLOW);
  const int error = errno;
  if (::close(fd) != 0 && linked == 0) return systemFailure();
  if (linked == 0) return Made::Linked;
  if (error == EEXIST) return Made::NameTaken;
  // No /proc to link through, or a file system that will not link such a file.
  unnamedFiles_ = false;
  return Made::CannotLink;
}

// Whether the folder's entry of that name is an ordinary file holding exactly the bytes.
SiteDiskWriter::Found SiteDiskWriter::compare(const std::string& name, std::string_view bytes) {
  // Not through a link, and without waiting on a pipe.
  const int fd = ::openat(folderFd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Found::Differs;
  Found found = Found::Differs;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::size_t>(st.st_size) == bytes.size()) {
    buffer_.resize(bytes.size());
    if (readAll(fd, buffer_.data(), buffer_.size()) && std::string_view(buffer_) == bytes)
      found = Found::Same;
  }
  ::close(fd);
  return found;
}

Result<void> SiteDiskWriter::replace(const std::string& name, std::string_view bytes) {
  const std::string path = folder_ + name;
  std::unique_lock<std::mutex> held;
  if (hold_) held = hold_(path);
  const Result<void> done = replaceFileWholeInBatch(path, bytes);
  if (done) ++written_;
  return done;
}

// A file of a staged generation that is new or changed, into the staging folder, refused as
// the folder's entry would refuse its replacement.
Result<void> SiteDiskWriter::stage(const std::string& name, std::string_view bytes) {
  // A name the folder did not have when the generation began is new: no look at it (should
  // something come there since, the move into the folder replaces it, or stops at a folder).
  struct stat there {};
  bool exists = false;
  if (present_.contains(name)) {
    exists = ::fstatat(folderFd_, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) return systemFailure();
  }
  const bool replacesFile = exists && S_ISREG(there.st_mode);
  if (exists && S_ISDIR(there.st_mode)) return failure("it is a folder");
  if (exists && !replacesFile && !S_ISLNK(there.st_mode))
    return failure("it is not an ordinary file");
  if (replacesFile && ::faccessat(folderFd_, name.c_str(), W_OK, 0) != 0) return systemFailure();

  const int fd = ::openat(stagingFd_, name.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return systemFailure();
  Result<void> done;
  if (replacesFile) done = keepOwnerAndMode(fd, there);
  if (done && !writeAll(fd, bytes)) done = systemFailure();
  if (::close(fd) != 0 && done) done = systemFailure();
  if (!done) return done;
  ++written_;
  if (stagedNames_.insert(name).second) staged_.push_back(name);
  return {};
}

std::string SiteDiskWriter::moveIn() {
  for (const std::string& name : staged_) {
    if (::renameat(stagingFd_, name.c_str(), folderFd_, name.c_str()) != 0)
      return folder_ + name + ": " + std::strerror(errno);
  }
  staged_.clear();
  return {};
}

Result<void> SiteDiskWriter::finish(std::vector<std::string>& files) {
  if (folderFd_ < 0) return systemFailure();
  std::unordered_set<std::string_view> current(files.begin(), files.end());
  current.insert(manifest_);
  // Only ordinary files: whatever else now stands under a listed name is not the site's.
  for (const std::string& name : lastList_) {
    struct stat st;
    if (current.contains(name) ||
        ::fstatat(folderFd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
      continue;
    if (::unlinkat(folderFd_, name.c_str(), 0) == 0) ++removed_;
  }
  const int writtenBefore = written_;
  const int unchangedBefore = unchanged_;
  const Result<void> listed = place(manifest_, siteManifestBytes(files));
  const bool listChanged = written_ != writtenBefore;
  // The list is the site's bookkeeping, not one of its files.
  written_ = writtenBefore;
  unchanged_ = unchangedBefore;
  if (!listed) return listed;
  files.push_back(manifest_);
  removeLeftovers(files);
  if (written_ == 0 && removed_ == 0 && !listChanged) return {};
  return syncBatch(folder_);
}

void SiteDiskWriter::abandon(const std::vector<std::string>& files) {
  removeLeftovers(files);
}

void SiteDiskWriter::removeLeftovers(const std::vector<std::string>& files) {
  if (leftoversSeen_) removeAbandonedSaves(folder_, files);
}

}  // namespace ovalbook
