/*
 * Owns a POSIX file descriptor and reads at given offsets without moving the file position.
 */
#include "store/file_handle.h"

#include <unistd.h>

#include <cerrno>

namespace ovalbook {

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool FileHandle::close() {
  const int fd = fd_;
  // Cleared first, so the destructor cannot close the same number again, even when this close
  // fails.
  fd_ = -1;
  return ::close(fd) == 0;
}

ssize_t FileHandle::readUpTo(std::uint8_t* data, std::size_t size, off_t offset) const {
  return ovalbook::readUpTo(fd_, data, size, offset);
}

ssize_t readUpTo(int fd, std::uint8_t* data, std::size_t size, off_t offset) {
  std::size_t done = 0;
  while (done < size) {
    // pread may deliver less than asked, so each round continues after the bytes already read.
    const ssize_t n = ::pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace ovalbook
