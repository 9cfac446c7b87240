#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/database.h"

namespace ovalbook {

// The live records of one table found by name, as people type names into a file: letter case
// and blanks around the name do not count (Latin letters with accents are compared in either
// case as well), every other difference does. Names are UTF-8, as read from outside; the
// database's stored names are read by its encoding.
class NameLookup {
 public:
  // The first record added under a name keeps it.
  void add(std::string_view utf8Name, int number);
  // The record of that name, or 0.
  int find(std::string_view utf8Name) const;
  // A name that was meant, perhaps: the known name closest to it by a few letters typed wrong,
  // left out or swapped ("Eastwod" for "Eastwood"), as it was added; "" when none is close.
  std::string closest(std::string_view utf8Name) const;
  bool empty() const { return numbers_.empty(); }

  // The key two names share when the look-up takes them as one.
  static std::string keyOf(std::string_view utf8Name);

 private:
  // Keys are looked up as views: a look-up folds the name into a buffer of its own and makes
  // no text.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>{}(key);
    }
  };
  std::unordered_map<std::string, int, KeyHash, std::equal_to<>> numbers_;
  std::vector<std::string> names_;  // as added, in order
};

// The look-ups of a database's live records: clubs, grades, grounds and teams by name, players
// by report name.
NameLookup clubNames(const Database& db);
NameLookup gradeNames(const Database& db);
NameLookup groundNames(const Database& db);
NameLookup teamNames(const Database& db);
NameLookup playerReportNames(const Database& db);

}  // namespace ovalbook
