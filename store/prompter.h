#pragma once

#include <optional>
#include <string>

#include "store/message.h"

namespace ovalbook {

struct FileDialogRequest {
  std::string title;
  std::string filter;  // "Description (*.ext)|*.ext|..." pairs
  std::string defaultExtension;
  std::string initialName;
  bool confirmOverwrite = false;
};

// What a core operation needs from the person at the keyboard. The GUI answers with dialogs;
// the command-line tool and the tests answer with fixed values.
class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual Answer ask(const Message& question) = 0;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<std::string> chooseOpenPath(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> chooseSavePath(const FileDialogRequest& request) = 0;
};

}  // namespace ovalbook
