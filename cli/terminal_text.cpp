#include "cli/terminal_text.h"

namespace ovalbook::cli {

namespace {

constexpr unsigned char kC1Lead = 0xC2;

bool isControl(unsigned char byte) {
  return (byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F;
}

bool isC1Trail(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F;
}

void addEscaped(unsigned char byte, std::string& out) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

// A byte held back that turned out to start nothing: a carriage return that ends no line is
// shown escaped; a C2 that leads no C1 control is the first byte of a letter.
void releaseHeld(unsigned char byte, std::string& out) {
  if (byte == '\r')
    addEscaped(byte, out);
  else
    out += static_cast<char>(byte);
}

}  // namespace

void TerminalText::add(unsigned char byte, std::string& out) {
  if (waiting_) {
    const unsigned char before = *waiting_;
    waiting_.reset();
    if (before == '\r' && byte == '\n') {
      out += "\r\n";
      return;
    }
    if (before == kC1Lead && isC1Trail(byte)) {
      addEscaped(before, out);
      addEscaped(byte, out);
      return;
    }
    releaseHeld(before, out);
  }
  if (byte == '\r' || byte == kC1Lead)
    waiting_ = byte;
  else if (isControl(byte))
    addEscaped(byte, out);
  else
    out += static_cast<char>(byte);
}

std::string TerminalText::take(std::string_view piece) {
  std::string out;
  out.reserve(piece.size() + 8);
  for (char c : piece) add(static_cast<unsigned char>(c), out);
  return out;
}

std::string TerminalText::finish() {
  std::string out;
  if (waiting_) {
    releaseHeld(*waiting_, out);  // nothing follows it
    waiting_.reset();
  }
  return out;
}

std::string visibleText(std::string_view text) {
  TerminalText terminal;
  std::string out = terminal.take(text);
  out += terminal.finish();
  return out;
}

}  // namespace ovalbook::cli
