#!/bin/sh
# Generates the whole site of each demo database and checks it in headless Chromium
# (site_check.mjs). The browser, Node.js, Java and the pinned npm packages come from
# scripts/install-deps.sh.
#   site_in_browser.sh OVALBOOK_CLI DB...
set -eu
cli=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -f "$here/node_modules/.installed-lock.json" ]; then
  # 77: skipped. scripts/install-deps.sh installs them, and says why when it cannot.
  echo "Skipped: the browser checks' npm packages are not installed (run scripts/install-deps.sh;" \
    "see tests/browser/npm-ci.log)" >&2
  exit 77
fi
rm -rf site_in_browser
mkdir site_in_browser
folders=""
for db in "$@"; do
  name=$(basename "$db" .obd)
  mkdir "site_in_browser/$name"
  "$cli" site "$db" "site_in_browser/$name" --prefix dmo --today 01/06/2024 \
    --pages "${SITE_PAGES:-players,matches,ladder,points,young,grades}" > /dev/null
  folders="$folders site_in_browser/$name"
done
# shellcheck disable=SC2086
exec node "$here/site_check.mjs" $folders
