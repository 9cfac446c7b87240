// ovalbook-site: the site command of ovalbook-cli as a program of its own, for the scripts and
// menus that start it by that name; it takes the same arguments and writes the same site.
#include <string>
#include <vector>

#include "cli/cli_support.h"
#include "cli/site_command.h"
#include "cli/termination_watch.h"

int main(int argc, char** argv) {
  // First, before any other thread: kill and Ctrl+C end it as they end ovalbook-cli.
  ovalbook::cli::TerminationWatch::start();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return ovalbook::cli::runCommand([&] { return ovalbook::cli::runSite(args); });
}
