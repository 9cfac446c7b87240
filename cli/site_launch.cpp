/*
 * Tries the site command in this process first and, only when that reports that charts must be
 * drawn, replaces the process with the drawing program, passing on the same arguments.
 */
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "cli/site_command.h"

namespace ovalbook::cli {

namespace {

// The drawing program lives beside this one, in the build folder as where it is installed.
std::filesystem::path drawingProgram() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::path(".") : self.parent_path()) / "ovalbook-site";
}

}  // namespace

int runSiteCommand(const Args& args) {
  const int status = runSite(args, nullptr);
  if (status != kExitNeedsDrawing) return status;
  const std::string program = drawingProgram().string();
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& word : args) argv.push_back(const_cast<char*>(word.c_str()));
  // execv needs a null pointer to mark the end of the arguments.
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  // Reached only when execv fails, since on success it does not return.
  printError("the charts are drawn by " + program +
             ", which could not be started: " + std::strerror(errno) +
             "; leave out bar and pie from --pages to write the site "
             "without them");
  return kExitUsage;
}

}  // namespace ovalbook::cli
