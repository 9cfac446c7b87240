#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ovalbook {

enum class MessageIcon { None, Critical, Warning, Question, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// A button of a question that says in its own words what it does ("Make Inactive" in place of
// "No"), so that no one has to read the text to know what Yes would mean.
struct ButtonLabel {
  Answer answer = Answer::Ok;
  std::string text;
  bool operator==(const ButtonLabel&) const = default;
};

// A message box as data: models return them, the GUI shows them, tests compare them.
struct Message {
  std::string text;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  std::string title;
  // Captions for some of the buttons; a button not named here keeps its standard caption.
  std::vector<ButtonLabel> labels{};
  // The button that Enter presses; none: the box's usual one (Yes, where there is a Yes).
  std::optional<Answer> defaultAnswer{};
  // Shown on request below the text, for a list too long for the box itself.
  std::string details{};
  bool operator==(const Message&) const = default;

  // The caption given to the button of answer, or "" when it keeps the standard one.
  std::string labelOf(Answer answer) const {
    for (const ButtonLabel& label : labels)
      if (label.answer == answer) return label.text;
    return {};
  }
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
