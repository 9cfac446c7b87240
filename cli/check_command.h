#pragma once

#include "cli/cli_support.h"

namespace ovalbook::cli {

// ovalbook-cli check DB.obd: every inconsistency of the database, one line each on standard
// output, or "No problems found."; the status is 1 when any was found.
int runCheck(const Args& args);

}  // namespace ovalbook::cli
