#pragma once

#include "cli/cli_support.h"

namespace ovalbook::cli {

// ovalbook-cli site DB.obd OUTDIR [options]: the web site the statistics window's "**Generate
// Web Pages**" writes for the same choices, byte for byte, its charts drawn as SVG in the pages.
int runSite(const Args& args);

}  // namespace ovalbook::cli
