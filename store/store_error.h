#pragma once

#include <stdexcept>
#include <string>

namespace ovalbook {

// A working file or database file could not be read or written. Operations that face the user
// turn it into a message; it never escapes a command.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ovalbook
