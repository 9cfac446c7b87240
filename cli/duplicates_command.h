#pragma once

#include "cli/cli_support.h"

namespace ovalbook::cli {

// ovalbook-cli duplicates DB.obd [--merge KEEP,DROP] [--dry-run]: lists the players that look
// like one person, one pair a line; with --merge, prints what merging player DROP into player
// KEEP changes and (unless --dry-run) writes it over DB.obd.
int runDuplicates(const Args& args);

}  // namespace ovalbook::cli
