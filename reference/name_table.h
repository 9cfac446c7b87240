#pragma once

#include <string>
#include <vector>

#include "store/database.h"

namespace ovalbook {

// The names of one table's records, read in one pass, for lists that name a record on every row:
// name(n) is what entityName(db, kind, n) gives, without a file read per row.
class NameTable {
 public:
  NameTable(const Database& db, int kind);

  const std::string& name(int n) const;

 private:
  std::vector<std::string> names_;  // [0]: "" for n below 1; [count + 1]: "####" beyond the table
};

}  // namespace ovalbook
