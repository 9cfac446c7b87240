#!/usr/bin/env bash
# The whole audit, one table. BUILD_DIR chooses the build (default build/).
#   scripts/audit/run_all.sh [SIGKILL_TRIES] [SIGNAL_TRIES]   (defaults 200, 50)
here=$(dirname "$0")
status=0
"$here/sigkill_save.sh" "${1:-200}" || status=1
"$here/signals.sh" "${2:-50}" || status=1
"$here/targets.sh" || status=1
"$here/header_files.sh" || status=1
"$here/bad_command_lines.sh" || status=1
exit $status
