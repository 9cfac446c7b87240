// ovalbook-site: ovalbook-cli's site command with the chart drawing linked in. ovalbook-cli
// hands it a site that holds charts; it takes the same arguments as "ovalbook-cli site".
#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "chartimage/offscreen_notes.h"
#include "chartimage/qt_chart_image_writer.h"
#include "cli/cli_support.h"
#include "cli/site_command.h"
#include "cli/termination_watch.h"

int main(int argc, char** argv) {
  // First, before any other thread. ovalbook-cli starts this program with exec, which keeps its
  // blocked signals: without a watch of its own, kill and Ctrl+C would never end it.
  ovalbook::cli::TerminationWatch::start();
  // The pictures are drawn off screen; a terminal or a server has no display to open.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ovalbook::dropOffscreenPlatformNotes();
  QApplication application(argc, argv);
  const std::vector<std::string> args(argv + 1, argv + argc);
  ovalbook::QtChartImageWriter charts;
  return ovalbook::cli::runCommand([&] { return ovalbook::cli::runSite(args, &charts); });
}
