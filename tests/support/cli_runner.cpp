/*
 * Runs the command-line program through a shell and returns its exit code and both output streams
 * as text.
 */
#include "tests/support/cli_runner.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "tests/support/database_builder.h"

namespace ovalbook::testing {

CliRun runCli(const std::string& args, const std::string& environment) {
  TempFolder folder;
  std::string errPath = folder.file("stderr");
  // popen gives one pipe, used for standard output, so standard error goes to a file.
  std::string command = (environment.empty() ? "" : "env " + environment + " ") +
                        std::string(OVALBOOK_CLI) + " " + args + " 2>" + errPath;
  FILE* pipe = ::popen(command.c_str(), "r");
  CliRun run;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  // pclose waits for the command to end, so the error file is complete when read.
  int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = readFileBytes(errPath);
  return run;
}

std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace ovalbook::testing
