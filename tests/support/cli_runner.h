#pragma once

#include <string>

namespace ovalbook::testing {

struct CliRun {
  int status = 0;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs the built ovalbook-cli with the given arguments (already quoted for a shell), with the
// environment's variables given as NAME=value words before them, if any.
CliRun runCli(const std::string& args, const std::string& environment = "");

std::string readFileBytes(const std::string& path);

}  // namespace ovalbook::testing
