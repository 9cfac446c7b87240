#pragma once

#include <string>

namespace ovalbook::testing {

struct CliRun {
  int status = 0;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs the built ovalbook-cli with the given arguments (already quoted for a shell), with the
// environment's variables given as NAME=value words before them, if any, and in folder when one
// is given (the current folder otherwise).
CliRun runCli(const std::string& args, const std::string& environment = "",
              const std::string& folder = "");

// The same with standard output on a terminal (a pseudo-terminal passing every byte as it is,
// so what arrives is what the program wrote); standard error is still collected apart.
CliRun runCliOnTerminal(const std::string& args);

// Whether this machine gives out pseudo-terminals (a chroot without /dev/pts does not).
bool pseudoTerminalsAvailable();

std::string readFileBytes(const std::string& path);

}  // namespace ovalbook::testing
