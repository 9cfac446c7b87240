#pragma once

#include "cli/cli_support.h"
#include "site/chart_image_writer.h"

namespace ovalbook::cli {

// A site that asks for charts, run without a chart drawing: the caller hands the command to the
// program that has one.
inline constexpr int kExitNeedsDrawing = 3;

// ovalbook-cli site DB.obd OUTDIR [options]: the web site the statistics window's "**Generate
// Web Pages**" writes for the same choices, byte for byte. Charts need charts; without a drawing
// a site that asks for them returns kExitNeedsDrawing having written nothing.
int runSite(const Args& args, ChartImageWriter* charts);

// ovalbook-cli's own entry: sites without charts are written here; a site with charts is handed
// to ovalbook-site beside this program, which links the drawing, so every other command stays
// free of the graphics library.
int runSiteCommand(const Args& args);

}  // namespace ovalbook::cli
