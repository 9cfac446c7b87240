#!/bin/sh
# From cron or ssh XDG_RUNTIME_DIR is unset. A site with charts, drawn off screen by
# ovalbook-site, must then say exactly what it says with the variable set: none of Qt's notes
# about where it keeps its runtime files.
#   site_quiet_without_runtime_dir.sh OVALBOOK_CLI DATABASE
set -u
cli=$1
database=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/site" "$scratch/run"
chmod 700 "$scratch/run"
XDG_RUNTIME_DIR=$scratch/run "$cli" site "$database" "$scratch/site" --prefix dmo \
  --today 01/06/2024 --pages players,bar > /dev/null 2> "$scratch/with.txt" || {
  echo "the site failed with XDG_RUNTIME_DIR set:"; cat "$scratch/with.txt"; exit 1; }
env -u XDG_RUNTIME_DIR "$cli" site "$database" "$scratch/site" --prefix dmo \
  --today 01/06/2024 --pages players,bar > /dev/null 2> "$scratch/without.txt" || {
  echo "the site failed without XDG_RUNTIME_DIR:"; cat "$scratch/without.txt"; exit 1; }
if ! cmp -s "$scratch/with.txt" "$scratch/without.txt"; then
  echo "without XDG_RUNTIME_DIR the site said more:"
  diff "$scratch/with.txt" "$scratch/without.txt"
  exit 1
fi
if ! find "$scratch/site" -name '*.jpg' | grep -q .; then
  echo "no chart was drawn"; exit 1
fi
