#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ovalbook {

// Names found as NameLookup finds them (the same keys: letter case and blanks around a name
// aside; the first record added under a name keeps it), in one flat table: a file of a million
// scorecard rows asks it once a row, and a look-up is then one probe of memory rather than a
// chain of nodes.
class NameIndex {
 public:
  void add(std::string_view utf8Name, int number);
  // The record of that name, or 0.
  int find(std::string_view utf8Name) const;

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t keyAt = 0;
    std::uint32_t keyLength = 0;
    int number = 0;  // 0: an empty slot
  };
  static std::uint64_t hashOf(std::string_view key);
  std::size_t slotOf(std::string_view key, std::uint64_t hash) const;
  void grow();

  std::vector<Slot> slots_;
  std::string keys_;  // every key end to end
  std::size_t used_ = 0;
};

}  // namespace ovalbook
