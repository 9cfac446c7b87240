#pragma once

#include <string>

namespace ovalbook {

enum class MessageIcon { None, Critical, Warning, Question, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// A message box as data: models return them, the GUI shows them, tests compare them.
struct Message {
  std::string text;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  std::string title;
  bool operator==(const Message&) const = default;
};

inline Message criticalMessage(std::string text) {
  return Message{std::move(text), MessageIcon::Critical, MessageButtons::Ok, {}};
}
inline Message warningMessage(std::string text) {
  return Message{std::move(text), MessageIcon::Warning, MessageButtons::Ok, {}};
}
inline Message plainMessage(std::string text) {
  return Message{std::move(text), MessageIcon::None, MessageButtons::Ok, {}};
}

}  // namespace ovalbook
