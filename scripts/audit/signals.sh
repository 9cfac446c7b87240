#!/usr/bin/env bash
# SIGTERM, SIGINT, SIGHUP and `timeout` at a random moment of a command that opens a database
# and writes a file: no working folder and no temporary file may be left, and the target is the
# old file or the whole new one.
#   scripts/audit/signals.sh [TRIES_PER_SIGNAL]   (default 50)
source "$(dirname "$0")/common.sh"
set -m  # background commands keep SIGINT, as from a terminal
tries=${1:-50}
big=$(big_database)
"$cli" new "$scratch/old.obd" > /dev/null
"$cli" copy "$big" "$scratch/expected.obd"
old=$(sha256sum < "$scratch/old.obd")
new=$(sha256sum < "$scratch/expected.obd")
mkdir -p "$scratch/out"
for how in TERM INT HUP timeout; do
  mkdir -p "$scratch/tmp-$how"
  left=0 strays=0 torn=0 ended=0
  for ((i = 0; i < tries; i++)); do
    target=$scratch/out/$how.obd
    cp "$scratch/old.obd" "$target"
    if [ "$how" = timeout ]; then
      TMPDIR=$scratch/tmp-$how timeout "$(random_delay 400)" "$cli" copy "$big" "$target"
      [ $? = 124 ] && ended=$((ended + 1))
    else
      TMPDIR=$scratch/tmp-$how "$cli" copy "$big" "$target" &
      pid=$!
      sleep "$(random_delay 400)"
      kill -s "$how" "$pid" 2> /dev/null
      wait "$pid" 2> /dev/null
      [ $? -gt 128 ] && ended=$((ended + 1))
    fi
    strays=$((strays + $(strays_beside "$target")))
    sum=$(sha256sum < "$target")
    [ "$sum" = "$old" ] || [ "$sum" = "$new" ] || torn=$((torn + 1))
  done
  # Reports too: a working folder while the report runs.
  for ((i = 0; i < tries / 5; i++)); do
    TMPDIR=$scratch/tmp-$how timeout -s "${how/timeout/TERM}" "$(random_delay 300)" \
      "$cli" report "$big" --type 1 --format html -o "$scratch/out/report-$how.htm"
  done
  left=$(workspaces_in "$scratch/tmp-$how")
  row "${how/#[A-Z]*/SIG$how}: working folders left" "$left of $((tries + tries / 5)) runs ($ended saves ended by it)"
  row "  temporary files left, torn targets" "$strays, $torn"
done
