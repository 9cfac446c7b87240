#pragma once

#include <optional>
#include <utility>
#include <variant>

#include "store/message.h"

namespace ovalbook {

// What a command that can fail gives back: its value, or the message that says why it stopped
// (for the window to show or the command line to print). Result<void> is the same for a command
// that has no value to give. Both are [[nodiscard]]: a failure left unread is a failure reported
// as success.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Message failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only when ok().
  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  // Only when !ok().
  const Message& failure() const { return std::get<1>(state_); }
  // The failure, or nothing: for code that shows a message when there is one.
  std::optional<Message> failureIfAny() const {
    return ok() ? std::nullopt : std::optional<Message>(failure());
  }

  bool operator==(const Result&) const = default;

 private:
  std::variant<T, Message> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Message failure) : failure_(std::move(failure)) {}

  bool ok() const { return !failure_.has_value(); }
  explicit operator bool() const { return ok(); }

  // Only when !ok().
  const Message& failure() const { return *failure_; }
  const std::optional<Message>& failureIfAny() const { return failure_; }

  bool operator==(const Result&) const = default;

 private:
  std::optional<Message> failure_;
};

}  // namespace ovalbook
