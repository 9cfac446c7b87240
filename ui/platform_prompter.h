#pragma once

#include "store/prompter.h"

namespace ovalbook {

class Platform;

// The database commands ask their questions and file names through the desktop's dialogs.
class PlatformPrompter : public Prompter {
 public:
  explicit PlatformPrompter(Platform& platform) : platform_(platform) {}
  Answer ask(const Message& question) override;
  std::optional<std::string> chooseOpenPath(const FileDialogRequest& request) override;
  std::optional<std::string> chooseSavePath(const FileDialogRequest& request) override;

 private:
  Platform& platform_;
};

}  // namespace ovalbook
