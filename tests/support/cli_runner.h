#pragma once

#include <string>

namespace ovalbook::testing {

struct CliRun {
  int status = 0;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs the built ovalbook-cli with the given arguments (already quoted for a shell).
CliRun runCli(const std::string& args);

std::string readFileBytes(const std::string& path);

}  // namespace ovalbook::testing
