#!/bin/sh
# From cron or ssh XDG_RUNTIME_DIR is unset. A site with charts must then say exactly what it
# says with the variable set: none of Qt's notes about where it keeps its runtime files.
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
# A folder of its own, as a second generation into the same one says it wrote nothing new; the
# messages then differ by the folder's name only.
mkdir "$scratch/other"
env -u XDG_RUNTIME_DIR "$cli" site "$database" "$scratch/other" --prefix dmo \
  --today 01/06/2024 --pages players,bar > /dev/null 2> "$scratch/without.txt" || {
  echo "the site failed without XDG_RUNTIME_DIR:"; cat "$scratch/without.txt"; exit 1; }
sed "s|$scratch/other/|$scratch/site/|g" "$scratch/without.txt" > "$scratch/without-named.txt"
if ! cmp -s "$scratch/with.txt" "$scratch/without-named.txt"; then
  echo "without XDG_RUNTIME_DIR the site said more:"
  diff "$scratch/with.txt" "$scratch/without-named.txt"
  exit 1
fi
if ! grep -l '<svg' "$scratch"/other/dmop*.htm | grep -q .; then
  echo "no chart was drawn"; exit 1
fi
