#pragma once

// What the fuzz targets share: stopping on a broken rule, a private scratch folder, writing an
// input to a file and opening it.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "store/database.h"
#include "store/database_file.h"

namespace ovalbook::fuzz {

// Ends the process, so that libFuzzer keeps the input that broke the rule.
[[noreturn]] inline void fail(const std::string& what) {
  std::fprintf(stderr, "fuzz fault: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

inline void require(bool condition, const std::string& what) {
  if (!condition) fail(what);
}

// A private folder under the temporary folder, made once per process: every input reuses it,
// so leftovers of the previous input stay in the working folders, as they would between two
// opens in one run of the program.
class Scratch {
 public:
  Scratch() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ovalbook-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) fail("cannot make a temporary folder");
    path_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  std::string file(const char* name) const { return (path_ / name).string(); }
  std::filesystem::path folder(const char* name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) fail("cannot write " + path);
}

// The input written as a database file in the scratch folder and opened into db as the desktop
// program opens a file; false when the file is refused.
inline bool openInput(Database& db, const Scratch& scratch, const std::uint8_t* data,
                      std::size_t size) {
  const std::string path = scratch.file("input.obd");
  writeFile(path, data, size);
  return isDone(openDatabaseFile(db, path));
}

}  // namespace ovalbook::fuzz
