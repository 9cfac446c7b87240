#pragma once

#include <string>

#include "cli/cli_support.h"

namespace ovalbook::cli {

// ovalbook-cli merge INTO.obd FROM.obd [--dry-run]: prints what merging FROM into INTO adds,
// matches and cannot settle, then (unless --dry-run) writes the merged database over INTO. The
// status is 1 when a conflict stops the merge, and nothing is written then.
int runMerge(const Args& args);

}  // namespace ovalbook::cli
