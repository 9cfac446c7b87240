#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ovalbook::cli {

// Text shown on a terminal, made harmless: a record's text or a file name may hold control
// bytes (an escape sequence, a bell, a carriage return that writes over the line), which the
// terminal would obey. Each such byte is shown as \xHH instead ("\x1b[31m" for the escape
// sequence that turns the text red). Tabs and line ends (LF and CR LF) pass, as do the
// single-byte letters; the UTF-8 form of a C1 control (C2 80 to C2 9F), which a UTF-8 terminal
// obeys too, is shown as its two bytes.
//
// A carriage return and a C2 byte depend on the byte after them, so a piece's last byte may
// wait for the next piece; finish() gives it at the end.
class TerminalText {
 public:
  std::string take(std::string_view piece);
  std::string finish();

 private:
  void add(unsigned char byte, std::string& out);

  std::optional<unsigned char> waiting_;
};

// The whole of a text as TerminalText shows it.
std::string visibleText(std::string_view text);

}  // namespace ovalbook::cli
