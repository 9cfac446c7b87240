// ovalbook-site: ovalbook-cli's site command with the chart drawing linked in. ovalbook-cli
// hands it a site that holds charts; it takes the same arguments as "ovalbook-cli site".
#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "chartimage/qt_chart_image_writer.h"
#include "cli/site_command.h"
#include "store/store_error.h"

int main(int argc, char** argv) {
  // The pictures are drawn off screen; a terminal or a server has no display to open.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  const std::vector<std::string> args(argv + 1, argv + argc);
  ovalbook::QtChartImageWriter charts;
  try {
    return ovalbook::cli::finishStandardOutput(ovalbook::cli::runSite(args, &charts));
  } catch (const ovalbook::StoreError& e) {
    ovalbook::cli::printError(e.what());
    return ovalbook::cli::kExitUsage;
  }
}
