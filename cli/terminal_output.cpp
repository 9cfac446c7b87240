/*
 * Puts a filtering buffer between std::cout and the terminal. Text gathers in TerminalBuffer, goes
 * through TerminalText when the buffer fills or is flushed, and then reaches the original buffer;
 * finishTerminalOutput must run last to release a byte still held back.
 */
#include "cli/terminal_output.h"

#include <unistd.h>

#include <iostream>
#include <streambuf>
#include <string>

#include "cli/terminal_text.h"

namespace ovalbook::cli {

namespace {

// Collects what is written, and hands it on to the terminal in its visible form.
class TerminalBuffer : public std::streambuf {
 public:
  explicit TerminalBuffer(std::streambuf* terminal) : terminal_(terminal) {
    setp(buffer_, buffer_ + sizeof buffer_);
  }

  bool finish() { return pass() && send(text_.finish()) && terminal_->pubsync() == 0; }

 protected:
  // Called when the buffer is full: pass() empties it, which makes the room c is then stored in.
  int_type overflow(int_type c) override {
    if (!pass()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  // A flush does not release a held carriage return or C2 byte, since its successor may still
  // come.
  int sync() override { return pass() && terminal_->pubsync() == 0 ? 0 : -1; }

 private:
  bool pass() {
    const std::string shown = text_.take(std::string_view(pbase(), pptr() - pbase()));
    setp(buffer_, buffer_ + sizeof buffer_);
    return send(shown);
  }

  bool send(const std::string& bytes) {
    const auto size = static_cast<std::streamsize>(bytes.size());
    return terminal_->sputn(bytes.data(), size) == size;
  }

  std::streambuf* terminal_;
  TerminalText text_;
  char buffer_[16 * 1024];
};

TerminalBuffer* theBuffer = nullptr;

}  // namespace

void showControlsOnTerminal() {
  // A second call would otherwise wrap the filter in itself and escape twice.
  if (theBuffer != nullptr || !::isatty(STDOUT_FILENO)) return;
  theBuffer = new TerminalBuffer(std::cout.rdbuf());  // kept to the end, as std::cout is
  std::cout.rdbuf(theBuffer);
}

void finishTerminalOutput() {
  if (theBuffer != nullptr && !theBuffer->finish()) std::cout.setstate(std::ios::badbit);
}

}  // namespace ovalbook::cli
