#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace ovalbook {

// A file descriptor that closes itself.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closing can report a late write error, so writers close explicitly.
  bool close();

  // readUpTo on this file.
  ssize_t readUpTo(std::uint8_t* data, std::size_t size, off_t offset) const;

 private:
  int fd_ = -1;
};

// Up to size bytes of the file fd from offset, fewer only where the file ends: how many were
// read, or -1 with errno set when a read failed.
ssize_t readUpTo(int fd, std::uint8_t* data, std::size_t size, off_t offset);

}  // namespace ovalbook
