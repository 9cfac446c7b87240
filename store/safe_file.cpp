#include "store/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <variant>

namespace ovalbook {

namespace {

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

// mkstemp makes the file private; the new file gets the old one's permissions, or the ordinary
// ones for a new file.
mode_t modeFor(const std::filesystem::path& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Where a save of target really goes: the ordinary file it is or names through links, or a
// name where nothing is yet. Anything else is the reason it cannot be replaced.
std::variant<std::filesystem::path, std::string> replaceableTarget(const std::string& target) {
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

bool isDeviceOrPipe(const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) != 0) return false;
  return S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
}

}  // namespace

std::optional<std::string> replaceFileWhole(const std::string& target, std::string_view bytes) {
  std::variant<std::filesystem::path, std::string> resolved = replaceableTarget(target);
  if (const std::string* refusal = std::get_if<std::string>(&resolved)) return *refusal;
  const std::filesystem::path path = std::get<std::filesystem::path>(resolved);
  std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
  std::string temp = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return std::string(std::strerror(errno));

  std::optional<std::string> failure;
  if (::fchmod(fd, modeFor(path)) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0)
    failure = std::strerror(errno);
  if (::close(fd) != 0 && !failure) failure = std::strerror(errno);
  if (!failure && ::rename(temp.c_str(), path.c_str()) != 0) failure = std::strerror(errno);
  if (failure) {
    ::unlink(temp.c_str());
    return failure;
  }
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return std::nullopt;
}

std::optional<std::string> writeOutputBytes(const std::string& target, std::string_view bytes) {
  if (!isDeviceOrPipe(target)) return replaceFileWhole(target, bytes);
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return std::string(std::strerror(errno));
  std::optional<std::string> failure;
  if (!writeAll(fd, bytes)) failure = std::strerror(errno);
  if (::close(fd) != 0 && !failure) failure = std::strerror(errno);
  return failure;
}

}  // namespace ovalbook
