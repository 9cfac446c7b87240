#pragma once

#include "cli/cli_support.h"

namespace ovalbook::cli {

// ovalbook-cli report DB.obd --type N [options]: one statistics report as text, CSV or HTML,
// produced as the statistics window and the report viewer's save buttons produce it.
int runReport(const Args& args);

}  // namespace ovalbook::cli
