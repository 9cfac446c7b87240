#pragma once

#include "cli/cli_support.h"

namespace ovalbook::cli {

// ovalbook-cli export DB.obd FOLDER --csv, or DB.obd FILE.sqlite: the whole database as CSV
// files or as one SQLite file; says what was written on standard output.
int runExport(const Args& args);

}  // namespace ovalbook::cli
