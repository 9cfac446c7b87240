#pragma once

#include "cli/cli_support.h"

namespace ovalbook::cli {

// ovalbook-cli convert DB.obd --to utf-8|windows-1252 [--dry-run] [--shorten]: converts the
// database's text to the other encoding and saves it in place, as the settings window's
// conversion does; prints which texts change first.
int runConvert(const Args& args);

}  // namespace ovalbook::cli
