#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "store/message.h"

namespace ovalbook {

// The rules of the statistics window's boxes that a request is made from, shared by the window
// model and the command line so both read and refuse the same texts.

// A number typed into a box as a stored 16-bit value: rounded half to even, and held at the
// ends of the range rather than wrapped.
int storedNumber(std::string_view text);
// A remembered number as its box shows it.
std::string boxNumber(int value);
// A remembered date as its box shows it. Older files hold zero bytes there, which a text box
// cannot hold: the text ends at the first of them.
std::string boxDate(std::string_view stored);

// The message when the focus leaves a date box holding something that is not a date.
std::optional<Message> dateBoxMessage(std::string_view text);
// The message when the focus leaves the report length box with a length out of range.
std::optional<Message> reportLengthMessage(std::string_view text);

}  // namespace ovalbook
