#pragma once

namespace ovalbook::cli {

// Standard output as a terminal shows it: when it is one, everything written through std::cout
// from here on (an info line, a text report, the help) passes through TerminalText, so a record
// cannot send the terminal its own commands. Written to a file or a pipe, the bytes stay exactly
// as the report gives them. Called once, at the start of main().
void showControlsOnTerminal();
// Gives what TerminalText still holds back; at the end, before the last flush.
void finishTerminalOutput();

}  // namespace ovalbook::cli
