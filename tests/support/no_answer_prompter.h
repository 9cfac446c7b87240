#pragma once

#include <optional>
#include <string>

#include "store/prompter.h"

namespace ovalbook {

// Nobody at the keyboard: every question is answered No and every file dialog is cancelled, so
// a command that asks goes the way that keeps what is on disk. Subclass it to answer one
// dialog.
class NoAnswerPrompter : public Prompter {
 public:
  Answer ask(const Message&) override { return Answer::No; }
  std::optional<std::string> chooseOpenPath(const FileDialogRequest&) override {
    return std::nullopt;
  }
  std::optional<std::string> chooseSavePath(const FileDialogRequest&) override {
    return std::nullopt;
  }
};

}  // namespace ovalbook
