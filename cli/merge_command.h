#pragma once

#include <string>

#include "cli/cli_support.h"

namespace ovalbook::cli {

// ovalbook-cli merge INTO.obd FROM.obd [--dry-run]: prints what merging FROM into INTO adds,
// matches and cannot settle, then (unless --dry-run) writes the merged database over INTO. The
// status is 1 when a conflict stops the merge, and nothing is written then.
int runMerge(const Args& args);

// Takes --dry-run out of a command's words (before any "--"), saying whether it was there.
bool takeDryRun(Args& args);
// Writes the changed database over its file through the safe save; the status.
int saveOver(Database& db, const std::string& path);

}  // namespace ovalbook::cli
