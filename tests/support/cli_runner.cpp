/*
 * Runs the command-line program through the shell and gathers its exit status, standard output and
 * standard error into a CliRun. Both runners build the same command text, which sends standard
 * error to a file in a scratch folder. They read standard output to its end, wait for the child,
 * and only then read that file, while the folder still exists.
 */
#include "tests/support/cli_runner.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "tests/support/database_builder.h"

namespace ovalbook::testing {

namespace {

std::string commandLine(const std::string& args, const std::string& environment,
                        const std::string& errPath) {
  return (environment.empty() ? "" : "env " + environment + " ") + std::string(OVALBOOK_CLI) + " " +
         args + " 2>" + errPath;
}

// 0 to 255 after a normal exit; -1 for a child that ended another way, such as by a signal.
int exitStatus(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

CliRun runCli(const std::string& args, const std::string& environment, const std::string& folder) {
  TempFolder scratch;
  std::string errPath = scratch.file("stderr");
  std::string command = commandLine(args, environment, errPath);
  // The && keeps the program from starting in the wrong folder: if cd fails, its status is the one
  // reported.
  if (!folder.empty()) command = "cd '" + folder + "' && " + command;
  FILE* pipe = ::popen(command.c_str(), "r");
  CliRun run;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  run.status = exitStatus(::pclose(pipe));
  run.err = readFileBytes(errPath);
  return run;
}

bool pseudoTerminalsAvailable() {
  int terminal = -1;
  int side = -1;
  if (::openpty(&terminal, &side, nullptr, nullptr, nullptr) != 0) return false;
  ::close(side);
  ::close(terminal);
  return true;
}

CliRun runCliOnTerminal(const std::string& args) {
  TempFolder scratch;
  const std::string errPath = scratch.file("stderr");
  const std::string command = commandLine(args, "", errPath);
  int terminal = -1;
  int side = -1;
  CliRun run;
  // Without a pseudo-terminal the run comes back as -1 with no output, so ask
  // pseudoTerminalsAvailable first to tell this from a killed program.
  if (::openpty(&terminal, &side, nullptr, nullptr, nullptr) != 0) {
    run.status = -1;
    return run;
  }
  // Raw: no LF turned into CR LF, nothing taken for an editing key.
  termios mode;
  ::tcgetattr(side, &mode);
  ::cfmakeraw(&mode);
  ::tcsetattr(side, TCSANOW, &mode);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(side, STDOUT_FILENO);
    ::close(side);
    ::close(terminal);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(side);
  char buffer[4096];
  // Reading ends only when no process holds the other side open, which is why this process closed
  // its own copy after the fork.
  for (;;) {
    const ssize_t n = ::read(terminal, buffer, sizeof buffer);
    if (n > 0) {
      run.out.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the program has closed its side
    }
  }
  ::close(terminal);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.status = exitStatus(status);
  run.err = readFileBytes(errPath);
  return run;
}

std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace ovalbook::testing
