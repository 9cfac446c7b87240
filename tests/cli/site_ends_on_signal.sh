#!/bin/sh
# Ctrl+C, kill or a closed terminal must end a site generation part way, leaving no working
# folder, no half-written page and no list of the site's files behind (the list comes last).
#   site_ends_on_signal.sh OVALBOOK_CLI
set -u
cli=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/tmp" "$scratch/run"
chmod 700 "$scratch/run"
# Big enough that the site is still being written well after its first page, on any machine.
"$cli" demo "$scratch/club.obd" --players 8000 --matches 32000 > /dev/null
for signal in TERM INT HUP; do
  rm -rf "$scratch/site" && mkdir "$scratch/site"
  TMPDIR=$scratch/tmp XDG_RUNTIME_DIR=$scratch/run "$cli" site "$scratch/club.obd" "$scratch/site" \
    --prefix dmo --today 01/06/2024 --pages players,bar,pie > /dev/null 2>&1 &
  pid=$!
  # The first page shows that the pages are being written.
  tries=0
  while [ -z "$(find "$scratch/site" -name '*.htm' | head -1)" ] && [ "$tries" -lt 1000 ]; do
    sleep 0.01
    tries=$((tries + 1))
  done
  kill -s "$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  if [ "$status" -le 128 ]; then
    echo "SIG$signal did not end the site (status $status)"; exit 1
  fi
  left=$(find "$scratch/tmp" "$scratch/site" -mindepth 1 \( -type d -o -name '.*' \) | head -1)
  if [ -n "$left" ]; then echo "SIG$signal left $left behind"; exit 1; fi
done
