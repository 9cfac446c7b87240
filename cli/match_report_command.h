#pragma once

#include "cli/cli_support.h"

namespace ovalbook::cli {

// match-report DB.obd --match N [--format text|html] [--today DD/MM/YYYY] [-o FILE]: the match
// as the match window opens it, reported as the viewer shows it (text: every line ended with
// CR LF) or as "HTML Save" writes it. Without -o the report goes to standard output.
int runMatchReport(const Args& args);

}  // namespace ovalbook::cli
