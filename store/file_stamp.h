#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

namespace ovalbook {

// Enough of a file's state to notice that something else wrote it: which file a name leads to,
// its size and when it was last written.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;

  // Nothing when there is no file at path.
  static std::optional<FileStamp> of(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::int64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtim.tv_sec),
                     static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
  }
};

}  // namespace ovalbook
