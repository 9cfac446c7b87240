#pragma once

#include <optional>
#include <type_traits>

#include "store/message.h"
#include "store/result.h"
#include "store/store_error.h"

namespace ovalbook {

// Runs a command that reads or writes the working store. A file that cannot be read or written
// (a full disk, a removed folder) becomes the message the window shows, instead of an exception
// unwinding through the window system; the command's own failures pass through. A command
// undoes what it changed in memory before it lets the failure out.
template <typename Command>
Result<void> reportStoreFailure(Command&& command) {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Command>>) {
      command();
      return {};
    } else {
      return command();
    }
  } catch (const StoreError& e) {
    return criticalMessage(e.what());
  }
}

}  // namespace ovalbook
