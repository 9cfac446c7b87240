#!/bin/sh
# A site with charts is drawn by ovalbook-site, which ovalbook-cli starts in its place. Ctrl+C,
# kill or a closed terminal must still end it, leaving no working folder and no half-written
# page behind.
#   site_ends_on_signal.sh OVALBOOK_CLI DATABASE
set -u
cli=$1 database=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/site" "$scratch/tmp" "$scratch/run"
chmod 700 "$scratch/run"
for signal in TERM INT HUP; do
  TMPDIR=$scratch/tmp XDG_RUNTIME_DIR=$scratch/run "$cli" site "$database" "$scratch/site" --prefix dmo --today 01/06/2024 \
    --pages players,bar,pie > /dev/null 2>&1 &
  pid=$!
  # Long enough to be drawing charts, well before the site is done.
  sleep 0.5
  kill -s "$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  if [ "$status" -le 128 ]; then
    echo "SIG$signal did not end the site (status $status)"; exit 1
  fi
  left=$(find "$scratch/tmp" "$scratch/site" -mindepth 1 \( -type d -o -name '.*' \) | head -1)
  if [ -n "$left" ]; then echo "SIG$signal left $left behind"; exit 1; fi
done
