#!/usr/bin/env bash
# Starts Ovalbook on the given database; without a display it prints the database summary instead.
set -euo pipefail
build=$1
db=$2
if [ -x "$build/app/ovalbook" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$build/app/ovalbook" "$db"
fi
[ -x "$build/app/ovalbook" ] && echo "No display found: showing the database summary instead of the window."
exec "$build/ovalbook-cli" info "$db"
