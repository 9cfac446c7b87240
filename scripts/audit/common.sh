# Shared by the audit scripts: the tools under test and a private scratch folder.
#   BUILD_DIR: the build to audit (default build/ beside this folder's parent)
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
cli=$build/ovalbook-cli
[ -x "$cli" ] || { echo "no $cli: build first" >&2; exit 1; }
scratch=$(mktemp -d /tmp/ovalbook-audit-XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# A database large enough that saving and reporting take a while.
big_database() {
  [ -f "$scratch/big.obd" ] || "$cli" demo "$scratch/big.obd" --players 4000 --matches 2500 > /dev/null
  echo "$scratch/big.obd"
}

# Files a killed save may leave beside target.
strays_beside() {
  local dir name
  dir=$(dirname "$1")
  name=$(basename "$1")
  find "$dir" -maxdepth 1 -name ".$name.saving-*" | wc -l
}

# Working folders of the command line left in a temporary folder.
workspaces_in() { find "$1" -maxdepth 1 -name 'ovalbook-cli-*' | wc -l; }

random_delay() { printf '0.%03d' $((RANDOM % ${1:-300})); }

row() { printf '%-44s %s\n' "$1" "$2"; }
