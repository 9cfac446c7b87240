#!/usr/bin/env bash
# Installs what Ovalbook needs to build, test and run on Debian 12, skipping what is already there.
set -euo pipefail
# python3 checks the generated web pages in the tests. libsqlite3-dev writes the SQLite export,
# and sqlite3 lets the tests read the exported file back as a user would. clang-format checks
# that every source file is laid out as .clang-format says.
# Named one by one: installs skip recommended packages, and Qt Charts' CMake files need
# Qt OpenGL's (libqt6opengl6-dev), which qt6-base-dev only recommends. dpkg-dev builds the
# Debian package (dpkg-shlibdeps); the three after it check the package, its desktop entry and its AppStream data.
# The browser checks of the web site run Debian's Chromium through the npm packages pinned in
# tests/browser/package-lock.json, and the Nu HTML checker on Debian's Java.
packages=(cmake ninja-build g++ make pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-qpa-plugins libgl-dev fonts-dejavu-core
  libsqlite3-dev sqlite3 clang-format
  python3 dpkg-dev desktop-file-utils appstream lintian
  chromium default-jre-headless)
# With --bench, what only the benchmarks need: the desktop program's windows are timed under a
# virtual X server, driven through its test extension (libXtst, which xdotool brings).
if [ "${1:-}" = "--bench" ]; then packages+=(xvfb xdotool); fi
# Node.js and npm may come from elsewhere than Debian; Debian's are taken only when there are none.
command -v node > /dev/null || packages+=(nodejs)
command -v npm > /dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The npm packages, exactly as locked, once for each version of the lock file. A machine that
# cannot reach the npm registry still builds and tests everything else: the browser checks say
# they were skipped and why.
browser="$(cd "$(dirname "$0")/.." && pwd)/tests/browser"
if ! cmp -s "$browser/package-lock.json" "$browser/node_modules/.installed-lock.json"; then
  echo "Installing the browser checks' npm packages"
  if (cd "$browser" && npm ci --no-audit --no-fund --loglevel=error > "$browser/npm-ci.log" 2>&1); then
    cp "$browser/package-lock.json" "$browser/node_modules/.installed-lock.json"
    rm -f "$browser/npm-ci.log"
  else
    echo "warning: the npm packages of the browser checks could not be installed" \
      "(tests/browser/npm-ci.log); the site_in_browser test will be skipped" >&2
    rm -rf "$browser/node_modules"
  fi
fi
