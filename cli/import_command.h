#pragma once

#include "cli/cli_support.h"

namespace ovalbook::cli {

inline constexpr const char* kImportUsage =
    "import KIND DB.obd FILE.csv [--dry-run] [--map COLUMN=FIELD ...] [--create] "
    "[--skip-errors]\n"
    "                   [--today DD/MM/YYYY]   (KIND: players, matches or scorecards; see "
    "import --help)";

// ovalbook-cli import: a CSV file's players, matches or scorecards into a database, after the
// same preview the desktop program shows.
int runImport(const Args& args);

}  // namespace ovalbook::cli
